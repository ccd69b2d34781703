#pragma once

#include "platform/CredentialStore.h"

#include <QHash>
#include <QMutex>

// Keeps credentials in memory only. Holds them for the run when no secure store can be used,
// and stands in for the secure store in tests (setAvailable(false) acts as an unreachable one).
class MemoryCredentialStore : public CredentialStore
{
public:
    Status readCredential(const QString& key, QString* value) override;
    Status writeCredential(const QString& key, const QString& value) override;
    Status removeCredential(const QString& key) override;

    void setAvailable(bool available);
    bool contains(const QString& key) const;

private:
    mutable QMutex mMutex;
    QHash<QString, QString> mItems;
    bool mAvailable = true;
};
