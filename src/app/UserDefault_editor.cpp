/*
 * Stores the editor and interface preferences and supplies a default for each one not yet set.
 * Most getters read the settings on each call, while the user language and the OpenGL choice are
 * served from members that their setters keep in step with the settings. Setters that announce a
 * change store the value first and emit afterwards, so a receiver that reads back gets the new
 * value. Style colours are kept per application style in a map, and colour lists as a binary
 * stream.
 */
#include "app/UserDefault.h"

#include "app/ApplicationDefault.h"
#include "widgets/toolkit/ApplicationStyleLoader.h"

#include <QDataStream>
#include <QIODevice>

namespace {

const QString kSelectionColor = QStringLiteral("selectionColor");
const QString kGridForeGroundColor = QStringLiteral("gridForeGroundColor");

// Smallest stream form of one colour: the colour-model byte and five 16-bit values.
constexpr qint64 kMinimumStreamedColorSize = 11;

} // namespace

// ---------------------------------------------------------------------------------------------
// Editor and interface

DataTypes::Unit UserDefault::displayUnit()
{
    // Enums here are stored as their numbers, so renumbering DataTypes::Unit, or MagnetMode below,
    // would change the meaning of settings already saved.
    return DataTypes::Unit(value(QStringLiteral("displayUnit"), int(DataTypes::UnitMillimeter)).toInt());
}

void UserDefault::setDisplayUnit(DataTypes::Unit unit)
{
    write(QStringLiteral("displayUnit"), int(unit));
}

DataTypes::MagnetMode UserDefault::magnetMode()
{
    return DataTypes::MagnetMode(value(QStringLiteral("magnetMode"), int(DataTypes::MagnetSnapToAll)).toInt());
}

void UserDefault::setMagnetMode(DataTypes::MagnetMode mode)
{
    write(QStringLiteral("magnetMode"), int(mode));
    // The signal carries no value and is shared with setMagnetGridAlwaysOn(), so a receiver has to
    // read both settings again.
    Q_EMIT instance()->magnetSettingsChanged();
}

bool UserDefault::magnetGridAlwaysOn()
{
    return value(QStringLiteral("magnetGridAlwaysOn"), false).toBool();
}

void UserDefault::setMagnetGridAlwaysOn(bool on)
{
    write(QStringLiteral("magnetGridAlwaysOn"), on);
    Q_EMIT instance()->magnetSettingsChanged();
}

bool UserDefault::useMagnetism()
{
    return value(QStringLiteral("useMagnetism"), true).toBool();
}

void UserDefault::setUseMagnetism(bool on)
{
    // Only stores the choice; no signal goes out, so whoever depends on it has to ask
    // useMagnetism() again.
    write(QStringLiteral("useMagnetism"), on);
}

bool UserDefault::_rulerActive() const
{
    return value(QStringLiteral("rulerActive"), true).toBool();
}

void UserDefault::_setRulerActive(bool active)
{
    write(QStringLiteral("rulerActive"), active);
    Q_EMIT rulerActiveChanged(active);
}

bool UserDefault::_referenceLineFixed() const
{
    return value(QStringLiteral("referenceLineFixed"), false).toBool();
}

void UserDefault::_setReferenceLineFixed(bool fixed)
{
    write(QStringLiteral("referenceLineFixed"), fixed);
    Q_EMIT referenceLineFixedChanged(fixed);
}

bool UserDefault::_autoSaveActive() const
{
    // In this version auto-save reads as off whatever is stored; the stored choice itself is left
    // alone.
    if (ApplicationDefault::isThemePackVersion())
        return false;
    return value(QStringLiteral("autoSaveActive"), false).toBool();
}

void UserDefault::_setAutoSaveActive(bool active)
{
    write(QStringLiteral("autoSaveActive"), active);
    Q_EMIT autoSaveActiveChanged(active);
}

bool UserDefault::_useEmptyImageIndicators() const
{
    return value(QStringLiteral("useEmptyImageIndicators"), true).toBool();
}

void UserDefault::_setUseEmptyImageIndicators(bool use)
{
    write(QStringLiteral("useEmptyImageIndicators"), use);
    Q_EMIT useEmptyImageIndicatorsChanged(use);
}

bool UserDefault::_itemClipboardActive() const
{
    // The key is shorter than the method's name. Getter and setter must use the same text, or the
    // choice would not be found again.
    return value(QStringLiteral("itemClipboard"), false).toBool();
}

void UserDefault::_setItemClipboardActive(bool active)
{
    write(QStringLiteral("itemClipboard"), active);
    Q_EMIT itemClipboardActiveChanged(active);
}

bool UserDefault::itemClipboardActive()
{
    return instance()->_itemClipboardActive();
}

void UserDefault::setItemClipboardActive(bool active)
{
    instance()->_setItemClipboardActive(active);
}

bool UserDefault::textEditZoom()
{
    return value(QStringLiteral("textEditZoom"), false).toBool();
}

void UserDefault::setTextEditZoom(bool zoom)
{
    write(QStringLiteral("textEditZoom"), zoom);
}

bool UserDefault::showToolTips()
{
    return value(QStringLiteral("showTooltips"), true).toBool();
}

void UserDefault::setShowToolTips(bool show)
{
    write(QStringLiteral("showTooltips"), show);
}

SpellChecker::Language UserDefault::_spellCheckLanguage() const
{
    // The default is returned but not stored, so until the user picks a language the result can
    // follow a change in the installed dictionaries.
    const QString key = QStringLiteral("spellCheckLanguage");
    // The default looks at the installed dictionaries, so it is asked for only when needed.
    if (!store().contains(key))
        return SpellChecker::defaultLanguage();
    return SpellChecker::Language(value(key).toInt());
}

void UserDefault::_setSpellCheckLanguage(SpellChecker::Language language)
{
    write(QStringLiteral("spellCheckLanguage"), int(language));
    // The checker switches before the signal goes out, so a receiver that checks its text again
    // already gets the new language.
    SpellChecker::changeLanguage(language);
    Q_EMIT spellCheckLanguageChanged();
}

QString UserDefault::userLanguage()
{
    // Reads the member, not the settings, so a stored language shows up only after
    // _loadUserLanguage() has run. Empty means that none was chosen.
    return instance()->mUserLanguage;
}

void UserDefault::_loadUserLanguage()
{
    mUserLanguage = threadSettings().value(QStringLiteral("userLanguage"), QString()).toString();
}

void UserDefault::setUserLanguage(const QString& language)
{
    UserDefault* self = instance();
    // Settings and member change together; without the second step userLanguage() would return the
    // old language until the next load.
    self->threadSettings().setValue(QStringLiteral("userLanguage"), language);
    self->mUserLanguage = language;
}

bool UserDefault::_useOpenGL() const
{
    // Served from the member without a settings lookup; _setUseOpenGL() updates it along with the
    // stored value.
    return mUseOpenGL;
}

void UserDefault::_setUseOpenGL(bool use)
{
    write(QStringLiteral("useOpenGL"), use);
    mUseOpenGL = use;
    Q_EMIT useOpenGLChanged(use);
}

qint64 UserDefault::maxImagePixels()
{
    // The default of 200000000 pixels equals an image of 20000 by 10000. The value is 64-bit
    // because pixel counts can pass the int range: 50000 by 50000 is already 2500000000.
    return value(QStringLiteral("maxImagePixels"), qint64(200000000)).toLongLong();
}

int UserDefault::performanceOption()
{
    return value(QStringLiteral("performanceOption"), 1).toInt();
}

void UserDefault::setPerformanceOption(int option)
{
    write(QStringLiteral("performanceOption"), option);
}

int UserDefault::applicationStyle()
{
    // The style loader is asked for its default only when nothing is stored, and that default is
    // not written back.
    const QString key = QStringLiteral("applicationStyle");
    if (!store().contains(key))
        return ApplicationStyleLoader::instance()->defaultStyle();
    return value(key).toInt();
}

void UserDefault::setApplicationStyle(int style)
{
    write(QStringLiteral("applicationStyle"), style);
}

// Looks up the colour for the current style in a map whose keys are style numbers as text. With
// style 2 active and only "1" in the map, the result is the absent colour.
QColor UserDefault::styleColor(const QString& key, const QString& absent)
{
    const QVariantMap colors = value(key).toMap();
    const QString style = QString::number(applicationStyle());
    const QString text = colors.contains(style) ? colors.value(style).toString() : absent;
    return QColor::fromString(text);
}

void UserDefault::setStyleColor(const QString& key, int style, const QColor& color)
{
    QVariantMap colors = value(key).toMap();
    // HexRgb leaves out the alpha value, so a half-transparent colour comes back opaque. The same
    // form is used for each stored name, which makes the text comparison below reliable.
    const QString name = color.name(QColor::HexRgb);
    // Every start sets the style's colours again; an unchanged one is not written to disk.
    const auto known = colors.constFind(QString::number(style));
    if (known != colors.constEnd() && known.value().toString() == name)
        return;
    colors.insert(QString::number(style), name);
    write(key, colors);
}

QColor UserDefault::selectionColor()
{
    return styleColor(kSelectionColor, QStringLiteral("#FF6014"));
}

// The setter names its style, whereas selectionColor() reads for the current one: setting a colour
// for another style does not change what the getter returns now.
void UserDefault::setSelectionColor(int style, const QColor& color)
{
    setStyleColor(kSelectionColor, style, color);
}

QColor UserDefault::gridForeGroundColor()
{
    return styleColor(kGridForeGroundColor, QStringLiteral("#d2d2d2"));
}

void UserDefault::setGridForeGroundColor(int style, const QColor& color)
{
    setStyleColor(kGridForeGroundColor, style, color);
}

// The stream form of a colour list: a 32-bit count, then each colour. The count is checked
// against the bytes present, so a damaged value cannot ask for a huge allocation.
QList<QColor> UserDefault::colorList(const QString& key)
{
    // A key that was never written gives empty bytes and so an empty list.
    const QByteArray data = value(key).toByteArray();
    if (data.isEmpty())
        return QList<QColor>();
    // Neither this stream nor the one in setColorList() sets a version, so both use Qt's default.
    // Setting one on a single side could make stored lists unreadable.
    QDataStream in(data);
    quint32 count = 0;
    in >> count;
    // The first 4 bytes are the count. With 26 bytes, (26 - 4) / 11 allows 2 colours, so a count
    // of 3 is refused. The status is tested first because data shorter than 4 bytes yields no
    // usable count.
    if (in.status() != QDataStream::Ok || qint64(count) > (data.size() - 4) / kMinimumStreamedColorSize)
        return QList<QColor>();
    QList<QColor> colors;
    colors.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        QColor color;
        in >> color;
        // One unreadable colour discards the whole list; callers do not get a partial one.
        if (in.status() != QDataStream::Ok)
            return QList<QColor>();
        colors.append(color);
    }
    return colors;
}

void UserDefault::setColorList(const QString& key, const QList<QColor>& colors)
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    // Qt writes the count and then the colours, the layout colorList() takes apart by hand. An
    // empty list is stored as a count of 0 and reads back as empty.
    out << colors;
    write(key, data);
}

QList<QColor> UserDefault::userColors()
{
    return colorList(QStringLiteral("userColors"));
}

void UserDefault::setUserColors(const QList<QColor>& colors)
{
    setColorList(QStringLiteral("userColors"), colors);
}

QList<QColor> UserDefault::colorPickerCustomColors()
{
    return colorList(QStringLiteral("colorPickerCustomColors"));
}

void UserDefault::setColorPickerCustomColors(const QList<QColor>& colors)
{
    setColorList(QStringLiteral("colorPickerCustomColors"), colors);
}
