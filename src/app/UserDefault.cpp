#include "app/UserDefault.h"

#include "app/ApplicationDefault.h"
#include "app/ApplicationDirectories.h"
#include "app/Utilities.h"
#include "app/Price.h"
#include "model/calendar/CalendarHolidaySet.h"
#include "model/styles/DefaultTextItemStyle.h"
#include "model/ImageEffects/ImageEffectFactory.h"
#include "model/persistence/Storable.h"
#include "model/ImageEffects/BrightnessEnhance.h"
#include "model/ImageEffects/SharpenEnhance.h"
#include "online/GoogleAnalyticsManager.h"
#include "order/PrestaHandler.h"
#include "platform/CredentialStore.h"
#include "platform/MemoryCredentialStore.h"
#include "platform/PlatformFunctions.h"
#include "sources/Facebook.h"
#include "sources/FlickrLogin.h"
#include "widgets/toolkit/ApplicationStyleLoader.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDebug>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>
#include <QUuid>

#include <algorithm>

namespace {

UserDefault* sInstance = nullptr;

const QString kFacebookToken = QStringLiteral("facebookToken");
const QString kInstagramToken = QStringLiteral("instagramToken");
const QString kFlickrToken = QStringLiteral("flickrToken");
const QString kPrestaToken = QStringLiteral("prestaToken");
const QString kGoogleAuthToken = QStringLiteral("googleAuthToken");
const QString kGoogleAuthRefreshToken = QStringLiteral("googleAuthRefreshToken");

// The plain record of a kept sign-in: named apart from the secret's key, holds only a flag.
QString signedInFlagKey(const QString& credentialKey)
{
    QString name = credentialKey;
    name.remove(QStringLiteral("Token"));
    return QStringLiteral("credentialSignedIn/") + name;
}

const QString kSelectionColor = QStringLiteral("selectionColor");
const QString kGridForeGroundColor = QStringLiteral("gridForeGroundColor");

// Smallest stream form of one colour: the colour-model byte and five 16-bit values.
constexpr qint64 kMinimumStreamedColorSize = 11;

// Removes every entry that names the same file as path.
void removePath(QStringList& list, const QString& path)
{
    const QString pathKey = filePathKey(path);
    list.removeIf([&pathKey](const QString& entry) { return filePathKey(entry) == pathKey; });
}

// The settings name the user's folders and projects: the file and the program's folder are the
// user's alone. The file is made so before the store first writes it, which keeps its mode.
void keepSettingsFilePrivate(const QString& path)
{
    if (path.isEmpty())
        return;
    const QString folder = QDir::cleanPath(QFileInfo(path).absolutePath());
    // The shared configuration folder itself is not the program's to restrict.
    if (folder == QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)))
        QDir().mkpath(folder);
    else
        ensurePrivateDir(folder);
    QFile file(path);
    openPrivateFile(file, QIODevice::ReadWrite);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Construction and the store

UserDefault::UserDefault()
    : mSettings(std::make_unique<QSettings>())
    , mSettingsThread(QThread::currentThread())
    , mSettingsFile(mSettings->fileName())
    , mSettingsFormat(mSettings->format())
{
    keepSettingsFilePrivate(mSettingsFile);
    // Loading the collections may already use static accessors.
    sInstance = this;
    QString service = QCoreApplication::applicationName();
    if (service.isEmpty())
        service = QStringLiteral("Tessaravond");
    mCredentialStore = CredentialStore::createPlatformStore(service);
    mRunOnlyCredentials = std::make_unique<MemoryCredentialStore>();

    mPreviewDrawingMode = false;
    mUseOpenGL = mSettings->value(QStringLiteral("useOpenGL"), true).toBool();
    loadSavedCollections();
    mUserLanguage = mSettings->value(QStringLiteral("userLanguage"), QString()).toString();
}

UserDefault::~UserDefault() = default;

UserDefault* UserDefault::instance()
{
    if (!sInstance)
        new UserDefault;
    return sInstance;
}

QSettings& UserDefault::store()
{
    return instance()->threadSettings();
}

QSettings& UserDefault::threadSettings()
{
    // A settings object belongs to one thread: a group opened on one thread must not change
    // which key another thread reaches. Objects on the same file share its contents.
    if (QThread::currentThread() == mSettingsThread)
        return *mSettings;
    thread_local std::unique_ptr<QSettings> tSettings;
    if (!tSettings || tSettings->fileName() != mSettingsFile)
        tSettings = std::make_unique<QSettings>(mSettingsFile, mSettingsFormat);
    return *tSettings;
}

QVariant UserDefault::value(const QString& key, const QVariant& absent)
{
    return store().value(key, absent);
}

void UserDefault::write(const QString& key, const QVariant& value)
{
    QSettings& settings = store();
    settings.setValue(key, value);
    settings.sync();
}

// ---------------------------------------------------------------------------------------------
// Window and folders

QByteArray UserDefault::geometry()
{
    return value(QStringLiteral("geometry")).toByteArray();
}

void UserDefault::saveGeometry(const QByteArray& geometry)
{
    write(QStringLiteral("geometry"), geometry);
}

QByteArray UserDefault::state()
{
    return value(QStringLiteral("state")).toByteArray();
}

void UserDefault::saveState(const QByteArray& state)
{
    write(QStringLiteral("state"), state);
}

QByteArray UserDefault::facebookDialogGeometry()
{
    return value(QStringLiteral("facebookDialogGeometry")).toByteArray();
}

void UserDefault::setFacebookDialogGeometry(const QByteArray& geometry)
{
    write(QStringLiteral("facebookDialogGeometry"), geometry);
}

QString UserDefault::lastSaveOpenFolder()
{
    const QString folder = value(QStringLiteral("lastSaveLocation")).toString();
    if (!folder.isEmpty() && QFileInfo::exists(folder))
        return folder;
    const QString fallback = ApplicationDirectories::defaultSaveDirectory();
    setLastSaveOpenFolder(fallback);
    return fallback;
}

void UserDefault::setLastSaveOpenFolder(const QString& folder)
{
    write(QStringLiteral("lastSaveLocation"), folder);
}

QString UserDefault::lastLocalImageFolder()
{
    const QString folder = value(QStringLiteral("lastLocalImageFolder")).toString();
    if (!folder.isEmpty() && QFileInfo::exists(folder))
        return folder;
    const QString fallback = ApplicationDirectories::imageDirectory();
    setLastLocalImageFolder(fallback);
    return fallback;
}

void UserDefault::setLastLocalImageFolder(const QString& folder)
{
    write(QStringLiteral("lastLocalImageFolder"), folder);
}

// Keeps the entries that exist, the first of each path key; writes the list back when it shrank.
QStringList UserDefault::cleanedPathList(const QString& key, bool* changed)
{
    const QStringList stored = value(key).toStringList();
    QStringList kept;
    QSet<QString> keys;
    for (const QString& entry : stored) {
        const QString path = resolveLongFileName(entry);
        const QString pathKey = filePathKey(path);
        if (!path.isEmpty() && QFileInfo::exists(path) && !keys.contains(pathKey)) {
            keys.insert(pathKey);
            kept.append(path);
        }
    }
    const bool dropped = kept.size() != stored.size();
    if (dropped)
        write(key, kept);
    if (changed)
        *changed = dropped;
    return kept;
}

QStringList UserDefault::recentOpenedProjects(int end, int start)
{
    if (ApplicationDefault::isMasterThemePackVersion())
        return QStringList();
    const QStringList kept = cleanedPathList(QStringLiteral("recentOpenedProjects"), nullptr);
    const int stop = (end == -1 || end > kept.size()) ? int(kept.size()) : end;
    start = qMax(start, 0);
    if (start >= stop)
        return QStringList();
    return kept.mid(start, stop - start);
}

void UserDefault::addRecentOpenedProject(const QString& path)
{
    if (ApplicationDefault::isMasterThemePackVersion())
        return;
    QStringList list = recentOpenedProjects(-1, 0);
    removePath(list, path);
    list.prepend(path);
    setLastSaveOpenFolder(QFileInfo(path).absolutePath());
    write(QStringLiteral("recentOpenedProjects"), list);
}

void UserDefault::removeRecentOpenedProject(const QString& path)
{
    if (ApplicationDefault::isMasterThemePackVersion())
        return;
    QStringList list = recentOpenedProjects(-1, 0);
    removePath(list, path);
    write(QStringLiteral("recentOpenedProjects"), list);
}

QStringList UserDefault::lastUsedTempFiles()
{
    return value(QStringLiteral("lastUsedTempFiles")).toStringList();
}

void UserDefault::saveRequestedTempFile(const QString& path)
{
    QStringList files = lastUsedTempFiles();
    files.append(path);
    write(QStringLiteral("lastUsedTempFiles"), files);
}

void UserDefault::deleteLastUsedTempFiles()
{
    QSettings& settings = store();
    settings.remove(QStringLiteral("lastUsedTempFiles"));
    settings.sync();
}

QStringList UserDefault::externalApplications()
{
    return cleanedPathList(QStringLiteral("externalApplications"), nullptr);
}

void UserDefault::addExternalApplication(const QString& path)
{
    QStringList list = externalApplications();
    removePath(list, path);
    list.prepend(path);
    write(QStringLiteral("externalApplications"), list);
}

void UserDefault::removeExternalApplications()
{
    write(QStringLiteral("externalApplications"), QStringList());
}

QString UserDefault::dropboxPath()
{
    return value(QStringLiteral("dropboxPath"), QString()).toString();
}

void UserDefault::setDropboxPath(const QString& path)
{
    write(QStringLiteral("dropboxPath"), path);
}

// ---------------------------------------------------------------------------------------------
// Editor and interface

DataTypes::Unit UserDefault::displayUnit()
{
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
    const QString key = QStringLiteral("spellCheckLanguage");
    // The default looks at the installed dictionaries, so it is asked for only when needed.
    if (!store().contains(key))
        return SpellChecker::defaultLanguage();
    return SpellChecker::Language(value(key).toInt());
}

void UserDefault::_setSpellCheckLanguage(SpellChecker::Language language)
{
    write(QStringLiteral("spellCheckLanguage"), int(language));
    SpellChecker::changeLanguage(language);
    Q_EMIT spellCheckLanguageChanged();
}

QString UserDefault::userLanguage()
{
    return instance()->mUserLanguage;
}

void UserDefault::_loadUserLanguage()
{
    mUserLanguage = threadSettings().value(QStringLiteral("userLanguage"), QString()).toString();
}

void UserDefault::setUserLanguage(const QString& language)
{
    UserDefault* self = instance();
    self->threadSettings().setValue(QStringLiteral("userLanguage"), language);
    self->mUserLanguage = language;
}

bool UserDefault::_useOpenGL() const
{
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
    const QString key = QStringLiteral("applicationStyle");
    if (!store().contains(key))
        return ApplicationStyleLoader::instance()->defaultStyle();
    return value(key).toInt();
}

void UserDefault::setApplicationStyle(int style)
{
    write(QStringLiteral("applicationStyle"), style);
}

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
    const QByteArray data = value(key).toByteArray();
    if (data.isEmpty())
        return QList<QColor>();
    QDataStream in(data);
    quint32 count = 0;
    in >> count;
    if (in.status() != QDataStream::Ok || qint64(count) > (data.size() - 4) / kMinimumStreamedColorSize)
        return QList<QColor>();
    QList<QColor> colors;
    colors.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        QColor color;
        in >> color;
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

// ---------------------------------------------------------------------------------------------
// Photo side bar and automatic filling

int UserDefault::lastSidebarSorting()
{
    return value(QStringLiteral("lastSidebarSorting"), 1).toInt();
}

void UserDefault::setLastSidebarSorting(int sorting)
{
    write(QStringLiteral("lastSidebarSorting"), sorting);
}

int UserDefault::lastSidebarFilter()
{
    return value(QStringLiteral("lastSidebarFilter"), 2).toInt();
}

void UserDefault::setLastSidebarFilter(int filter)
{
    write(QStringLiteral("lastSidebarFilter"), filter);
}

int UserDefault::lastSidebarGridSize()
{
    return value(QStringLiteral("lastSidebarGridSize"), 1).toInt();
}

void UserDefault::setLastSidebarGridSize(int size)
{
    if (size == lastSidebarGridSize())
        return;
    write(QStringLiteral("lastSidebarGridSize"), size);
}

bool UserDefault::showSidebarTitles()
{
    return value(QStringLiteral("showSidebarTitles"), false).toBool();
}

void UserDefault::setShowSidebarTitles(bool show)
{
    write(QStringLiteral("showSidebarTitles"), show);
}

bool UserDefault::showSidebarFolderName()
{
    return value(QStringLiteral("showSidebarFolderName"), false).toBool();
}

void UserDefault::setShowSidebarFolderName(bool show)
{
    write(QStringLiteral("showSidebarFolderName"), show);
}

bool UserDefault::automaticSidebarSwitch()
{
    return value(QStringLiteral("automaticSidebarSwitch"), true).toBool();
}

void UserDefault::setAutomaticSidebarSwitch(bool on)
{
    write(QStringLiteral("automaticSidebarSwitch"), on);
}

bool UserDefault::useFaceDetection()
{
    return value(QStringLiteral("useFaceDetection"), true).toBool();
}

void UserDefault::setUseFaceDetection(bool use)
{
    write(QStringLiteral("useFaceDetection"), use);
}

bool UserDefault::useFaceDetectionWithAutoFill()
{
    return value(QStringLiteral("useFaceDetectionAutoFill"), true).toBool();
}

void UserDefault::setUseFaceDetectionWithAutoFill(bool use)
{
    // Every workspace activation switches it on; a stored equal value is not written and
    // flushed to disk again.
    const QString key = QStringLiteral("useFaceDetectionAutoFill");
    if (store().contains(key) && store().value(key).toBool() == use)
        return;
    write(key, use);
}

// ---------------------------------------------------------------------------------------------
// Hints and start

bool UserDefault::showManualModeHint()
{
    return value(QStringLiteral("showManualHint"), true).toBool();
}

void UserDefault::setShowManualModeHint(bool show)
{
    write(QStringLiteral("showManualHint"), show);
}

bool UserDefault::showAddToFavoritesHint()
{
    return value(QStringLiteral("addToFavoriteshint"), true).toBool();
}

void UserDefault::setShowAddToFavoritesHint(bool show)
{
    write(QStringLiteral("addToFavoriteshint"), show);
}

bool UserDefault::showNoLayoutFoundHint()
{
    return value(QStringLiteral("noLayoutFoundhint"), true).toBool();
}

void UserDefault::setNoLayoutFoundHint(bool show)
{
    write(QStringLiteral("noLayoutFoundhint"), show);
}

bool UserDefault::showAutoLayoutHint()
{
    return value(QStringLiteral("autoLayouthint"), true).toBool();
}

void UserDefault::setShowAutoLayoutHint(bool show)
{
    write(QStringLiteral("autoLayouthint"), show);
}

bool UserDefault::showNewsScreenAfterStart()
{
    return value(QStringLiteral("showNewsscreenAfterStart"), true).toBool();
}

void UserDefault::setShowNewsScreenAfterStart(bool show)
{
    write(QStringLiteral("showNewsscreenAfterStart"), show);
}

// ---------------------------------------------------------------------------------------------
// Ordering and image enhancement

QString UserDefault::orderMailAdress()
{
    return value(QStringLiteral("orderMailAddress"), QString()).toString();
}

void UserDefault::setOrderMailAdress(const QString& address)
{
    write(QStringLiteral("orderMailAddress"), address);
}

void UserDefault::enhancementValues(BrightnessEnhance& brightness, SharpenEnhance& sharpen)
{
    brightness.brightness = value(QStringLiteral("enhancementBrightness"), brightness.brightness).toDouble();
    brightness.saturation = value(QStringLiteral("enhancementSaturation"), brightness.saturation).toDouble();
    brightness.contrast = value(QStringLiteral("enhancementContrast"), brightness.contrast).toDouble();
    brightness.autocorrection =
        value(QStringLiteral("enhancementAutocorrection"), brightness.autocorrection).toBool();
    sharpen.radius = value(QStringLiteral("enhancementRadius"), sharpen.radius).toDouble();
    sharpen.sigma = value(QStringLiteral("enhancementSigma"), sharpen.sigma).toDouble();
}

void UserDefault::setEnhancementValues(const BrightnessEnhance& brightness, const SharpenEnhance& sharpen)
{
    QSettings& settings = store();
    settings.setValue(QStringLiteral("enhancementAutocorrection"), brightness.autocorrection);
    settings.setValue(QStringLiteral("enhancementBrightness"), brightness.brightness);
    settings.setValue(QStringLiteral("enhancementContrast"), brightness.contrast);
    settings.setValue(QStringLiteral("enhancementSaturation"), brightness.saturation);
    settings.setValue(QStringLiteral("enhancementRadius"), sharpen.radius);
    settings.setValue(QStringLiteral("enhancementSigma"), sharpen.sigma);
    settings.sync();
}

// ---------------------------------------------------------------------------------------------
// Credentials

void UserDefault::setCredentialStore(std::unique_ptr<CredentialStore> store, int retryPauseMs)
{
    QMutexLocker locker(&mCredentialMutex);
    mCredentialStore = std::move(store);
    mRunOnlyCredentials = std::make_unique<MemoryCredentialStore>();
    mPendingCredentials.clear();
    mSecureStoreUsable = true;
    mCredentialRetryPauseMs = retryPauseMs;
}

void UserDefault::secureStoreFailed()
{
    // Once failed or refused, the keyring is left alone (asking it again brings its prompt up
    // again), unless a pause to try again was set.
    if (mCredentialRetryPauseMs >= 0)
        mCredentialRetryAt.setRemainingTime(mCredentialRetryPauseMs);
    if (!mSecureStoreUsable)
        return;
    mSecureStoreUsable = false;
    qWarning("UserDefault: the secure credential store cannot be used; sign-ins are kept in memory until it answers");
}

bool UserDefault::secureStoreWorthTrying() const
{
    return mSecureStoreUsable || (mCredentialRetryPauseMs >= 0 && mCredentialRetryAt.hasExpired());
}

void UserDefault::recordSignedIn(QSettings& settings, const QString& key, bool signedIn)
{
    const QString flag = signedInFlagKey(key);
    if (!settings.contains(flag) || settings.value(flag).toBool() != signedIn)
        settings.setValue(flag, signedIn);
}

bool UserDefault::isSignedIn(CredentialService service)
{
    QString key;
    switch (service) {
    case CredentialService::Facebook: key = kFacebookToken; break;
    case CredentialService::Instagram: key = kInstagramToken; break;
    case CredentialService::Flickr: key = kFlickrToken; break;
    case CredentialService::Presta: key = kPrestaToken; break;
    case CredentialService::Google: key = kGoogleAuthToken; break;
    }
    UserDefault* self = instance();
    QMutexLocker locker(&self->mCredentialMutex);
    if (self->mPendingCredentials.contains(key))
        return !self->mPendingCredentials.value(key).isEmpty();
    QSettings& settings = self->threadSettings();
    const QString flag = signedInFlagKey(key);
    if (settings.contains(flag))
        return settings.value(flag).toBool();
    // A plain copy left by an earlier installation is a kept sign-in too.
    return !settings.value(key).toString().isEmpty();
}

bool UserDefault::flushPendingCredentials()
{
    for (auto it = mPendingCredentials.begin(); it != mPendingCredentials.end();) {
        const CredentialStore::Status status = it.value().isEmpty()
                                                   ? mCredentialStore->removeCredential(it.key())
                                                   : mCredentialStore->writeCredential(it.key(), it.value());
        if (status != CredentialStore::Ok)
            return false;
        it = mPendingCredentials.erase(it);
    }
    return true;
}

QString UserDefault::readCredential(const QString& key)
{
    QMutexLocker locker(&mCredentialMutex);
    QSettings& settings = threadSettings();
    QString credential;
    // Recorded as signed out, with nothing waiting and no plain copy: no store to ask.
    const QString flag = signedInFlagKey(key);
    if (settings.contains(flag) && !settings.value(flag).toBool() && !mPendingCredentials.contains(key)
        && !settings.contains(key))
        return QString();
    if (secureStoreWorthTrying()) {
        if (flushPendingCredentials()) {
            const CredentialStore::Status status = mCredentialStore->readCredential(key, &credential);
            if (status == CredentialStore::Ok) {
                mSecureStoreUsable = true;
                recordSignedIn(settings, key, !credential.isEmpty());
                return credential;
            }
            if (status == CredentialStore::Unavailable)
                secureStoreFailed();
            else
                mSecureStoreUsable = true;
        } else {
            secureStoreFailed();
        }
    }
    if (mPendingCredentials.contains(key))
        return mPendingCredentials.value(key);
    if (!mSecureStoreUsable && mRunOnlyCredentials->readCredential(key, &credential) == CredentialStore::Ok)
        return credential;

    if (!settings.contains(key))
        return QString();
    // Left in the plain store by an earlier installation: move it over. The plain copy goes
    // only once the secure store holds the value.
    credential = settings.value(key).toString();
    if (mSecureStoreUsable) {
        const CredentialStore::Status status = credential.isEmpty()
                                                   ? mCredentialStore->removeCredential(key)
                                                   : mCredentialStore->writeCredential(key, credential);
        if (status == CredentialStore::Ok) {
            settings.remove(key);
            recordSignedIn(settings, key, !credential.isEmpty());
            settings.sync();
            return credential;
        }
        secureStoreFailed();
    }
    mRunOnlyCredentials->writeCredential(key, credential);
    return credential;
}

void UserDefault::writeCredential(const QString& key, const QString& credential)
{
    QMutexLocker locker(&mCredentialMutex);
    QSettings& settings = threadSettings();
    // Signing out what was never recorded as signed in (the start clears some sign-ins every
    // time) needs no store: asking it may bring up the keyring's prompt for nothing.
    const QString flag = signedInFlagKey(key);
    if (credential.isEmpty() && !mPendingCredentials.contains(key) && !settings.value(flag, false).toBool()) {
        mRunOnlyCredentials->removeCredential(key);
        if (settings.contains(key))
            settings.remove(key);
        recordSignedIn(settings, key, false);
        return;
    }
    bool secured = false;
    if (secureStoreWorthTrying()) {
        // This value supersedes whatever was waiting for the same key.
        mPendingCredentials.remove(key);
        if (flushPendingCredentials()) {
            // An empty credential is a sign-out: no item is kept for it.
            const CredentialStore::Status status = credential.isEmpty()
                                                       ? mCredentialStore->removeCredential(key)
                                                       : mCredentialStore->writeCredential(key, credential);
            secured = status == CredentialStore::Ok;
        }
        if (secured)
            mSecureStoreUsable = true;
        else
            secureStoreFailed();
    }
    if (!secured) {
        mPendingCredentials.insert(key, credential);
        mRunOnlyCredentials->writeCredential(key, credential);
    }
    // A plain copy from an earlier installation is superseded by this value.
    if (settings.contains(key))
        settings.remove(key);
    // A sign-in held only for this run is not recorded for the next; a sign-out always is.
    if (secured || credential.isEmpty())
        recordSignedIn(settings, key, !credential.isEmpty());
}

QString UserDefault::_facebookToken()
{
    QMutexLocker locker(Facebook::accessLock());
    return readCredential(kFacebookToken);
}

void UserDefault::_setFacebookToken(const QString& token, bool silent)
{
    {
        QMutexLocker locker(Facebook::accessLock());
        writeCredential(kFacebookToken, token);
        threadSettings().sync();
    }
    if (!silent)
        Q_EMIT facebookTokenChanged(token);
}

QString UserDefault::_instagramToken()
{
    QMutexLocker locker(Facebook::accessLock());
    return readCredential(kInstagramToken);
}

void UserDefault::_setInstagramToken(const QString& token, bool silent)
{
    {
        QMutexLocker locker(Facebook::accessLock());
        writeCredential(kInstagramToken, token);
        threadSettings().sync();
    }
    if (!silent)
        Q_EMIT instagramTokenChanged(token);
}

FlickrLogin UserDefault::_flickrToken()
{
    QString stored;
    {
        QMutexLocker locker(Facebook::accessLock());
        stored = readCredential(kFlickrToken);
    }
    FlickrLogin login;
    if (stored.isEmpty())
        return login;
    const QStringList parts =
        QString::fromUtf8(QByteArray::fromPercentEncoding(stored.toUtf8())).split(QLatin1Char(';'), Qt::KeepEmptyParts);
    if (parts.size() != 5)
        return login;
    login.token = parts.at(0);
    login.tokenSecret = parts.at(1);
    login.userNsid = parts.at(2);
    login.userName = parts.at(3);
    login.fullName = parts.at(4);
    return login;
}

void UserDefault::_setFlickrToken(const FlickrLogin& login, bool silent)
{
    const QString joined = QStringList{login.token, login.tokenSecret, login.userNsid, login.userName, login.fullName}
                               .join(QLatin1Char(';'));
    // A login without a token is a sign-out: nothing is stored, and no keyring is asked when
    // nobody was signed in.
    const QString encoded =
        login.token.isEmpty() ? QString() : QString::fromLatin1(joined.toUtf8().toPercentEncoding());
    {
        QMutexLocker locker(Facebook::accessLock());
        writeCredential(kFlickrToken, encoded);
        threadSettings().sync();
    }
    // Emitted outside the lock: a receiver on another thread may take it.
    if (!silent)
        Q_EMIT flickrTokenChanged(login.token);
}

QString UserDefault::_prestaAPIToken()
{
    QMutexLocker locker(PrestaHandler::accessLock());
    return readCredential(kPrestaToken);
}

void UserDefault::_setPrestaAPIToken(const QString& token)
{
    QMutexLocker locker(PrestaHandler::accessLock());
    writeCredential(kPrestaToken, token);
    threadSettings().sync();
}

QString UserDefault::googleAuthToken()
{
    return instance()->readCredential(kGoogleAuthToken);
}

QString UserDefault::googleAuthRefreshToken()
{
    return instance()->readCredential(kGoogleAuthRefreshToken);
}

qint64 UserDefault::googleAuthTokenExpiresAt()
{
    return value(QStringLiteral("googleAuthTokenExpiresAt"), qint64(-1)).toLongLong();
}

void UserDefault::setGoogleAuthToken(const QString& token, const QString& refreshToken, qint64 expiresAt, bool)
{
    UserDefault* self = instance();
    self->writeCredential(kGoogleAuthToken, token);
    if (!refreshToken.isEmpty())
        self->writeCredential(kGoogleAuthRefreshToken, refreshToken);
    self->threadSettings().setValue(QStringLiteral("googleAuthTokenExpiresAt"), expiresAt);
    self->threadSettings().sync();
}

QJsonObject UserDefault::googlePhotosPickerSession()
{
    return value(QStringLiteral("googlePhotosPickerSession"), QJsonObject()).toJsonObject();
}

void UserDefault::setGooglePhotosPickerSession(const QJsonObject& session)
{
    write(QStringLiteral("googlePhotosPickerSession"), session);
}

bool UserDefault::instagramOldStyleLogoutDone()
{
    return value(QStringLiteral("instagramOldStyleLogoutDone"), false).toBool();
}

void UserDefault::setInstagramOldStyleLogoutDone(bool done)
{
    write(QStringLiteral("instagramOldStyleLogoutDone"), done);
}

// ---------------------------------------------------------------------------------------------
// Analytics, crash reports, upload errors and the settings version

bool UserDefault::googleAnalyticsAllowed()
{
    return value(QStringLiteral("googleAnalyticsAllowedNew"), false).toBool();
}

void UserDefault::setGoogleAnalyticsAllowed(bool allowed)
{
    write(QStringLiteral("googleAnalyticsAllowedNew"), allowed);
    write(QStringLiteral("googleLastAskedVersion"), Version::applicationVersion().toString());
    GoogleAnalyticsManager::instance()->refreshRights();
}

QString UserDefault::generatedId(const QString& key)
{
    if (store().contains(key))
        return value(key).toString();
    const QString id = QUuid::createUuid().toString(QUuid::WithBraces);
    write(key, id);
    return id;
}

QString UserDefault::googleAnalyticsUniqueId()
{
    return generatedId(QStringLiteral("googleAnalyticsUUID"));
}

QString UserDefault::sentryUserID()
{
    return generatedId(QStringLiteral("sentryUserId"));
}

QList<QString> UserDefault::uploadErrorList()
{
    QSettings& settings = store();
    settings.beginGroup(QStringLiteral("UploadErrorList"));
    const int count = settings.value(QStringLiteral("ErrorCount"), 0).toInt();
    QList<QString> errors;
    for (int i = count - 1; i >= 0; --i)
        errors.append(settings.value(QStringLiteral("Error") + QString::number(i), QString()).toString());
    settings.endGroup();
    return errors;
}

void UserDefault::setUploadErrorList(const QList<QString>& errors)
{
    QSettings& settings = store();
    settings.beginGroup(QStringLiteral("UploadErrorList"));
    settings.setValue(QStringLiteral("ErrorCount"), qint64(errors.size()));
    for (int i = 0; i < errors.size(); ++i)
        settings.setValue(QStringLiteral("Error") + QString::number(i), errors.at(i));
    settings.endGroup();
    settings.sync();
}

Version UserDefault::userDefaultVersion()
{
    return Version(value(QStringLiteral("userDefaultVersion"), QStringLiteral("1.0.0")).toString());
}

void UserDefault::setUserDefaultVersion(const Version& version)
{
    write(QStringLiteral("userDefaultVersion"), version.toString());
}

// ---------------------------------------------------------------------------------------------
// Preview drawing mode

bool UserDefault::_previewDrawingMode() const
{
    return mPreviewDrawingMode;
}

void UserDefault::_setPreviewDrawingMode(bool on)
{
    if (on == mPreviewDrawingMode)
        return;
    mPreviewDrawingMode = on;
    Q_EMIT previewDrawingModeChanged(on);
}

// ---------------------------------------------------------------------------------------------
// Saved collections: text styles, calendar sets, magnetic-grid definitions, effect presets.
// Also the current currency.

namespace {

const QString kCurrentCurrencyId = QStringLiteral("currentCurrencyId");
const QString kUserEffectPresets = QStringLiteral("userEffectPresets");
const QString kUserEffectPresetsUnread = QStringLiteral("userEffectPresetsUnread");
const QString kSavedCalendarSets = QStringLiteral("savedCalendarSets");
const QString kSavedTextStyles = QStringLiteral("savedTextStyles");
const QString kSavedTextStylesUnread = QStringLiteral("savedTextStylesUnread");
const QString kSavedMagneticGridDefinitions = QStringLiteral("savedMagneticGridDefinitions");
const QString kInitialCalendarSetsDone = QStringLiteral("initialCalendarSetsDone");

const QColor kEmptyGridColor = QColor(0x91, 0x91, 0x91);

SavedTextStyle noStylePlaceholder()
{
    SavedTextStyle placeholder;
    placeholder.name = QStringLiteral("No Style");
    return placeholder;
}

SavedMagneticGridDefinition noDefinitionPlaceholder()
{
    SavedMagneticGridDefinition placeholder;
    placeholder.name = QStringLiteral("No Definition");
    return placeholder;
}

// The stored form of a grid definition: the attributes of a "magnetDefinition" element as a
// streamed map of attribute name to text.
QByteArray gridDefinitionData(const MagneticGridDefinition& definition)
{
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("root"));
    QDomElement element = document.createElement(QStringLiteral("magnetDefinition"));
    root.appendChild(element);
    element.setAttribute(QStringLiteral("top"), definition.top);
    element.setAttribute(QStringLiteral("left"), definition.left);
    element.setAttribute(QStringLiteral("right"), definition.right);
    element.setAttribute(QStringLiteral("bottom"), definition.bottom);
    element.setAttribute(QStringLiteral("gap"), definition.gap);
    element.setAttribute(QStringLiteral("columns"), definition.columns);
    element.setAttribute(QStringLiteral("rows"), definition.rows);
    Storable::saveColorToElement(element, definition.color, QStringLiteral("color"));

    QByteArray data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    stream << Storable::createMapFromElement(element);
    return data;
}

MagneticGridDefinition gridDefinitionFromData(const QByteArray& data)
{
    QVariantMap map;
    QDataStream stream(data);
    stream >> map;
    const QDomElement element = Storable::createElementFromMap(map, QString());
    const auto number = [&element](const char* name) {
        return element.attribute(QLatin1String(name), QStringLiteral("0")).toDouble();
    };
    const auto count = [&element](const char* name) {
        return element.attribute(QLatin1String(name), QStringLiteral("0")).toInt(nullptr, 10);
    };

    MagneticGridDefinition definition;
    definition.top = number("top");
    definition.left = number("left");
    definition.right = number("right");
    definition.bottom = number("bottom");
    definition.gap = number("gap");
    definition.columns = count("columns");
    definition.rows = count("rows");
    definition.color = Storable::loadColorFromElement(element, QStringLiteral("color"), kEmptyGridColor);
    return definition;
}

// Entries after the placeholder: a count, then per entry a null text, the name and the data.
// Only the placeholder gives an empty value.
template <typename Entry>
QByteArray streamedEntries(const QList<Entry>& entries)
{
    QByteArray data;
    if (entries.size() <= 1)
        return data;
    QDataStream stream(&data, QIODevice::WriteOnly);
    stream << qint32(entries.size() - 1);
    for (int i = 1; i < entries.size(); ++i)
        stream << QString() << entries.at(i).name << entries.at(i).data;
    return data;
}

// (name, data) pairs in stored order, read until the data ends or the stream fails. complete,
// when given, tells whether every byte was read as the count promised.
QList<QPair<QString, QByteArray>> readStreamedEntries(const QByteArray& data, bool* complete = nullptr)
{
    QList<QPair<QString, QByteArray>> entries;
    if (complete)
        *complete = data.isEmpty();
    if (data.isEmpty())
        return entries;
    QDataStream stream(data);
    qint32 count = 0;
    stream >> count;
    if (stream.status() != QDataStream::Ok)
        return entries;
    for (qint32 i = 0; i < count; ++i) {
        QString ignored;
        QString name;
        QByteArray entryData;
        stream >> ignored >> name >> entryData;
        if (stream.status() != QDataStream::Ok)
            return entries;
        entries.append(qMakePair(name, entryData));
    }
    if (complete)
        *complete = count >= 0 && stream.atEnd();
    return entries;
}

} // namespace

QString UserDefault::currentCurrencyId()
{
    QSettings& settings = store();
    if (settings.contains(kCurrentCurrencyId)) {
        const QString id = settings.value(kCurrentCurrencyId).toString();
        if (Price::isCurrencyAllowedStatic(id))
            return id;
    }
    setCurrentCurrencyId(ApplicationDefault::defaultCurrencyId());
    return settings.value(kCurrentCurrencyId).toString();
}

void UserDefault::setCurrentCurrencyId(const QString& currencyId)
{
    if (!Price::isCurrencyAllowedStatic(currencyId)) {
        qDebug("%s", qUtf8Printable(QStringLiteral("currency id is not defined!! -> \"%1\"").arg(currencyId)));
        return;
    }
    write(kCurrentCurrencyId, currencyId);
}

void UserDefault::loadSavedCollections()
{
    _loadSavedTextStyles();
    _loadSavedCalendarSets();
    _loadSavedMagneticGridDefinitions();
}

ImageEffectContainerList UserDefault::userEffectPresets()
{
    const QByteArray data = value(kUserEffectPresets).toByteArray();
    if (data.isEmpty())
        return {};
    return ImageEffectFactory::loadEffectContainerList(data, false, false);
}

void UserDefault::setUserEffectPresets(const ImageEffectContainerList& presets, bool force)
{
    const QByteArray data = ImageEffectFactory::saveEffectContainerList(presets);
    if (!force && data.isEmpty()) {
        qDebug() << "static void UserDefault::setUserEffectPresets(const ImageEffectContainerList &, bool)"
                 << "error during user effect preset serialization!";
        return;
    }
    // Presets this version cannot read (written by a newer one) would be lost by the write.
    const QByteArray stored = value(kUserEffectPresets).toByteArray();
    if (!stored.isEmpty() && ImageEffectFactory::loadEffectContainerList(stored, false, false).isEmpty()) {
        qWarning() << "static void UserDefault::setUserEffectPresets(const ImageEffectContainerList &, bool)"
                   << "stored user effect presets can not be read; kept under" << kUserEffectPresetsUnread;
        write(kUserEffectPresetsUnread, stored);
    }
    write(kUserEffectPresets, data);
}

void UserDefault::addUserEffectPreset(const ImageEffectContainer& preset)
{
    ImageEffectContainerList presets = userEffectPresets();
    presets.append(preset);
    setUserEffectPresets(presets, false);
}

void UserDefault::removeUserEffectPreset(const ImageEffectContainer& preset)
{
    ImageEffectContainerList presets = userEffectPresets();
    for (int i = 0; i < presets.size(); ++i) {
        if (presets.at(i) == preset) {
            presets.removeAt(i);
            break;
        }
    }
    setUserEffectPresets(presets, true);
}

void UserDefault::renameUserEffectPreset(const ImageEffectContainer& preset, const QString& name)
{
    ImageEffectContainerList presets = userEffectPresets();
    for (ImageEffectContainer& stored : presets) {
        if (stored == preset) {
            stored.setName(name);
            setUserEffectPresets(presets, true);
            return;
        }
    }
}

QList<CalendarHolidaySet*> UserDefault::_savedCalendarSets() const
{
    return mSavedCalendarSets;
}

CalendarHolidaySet* UserDefault::_savedCalendarSet(const QString& hash) const
{
    for (CalendarHolidaySet* set : mSavedCalendarSets) {
        if (set->hash() == hash)
            return set;
    }
    return nullptr;
}

int UserDefault::_savedCalendarSetIndex(const QString& hash) const
{
    for (int i = 0; i < mSavedCalendarSets.size(); ++i) {
        if (mSavedCalendarSets.at(i)->hash() == hash)
            return i;
    }
    return 0;
}

int UserDefault::_addSavedCalendarSet(CalendarHolidaySet* set)
{
    if (!set)
        return 0;
    // Calendars refer to sets by hash: a set with a known hash is already saved.
    for (int i = 0; i < mSavedCalendarSets.size(); ++i) {
        if (mSavedCalendarSets.at(i)->hash() == set->hash())
            return i;
    }
    mSavedCalendarSets.append(set);
    _syncSavedCalendarSets();
    return int(mSavedCalendarSets.size()) - 1;
}

void UserDefault::_removeSavedCalendarSet(CalendarHolidaySet* set)
{
    mSavedCalendarSets.removeAll(set);
    _syncSavedCalendarSets();
}

void UserDefault::_syncSavedCalendarSets()
{
    QByteArray data;
    if (!mSavedCalendarSets.isEmpty()) {
        QDomDocument document;
        QDomElement root = document.createElement(QStringLiteral("CalendarHolidaySetRoot"));
        document.appendChild(root);
        for (const CalendarHolidaySet* set : mSavedCalendarSets)
            set->appendSaveToNode(root, Storable::SaveModeDocument);
        data = document.toByteArray(4);
    }
    write(kSavedCalendarSets, data);
}

void UserDefault::_loadSavedCalendarSets()
{
    mSavedCalendarSets.clear();
    QDomDocument document;
    if (!setXmlContentWithinLimit(document, value(kSavedCalendarSets).toByteArray()))
        return;
    const QDomElement root = document.firstChild().toElement();
    for (const QDomElement& element : Storable::childElements(root)) {
        Storable* made = Storable::construct(element.tagName());
        if (!made)
            continue;
        made->initFromNode(element, Storable::SaveModeDocument);
        if (auto* set = dynamic_cast<CalendarHolidaySet*>(made))
            mSavedCalendarSets.append(set);
        else
            delete made;
    }
}

void UserDefault::_addInitialCalendarSets()
{
    if (value(kInitialCalendarSetsDone, false).toBool() || !mSavedCalendarSets.isEmpty())
        return;

    auto* birthdays = new CalendarHolidaySet();
    birthdays->setStandardType(CalendarHoliday::Birthday);
    birthdays->setName(tr("Birthdays"));
    mSavedCalendarSets.append(birthdays);

    auto* events = new CalendarHolidaySet();
    events->setStandardType(CalendarHoliday::Event);
    events->setName(tr("Events"));
    mSavedCalendarSets.append(events);

    _syncSavedCalendarSets();
    write(kInitialCalendarSetsDone, true);
}

void UserDefault::addInitialCalendarSets()
{
    instance()->_addInitialCalendarSets();
}

QList<SavedTextStyle> UserDefault::_savedTextStyles() const
{
    return mSavedTextStyles;
}

SavedTextStyle UserDefault::_savedTextStyle(int index) const
{
    if (index <= 0 || index >= mSavedTextStyles.size())
        return SavedTextStyle();
    return mSavedTextStyles.at(index);
}

int UserDefault::_savedTextStyleIndex(DefaultTextItemStyle* style) const
{
    if (!style)
        return 0;
    for (int i = 0; i < mSavedTextStyles.size(); ++i) {
        std::unique_ptr<DefaultTextItemStyle> saved(mSavedTextStyles.at(i).toTextStyle());
        if (saved && *saved == *style)
            return i;
    }
    return 0;
}

int UserDefault::_addSavedTextStyle(const QString& name, DefaultTextItemStyle* style)
{
    if (!style || name.isEmpty())
        return 0;
    const QByteArray data = SavedTextStyle::styleToData(style);
    int index = -1;
    for (int i = 1; i < mSavedTextStyles.size(); ++i) {
        if (mSavedTextStyles.at(i).name == name) {
            mSavedTextStyles[i].data = data;
            index = i;
            break;
        }
    }
    if (index < 0) {
        SavedTextStyle entry;
        entry.name = name;
        entry.data = data;
        mSavedTextStyles.append(entry);
        index = int(mSavedTextStyles.size()) - 1;
    }
    _syncSavedTextStyles();
    return index;
}

void UserDefault::_removeSavedTextStyle(int index)
{
    if (index <= 0 || index >= mSavedTextStyles.size())
        return;
    mSavedTextStyles.removeAt(index);
    _syncSavedTextStyles();
}

void UserDefault::_syncSavedTextStyles()
{
    // Stored entries past damage were never loaded: writing the list would drop them, so the old
    // bytes are kept aside, in the same sync as the new list.
    const QByteArray stored = value(kSavedTextStyles).toByteArray();
    bool complete = true;
    readStreamedEntries(stored, &complete);
    if (!complete) {
        qWarning() << "Saved text styles could not be read to their end; the stored bytes are kept under"
                   << kSavedTextStylesUnread;
        store().setValue(kSavedTextStylesUnread, stored);
    }
    write(kSavedTextStyles, streamedEntries(mSavedTextStyles));
}

void UserDefault::_loadSavedTextStyles()
{
    mSavedTextStyles.clear();
    mSavedTextStyles.append(noStylePlaceholder());
    for (const auto& stored : readStreamedEntries(value(kSavedTextStyles).toByteArray())) {
        SavedTextStyle entry;
        entry.name = stored.first;
        entry.data = stored.second;
        mSavedTextStyles.append(entry);
    }
}

QList<SavedMagneticGridDefinition> UserDefault::_savedMagneticGridDefinitions() const
{
    return mSavedMagneticGridDefinitions;
}

SavedMagneticGridDefinition UserDefault::_savedMagneticGridDefinition(int index) const
{
    if (index <= 0 || index >= mSavedMagneticGridDefinitions.size())
        return SavedMagneticGridDefinition();
    return mSavedMagneticGridDefinitions.at(index);
}

int UserDefault::_savedMagneticGridDefinitionIndex(MagneticGridDefinition definition) const
{
    if (definition.isEmpty())
        return 0;
    for (int i = 0; i < mSavedMagneticGridDefinitions.size(); ++i) {
        const MagneticGridDefinition& saved = mSavedMagneticGridDefinitions.at(i).definition;
        if (!saved.isEmpty() && saved == definition)
            return i;
    }
    return 0;
}

int UserDefault::_addSavedMagneticGridDefinition(const QString& name, MagneticGridDefinition definition)
{
    if (name.isEmpty() || definition.isEmpty())
        return 0;
    const QByteArray data = gridDefinitionData(definition);
    int index = -1;
    for (int i = 1; i < mSavedMagneticGridDefinitions.size(); ++i) {
        if (mSavedMagneticGridDefinitions.at(i).name == name) {
            mSavedMagneticGridDefinitions[i].data = data;
            mSavedMagneticGridDefinitions[i].definition = definition;
            index = i;
            break;
        }
    }
    if (index < 0) {
        mSavedMagneticGridDefinitions.append(SavedMagneticGridDefinition{name, data, definition});
        index = int(mSavedMagneticGridDefinitions.size()) - 1;
    }
    _syncSavedMagneticGridDefinitions();
    return index;
}

void UserDefault::_removeSavedMagneticGridDefinition(int index)
{
    if (index <= 0 || index >= mSavedMagneticGridDefinitions.size())
        return;
    mSavedMagneticGridDefinitions.removeAt(index);
    _syncSavedMagneticGridDefinitions();
}

void UserDefault::_syncSavedMagneticGridDefinitions()
{
    // The load at every start syncs too: a list that is stored as it stands is not written and
    // flushed to disk again.
    const QByteArray data = streamedEntries(mSavedMagneticGridDefinitions);
    if (store().contains(kSavedMagneticGridDefinitions) && value(kSavedMagneticGridDefinitions).toByteArray() == data)
        return;
    write(kSavedMagneticGridDefinitions, data);
}

void UserDefault::_loadSavedMagneticGridDefinitions()
{
    mSavedMagneticGridDefinitions.clear();
    mSavedMagneticGridDefinitions.append(noDefinitionPlaceholder());
    for (const auto& stored : readStreamedEntries(value(kSavedMagneticGridDefinitions).toByteArray())) {
        const MagneticGridDefinition definition = gridDefinitionFromData(stored.second);
        // Empty and repeated definitions are dropped, here and in the stored value.
        const bool known = std::any_of(mSavedMagneticGridDefinitions.cbegin(), mSavedMagneticGridDefinitions.cend(),
                                       [&definition](const SavedMagneticGridDefinition& entry) {
                                           return entry.definition == definition;
                                       });
        if (!known)
            mSavedMagneticGridDefinitions.append(SavedMagneticGridDefinition{stored.first, stored.second, definition});
    }
    _syncSavedMagneticGridDefinitions();
}
// ---- end of saved collections ----

// ---------------------------------------------------------------------------------------------
// Marker files and graphics mode
// ---------------------------------------------------------------------------------------------
namespace {

const char* const kSingleApplicationMarker = "singleApplication.bin";
const char* const kCrashedMarker = "crashed.bin";
const char* const kOpenGLFolder = "opengl";
const char* const kOpenGLMarkers[] = {"forceOpenGL.bin", "forceOpenGLES.bin", "forceOpenGLSoftware.bin"};

QString markerPath(const char* name)
{
    return ApplicationDirectories::dataDirectory() + QLatin1Char('/') + QLatin1String(name);
}

void writeMarker(const QString& path, const char* content)
{
    ApplicationDirectories::ensurePrivateDataDirectory();
    QFile file(path);
    if (openPrivateFile(file, QIODevice::WriteOnly | QIODevice::Text))
        file.write(content);
}

void setFlagFile(const char* name, bool present)
{
    const QString path = markerPath(name);
    if (present) {
        if (!QFileInfo::exists(path))
            writeMarker(path, "asd");
    } else if (QFileInfo::exists(path)) {
        QFile::remove(path);
    }
}

} // namespace

bool UserDefault::ignoreSingleApplication()
{
    const QString path = markerPath(kSingleApplicationMarker);
    qDebug().noquote() << path;
    return QFileInfo::exists(path);
}

void UserDefault::setIgnoreSingleApplication(bool ignore)
{
    setFlagFile(kSingleApplicationMarker, ignore);
}

bool UserDefault::folvaneCrashed()
{
    return QFileInfo::exists(markerPath(kCrashedMarker));
}

void UserDefault::setFolvaneCrashed(bool crashed)
{
    setFlagFile(kCrashedMarker, crashed);
}

int UserDefault::openGLMode(bool fromToolkit)
{
    if (fromToolkit) {
        if (QCoreApplication::testAttribute(Qt::AA_UseDesktopOpenGL))
            return 0;
        if (QCoreApplication::testAttribute(Qt::AA_UseOpenGLES))
            return 1;
        if (QCoreApplication::testAttribute(Qt::AA_UseSoftwareOpenGL))
            return 2;
        return 3;
    }
    // At start the ES and software markers leave the toolkit's default, as their options do.
    return checkOpenGLFileExistsWithoutQt(QLatin1String(kOpenGLMarkers[0])) ? 0 : 3;
}

void UserDefault::setOpenGLMode(int mode)
{
    const QString folder = markerPath(kOpenGLFolder);
    if (QFileInfo::exists(folder))
        removeDirRecursive(folder);
    ApplicationDirectories::ensurePrivateDataDirectory();
    ensurePrivateDir(folder);
    if (static_cast<unsigned>(mode) < 3)
        writeMarker(folder + QLatin1Char('/') + QLatin1String(kOpenGLMarkers[mode]), "force");
}
