/*
 * Runs the credential store, and then UserDefault on top of it, against a live keyring daemon.
 * initTestCase() sets the application names and probes the daemon; without an answer the whole run
 * is skipped. The tests share one service name, and the last one relies on UserDefault filing its
 * items under it, so that a separately built store can read back what the settings class wrote.
 */
#include "app/UserDefault.h"
#include "platform/KeychainCredentialStore.h"
#include "sources/FlickrLogin.h"

#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QtConcurrent>
#include <QtTest>

namespace {

const QString kService = QStringLiteral("Tessaravond");

// Empty when the file cannot be opened, so a check that some text is missing also holds for a
// missing file.
QByteArray settingsFileText()
{
    QFile file(QSettings().fileName());
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Talks to a real Secret Service (a keyring daemon on a private bus started by the wrapper script).
class TestKeychain : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void storeReadsWritesAndRemoves();
    void worksFromWorkerThreads();
    void settingsKeepCredentialsInTheKeyring();
};

void TestKeychain::initTestCase()
{
    QCoreApplication::setOrganizationName(kService);
    QCoreApplication::setApplicationName(kService);
    // A skip raised here skips every test of the class, not just this function.
    if (qEnvironmentVariableIsEmpty("TESSARAVOND_TEST_SECRET_SERVICE"))
        QSKIP("no keyring daemon could be started");
    KeychainCredentialStore probe(kService);
    // Removing an item that need not exist serves as the probe; any result but Unavailable counts
    // as a working keyring.
    if (probe.removeCredential(QStringLiteral("probe")) == CredentialStore::Unavailable)
        QSKIP("the keyring daemon does not answer");
}

void TestKeychain::storeReadsWritesAndRemoves()
{
    KeychainCredentialStore store(kService);
    const QString key = QStringLiteral("tst-item");
    QString value;
    QCOMPARE(store.readCredential(key, &value), CredentialStore::NotFound);
    QCOMPARE(store.writeCredential(key, QString::fromUtf8("s3cr\xc3\xa9t;%")), CredentialStore::Ok);

    // A second store (its own worker thread and connection) sees the item.
    KeychainCredentialStore other(kService);
    QCOMPARE(other.readCredential(key, &value), CredentialStore::Ok);
    QCOMPARE(value, QString::fromUtf8("s3cr\xc3\xa9t;%"));

    QCOMPARE(store.writeCredential(key, QStringLiteral("second")), CredentialStore::Ok);
    QCOMPARE(other.readCredential(key, &value), CredentialStore::Ok);
    QCOMPARE(value, QStringLiteral("second"));

    QCOMPARE(store.removeCredential(key), CredentialStore::Ok);
    QCOMPARE(other.readCredential(key, &value), CredentialStore::NotFound);
    // Removing an item that is already gone still reports Ok, unlike reading it.
    QCOMPARE(store.removeCredential(key), CredentialStore::Ok);
}

void TestKeychain::worksFromWorkerThreads()
{
    KeychainCredentialStore store(kService);
    QList<QFuture<bool>> jobs;
    for (int i = 0; i < 4; ++i) {
        jobs.append(QtConcurrent::run([&store, i] {
            // Four keys, thread-0 to thread-3, let the jobs share the store without touching one
            // another's item.
            const QString key = QStringLiteral("thread-%1").arg(i);
            QString value;
            const bool ok = store.writeCredential(key, QString::number(i)) == CredentialStore::Ok
                            && store.readCredential(key, &value) == CredentialStore::Ok && value == QString::number(i)
                            && store.removeCredential(key) == CredentialStore::Ok;
            return ok;
        }));
    }
    for (QFuture<bool>& job : jobs)
        QVERIFY(job.result());
}

void TestKeychain::settingsKeepCredentialsInTheKeyring()
{
    {
        QSettings settings;
        settings.setValue(QStringLiteral("instagramToken"), QStringLiteral("LEGACY-TOKEN"));
        settings.sync();
    }
    UserDefault* u = UserDefault::instance();
    u->_setFacebookToken(QStringLiteral("KEYRING-TOKEN"), true);
    u->_setFlickrToken(FlickrLogin{"FLICKR-TOKEN", "FLICKR-SECRET", "id", "user", "name"}, true);
    // This read moves the plain token into the keyring, so it has to come before the file is
    // inspected.
    QCOMPARE(u->_instagramToken(), QStringLiteral("LEGACY-TOKEN"));

    const QByteArray file = settingsFileText();
    // Each value set above holds TOKEN or SECRET in capitals; a key name such as facebookToken
    // does not match, as the search is case-sensitive.
    QVERIFY2(!file.contains("TOKEN") && !file.contains("SECRET"), file.constData());

    KeychainCredentialStore store(kService);
    QString value;
    QCOMPARE(store.readCredential(QStringLiteral("facebookToken"), &value), CredentialStore::Ok);
    QCOMPARE(value, QStringLiteral("KEYRING-TOKEN"));
    QCOMPARE(store.readCredential(QStringLiteral("instagramToken"), &value), CredentialStore::Ok);
    QCOMPARE(value, QStringLiteral("LEGACY-TOKEN"));
    QCOMPARE(u->_flickrToken().tokenSecret, QStringLiteral("FLICKR-SECRET"));

    // An empty token deletes the item instead of storing an empty text.
    u->_setFacebookToken(QString(), true);
    QCOMPARE(store.readCredential(QStringLiteral("facebookToken"), &value), CredentialStore::NotFound);
    QCOMPARE(u->_facebookToken(), QString());
}

QTEST_GUILESS_MAIN(TestKeychain)
#include "tst_keychain.moc"
