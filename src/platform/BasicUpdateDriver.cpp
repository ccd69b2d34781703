/*
 * Drives an update from the feed to the installed program as a chain of asynchronous steps. Each
 * stage sets the current step, starts its work and continues in the slot that receives the result:
 * feed, download, checksum and signature, unpacking, installation. Failures along the way meet in
 * abortUpdateWithError(), which records the text, marks the driver finished and emits the signals.
 * After unpacking the chain pauses until installUpdate() is called, unless the program is shutting
 * down, in which case it goes straight on. The chosen offer and the download path are shared by
 * the stages, so they must be set before the later ones run.
 */
#include "platform/BasicUpdateDriver.h"

#include "app/ApplicationDefault.h"
#include "app/SingleBackgroundThread.h"
#include "app/Utilities.h"
#include "app/Version.h"
#include "controller/DocumentManager.h"
#include "platform/Appcast.h"
#include "platform/AppcastItem.h"
#include "platform/DeploymentSettings.h"
#include "platform/Installer.h"
#include "platform/PlatformAnswers.h"
#include "platform/PlatformFunctions.h"
#include "platform/PrivateTempDirectory.h"
#include "platform/Unarchiver.h"
#include "sources/Network.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QMetaEnum>
#include <QNetworkRequest>
#include <QSysInfo>
#include <QThread>

#include <openssl/evp.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 kDownloadReadBuffer = 1024 * 1024;

BasicUpdateDriver::RelaunchFunction &relaunchFunction()
{
    // Created on first use, so setting it does not depend on the order in which static objects are
    // initialised.
    static BasicUpdateDriver::RelaunchFunction function;
    return function;
}

QString errorName(QNetworkReply::NetworkError error)
{
    return QString::fromLatin1(QMetaEnum::fromType<QNetworkReply::NetworkError>().valueToKey(error));
}

// A folder of ours: a real folder, not a link, owned by this user.
bool isOwnFolder(const QString &path)
{
    struct stat info;
    const QByteArray native = QFile::encodeName(path);
    // lstat() describes a link itself instead of its target, so a link to a folder fails the
    // S_ISDIR test even when this user owns both.
    return ::lstat(native.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid();
}

bool pathExists(const QString &path)
{
    struct stat info;
    // A link whose target is gone still counts as existing here, because the link itself occupies
    // the name.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

// Ed25519 takes the whole message in one call and does its own hashing, which is why no digest is
// named in the init call. Only a result of 1 means verified; 0 and negative values are both
// failures. The two free functions accept null, so a failed context needs no separate exit.
bool verifyEd25519(const QByteArray &publicKey, const QByteArray &signature, const uchar *data, qint64 size)
{
    EVP_PKEY *key = EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                                reinterpret_cast<const unsigned char *>(publicKey.constData()),
                                                size_t(publicKey.size()));
    if (!key)
        return false;
    EVP_MD_CTX *context = EVP_MD_CTX_new();
    bool verified = false;
    if (context && EVP_DigestVerifyInit(context, nullptr, nullptr, nullptr, key) == 1) {
        verified = EVP_DigestVerify(context, reinterpret_cast<const unsigned char *>(signature.constData()),
                                    size_t(signature.size()), data, size_t(size))
                   == 1;
    }
    EVP_MD_CTX_free(context);
    EVP_PKEY_free(key);
    return verified;
}

} // namespace

BasicUpdateDriver::BasicUpdateDriver(Updater *updater)
    : UpdateDriver(updater)
{
    mNetwork.setObjectName(QStringLiteral("BasicUpdateDriver"));
    // The driver frees its replies itself, in onDownloadFinished() or in the destructor.
    mNetwork.setAutoDeleteReplies(false);
}

BasicUpdateDriver::~BasicUpdateDriver()
{
    if (mReply) {
        // Without this, abort() would run onDownloadFinished() on a driver that is being
        // destroyed.
        mReply->disconnect(this);
        mReply->abort();
        delete mReply;
    }
}

QString BasicUpdateDriver::stepName(int step)
{
    // Keeps valueToKey() from returning null for a number outside the enumeration.
    if (step < NotDefined || step > NoUpdateAvailable)
        return QStringLiteral("Unknown");
    return QString::fromLatin1(QMetaEnum::fromType<UpdateStep>().valueToKey(step));
}

QString BasicUpdateDriver::downloadFolder()
{
    const QString privateFolder = PrivateTempDirectory::path();
    if (privateFolder.isEmpty())
        return QString();
    return privateFolder + QLatin1Char('/') + kDownloadFolderName;
}

bool BasicUpdateDriver::requestRelaunch(int code)
{
    // A function that has been set takes precedence; the document manager is asked only when none
    // is set.
    if (relaunchFunction())
        return relaunchFunction()(code);
    return DocumentManager::instance()->relaunchHostApp(code);
}

void BasicUpdateDriver::setRelaunchFunction(const RelaunchFunction &function)
{
    relaunchFunction() = function;
}

// Setting the same step again emits nothing. During shutdown the step still changes, because other
// methods decide by it, but listeners are not told.
void BasicUpdateDriver::setCurrentStep(UpdateStep step)
{
    if (step == mStep)
        return;
    mStep = step;
    if (!mInShutdown)
        Q_EMIT updateStepChanged();
}

void BasicUpdateDriver::checkForUpdates(const QUrl &url, UpdateHost *host)
{
    setCurrentStep(Checking);
    UpdateDriver::checkForUpdates(url, host);
    // Goes with the driver when the feed never answers.
    auto *appcast = new Appcast(this);
    connect(appcast, &Appcast::finished, this, &BasicUpdateDriver::onAppcastLoaded);
    appcast->fetchAppcast(url);
}

// Picks one offer out of those this system can run, then asks whether it is worth installing. On
// Apple silicon with several offers, the first native one wins, and the last in feed order is
// taken when there is no native one.
void BasicUpdateDriver::onAppcastLoaded(Appcast *ac, const QString &errorString)
{
    if (!errorString.isEmpty()) {
        abortUpdateWithError(errorString);
        ac->deleteLater();
        return;
    }
    QList<AppcastItem *> supported;
    for (AppcastItem *item : std::as_const(ac->items)) {
        if (hostSupportsItem(item))
            supported.append(item);
    }
    AppcastItem *candidate = nullptr;
    bool decided = false;
    if (supported.size() == 1) {
        candidate = supported.first();
    } else if (supported.size() > 1) {
        if (!isRunningOnAppleSilicon()) {
            decided = true;
        } else {
            for (AppcastItem *item : std::as_const(supported)) {
                if (item->platform == QLatin1String("Q_OS_MAC_ARM")) {
                    candidate = item;
                    break;
                }
            }
            if (!candidate)
                candidate = supported.last();
        }
    }
    if (!decided && candidate && itemContainsValidUpdate(candidate)) {
        // Copied because the feed object owns its items and is deleted below, while the later
        // steps still need the offer.
        mItem = std::make_unique<AppcastItem>(*candidate);
        didFindValidUpdate();
    } else {
        didNotFindUpdate();
    }
    ac->deleteLater();
}

// Compares major and minor as numbers, not as text. On system 12.3 a minimum of "10.15" passes
// because 10 < 12, "12.3" passes as equal, and "12.4" fails because 4 > 3. A minimum that does not
// have exactly two parts, an empty one included, sets no limit.
bool BasicUpdateDriver::hostSupportsItem(const AppcastItem *item) const
{
    const QStringList parts = item->minimumMacOSVersion.split(QLatin1Char('.'));
    if (parts.size() != 2)
        return true;
    const int major = parts[0].toInt();
    const int minor = parts[1].toInt();
    const QStringList system = PlatformAnswers::readSystemVersion().split(QLatin1Char('.'));
    const int systemMajor = system.value(0).toInt();
    const int systemMinor = system.value(1).toInt();
    return major < systemMajor || (major == systemMajor && minor <= systemMinor);
}

bool BasicUpdateDriver::isItemNewer(const AppcastItem *item) const
{
    return Version(item->version) > Version::applicationVersion();
}

// The tests run from general to special: an offer the system cannot run is refused even if newer,
// and a newer one is taken on either processor. What remains is an offer that is not newer, which
// can matter only to a translated Intel build.
bool BasicUpdateDriver::itemContainsValidUpdate(AppcastItem *item)
{
    if (!hostSupportsItem(item))
        return false;
    if (isItemNewer(item))
        return true;
    if (!isRunningOnAppleSilicon())
        return false;
    if (QSysInfo::buildCpuArchitecture() == QLatin1String("arm64"))
        return false;
    // An Intel build running translated takes the native build of the same version.
    return item->platform == QLatin1String("Q_OS_MAC_ARM");
}

void BasicUpdateDriver::didFindValidUpdate()
{
    downloadUpdate();
}

void BasicUpdateDriver::didNotFindUpdate()
{
    // Set before abortUpdateWithError() can run, which looks at this step to log a plain note
    // instead of a warning. In silent mode the step then moves on to UpdateFailed.
    setCurrentStep(NoUpdateAvailable);
    const QString folder = downloadFolder();
    // Removes what an earlier download left behind, but only from a real folder of this user.
    if (!folder.isEmpty() && isOwnFolder(folder))
        removeDirRecursive(folder);
    setFinished(true);
    if (mSilent) {
        abortUpdateWithError(tr("You already have the newest version of %1.")
                                 .arg(QStringLiteral("Tessaravond").replace(QLatin1Char('_'), QLatin1Char(' '))));
        return;
    }
    Q_EMIT showUpdateGUI();
}

void BasicUpdateDriver::abortUpdateWithError(const QString &text)
{
    if (mStep == NoUpdateAvailable)
        qInfo() << "UPDATE: no update available -" << text;
    else
        qWarning() << "UPDATE Error: failed at step" << stepName(mStep) << "-" << text;
    // Text and step are stored before the signals, so a listener can read both. The log above has
    // to come earlier still, since it names the step that failed.
    mLastError = text;
    setCurrentStep(UpdateFailed);
    if (!mSilent)
        Q_EMIT showUpdateGUI();
    setFinished(true);
    Q_EMIT updateAborted();
}

void BasicUpdateDriver::downloadUpdate()
{
    setCurrentStep(Downloading);
    if (!mItem) {
        abortUpdateWithError(tr("did not found a valid update"));
        return;
    }
    const QString fileName = QFileInfo(mItem->fileUrl.path()).fileName();
    const QString folder = downloadFolder();
    const QString cannotMake = tr("Can't make a temporary directory for the update download at %1.").arg(folder);
    // The name comes from the feed's address and becomes part of a local path, so it must be a
    // plain file name.
    if (folder.isEmpty() || !isPlainFileName(fileName)) {
        abortUpdateWithError(cannotMake);
        return;
    }
    mDownloadPath = folder + QLatin1Char('/') + fileName;

    // An earlier download is never reused; a folder someone else made or a link is not ours to
    // empty or to write into.
    if (pathExists(folder)) {
        if (!isOwnFolder(folder)) {
            // Emptied so that cleanUp() later does not remove a folder this driver did not make.
            mDownloadPath.clear();
            abortUpdateWithError(cannotMake);
            return;
        }
        if (!QDir(QFileInfo(folder).absoluteFilePath()).removeRecursively()) {
            mDownloadPath.clear();
            abortUpdateWithError(tr("cannot delete temp folder"));
            return;
        }
    }
    // Ownership is checked again after creation, because the name was free for a moment between
    // removal and creation.
    if (ensurePrivateDir(folder) && isOwnFolder(folder)) {
        mDownloadFile = std::make_unique<QFile>(mDownloadPath);
        if (!openPrivateFile(*mDownloadFile, QIODevice::WriteOnly | QIODevice::Truncate)) {
            mDownloadFile.reset();
            mDownloadPath.clear();
        }
    }
    // Covers both failures above: a folder that could not be had and a file that could not be
    // opened.
    if (!mDownloadFile) {
        abortUpdateWithError(cannotMake);
        return;
    }

    // The folder and the still empty file exist by now, so a refusal closes the file and removes
    // them again.
    if (!Appcast::isAllowedUrl(mItem->fileUrl)) {
        qWarning() << "Update download refused: neither https nor a local address";
        mDownloadFile.reset();
        removeDirRecursive(folder);
        abortUpdateWithError(tr("An error occurred while downloading the update. Please try again later."));
        return;
    }

    QNetworkRequest request(mItem->fileUrl);
    // Every redirect target is checked against the same scheme rule as the first address.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setMaximumRedirectsAllowed(Appcast::kMaxRedirects);
    // A server that stalls mid-download ends the download instead of holding every later check.
    request.setTransferTimeout(Network::defaultTransferTimeout());
    // -1 stands for a length not yet known. Both counters belong to one download and must be reset
    // before the reply delivers data.
    mAnnouncedLength = -1;
    mReceived = 0;
    mReply = mNetwork.get(request);
    // Streamed to the file: no more than this waits in memory between two reads.
    mReply->setReadBufferSize(kDownloadReadBuffer);
    connect(mReply, &QNetworkReply::redirected, this, [this](const QUrl &target) {
        // The address rule alone would let an https download move to plain http on this machine;
        // this refuses that step too. A chain that began with http may still go to https.
        const bool downgrade = mReply->url().scheme() == QLatin1String("https") && target.scheme() != QLatin1String("https");
        if (Appcast::isAllowedUrl(target) && !downgrade) {
            Q_EMIT mReply->redirectAllowed();
            return;
        }
        qWarning() << "Update download: redirect refused";
        // The abort ends in onDownloadFinished(), which tidies up and reports the failure.
        mReply->abort();
    });
    connect(mReply, &QNetworkReply::finished, this, &BasicUpdateDriver::onDownloadFinished);
    connect(mReply, &QNetworkReply::errorOccurred, this, &BasicUpdateDriver::onDownloadError);
    connect(mReply, &QNetworkReply::readyRead, this, &BasicUpdateDriver::onDownloadReadyRead);
    connect(mReply, &QNetworkReply::downloadProgress, this, &UpdateDriver::downloadProgress);
}

void BasicUpdateDriver::onDownloadReadyRead()
{
    if (!mReply || !mDownloadFile || !mDownloadFile->isOpen())
        return;
    // The header is looked up with the data rather than at the start, when no answer has arrived
    // yet. If the server announces no length, the size check below is skipped.
    if (mAnnouncedLength < 0) {
        const QVariant length = mReply->header(QNetworkRequest::ContentLengthHeader);
        if (length.isValid())
            mAnnouncedLength = length.toLongLong();
    }
    // Emptying the buffer is also what lets the transfer go on, as the reply stops reading from
    // the network once its buffer is full.
    const QByteArray data = mReply->readAll();
    mReceived += data.size();
    // With 1000 bytes announced, the 1001st ends the download before this block is written.
    if (mAnnouncedLength >= 0 && mReceived > mAnnouncedLength) {
        qWarning() << "Update download: more bytes than announced";
        mReply->abort();
        return;
    }
    if (mDownloadFile->write(data) != data.size()) {
        qWarning() << "Update download: writing failed:" << mDownloadFile->errorString();
        mReply->abort();
    }
}

// Logs only: finished() follows this signal, and the failure is handled there once.
void BasicUpdateDriver::onDownloadError(QNetworkReply::NetworkError error)
{
    qInfo() << "onDownloadError" << QDateTime::currentDateTime() << errorName(error);
}

void BasicUpdateDriver::onDownloadFinished()
{
    qInfo() << "onDownloadFinished()" << QFileInfo(mDownloadPath).size() << mDownloadPath << QDateTime::currentDateTime();
    QNetworkReply *reply = mReply;
    // Cleared first, so that code reached from here no longer sees a running download.
    mReply = nullptr;
    // A copy, so that a failed flush can turn a transfer that succeeded into an error.
    QNetworkReply::NetworkError error = reply->error();
    // A write failure aborted the reply; a file that did not reach the disk is a failed download.
    if (error == QNetworkReply::NoError && mDownloadFile && !mDownloadFile->flush())
        error = QNetworkReply::UnknownContentError;
    const QString errorText = reply->errorString();
    // The file is closed before doMD5Check() opens it again by its path, so the check reads what
    // was really written.
    if (mDownloadFile)
        mDownloadFile->close();
    mDownloadFile.reset();
    reply->deleteLater();

    if (error != QNetworkReply::NoError) {
        // Removes the whole download folder, partial file included; it held nothing but this
        // download.
        const QString folder = QFileInfo(mDownloadPath).absolutePath();
        const bool removed = removeDirRecursive(folder);
        qInfo() << "removeDirRecursive() ->" << folder << (removed ? "true" : "false");
        qWarning() << "Update download failed:" << errorName(error) << errorText;
        abortUpdateWithError(tr("An error occurred while downloading the update. Please try again later."));
        return;
    }
    doMD5Check();
}

// Gate between download and unpacking: extractUpdate() is reached only when the checksum matches
// and checkSignature() agrees.
void BasicUpdateDriver::doMD5Check()
{
    setCurrentStep(MD5Check);
    QString digest = QStringLiteral("<file missing>");
    QFile file(mDownloadPath);
    bool matches = false;
    if (file.open(QIODevice::ReadOnly)) {
        QCryptographicHash hash(QCryptographicHash::Md5);
        // Reads the file piece by piece, so a large image is not loaded into memory at once.
        hash.addData(&file);
        digest = QString::fromLatin1(hash.result().toHex());
        // toHex() writes lower-case digits and the comparison is case-sensitive.
        matches = digest == mItem->md5;
    }
    if (!matches) {
        qWarning() << "MD5 check failed for" << mDownloadPath << "- expected" << mItem->md5 << "got" << digest;
        abortUpdateWithError(tr("MD5 Check Error: MD5 Check not succeeded."));
        return;
    }
    if (!checkSignature()) {
        abortUpdateWithError(tr("Signature Check Error: Signature Check not succeeded."));
        return;
    }
    extractUpdate();
}

bool BasicUpdateDriver::checkSignature()
{
    // Without a configured key the signature is not required and the checksum alone decides. Once
    // a key is set, an offer without a signature is refused.
    const QString keyText = DeploymentSettings::value(DeploymentSettings::UpdatePublicKeyKey).trimmed();
    if (keyText.isEmpty()) {
        qDebug() << "Update signature not checked: no public key configured";
        return true;
    }
    const QByteArray key = QByteArray::fromBase64(keyText.toLatin1());
    const QByteArray signature = QByteArray::fromBase64(mItem->signature.trimmed().toLatin1());
    // An Ed25519 public key is exactly 32 bytes, which is 44 characters in Base64 with padding.
    if (key.size() != 32 || signature.isEmpty()) {
        qWarning() << "Signature check failed for" << mDownloadPath << (key.size() != 32 ? "- bad public key" : "- no signature");
        return false;
    }
    QFile file(mDownloadPath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The whole image is one message for this signature; mapped, not read into memory.
    const qint64 size = file.size();
    // An empty file cannot be mapped, so it is verified as a message of zero bytes with a pointer
    // that is still valid.
    uchar *data = size > 0 ? file.map(0, size) : nullptr;
    static const uchar empty = 0;
    const bool verified = verifyEd25519(key, signature, data ? data : &empty, data ? size : 0);
    if (data)
        file.unmap(data);
    if (!verified)
        qWarning() << "Signature check failed for" << mDownloadPath;
    // A file with content that could not be mapped was verified as an empty message above; the
    // second condition makes that a failure whatever the result was.
    return verified && (size == 0 || data);
}

void BasicUpdateDriver::extractUpdate()
{
    setCurrentStep(Extracting);
    if (Unarchiver *unarchiver = Unarchiver::createUnarchiver(mDownloadPath)) {
        connect(unarchiver, &Unarchiver::finished, this, &BasicUpdateDriver::onUnarchiverFinished);
        unarchiver->start();
        return;
    }
    qInfo().noquote() << QStringLiteral("Updater Error: No valid unarchiver for %1!").arg(mDownloadPath);
    // Uses the same path as an unpacking error; the null pointer is why the slot tests its
    // argument before deleting it.
    onUnarchiverFinished(nullptr, true);
}

void BasicUpdateDriver::onUnarchiverFinished(Unarchiver *ua, bool hasError)
{
    if (hasError)
        abortUpdateWithError(tr("An error occurred while extracting the archive. Please try again later."));
    else
        unarchiverFinished();
    if (ua)
        ua->deleteLater();
}

void BasicUpdateDriver::unarchiverFinished()
{
    if (!mInShutdown)
        Q_EMIT showUpdateGUI();
    setCurrentStep(ExtractingFinished);
    // During shutdown nobody is left to confirm, so the installation follows at once. Otherwise
    // the driver rests at ExtractingFinished until installUpdate() is called.
    if (mInShutdown)
        installUpdate();
}

void BasicUpdateDriver::installUpdate()
{
    setCurrentStep(Installing);
    if (Installer *installer = Installer::createInstaller(QFileInfo(mDownloadPath).absolutePath())) {
        // Queued, so the slot runs from the event loop after start() has returned, even if the
        // installer does its work on this thread.
        connect(installer, &Installer::finished, this, &BasicUpdateDriver::onInstallerFinished, Qt::QueuedConnection);
        installer->start(runInstallerOnCallingThread());
        return;
    }
    qInfo().noquote() << QStringLiteral("Installer Error: No valid installer for %1!").arg(mDownloadPath);
    onInstallerFinished(nullptr, true);
}

void BasicUpdateDriver::onInstallerFinished(Installer *in, bool hasError)
{
    if (hasError)
        abortUpdateWithError(tr("An error occurred while installing the update. Please try again later."));
    else
        installerFinished(in ? in->relaunchFlag() : false);
    if (in)
        in->deleteLater();
}

void BasicUpdateDriver::installerFinished(bool relaunch)
{
    // A program that is already shutting down is neither relaunched nor told to quit; it only
    // loses its download folder.
    if (mInShutdown) {
        cleanUp();
        setCurrentStep(InstallerFinished);
    } else {
        setCurrentStep(InstallerFinished);
        if (relaunch)
            relaunchHostApp();
        else
            QCoreApplication::quit();
    }
    // Comes last, because installPendingUpdate() stops waiting as soon as the driver is finished.
    setFinished(true);
}

void BasicUpdateDriver::relaunchHostApp()
{
    // Done before the request, since a granted relaunch ends the program. A refused one shows the
    // update window instead.
    cleanUp();
    if (!requestRelaunch(ApplicationDefault::applicationRestartCode()))
        Q_EMIT showUpdateGUI();
}

void BasicUpdateDriver::cleanUp()
{
    // An empty path means there is no download folder of ours to remove.
    if (!mDownloadPath.isEmpty())
        removeDirRecursive(QFileInfo(mDownloadPath).absolutePath());
}

void BasicUpdateDriver::completePendingWork()
{
    installUpdate();
}

void BasicUpdateDriver::installPendingUpdate()
{
    // Before Downloading there is nothing to abort or to install, so shutdown need not wait.
    if (isFinished() || mStep < Downloading)
        return;
    QEventLoop loop;
    // Must be set before the work below, because the later handlers read it to install without
    // asking and to leave out the relaunch.
    setIsInShutdown(true);
    // Aborting runs the download's failure path, which marks the driver finished. An unpacking in
    // progress matches neither branch: it is waited for below and goes on to install by itself.
    if (mStep == Downloading && mReply)
        mReply->abort();
    else if (mStep == ExtractingFinished)
        completePendingWork();
    if (isFinished())
        return;
    // The once-a-second polling sits on a background thread so that this thread can run the event
    // loop, which the queued installer result needs to be delivered. The local loop may be
    // captured by reference because exec() does not return before quit() is called on it.
    SingleBackgroundThread::runWithPriority(
        QThread::LowPriority,
        [this] {
            while (!isFinished())
                QThread::sleep(1);
        },
        [&loop] { loop.quit(); }, this, this);
    loop.exec();
}
