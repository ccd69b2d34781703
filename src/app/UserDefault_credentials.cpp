/*
 * Keeps the sign-ins for Facebook, Instagram, Flickr, Presta and Google, plus a few related login
 * settings. The public getters and setters go through readCredential() and writeCredential(),
 * which prefer the secure store and fall back to memory while it fails. Values the store did not
 * take wait in mPendingCredentials and are flushed before the next successful use of it. A plain
 * flag per key records whether a sign-in exists, so isSignedIn() can answer without touching the
 * store. Locks nest in one order: the service's accessLock() first, where one is used, then
 * mCredentialMutex.
 */
#include "app/UserDefault.h"

#include "order/PrestaHandler.h"
#include "platform/CredentialStore.h"
#include "platform/MemoryCredentialStore.h"
#include "sources/Facebook.h"
#include "sources/FlickrLogin.h"

#include <QDebug>
#include <QMutexLocker>
#include <QSettings>

namespace {

// Each key names the entry in the secure store, the plain copy left by an earlier installation
// and, through signedInFlagKey(), the flag. Changing one cuts users off from a sign-in already
// stored under it.
const QString kFacebookToken = QStringLiteral("facebookToken");
const QString kInstagramToken = QStringLiteral("instagramToken");
const QString kFlickrToken = QStringLiteral("flickrToken");
const QString kPrestaToken = QStringLiteral("prestaToken");
const QString kGoogleAuthToken = QStringLiteral("googleAuthToken");
const QString kGoogleAuthRefreshToken = QStringLiteral("googleAuthRefreshToken");

// The plain record of a kept sign-in: named apart from the secret's key, holds only a flag.
QString signedInFlagKey(const QString& credentialKey)
{
    // "googleAuthToken" gives "credentialSignedIn/googleAuth" and "googleAuthRefreshToken" gives
    // "credentialSignedIn/googleAuthRefresh", so the two Google entries keep separate flags.
    QString name = credentialKey;
    name.remove(QStringLiteral("Token"));
    return QStringLiteral("credentialSignedIn/") + name;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Credentials

void UserDefault::setCredentialStore(std::unique_ptr<CredentialStore> store, int retryPauseMs)
{
    // Starts from a clean state: values still waiting for the previous store are dropped, and the
    // new one counts as usable until it fails. A negative retryPauseMs means that a failed store
    // is not tried again.
    QMutexLocker locker(&mCredentialMutex);
    mCredentialStore = std::move(store);
    mRunOnlyCredentials = std::make_unique<MemoryCredentialStore>();
    mPendingCredentials.clear();
    mSecureStoreUsable = true;
    mCredentialRetryPauseMs = retryPauseMs;
}

// Called with mCredentialMutex held. Each failure restarts the pause, but the warning is logged
// only on the change from usable to unusable, so repeated failed retries do not fill the log.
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

// An expired pause allows one more attempt without marking the store usable; the caller sets
// mSecureStoreUsable again only after the store has answered.
bool UserDefault::secureStoreWorthTrying() const
{
    return mSecureStoreUsable || (mCredentialRetryPauseMs >= 0 && mCredentialRetryAt.hasExpired());
}

// A missing flag is written even when signedIn is false, because readCredential() treats "recorded
// as signed out" differently from "never recorded". An unchanged flag causes no write.
void UserDefault::recordSignedIn(QSettings& settings, const QString& key, bool signedIn)
{
    const QString flag = signedInFlagKey(key);
    if (!settings.contains(flag) || settings.value(flag).toBool() != signedIn)
        settings.setValue(flag, signedIn);
}

// Answers from the waiting values and the plain settings alone, so it cannot bring up a keyring
// prompt. For Google, the access token decides, not the refresh token.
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
    // A waiting value is newer than the flag, so it is looked at first. An empty one is a sign-out
    // the store has not yet carried out.
    if (self->mPendingCredentials.contains(key))
        return !self->mPendingCredentials.value(key).isEmpty();
    QSettings& settings = self->threadSettings();
    const QString flag = signedInFlagKey(key);
    if (settings.contains(flag))
        return settings.value(flag).toBool();
    // A plain copy left by an earlier installation is a kept sign-in too.
    return !settings.value(key).toString().isEmpty();
}

// Called with mCredentialMutex held. Stops at the first failure: entries already stored are gone
// from the map, the failed one and those after it stay for the next attempt. With nothing waiting
// it returns true without asking the store.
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

// Looks in order at the secure store, the waiting values, the memory copy and the plain copy of an
// earlier installation. An empty result means there is no sign-in.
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
        // Waiting values go in first; otherwise the store could return an older value than the one
        // last written for this key.
        if (flushPendingCredentials()) {
            const CredentialStore::Status status = mCredentialStore->readCredential(key, &credential);
            if (status == CredentialStore::Ok) {
                mSecureStoreUsable = true;
                recordSignedIn(settings, key, !credential.isEmpty());
                return credential;
            }
            // Only Unavailable counts as a failure here. With another status the store did answer,
            // so it stays in use and the search goes on to the plain copy.
            if (status == CredentialStore::Unavailable)
                secureStoreFailed();
            else
                mSecureStoreUsable = true;
        } else {
            secureStoreFailed();
        }
    }
    // Still filled only when the flush failed or was not tried. An empty waiting value is returned
    // as it is, so a sign-out hides whatever older value the store holds.
    if (mPendingCredentials.contains(key))
        return mPendingCredentials.value(key);
    // The memory copy counts only while the secure store is out of use.
    if (!mSecureStoreUsable && mRunOnlyCredentials->readCredential(key, &credential) == CredentialStore::Ok)
        return credential;

    if (!settings.contains(key))
        return QString();
    // Left in the plain store by an earlier installation: move it over. The plain copy goes
    // only once the secure store holds the value.
    credential = settings.value(key).toString();
    // The store may have been marked unusable just above; then the plain copy stays where it is
    // and a later read can move it.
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
    // Lets further reads in this run find the value in memory while the store is down. The plain
    // copy is still in the settings for the next start.
    mRunOnlyCredentials->writeCredential(key, credential);
    return credential;
}

// An empty credential means sign-out. The value goes to the secure store or, failing that, is
// queued and kept in memory; either way any plain copy is removed.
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
        // If another key's waiting value cannot be stored, this one is not tried either and joins
        // the queue below.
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
        // The map holds one value per key, so a later write replaces an earlier one and only the
        // newest reaches the store.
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

// Facebook, Instagram and Flickr share the lock from Facebook::accessLock(); Presta has its own,
// and the Google methods rely on mCredentialMutex alone.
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
        // Brings the flag and the removal of a plain copy to disk at once rather than at some
        // later sync.
        threadSettings().sync();
    }
    // The inner block has released the access lock by now, so a receiver may read the token back.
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
    // Reverses _setFlickrToken(). Nothing stored, or a value that does not split into five parts,
    // gives a default FlickrLogin.
    QString stored;
    {
        QMutexLocker locker(Facebook::accessLock());
        stored = readCredential(kFlickrToken);
    }
    FlickrLogin login;
    if (stored.isEmpty())
        return login;
    // Empty parts must be kept: "a;b;c;d;" is a login without a full name and still has to count
    // as five parts.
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
    // The order of the fields is the storage format and has to match the indexes in
    // _flickrToken(). Fields a, b, c, d and "e f" are joined as "a;b;c;d;e f" and stored as
    // "a%3Bb%3Bc%3Bd%3Be%20f", which is plain ASCII.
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
    // Gives -1 when no expiry was ever stored. The time is no secret, so it lives in the ordinary
    // settings.
    return value(QStringLiteral("googleAuthTokenExpiresAt"), qint64(-1)).toLongLong();
}

void UserDefault::setGoogleAuthToken(const QString& token, const QString& refreshToken, qint64 expiresAt, bool)
{
    UserDefault* self = instance();
    self->writeCredential(kGoogleAuthToken, token);
    // An empty refreshToken leaves the stored one in place, so a renewal that brings only a new
    // access token does not lose it.
    if (!refreshToken.isEmpty())
        self->writeCredential(kGoogleAuthRefreshToken, refreshToken);
    self->threadSettings().setValue(QStringLiteral("googleAuthTokenExpiresAt"), expiresAt);
    self->threadSettings().sync();
}

QJsonObject UserDefault::googlePhotosPickerSession()
{
    // An empty object stands for no session.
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
