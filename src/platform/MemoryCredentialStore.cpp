/*
 * Keeps the credentials in a hash, with each call holding the one mutex for its whole length.
 * Reading, writing and removing check the availability flag first and leave the hash alone when it
 * is off.
 */
#include "platform/MemoryCredentialStore.h"

#include <QMutexLocker>

CredentialStore::Status MemoryCredentialStore::readCredential(const QString& key, QString* value)
{
    QMutexLocker locker(&mMutex);
    if (!mAvailable)
        return Unavailable;
    const auto it = mItems.constFind(key);
    if (it == mItems.constEnd())
        return NotFound;
    if (value)
        *value = it.value();
    return Ok;
}

CredentialStore::Status MemoryCredentialStore::writeCredential(const QString& key, const QString& value)
{
    QMutexLocker locker(&mMutex);
    if (!mAvailable)
        return Unavailable;
    mItems.insert(key, value);
    return Ok;
}

CredentialStore::Status MemoryCredentialStore::removeCredential(const QString& key)
{
    QMutexLocker locker(&mMutex);
    if (!mAvailable)
        return Unavailable;
    // Removing an absent key is Ok too, as in the keychain store.
    mItems.remove(key);
    return Ok;
}

void MemoryCredentialStore::setAvailable(bool available)
{
    QMutexLocker locker(&mMutex);
    // The items stay, and contains still sees them while the store is unavailable.
    mAvailable = available;
}

bool MemoryCredentialStore::contains(const QString& key) const
{
    QMutexLocker locker(&mMutex);
    return mItems.contains(key);
}
