#include "app/UserDefault.h"

#include "app/Utilities.h"
#include "platform/CredentialStore.h"
#include "platform/MemoryCredentialStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>

namespace {

UserDefault* sInstance = nullptr;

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
