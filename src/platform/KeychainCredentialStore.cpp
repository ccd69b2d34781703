/*
 * Turns QtKeychain's asynchronous jobs into blocking calls. Reading, writing and removing all go
 * through runJob, which posts a lambda to the worker thread that jobContext creates on first use,
 * then waits on a semaphore until the job's finished handler releases it or the timeout passes.
 * Caller and job share one reference-counted JobState, so neither depends on the other still being
 * there. A call made from the worker thread itself would hold up the very job it waits for.
 */
#include "platform/KeychainCredentialStore.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QSemaphore>
#include <QThread>

#include <qt6keychain/keychain.h>

#include <memory>

namespace {

// Shared with the job, which may finish after the caller stopped waiting.
struct JobState
{
    // status and value are written before done is released and read only after it is acquired, so
    // they need no lock.
    QSemaphore done;
    CredentialStore::Status status = CredentialStore::Unavailable;
    QString value;
};

CredentialStore::Status statusOf(QKeychain::Error error)
{
    switch (error) {
    case QKeychain::NoError:
        return CredentialStore::Ok;
    case QKeychain::EntryNotFound:
        return CredentialStore::NotFound;
    // Other errors, such as a refused access or a missing keyring service, become Unavailable, so
    // callers do not take them for an absent entry.
    default:
        return CredentialStore::Unavailable;
    }
}

} // namespace

std::unique_ptr<CredentialStore> CredentialStore::createPlatformStore(const QString& serviceName)
{
    return std::make_unique<KeychainCredentialStore>(serviceName);
}

KeychainCredentialStore::KeychainCredentialStore(const QString& serviceName, int timeoutMs)
    : mServiceName(serviceName)
    , mTimeoutMs(timeoutMs)
{
}

QObject* KeychainCredentialStore::jobContext()
{
    // Lives until the application object goes; never restarted, since QtKeychain keeps its job
    // queue on this thread.
    static QObject* context = [] {
        auto* thread = new QThread;
        thread->setObjectName(QStringLiteral("CredentialStore"));
        auto* object = new QObject;
        object->moveToThread(thread);
        thread->start();
        // The handler runs in the thread that destroys the application and blocks there until the
        // worker's event loop has ended.
        if (QCoreApplication* app = QCoreApplication::instance()) {
            QObject::connect(app, &QObject::destroyed, [thread] {
                thread->quit();
                thread->wait();
            });
        }
        return object;
    }();
    return context;
}

CredentialStore::Status KeychainCredentialStore::runJob(JobKind kind, const QString& key, const QString& input,
                                                        QString* output)
{
    auto state = std::make_shared<JobState>();
    // Copied so that the lambda does not touch this, which may be gone before a late job runs.
    const QString service = mServiceName;
    const bool posted = QMetaObject::invokeMethod(
        jobContext(),
        [state, kind, key, input, service]() {
            QKeychain::Job* job = nullptr;
            if (kind == ReadJob) {
                job = new QKeychain::ReadPasswordJob(service);
            } else if (kind == WriteJob) {
                auto* write = new QKeychain::WritePasswordJob(service);
                write->setTextData(input);
                job = write;
            } else {
                job = new QKeychain::DeletePasswordJob(service);
            }
            // The job deletes itself once finished has been emitted, so the handler below must
            // copy out the error and the text.
            job->setAutoDelete(true);
            job->setInsecureFallback(false);
            job->setKey(key);
            QObject::connect(job, &QKeychain::Job::finished, [state, kind](QKeychain::Job* finished) {
                QKeychain::Error error = finished->error();
                // Removing what is not there leaves the store as asked.
                if (kind == RemoveJob && error == QKeychain::EntryNotFound)
                    error = QKeychain::NoError;
                state->status = statusOf(error);
                if (kind == ReadJob && error == QKeychain::NoError)
                    state->value = static_cast<QKeychain::ReadPasswordJob*>(finished)->textData();
                state->done.release();
            });
            job->start();
        },
        Qt::QueuedConnection);
    // A timeout does not cancel the job: a late write or removal may still take effect although
    // Unavailable was returned.
    if (!posted || !state->done.tryAcquire(1, mTimeoutMs))
        return Unavailable;
    // output keeps its old content unless the job succeeded.
    if (output && state->status == Ok)
        *output = state->value;
    return state->status;
}

CredentialStore::Status KeychainCredentialStore::readCredential(const QString& key, QString* value)
{
    return runJob(ReadJob, key, QString(), value);
}

CredentialStore::Status KeychainCredentialStore::writeCredential(const QString& key, const QString& value)
{
    return runJob(WriteJob, key, value, nullptr);
}

CredentialStore::Status KeychainCredentialStore::removeCredential(const QString& key)
{
    return runJob(RemoveJob, key, QString(), nullptr);
}
