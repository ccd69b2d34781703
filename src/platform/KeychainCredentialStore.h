#pragma once

#include "platform/CredentialStore.h"

#include <QString>

class QObject;

// The desktop's Secret Service through QtKeychain, with its insecure fallback off. Jobs run on
// one process-wide thread (QtKeychain queues its jobs on the thread that first used it), so a
// caller waits without running an event loop of its own; a job that does not finish in time (a
// locked keyring waiting for a prompt) counts as unavailable.
class KeychainCredentialStore : public CredentialStore
{
public:
    explicit KeychainCredentialStore(const QString& serviceName, int timeoutMs = 5000);

    Status readCredential(const QString& key, QString* value) override;
    Status writeCredential(const QString& key, const QString& value) override;
    Status removeCredential(const QString& key) override;

private:
    enum JobKind { ReadJob, WriteJob, RemoveJob };
    Status runJob(JobKind kind, const QString& key, const QString& input, QString* output);
    static QObject* jobContext();

    QString mServiceName;
    int mTimeoutMs;
};
