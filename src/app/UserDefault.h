#pragma once

#include "app/DataTypes.h"
#include "app/SavedMagneticGridDefinition.h"
#include "app/Version.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "text/SavedTextStyle.h"
#include "text/SpellChecker.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QHash>
#include <QColor>
#include <QJsonObject>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class CalendarHolidaySet;
class CredentialStore;
class DefaultTextItemStyle;
class QThread;
struct BrightnessEnhance;
struct FlickrLogin;
struct SharpenEnhance;

// The user's settings over the platform's native settings store. Static accessors reach the
// singleton themselves; values with a change signal, and the service credentials, have member
// accessors with a leading underscore. Every write is flushed at once, the user language excepted.
// The six service credentials live in the platform's secure credential store, never in the
// plain store.
class UserDefault : public QObject
{
    Q_OBJECT
public:
    static UserDefault* instance();
    ~UserDefault() override;

    // Window and folders
    static QByteArray geometry();
    static void saveGeometry(const QByteArray& geometry);
    static QByteArray state();
    static void saveState(const QByteArray& state);
    static QByteArray facebookDialogGeometry();
    static void setFacebookDialogGeometry(const QByteArray& geometry);
    static QString lastSaveOpenFolder();
    static void setLastSaveOpenFolder(const QString& folder);
    static QString lastLocalImageFolder();
    static void setLastLocalImageFolder(const QString& folder);
    // Entries start .. end - 1 of the existing projects, most recent first; end -1 = to the end.
    static QStringList recentOpenedProjects(int end, int start);
    static void addRecentOpenedProject(const QString& path);
    static void removeRecentOpenedProject(const QString& path);
    static QStringList lastUsedTempFiles();
    static void saveRequestedTempFile(const QString& path);
    static void deleteLastUsedTempFiles();
    static QStringList externalApplications();
    static void addExternalApplication(const QString& path);
    static void removeExternalApplications();
    static QString dropboxPath();
    static void setDropboxPath(const QString& path);

    // Editor and interface
    static DataTypes::Unit displayUnit();
    static void setDisplayUnit(DataTypes::Unit unit);
    static DataTypes::MagnetMode magnetMode();
    static void setMagnetMode(DataTypes::MagnetMode mode);
    static bool magnetGridAlwaysOn();
    static void setMagnetGridAlwaysOn(bool on);
    static bool useMagnetism();
    static void setUseMagnetism(bool on);
    bool _rulerActive() const;
    void _setRulerActive(bool active);
    bool _referenceLineFixed() const;
    void _setReferenceLineFixed(bool fixed);
    bool _autoSaveActive() const;
    void _setAutoSaveActive(bool active);
    bool _useEmptyImageIndicators() const;
    void _setUseEmptyImageIndicators(bool use);
    bool _itemClipboardActive() const;
    void _setItemClipboardActive(bool active);
    static bool itemClipboardActive();
    static void setItemClipboardActive(bool active);
    static bool textEditZoom();
    static void setTextEditZoom(bool zoom);
    static bool showToolTips();
    static void setShowToolTips(bool show);
    SpellChecker::Language _spellCheckLanguage() const;
    void _setSpellCheckLanguage(SpellChecker::Language language);
    static QString userLanguage();
    void _loadUserLanguage();
    // Not flushed at once: the value reaches the disk with the next flushing write.
    static void setUserLanguage(const QString& language);
    bool _useOpenGL() const;
    void _setUseOpenGL(bool use);
    // The most pixels a photo may have to be placed: above every camera and common panorama.
    static qint64 maxImagePixels();
    static int performanceOption();
    static void setPerformanceOption(int option);
    static int applicationStyle();
    static void setApplicationStyle(int style);
    // Colours of the current application style.
    static QColor selectionColor();
    static void setSelectionColor(int style, const QColor& color);
    static QColor gridForeGroundColor();
    static void setGridForeGroundColor(int style, const QColor& color);
    static QList<QColor> userColors();
    static void setUserColors(const QList<QColor>& colors);
    static QList<QColor> colorPickerCustomColors();
    static void setColorPickerCustomColors(const QList<QColor>& colors);

    // Photo side bar and automatic filling
    static int lastSidebarSorting();
    static void setLastSidebarSorting(int sorting);
    static int lastSidebarFilter();
    static void setLastSidebarFilter(int filter);
    static int lastSidebarGridSize();
    static void setLastSidebarGridSize(int size);
    static bool showSidebarTitles();
    static void setShowSidebarTitles(bool show);
    static bool showSidebarFolderName();
    static void setShowSidebarFolderName(bool show);
    static bool automaticSidebarSwitch();
    static void setAutomaticSidebarSwitch(bool on);
    static bool useFaceDetection();
    static void setUseFaceDetection(bool use);
    static bool useFaceDetectionWithAutoFill();
    static void setUseFaceDetectionWithAutoFill(bool use);

    // Hints and start
    static bool showManualModeHint();
    static void setShowManualModeHint(bool show);
    static bool showAddToFavoritesHint();
    static void setShowAddToFavoritesHint(bool show);
    static bool showNoLayoutFoundHint();
    static void setNoLayoutFoundHint(bool show);
    static bool showAutoLayoutHint();
    static void setShowAutoLayoutHint(bool show);
    static bool showNewsScreenAfterStart();
    static void setShowNewsScreenAfterStart(bool show);

    // Ordering and image enhancement
    static QString orderMailAdress();
    static void setOrderMailAdress(const QString& address);
    // Each field keeps its incoming value when its key is absent.
    static void enhancementValues(BrightnessEnhance& brightness, SharpenEnhance& sharpen);
    static void setEnhancementValues(const BrightnessEnhance& brightness, const SharpenEnhance& sharpen);

    // Online services. The credentials are never logged.
    enum class CredentialService { Facebook, Instagram, Flickr, Presta, Google };
    // Whether a sign-in is kept for the service, known without reading the secret (the secure
    // store may ask the user to unlock it).
    static bool isSignedIn(CredentialService service);
    QString _facebookToken();
    void _setFacebookToken(const QString& token, bool silent = false);
    QString _instagramToken();
    void _setInstagramToken(const QString& token, bool silent = false);
    FlickrLogin _flickrToken();
    void _setFlickrToken(const FlickrLogin& login, bool silent = false);
    QString _prestaAPIToken();
    void _setPrestaAPIToken(const QString& token);
    static QString googleAuthToken();
    static QString googleAuthRefreshToken();
    static qint64 googleAuthTokenExpiresAt();
    // An empty refresh token keeps the stored one; the last argument is the caller's own flag.
    static void setGoogleAuthToken(const QString& token, const QString& refreshToken, qint64 expiresAt, bool);
    static QJsonObject googlePhotosPickerSession();
    static void setGooglePhotosPickerSession(const QJsonObject& session);
    static bool instagramOldStyleLogoutDone();
    static void setInstagramOldStyleLogoutDone(bool done);

    // Analytics, crash reports, upload errors and the settings version
    static bool googleAnalyticsAllowed();
    static void setGoogleAnalyticsAllowed(bool allowed);
    static QString googleAnalyticsUniqueId();
    static QString sentryUserID();
    // Comes back in the reverse order of the stored list.
    static QList<QString> uploadErrorList();
    static void setUploadErrorList(const QList<QString>& errors);
    static Version userDefaultVersion();
    static void setUserDefaultVersion(const Version& version);

    // The preview drawing flag of this run; never stored.
    bool _previewDrawingMode() const;
    void _setPreviewDrawingMode(bool on);

    // Replaces the secure credential store (tests use an in-memory one) and forgets the
    // credentials held for the run only. After the store failed or was refused it is not asked
    // again in this run, unless retryPauseMs is not negative: then it is tried again on the
    // first access once that pause has passed.
    void setCredentialStore(std::unique_ptr<CredentialStore> store, int retryPauseMs = -1);

    // ---- Current currency: only an allowed currency id is stored; an unusable one is replaced
    // by the default currency ----
    static QString currentCurrencyId();
    static void setCurrentCurrencyId(const QString& currencyId);

    // ---- Saved user collections. Effect presets are read from and written to the store on
    // every call; the other three are loaded at construction, served from memory and written
    // back whole after every change. ----
    static ImageEffectContainerList userEffectPresets();
    static void setUserEffectPresets(const ImageEffectContainerList& presets, bool force);
    static void addUserEffectPreset(const ImageEffectContainer& preset);
    static void removeUserEffectPreset(const ImageEffectContainer& preset);
    static void renameUserEffectPreset(const ImageEffectContainer& preset, const QString& name);

    // Holiday sets are matched by their hash; the list keeps the objects and never deletes them.
    QList<CalendarHolidaySet*> _savedCalendarSets() const;
    CalendarHolidaySet* _savedCalendarSet(const QString& hash) const;
    int _savedCalendarSetIndex(const QString& hash) const;
    int _addSavedCalendarSet(CalendarHolidaySet* set);
    void _removeSavedCalendarSet(CalendarHolidaySet* set);
    void _syncSavedCalendarSets();
    void _loadSavedCalendarSets();
    void _addInitialCalendarSets();
    static void addInitialCalendarSets();

    // Index 0 holds the "No Style" placeholder, which is never stored.
    QList<SavedTextStyle> _savedTextStyles() const;
    SavedTextStyle _savedTextStyle(int index) const;
    int _savedTextStyleIndex(DefaultTextItemStyle* style) const;
    int _addSavedTextStyle(const QString& name, DefaultTextItemStyle* style);
    void _removeSavedTextStyle(int index);
    void _syncSavedTextStyles();
    void _loadSavedTextStyles();

    // Index 0 holds the "No Definition" placeholder, which is never stored.
    QList<SavedMagneticGridDefinition> _savedMagneticGridDefinitions() const;
    SavedMagneticGridDefinition _savedMagneticGridDefinition(int index) const;
    int _savedMagneticGridDefinitionIndex(MagneticGridDefinition definition) const;
    int _addSavedMagneticGridDefinition(const QString& name, MagneticGridDefinition definition);
    void _removeSavedMagneticGridDefinition(int index);
    void _syncSavedMagneticGridDefinitions();
    void _loadSavedMagneticGridDefinitions();
    // ---- end of saved user collections ----

    // ---- marker files and graphics mode ----
    // Small files in the data folder, outside the settings store; these never create the singleton.
    static bool ignoreSingleApplication();
    static void setIgnoreSingleApplication(bool ignore);
    static bool folvaneCrashed();
    static void setFolvaneCrashed(bool crashed);
    // 0 desktop OpenGL, 1 OpenGL ES, 2 software OpenGL, 3 none chosen. fromToolkit false works
    // before the application object exists.
    static int openGLMode(bool fromToolkit);
    static void setOpenGLMode(int mode);
    // ---- end of marker files and graphics mode ----

Q_SIGNALS:
    void previewDrawingModeChanged(bool on);
    void spellCheckLanguageChanged();
    void rulerActiveChanged(bool active);
    void referenceLineFixedChanged(bool fixed);
    void autoSaveActiveChanged(bool active);
    void useEmptyImageIndicatorsChanged(bool use);
    void facebookTokenChanged(QString token);
    void instagramTokenChanged(QString token);
    void flickrTokenChanged(QString token);
    void useOpenGLChanged(bool use);
    void itemClipboardActiveChanged(bool active);
    void magnetSettingsChanged();

private:
    UserDefault();

    static QSettings& store();
    static QVariant value(const QString& key, const QVariant& absent = QVariant());
    static void write(const QString& key, const QVariant& value);
    static QStringList cleanedPathList(const QString& key, bool* changed);
    static QColor styleColor(const QString& key, const QString& absent);
    static void setStyleColor(const QString& key, int style, const QColor& color);
    static QList<QColor> colorList(const QString& key);
    static void setColorList(const QString& key, const QList<QColor>& colors);
    static QString generatedId(const QString& key);

    // Credentials: the secure store first; a value left in the plain store by an earlier
    // installation is moved over; without a usable secure store, memory for this run only.
    QString readCredential(const QString& key);
    void writeCredential(const QString& key, const QString& value);
    void secureStoreFailed();
    // Whether the secure store is to be asked now: usable, or its pause after a failure is over.
    bool secureStoreWorthTrying() const;
    // Hands what was kept for the run while the store failed over to it; false when it fails.
    bool flushPendingCredentials();
    // Records in the plain settings whether a sign-in is kept for the key (never the secret).
    static void recordSignedIn(QSettings& settings, const QString& key, bool signedIn);

    void loadSavedCollections();

    // The settings object of the calling thread: the shared one on the thread that made it,
    // one of the thread's own on the same file elsewhere.
    QSettings& threadSettings();

    std::unique_ptr<QSettings> mSettings;
    QThread* mSettingsThread = nullptr;
    QString mSettingsFile;
    QSettings::Format mSettingsFormat = QSettings::NativeFormat;
    bool mPreviewDrawingMode = false;
    bool mUseOpenGL = true;
    QString mUserLanguage;

    QMutex mCredentialMutex;
    std::unique_ptr<CredentialStore> mCredentialStore;
    std::unique_ptr<CredentialStore> mRunOnlyCredentials;
    bool mSecureStoreUsable = true;
    // Negative: a store that failed is not asked again in this run; each ask may bring up the
    // desktop's keyring prompt.
    int mCredentialRetryPauseMs = -1;
    QDeadlineTimer mCredentialRetryAt;
    // Credentials set while the secure store failed, to be written (or removed, when empty)
    // once it answers again. Never in the plain settings.
    QHash<QString, QString> mPendingCredentials;

    // Saved user collections
    QList<SavedTextStyle> mSavedTextStyles;
    QList<CalendarHolidaySet*> mSavedCalendarSets;
    QList<SavedMagneticGridDefinition> mSavedMagneticGridDefinitions;
};
