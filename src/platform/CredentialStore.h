#pragma once

#include <QString>

#include <memory>

// A store for secrets, one item per key. Implementations are safe to call from any thread.
class CredentialStore
{
public:
    enum Status {
        Ok,          // done; for a read the value was found
        NotFound,    // a read found no item (a removal of a missing item is Ok)
        Unavailable  // no store reachable, locked, refused or timed out
    };

    virtual ~CredentialStore() = default;

    virtual Status readCredential(const QString& key, QString* value) = 0;
    virtual Status writeCredential(const QString& key, const QString& value) = 0;
    virtual Status removeCredential(const QString& key) = 0;

    // The platform's secure store, items filed under serviceName.
    static std::unique_ptr<CredentialStore> createPlatformStore(const QString& serviceName);
};
