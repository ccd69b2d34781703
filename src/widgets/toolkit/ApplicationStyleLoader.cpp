/*
 * Reads the style list from the compiled-in resources and keeps one finished record per listed
 * style in a shared instance. For each entry init() has loadStyleSheet() join the common css files
 * with the style's own, read the colour file that applies and replace the variables in the joined
 * text. Lookups by id then return copies of these records. The list's folder and the pixel density
 * are read while loading, so a change in them shows after a reload. Reading a colour file also
 * writes two colours into the user defaults.
 */
#include "widgets/toolkit/ApplicationStyleLoader.h"

#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "widgets/toolkit/GuiBase.h"

#include <QColor>
#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QMainWindow>

// The style files live in the core library's resources, which a static library must pull in itself.
static void initApplicationStyleResources()
{
    // Qt's macro must not be used inside a namespace, so this function stands at global scope
    // instead of in the anonymous namespace below.
    Q_INIT_RESOURCE(application_styles);
}

namespace {
const QString kMainColorsFile = QStringLiteral("maincolors.scss");
const QString kRetinaSuffix = QStringLiteral("$retinaSuffix");
} // namespace

ApplicationStyleLoader::ApplicationStyleLoader()
{
    // init() reads from ":/stylesheets/", so the resources have to be registered first.
    initApplicationStyleResources();
    init();
}

ApplicationStyleLoader* ApplicationStyleLoader::instance()
{
    static ApplicationStyleLoader* loader = new ApplicationStyleLoader;
    return loader;
}

void ApplicationStyleLoader::init()
{
    // The list is emptied before the file is read: if reading or parsing fails, no styles are left
    // and lookups give the empty record.
    mStyles.clear();
    const QString basePath = QStringLiteral(":/stylesheets/");
    const QString path = basePath + ApplicationDefault::styleSheetPath() + QStringLiteral("/applicationStyles.xml");
    QFile file(path);
    QDomDocument document;
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(&file)) {
        qWarning() << "ApplicationStyleLoader: cannot read the style list" << path;
        return;
    }
    const QDomElement root = document.documentElement();
    for (QDomElement element = root.firstChildElement(QStringLiteral("applicationStyle")); !element.isNull();
         element = element.nextSiblingElement(QStringLiteral("applicationStyle"))) {
        ApplicationStyle style;
        style.id = element.attribute(QStringLiteral("id")).toInt();
        style.name = element.attribute(QStringLiteral("name"));
        style.title = style.id == 2 ? QObject::tr("Dark") : QObject::tr("Bright");
        style.isDefault = element.attribute(QStringLiteral("default")).toInt() == 1;
        if (style.isDefault)
            mDefaultStyle = style.id;
        style.styleSheet = loadStyleSheet(style.id, style.name, basePath, &style.variables);
        mStyles << style;
    }
}

QString ApplicationStyleLoader::loadStyleSheet(int id, const QString& name, const QString& basePath,
                                               QHash<QString, QString>* variables)
{
    QString mainColorsPath;
    // Common comes first: where two rules are equally specific, the later one wins in a Qt style
    // sheet, so the style's own rules override the shared ones.
    QString sheet = loadEmptyStyleSheet(basePath + QStringLiteral("Common"), &mainColorsPath);
    // The style's own colour file, when there is one, replaces the common one.
    sheet += loadEmptyStyleSheet(basePath + ApplicationDefault::styleSheetPath() + QLatin1Char('/') + name,
                                 &mainColorsPath);
    const QHash<QString, QString> colors = loadMainColors(id, mainColorsPath);
    if (variables)
        *variables = colors;
    // One pass over the sheet (a replacement per variable walked it once each, at every start).
    // Whole names only: "$a" must not touch "$aHover". A name this style does not define gets
    // "@", which makes the parser drop that declaration.
    const auto isNameCharacter = [](QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); };
    QString substituted;
    substituted.reserve(sheet.size() + sheet.size() / 8);
    qsizetype copied = 0;
    // Walks from one "$" to the next, copying the text between them unchanged. With "$text"
    // defined as "#222" and "$gap" undefined, "color: $text; margin: $gap;" becomes "color: #222;
    // margin: @gap;". A lone "$" turns into "@" as well.
    for (qsizetype at = sheet.indexOf(QLatin1Char('$')); at >= 0; at = sheet.indexOf(QLatin1Char('$'), copied)) {
        substituted += QStringView(sheet).mid(copied, at - copied);
        qsizetype end = at + 1;
        while (end < sheet.size() && isNameCharacter(sheet.at(end)))
            ++end;
        const auto found = end > at + 1 ? colors.constFind(sheet.mid(at, end - at)) : colors.constEnd();
        if (found != colors.constEnd()) {
            QString value = found.value();
            // The inserted value is not searched again, so a variable inside a value is not
            // resolved; its "$" becomes "@" like that of an unknown name.
            substituted += value.replace(QLatin1Char('$'), QLatin1Char('@'));
        } else {
            substituted += QLatin1Char('@');
            substituted += QStringView(sheet).mid(at + 1, end - at - 1);
        }
        copied = end;
    }
    substituted += QStringView(sheet).mid(copied);
    return substituted;
}

QString ApplicationStyleLoader::loadEmptyStyleSheet(const QString& folder, QString* mainColorsPath)
{
    const QDir dir(folder);
    const QStringList files =
        dir.entryList({QStringLiteral("*.css")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    if (mainColorsPath && dir.exists(kMainColorsFile))
        *mainColorsPath = dir.absoluteFilePath(kMainColorsFile);
    QString sheet;
    for (const QString& name : files) {
        QFile file(dir.filePath(name));
        // A file that cannot be opened is left out without a message; the others still make up the
        // sheet.
        if (!file.open(QIODevice::ReadOnly))
            continue;
        sheet += QString::fromUtf8(file.readAll());
        sheet += QLatin1Char('\n');
    }
    return sheet;
}

QHash<QString, QString> ApplicationStyleLoader::loadMainColors(int id, const QString& path)
{
    QHash<QString, QString> colors;
    QFile file(path);
    if (!path.isEmpty() && file.open(QIODevice::ReadOnly)) {
        const QStringList declarations = QString::fromUtf8(file.readAll()).split(QLatin1Char(';'));
        for (const QString& declaration : declarations) {
            // Starting at the "$" drops whatever stands before it, such as a line break or a
            // comment; a piece without a "$" declares nothing and is skipped.
            const qsizetype dollar = declaration.indexOf(QLatin1Char('$'));
            if (dollar < 0)
                continue;
            const QStringList parts = declaration.mid(dollar).split(QLatin1Char(':'));
            if (parts.size() < 2)
                continue;
            // Values may hold colons themselves (resource paths).
            QString value = parts.at(1).trimmed();
            // "$icon: :/img/a.png" splits into "$icon", a blank and "/img/a.png"; the trimmed
            // blank, a colon and the rest give ":/img/a.png" again.
            for (qsizetype i = 2; i < parts.size(); ++i)
                value += QLatin1Char(':') + parts.at(i).trimmed();
            value.remove(QLatin1Char(';'));
            colors.insert(parts.at(0).trimmed(), value);
        }
        if (colors.contains(QStringLiteral("$gridForeGroundColor")))
            UserDefault::setGridForeGroundColor(id, QColor::fromString(colors.value(QStringLiteral("$gridForeGroundColor"))));
        if (colors.contains(QStringLiteral("$selectionColor")))
            UserDefault::setSelectionColor(id, QColor::fromString(colors.value(QStringLiteral("$selectionColor"))));
    }
    colors.insert(kRetinaSuffix, DocumentManager::useHighDpiPixmaps() ? QStringLiteral("@2x") : QString());
    return colors;
}

void ApplicationStyleLoader::reloadStyleSheets(bool updateGui)
{
    init();
    // Before the document manager exists there is no window to restyle; later lookups then pick up
    // the new records.
    if (!updateGui || !DocumentManager::isInitialized())
        return;
    if (auto* window = qobject_cast<QMainWindow*>(DocumentManager::instance()->mainWindow()))
        GuiBase::applyStyleSheet(window->centralWidget());
}

void ApplicationStyleLoader::reloadStyleSheets()
{
    reloadStyleSheets(true);
}

int ApplicationStyleLoader::defaultStyle() const
{
    return mDefaultStyle;
}

ApplicationStyle ApplicationStyleLoader::applicationStyle(int id) const
{
    // The first match wins if an id occurs twice. The result is a copy, so it stays usable when a
    // reload clears the list.
    for (const ApplicationStyle& style : mStyles) {
        if (style.id == id)
            return style;
    }
    return ApplicationStyle();
}

ApplicationStyle ApplicationStyleLoader::currentApplicationStyle() const
{
    return applicationStyle(UserDefault::applicationStyle());
}
