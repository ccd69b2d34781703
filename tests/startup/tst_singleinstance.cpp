/*
 * Checks that a second start of the program gives way to the running one and hands its file paths
 * over a local socket. Some tests run the built program as child processes and judge it by socket,
 * daily log, exit code and marker file; others put a QtLocalPeer of their own in the place of the
 * running instance or of the later start. All of them meet on one socket name, lock file, log and
 * data folder, so init() clears log and marker before each test and cleanup() ends the children
 * after it. A child left running would be the instance that the next test meets.
 */
#include "app/ApplicationDirectories.h"
#include "app/UserDefault.h"
#include "app/QtLocalPeer.h"
#include "app/QtLockedFile.h"
#include "model/catalogue/ProductManager.h"
#include "model/persistence/DbFile.h"
#include "model/project/Project.h"

#include "TestSupport.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <csignal>
#include <memory>

namespace {

// Serves as input for makeLocalProgramBundle(); the child processes run mProgram, not this path.
const QString kBuiltProgram = QStringLiteral(TESSARAVOND_BINARY_DIR "/bin/Tessaravond");
// Has to equal the id the program uses for its own peer, since the socket name, on which tests and
// child processes meet, is derived from it.
const QString kApplicationId = QStringLiteral("Folvane");

// One file per calendar day, shared by the instances of that day. The tests read in it what a
// child process did, which they cannot see otherwise.
QString todaysLog()
{
    return ApplicationDirectories::logDirectory() + QLatin1Char('/')
           + QDate::currentDate().toString(QStringLiteral("yyyy_MM_dd")) + QStringLiteral(".txt");
}

QString socketPath()
{
    return QtLocalPeer::socketFolder() + QLatin1Char('/') + QtLocalPeer::socketNameForId(kApplicationId);
}

// Whether a running instance answers on the socket.
bool instanceListens()
{
    // Connecting is proof enough. No bytes are sent and abort() drops the connection at once, so
    // the probe delivers no message to the instance; the short limit suits the polling checks that
    // call this again and again.
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    const bool connected = socket.waitForConnected(200);
    socket.abort();
    return connected;
}

// Builds what goes over the wire: the length in four big-endian bytes, then the text. The length
// counts bytes and not characters; frame("ok") gives 00 00 00 02 6f 6b. The prefix contains zero
// bytes, so its size of 4 is passed explicitly instead of being found by a terminator.
QByteArray frame(const QByteArray &text)
{
    char length[4];
    qToBigEndian<quint32>(static_cast<quint32>(text.size()), length);
    return QByteArray(length, 4) + text;
}

} // namespace

class tst_SingleInstance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void socketNameAndLockFile();
    void resetAndEmptyExportPathEndAtOnce();
    void twoStartsAtOnceOneWins();
    void laterStartSendsInOrderAndGetsAck_data();
    void laterStartSendsInOrderAndGetsAck();
    void receiverAnswersAckOnTheWire();
    void receiverDoesNotHangOnSilentOrHostilePeers();
    void messageFrames_data();
    void messageFrames();
    void staleSocketOfKilledInstance();
    void markerLetsExactlyOneStartThrough();
    void startRemovesFilesOfThePreviousRunsTemporaryNames();
    void privateFolderTakenByAnotherUser();

private:
    QProcess *start(const QStringList &arguments, const QString &workingFolder = QString());
    QString makeFile(const QString &name);
    // A project container the receiving program opens without asking anything.
    bool makeProject(const QString &name);

    QTemporaryDir mFiles;
    // The program in a bundle of its own whose deployment file names a closed port on 127.0.0.1
    // as the update server, so the starts send nothing off the machine and end their update run
    // at once.
    QTemporaryDir mBundle;
    QString mProgram;
    // Owns the child processes: whoever makes a QProcess appends it here, and cleanup() kills and
    // deletes it. One left out would hold lock and socket into the next test.
    QList<QProcess *> mProcesses;
};

void tst_SingleInstance::initTestCase()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    QVERIFY(mBundle.isValid());
    mProgram = makeLocalProgramBundle(kBuiltProgram, mBundle.path());
    // An empty path means that the bundle could not be made. A failure in initTestCase() ends the
    // run, so no test goes on to start a program that is not there.
    QVERIFY2(!mProgram.isEmpty(), qPrintable(kBuiltProgram));
    QVERIFY(mFiles.isValid());
    // Made once for the whole run; twoStartsAtOnceOneWins() passes all four to the programs it
    // starts.
    for (const QString &name : {QStringLiteral("erstes Fotobuch.tessaravond"), QStringLiteral("zweites.tessaravond"),
                                QStringLiteral("Kalender Müller ä.tessaravond"), QStringLiteral("Wandbild.tessaravond")})
        QVERIFY(makeProject(name));
}

// Tests search, count and order lines in today's log, so lines of an earlier test would distort
// them, and a leftover marker would let an extra instance through. Where a file does not exist,
// remove() just returns false, which is ignored.
void tst_SingleInstance::init()
{
    QFile::remove(todaysLog());
    QFile::remove(ApplicationDirectories::dataDirectory() + QStringLiteral("/singleApplication.bin"));
}

// Qt Test calls this after each test, failed ones included; privateFolderTakenByAnotherUser() also
// calls it in between to end one of its phases.
void tst_SingleInstance::cleanup()
{
    for (QProcess *process : std::as_const(mProcesses)) {
        if (process->state() != QProcess::NotRunning) {
            // A killed process cannot tidy up, so its socket file may stay behind. The next
            // instance has to cope with that, which staleSocketOfKilledInstance() checks on its
            // own.
            process->kill();
            process->waitForFinished(5000);
        }
        delete process;
    }
    // After a call from within a test the regular one still follows; without clearing, it would
    // delete the same processes again.
    mProcesses.clear();
}

// Records two files as temporary through UserDefault and leaves a third unrecorded. A start must
// remove the recorded ones and nothing else, so the third is looked at last, when the removal has
// already happened.
void tst_SingleInstance::startRemovesFilesOfThePreviousRunsTemporaryNames()
{
    const QStringList made = {makeFile(QStringLiteral("unsaved.tessaravond")),
                              makeFile(QStringLiteral("working copy.tessaravond"))};
    const QString kept = makeFile(QStringLiteral("saved.tessaravond"));
    for (const QString &path : made)
        UserDefault::saveRequestedTempFile(path);

    start({});
    QTRY_VERIFY_WITH_TIMEOUT(instanceListens(), 20000);
    // The instance listens before its document manager runs, which removes the files.
    for (const QString &path : made)
        QTRY_VERIFY2_WITH_TIMEOUT(!QFileInfo::exists(path), qPrintable(path), 20000);
    QVERIFY(QFileInfo::exists(kept));
}

// Another local user made the private folder's name first: the program neither falls back to the
// shared temporary folder nor lets that user block it.
void tst_SingleInstance::privateFolderTakenByAnotherUser()
{
    // Three phases use this folder as the shared temporary one: with a runtime folder the socket
    // goes there, without one the program runs alone, and at the end DbFile must refuse to create
    // a project.
    const QString shared = mFiles.filePath(QStringLiteral("shared-tmp"));
    QVERIFY(QDir().mkpath(shared));
    // The private folder's name ends in the decimal user id; for user 1000 it is Tessaravond-1000.
    const QString taken = shared + QStringLiteral("/Tessaravond-") + QString::number(::getuid());
    // Root can give the folder to a different user. An ordinary user cannot, so a symbolic link
    // occupies the name instead; either way the name exists but is not a real folder owned by the
    // caller.
    if (::geteuid() == 0) {
        QVERIFY(QDir().mkpath(taken));
        QCOMPARE(::chown(QFile::encodeName(taken).constData(), kUnprivilegedId, kUnprivilegedId), 0);
    } else {
        QVERIFY(QDir().mkpath(shared + QStringLiteral("/elsewhere")));
        QVERIFY(QFile::link(shared + QStringLiteral("/elsewhere"), taken));
    }
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // The first phase expects the socket in this folder. Without the variable there would be
    // nothing to compare with, so the test stops here.
    QVERIFY(!runtime.isEmpty());
    const QString runtimeSocket = runtime + QLatin1Char('/') + QtLocalPeer::socketNameForId(kApplicationId);
    // Neither the socket nor its lock file in the shared folder.
    auto sharedEntries = [&] {
        // Qt counts sockets among the system files, so without QDir::System a socket in the shared
        // folder would not be listed and the check would pass regardless.
        return QDir(shared).entryList({QStringLiteral("qtsingleapplication*")},
                                      QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System | QDir::Hidden);
    };
    const QStringList sharedBefore;

    // Like start(), but with an environment of its own: TMPDIR leads to the prepared folder, and
    // the runtime folder is withheld on request. The process is listed in mProcesses before it
    // starts, so cleanup() reaches it even when a later check fails.
    auto startWith = [&](bool withRuntime) {
        auto *process = new QProcess();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), shared);
        if (!withRuntime)
            environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        process->setProcessEnvironment(environment);
        process->setProgram(mProgram);
        process->setProcessChannelMode(QProcess::ForwardedOutputChannel);
        mProcesses << process;
        process->start();
        return process;
    };
    // The probe of instanceListens() for a given path. socketPath() would answer for the test's
    // own environment, while these children run in a changed one.
    auto listens = [](const QString &path) {
        QLocalSocket socket;
        socket.connectToServer(path);
        const bool connected = socket.waitForConnected(200);
        socket.abort();
        return connected;
    };

    // The runtime folder takes the socket; a later start still meets the running one.
    QProcess *first = startWith(true);
    // The second start must wait until the first listens; started together they would race for the
    // lock, and either could be the one that ends.
    QTRY_VERIFY_WITH_TIMEOUT(listens(runtimeSocket), 20000);
    QProcess *later = startWith(true);
    QVERIFY(later->waitForFinished(20000));
    QCOMPARE(later->exitCode(), 0);
    QCOMPARE(first->state(), QProcess::Running);
    QCOMPARE(sharedEntries(), sharedBefore);
    cleanup();
    // The killed instance must be gone from the socket before the next phase, which is about a
    // program that meets nobody.
    QTRY_VERIFY_WITH_TIMEOUT(!listens(runtimeSocket), 5000);

    // Without a private runtime folder either, it starts on its own and says why.
    QFile::remove(todaysLog());
    QProcess *alone = startWith(false);
    QTRY_VERIFY_WITH_TIMEOUT(fileBytes(todaysLog()).contains("running without the single-instance guarantee"), 20000);
    QCOMPARE(alone->state(), QProcess::Running);
    QCOMPARE(sharedEntries(), sharedBefore);
    cleanup();

    // A new project names the folder it cannot use.
    const QByteArray savedTemp = qgetenv("TMPDIR");
    // DbFile runs inside the test process, so the test's own TMPDIR is switched for this one call.
    // It is put back before the checks, because a failing QVERIFY leaves the function at once and
    // the tests after it would inherit the changed value.
    qputenv("TMPDIR", QFile::encodeName(shared));
    DbFile file;
    QString error;
    const bool created = file.create(DbFile::DocumentTypeProject, &error);
    qputenv("TMPDIR", savedTemp);
    QVERIFY(!created);
    QVERIFY2(error.contains(taken), qPrintable(error));
    // Rules out the general text, which would not tell the user which folder is in the way.
    QVERIFY(error != QStringLiteral("File does not exists!"));
}

// Returns without waiting, so callers poll for the state they need. An empty working folder lets
// the child inherit the current folder of the test. The process belongs to mProcesses, and callers
// must not delete it.
QProcess *tst_SingleInstance::start(const QStringList &arguments, const QString &workingFolder)
{
    auto *process = new QProcess();
    process->setProgram(mProgram);
    process->setArguments(arguments);
    process->setWorkingDirectory(workingFolder);
    // Forwards standard output only. Standard error stays readable through the QProcess, and
    // markerLetsExactlyOneStartThrough() uses it in its failure message.
    process->setProcessChannelMode(QProcess::ForwardedOutputChannel);
    mProcesses << process;
    process->start();
    return process;
}

// Leaves an empty file, which is enough where just the path or its existence counts. A program
// that is to open the file as a project needs one from makeProject().
QString tst_SingleInstance::makeFile(const QString &name)
{
    const QString path = mFiles.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    return path;
}

// Builds the file with the program's own classes: a product from the catalogue, a project from the
// product, then a save. Failure is reported by a warning and the return value, because QVERIFY can
// only be used in functions that return nothing; the caller does the verifying.
bool tst_SingleInstance::makeProject(const QString &name)
{
    ProductManager::instance()->loadProducts();
    const QString path = mFiles.filePath(name);
    QString error;
    std::unique_ptr<Project> project(Project::projectFromProduct(
        ProductManager::instance()->productForId(QStringLiteral("book_a4")), true, &error));
    // projectFromProduct() may give null, so that is tested before saveAs(). Both steps write to
    // the same error text, which the warning below prints.
    if (project && project->saveAs(path, &error))
        return true;
    qWarning().noquote() << "tst_SingleInstance: no project at " + path + ": " + error;
    return false;
}

void tst_SingleInstance::socketNameAndLockFile()
{
    // CRC-16/X.25 of "Folvane" and the user id, in lower-case hexadecimal without leading zeros.
    const quint16 crc = qChecksum(QByteArrayView("Folvane"), Qt::ChecksumIso3309);
    // Rebuilds the name apart from QtLocalPeer. Both numbers are written in base 16 without
    // padding, so for user 1000 the name ends in "-3e8".
    QCOMPARE(QtLocalPeer::socketNameForId(kApplicationId),
             QStringLiteral("qtsingleapplication-%1-%2").arg(crc, 0, 16).arg(::getuid(), 0, 16));
    // Pins down the checksum variant itself: 0x906e is the published check value of CRC-16/X.25
    // for these nine digits, and another variant would give a different number.
    QCOMPARE(qChecksum(QByteArrayView("123456789"), Qt::ChecksumIso3309), quint16(0x906e));

    QtLocalPeer peer(nullptr, kApplicationId);
    QVERIFY(peer.lockFilePath().endsWith(QtLocalPeer::socketNameForId(kApplicationId) + QStringLiteral("-lockfile")));
    const QFileInfo folder(QtLocalPeer::socketFolder());
    QVERIFY(folder.isDir());
    // Keeps just the group and other bits and expects none of them, so the folder is open to its
    // owner alone.
    QCOMPARE(folder.permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther
                                     | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup),
             QFileDevice::Permissions());

    // In the running instance the answer stays false and it listens once.
    QVERIFY(!peer.isClient());
    QVERIFY(!peer.isClient());
    QVERIFY(QFileInfo(peer.socketPath()).exists());
    QVERIFY(QFileInfo::exists(peer.lockFilePath()));

    // A file that was never opened cannot be locked: lock() has to report failure and leave the
    // object unlocked. The second argument asks it not to block.
    QtLockedFile unopened(peer.lockFilePath());
    QVERIFY(!unopened.lock(QtLockedFile::WriteLock, false));
    QVERIFY(!unopened.isLocked());
}

void tst_SingleInstance::resetAndEmptyExportPathEndAtOnce()
{
    // "-reset" stands last, behind another option and a file, and must still end the program
    // before it sets anything up.
    QProcess *reset = start({QStringLiteral("-opengl"), makeFile(QStringLiteral("r.tessaravond")), QStringLiteral("-reset")});
    QVERIFY(reset->waitForFinished(10000));
    QCOMPARE(reset->exitStatus(), QProcess::NormalExit);
    QCOMPARE(reset->exitCode(), 0);
    // Nothing was touched: no data folder, no log, no marker.
    QVERIFY(!QFile::exists(todaysLog()));

    QProcess *empty = new QProcess();
    mProcesses << empty;
    empty->start(mProgram, {QStringLiteral("-exportConfigs=")});
    QVERIFY(empty->waitForFinished(10000));
    QCOMPARE(empty->exitStatus(), QProcess::NormalExit);
    // The exact code is left open; the text on standard error identifies the reason.
    QVERIFY(empty->exitCode() != 0);
    QVERIFY(empty->readAllStandardError().contains("No path given for exportConfigs"));
}

void tst_SingleInstance::twoStartsAtOnceOneWins()
{
    // Real projects (made at the start): an unreadable one would wait for the user's answer
    // before the next path.
    const QString a1 = mFiles.filePath(QStringLiteral("erstes Fotobuch.tessaravond"));
    const QString a2 = mFiles.filePath(QStringLiteral("zweites.tessaravond"));
    const QString b1 = mFiles.filePath(QStringLiteral("Kalender Müller ä.tessaravond"));
    const QString b2 = mFiles.filePath(QStringLiteral("Wandbild.tessaravond"));

    QProcess *first = start({a1, a2});
    // Started without waiting for the first, so the lock decides which one stays. The option
    // between the two paths must neither arrive as a file nor disturb their order.
    QProcess *second = start({b1, QStringLiteral("-opengl"), b2});

    // Exactly one ends, with 0; the other keeps running.
    QTRY_VERIFY_WITH_TIMEOUT(first->state() == QProcess::NotRunning || second->state() == QProcess::NotRunning, 20000);
    // Gives the other process time to end as well, if it is going to; without the pause a second
    // exit could go unnoticed.
    QTest::qWait(500);
    // Either process may win, so the roles are assigned from the outcome and not from the order of
    // starting.
    QProcess *loser = first->state() == QProcess::NotRunning ? first : second;
    QProcess *winner = loser == first ? second : first;
    QCOMPARE(loser->exitStatus(), QProcess::NormalExit);
    QCOMPARE(loser->exitCode(), 0);
    QCOMPARE(winner->state(), QProcess::Running);

    // The winner received every path, in command-line order and unchanged.
    const QByteArray request("DocumentManager: file open request from outside: ");
    // The last path of each start is awaited, as the loser's paths reach the winner over the
    // socket and are logged later. The order is then judged on one snapshot of the log.
    QTRY_VERIFY_WITH_TIMEOUT(fileBytes(todaysLog()).contains(request + b2.toUtf8())
                                 && fileBytes(todaysLog()).contains(request + a2.toUtf8()), 10000);
    const QByteArray log = fileBytes(todaysLog());
    // Order is promised within one command line: a1 before a2 and b1 before b2. Which pair comes
    // first depends on who won, so it is not compared.
    QVERIFY(log.indexOf(request + a1.toUtf8()) < log.indexOf(request + a2.toUtf8()));
    QVERIFY(log.indexOf(request + b1.toUtf8()) < log.indexOf(request + b2.toUtf8()));
    QVERIFY(!log.contains("file of the open request does not exist"));
    QCOMPARE(log.count("Only a single instance is allowed...shuting down"), 1);
}

void tst_SingleInstance::laterStartSendsInOrderAndGetsAck_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("workingFolder");
    QTest::addColumn<QStringList>("expectedMessages");

    // These files are never created: the later start passes paths on without needing the files.
    // The names carry umlauts and Japanese characters, which must survive the command line and the
    // UTF-8 transfer.
    const QString one = mFiles.filePath(QStringLiteral("Grüße aus Zürich.tessaravond"));
    const QString two = mFiles.filePath(QStringLiteral("日本 album.tessaravond"));
    // Several paths travel as one message, joined by "|" in command-line order, and the option in
    // between is dropped.
    QTest::newRow("two files, options skipped") << QStringList{one, QStringLiteral("-openglsw"), two} << QString()
                                                << QStringList{one + QLatin1Char('|') + two};
    QTest::newRow("no files: nothing sent") << QStringList{QStringLiteral("-opengl")} << QString() << QStringList{};
    // The running instance has another current folder: it must get the path the user meant.
    QTest::newRow("relative file: absolute in the later start's folder")
        << QStringList{QStringLiteral("rel/b.tessaravond")} << mFiles.path()
        << QStringList{mFiles.path() + QStringLiteral("/rel/b.tessaravond")};
}

void tst_SingleInstance::laterStartSendsInOrderAndGetsAck()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, workingFolder);
    QFETCH(QStringList, expectedMessages);

    // This test is the running instance; the real program is the later start.
    QtLocalPeer peer(nullptr, kApplicationId);
    // This call takes the lock and begins to listen. Without it the started program would find no
    // instance and keep running instead of ending.
    QVERIFY(!peer.isClient());
    QSignalSpy received(&peer, &QtLocalPeer::messageReceived);

    QProcess *later = start(arguments, workingFolder);
    // The peer answers on this thread, so the wait must keep the event loop running. A blocking
    // waitForFinished() would leave the later start without its "ack".
    QTRY_VERIFY_WITH_TIMEOUT(later->state() == QProcess::NotRunning, 20000);
    QCOMPARE(later->exitStatus(), QProcess::NormalExit);
    QCOMPARE(later->exitCode(), 0);
    // Leaves time for a surplus message to arrive, which matters most for the row that expects
    // none.
    QTest::qWait(200);

    QStringList messages;
    for (const QList<QVariant> &signal : received)
        messages << signal.first().toString();
    QCOMPARE(messages, expectedMessages);
}

void tst_SingleInstance::receiverAnswersAckOnTheWire()
{
    const QString path = makeFile(QStringLiteral("Ünïcode wire.tessaravond"));
    QProcess *instance = start({});
    QTRY_VERIFY_WITH_TIMEOUT(instanceListens(), 20000);

    QLocalSocket socket;
    socket.connectToServer(socketPath());
    QVERIFY(socket.waitForConnected(2000));
    socket.write(frame(path.toUtf8()));
    QVERIFY(socket.waitForBytesWritten(2000));
    QByteArray reply;
    // The three bytes may come in pieces. Blocking waits work here because the receiver is another
    // process; after 5 seconds without data the loop ends and the comparison fails.
    while (reply.size() < 3 && socket.waitForReadyRead(5000))
        reply += socket.readAll();
    QCOMPARE(reply, QByteArray("ack"));

    // And a peer of our own, as a later start would use it, reports the delivery.
    QtLocalPeer sender(nullptr, kApplicationId);
    // The child process holds the lock, so this peer gets the client's role and may send.
    QVERIFY(sender.isClient());
    QVERIFY(sender.sendMessage(path, 5000));

    // The same path was delivered twice, by the raw socket and by the peer, so it must be logged
    // exactly twice.
    QTRY_VERIFY_WITH_TIMEOUT(fileBytes(todaysLog()).count(QByteArray("file open request from outside: ") + path.toUtf8()) == 2, 10000);
    QCOMPARE(instance->state(), QProcess::Running);
}

void tst_SingleInstance::receiverDoesNotHangOnSilentOrHostilePeers()
{
    QtLocalPeer peer(nullptr, kApplicationId);
    QVERIFY(!peer.isClient());
    QSignalSpy received(&peer, &QtLocalPeer::messageReceived);

    // The bytes are what a peer sends before it falls silent; the name appears in the failure
    // message.
    struct Case { const char *name; QByteArray bytes; };
    // The last case announces 10 bytes and delivers 4, since left(8) keeps the four length bytes
    // and "0123". The literals with zero bytes need their explicit size, or they would end at the
    // first zero.
    const QList<Case> cases{
        {"silent", QByteArray()},
        {"half a length", QByteArray("\0\0", 2)},
        {"huge announced length", QByteArray("\xff\xff\xff\xff", 4)},
        {"text stops early", frame("0123456789").left(8)},
    };
    for (const Case &c : cases) {
        QLocalSocket socket;
        socket.connectToServer(peer.socketPath());
        QVERIFY2(socket.waitForConnected(2000), c.name);
        if (!c.bytes.isEmpty()) {
            socket.write(c.bytes);
            QVERIFY(socket.waitForBytesWritten(2000));
        }
        QElapsedTimer timer;
        timer.start();
        // The receiver runs on this thread; its waits end by its own budget.
        QTRY_VERIFY_WITH_TIMEOUT(socket.state() == QLocalSocket::UnconnectedState
                                     || socket.bytesAvailable() > 0, 15000);
        // The poll above may last 15 seconds, but the case passes only below 12, so the receiver
        // has to give up by itself before the poll does.
        QVERIFY2(timer.elapsed() < 12000, c.name);
        QVERIFY2(socket.readAll().isEmpty(), c.name); // no "ack" for a broken message
    }
    QCOMPARE(received.count(), 0);

    // After all that the peer still takes a good message.
    QLocalSocket good;
    good.connectToServer(peer.socketPath());
    QVERIFY(good.waitForConnected(2000));
    good.write(frame(QByteArray("ok")));
    QVERIFY(good.waitForBytesWritten(2000));
    QTRY_COMPARE_WITH_TIMEOUT(received.count(), 1, 5000);
    QCOMPARE(received.first().first().toString(), QStringLiteral("ok"));
}

void tst_SingleInstance::messageFrames_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("message");

    const int incomplete = QtLocalPeer::FrameIncomplete;
    const int complete = QtLocalPeer::FrameComplete;
    const int tooLong = QtLocalPeer::FrameTooLong;
    // Two bare prefixes on either side of the limit. A length of exactly the maximum is accepted,
    // so its missing text makes the frame incomplete; one more is refused from the prefix alone,
    // without waiting for any text.
    char atLimit[4];
    qToBigEndian<quint32>(QtLocalPeer::maxMessageLength, atLimit);
    char overLimit[4];
    qToBigEndian<quint32>(QtLocalPeer::maxMessageLength + 1, overLimit);

    QTest::newRow("nothing") << QByteArray() << incomplete << QString();
    QTest::newRow("three length bytes") << QByteArray("\0\0\0", 3) << incomplete << QString();
    QTest::newRow("empty message") << frame(QByteArray()) << complete << QString();
    // The prefix announces 20 bytes and 19 follow.
    QTest::newRow("text one byte short") << frame("/tmp/a b.tessaravond").chopped(1) << incomplete << QString();
    QTest::newRow("bytes after the frame are ignored") << frame("/tmp/x") + "trailing" << complete
                                                       << QStringLiteral("/tmp/x");
    QTest::newRow("UTF-8 text") << frame("/tmp/M\xc3\xbcnchen") << complete << QStringLiteral("/tmp/M\u00fcnchen");
    // The byte 0xc3 opens a two-byte sequence whose second byte is missing. The result is the
    // replacement character, and no byte beyond the announced length may be fetched to complete
    // it.
    QTest::newRow("invalid UTF-8 is replaced, not read past") << frame("\xc3") << complete << QStringLiteral("\ufffd");
    QTest::newRow("largest length, text missing") << QByteArray(atLimit, 4) << incomplete << QString();
    QTest::newRow("one over the largest length") << QByteArray(overLimit, 4) << tooLong << QString();
    // This length and the next are negative when read as signed 32-bit numbers and would slip
    // under an upper limit. Both must count as too long.
    QTest::newRow("all bits set") << QByteArray("\xff\xff\xff\xff", 4) << tooLong << QString();
    QTest::newRow("top bit only") << QByteArray("\x80\0\0\0", 4) << tooLong << QString();
}

void tst_SingleInstance::messageFrames()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, state);
    QFETCH(QString, message);

    // A start value that no row expects as a message. It shows that the output is left alone
    // unless the frame is complete; an empty start value could not be told from an empty message.
    QString read = QStringLiteral("untouched");
    QCOMPARE(int(QtLocalPeer::readMessageFrame(bytes, &read)), state);
    QCOMPARE(read, state == QtLocalPeer::FrameComplete ? message : QStringLiteral("untouched"));
}

void tst_SingleInstance::staleSocketOfKilledInstance()
{
    QProcess *crashed = start({});
    QTRY_VERIFY_WITH_TIMEOUT(instanceListens(), 20000);
    ::kill(static_cast<pid_t>(crashed->processId()), SIGKILL);
    // Once the process is gone, its lock and its listening end are released by the system, but the
    // socket file stays, because the program had no chance to remove it.
    QVERIFY(crashed->waitForFinished(5000));
    QVERIFY(QFileInfo::exists(socketPath())); // left behind
    QVERIFY(!instanceListens());

    // The next instance wins the lock, clears the socket and listens again.
    const QString path = makeFile(QStringLiteral("nach dem Absturz.tessaravond"));
    QtLocalPeer next(nullptr, kApplicationId);
    QVERIFY(!next.isClient());
    QSignalSpy received(&next, &QtLocalPeer::messageReceived);
    QProcess *later = start({path});
    QTRY_VERIFY_WITH_TIMEOUT(later->state() == QProcess::NotRunning, 20000);
    QCOMPARE(later->exitCode(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(received.count(), 1, 10000);
    QCOMPARE(received.first().first().toString(), path);
}

// While one instance holds the lock, the marker file lets one further start run beside it. That
// start uses the marker up by deleting it, so the start after it finds none, gives way and ends
// with 0.
void tst_SingleInstance::markerLetsExactlyOneStartThrough()
{
    QProcess *first = start({});
    QTRY_VERIFY_WITH_TIMEOUT(instanceListens(), 20000);
    // The first start clears a marker left from before once it is past its own check, which it
    // reaches after it listens: a slow start would take the test's marker.
    QTRY_VERIFY_WITH_TIMEOUT(fileBytes(todaysLog()).contains("Start setup of App"), 60000);

    const QString marker = ApplicationDirectories::dataDirectory() + QStringLiteral("/singleApplication.bin");
    {
        // The inner block closes the file, so it is complete before the next start looks for it.
        QFile file(marker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("asd");
    }
    QProcess *passes = start({});
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(marker), 20000);
    // A vanished marker only shows that the start has seen it. A second later the process must
    // still be alive, which shows that it went on instead of giving way.
    QTest::qWait(1000);
    QVERIFY2(passes->state() == QProcess::Running,
             qPrintable(QStringLiteral("ended with %1: ").arg(passes->exitCode())
                        + QString::fromLocal8Bit(passes->readAllStandardError().right(2000))
                        + QString::fromLocal8Bit(fileBytes(todaysLog()).right(3000))));

    QProcess *stopped = start({});
    QTRY_VERIFY_WITH_TIMEOUT(stopped->state() == QProcess::NotRunning, 20000);
    QCOMPARE(stopped->exitCode(), 0);
    QCOMPARE(first->state(), QProcess::Running);
    QCOMPARE(passes->state(), QProcess::Running);
}

// Also provides the event loop on which the peers made inside the tests receive their messages.
QTEST_MAIN(tst_SingleInstance)
#include "tst_singleinstance.moc"
