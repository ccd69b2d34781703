#include "app/QtLocalPeer.h"
#include "app/QtSingleApplication.h"
#include "controller/DocumentManager.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileOpenEvent>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>
#include <QtEndian>
#include <QtTest>

namespace {

const QString kApplicationId = QStringLiteral("tst-singleapplication");

QString makeFile(const QTemporaryDir &dir, const QString &name)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    return path;
}

// Hands the running instance one message as a later start would, and waits for its reply.
QByteArray deliver(const QByteArray &text)
{
    QLocalSocket socket;
    socket.connectToServer(QtLocalPeer::socketFolder() + QLatin1Char('/')
                           + QtLocalPeer::socketNameForId(kApplicationId));
    if (!socket.waitForConnected(2000))
        return QByteArray();
    char length[4];
    qToBigEndian<quint32>(static_cast<quint32>(text.size()), length);
    socket.write(length, 4);
    socket.write(text);
    socket.flush();
    QByteArray reply;
    QElapsedTimer timer;
    timer.start();
    // The receiver runs on this thread's event loop.
    while (reply.size() < 3 && timer.elapsed() < 5000) {
        QCoreApplication::processEvents();
        socket.waitForReadyRead(20);
        reply += socket.readAll();
    }
    return reply;
}

} // namespace

// The application object itself is the subject here, so main makes it.
class tst_SingleApplication : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // First: nothing may listen to the application's messages yet.
    void messagesBeforeAnyListenerWaitForOne();
    void fileOpenEventsBeforeAndAfterTheManager();
    void messagesReachTheManagerAndTheActivationWindow();

private:
    QtSingleApplication *application() const { return static_cast<QtSingleApplication *>(qApp); }
    QTemporaryDir mFiles;
};

// A later start can hand over its files while this one still paints its splash screen, before
// the manager that opens them listens: they reach it once it does, in order.
void tst_SingleApplication::messagesBeforeAnyListenerWaitForOne()
{
    QVERIFY(!DocumentManager::isInitialized());
    QVERIFY(!application()->isRunning()); // the running instance: it listens from now on
    QCOMPARE(deliver("first"), QByteArray("ack"));
    QCOMPARE(deliver("second"), QByteArray("ack"));
    QCoreApplication::processEvents();

    QSignalSpy messages(application(), &QtSingleApplication::messageReceived);
    QTRY_COMPARE(messages.size(), 2);
    QCOMPARE(messages.at(0).first().toString(), QStringLiteral("first"));
    QCOMPARE(messages.at(1).first().toString(), QStringLiteral("second"));
    // Listened to, a message goes straight on, once.
    QCOMPARE(deliver("third"), QByteArray("ack"));
    QTRY_COMPARE(messages.size(), 3);
    QCOMPARE(messages.at(2).first().toString(), QStringLiteral("third"));
    QTest::qWait(50);
    QCOMPARE(messages.size(), 3);
}

void tst_SingleApplication::fileOpenEventsBeforeAndAfterTheManager()
{
    const QString early = makeFile(mFiles, QStringLiteral("früh geöffnet.tessaravond"));
    const QString later = makeFile(mFiles, QStringLiteral("später.tessaravond"));
    QSignalSpy requests(application(), &QtSingleApplication::fileOpenRequest);

    QVERIFY(!DocumentManager::isInitialized());
    QFileOpenEvent earlyEvent(early);
    QVERIFY(QCoreApplication::sendEvent(application(), &earlyEvent)); // handled, nobody listens yet

    DocumentManager *manager = DocumentManager::instance();
    QFileOpenEvent laterEvent(later);
    QVERIFY(QCoreApplication::sendEvent(application(), &laterEvent));

    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests.at(0).first().toString(), early);
    QCOMPARE(requests.at(1).first().toString(), later);
    // The request before the manager was connected is lost; the later one reaches its handler.
    QCOMPARE(manager->fileOpenQueue(), QStringList{later});
}

void tst_SingleApplication::messagesReachTheManagerAndTheActivationWindow()
{
    QVERIFY(!application()->isRunning());
    QVERIFY(!application()->isRunning()); // still the running instance, listening once
    QCOMPARE(application()->id(), kApplicationId);

    DocumentManager *manager = DocumentManager::instance();
    const QStringList before = manager->fileOpenQueue();
    const QString one = makeFile(mFiles, QStringLiteral("eins Müller.tessaravond"));
    const QString two = makeFile(mFiles, QStringLiteral("zwei.tessaravond"));

    QWidget window;
    window.show();
    window.setWindowState(Qt::WindowMinimized);
    application()->setActivationWindow(&window);
    QCOMPARE(application()->activationWindow(), &window);
    QSignalSpy messages(application(), &QtSingleApplication::messageReceived);

    QCOMPARE(deliver((one + QLatin1Char('|') + two).toUtf8()), QByteArray("ack"));
    QTRY_COMPARE(messages.size(), 1);
    QCOMPARE(messages.first().first().toString(), one + QLatin1Char('|') + two);
    QCOMPARE(manager->fileOpenQueue(), before + (QStringList{one, two}));
    QVERIFY(!(window.windowState() & Qt::WindowMinimized));

    // Without activation on message the window stays as it is.
    application()->setActivationWindow(&window, false);
    window.setWindowState(Qt::WindowMinimized);
    QCOMPARE(deliver(one.toUtf8()), QByteArray("ack"));
    QTRY_COMPARE(messages.size(), 2);
    QVERIFY(window.windowState() & Qt::WindowMinimized);
}

int main(int argc, char **argv)
{
    QtSingleApplication application(kApplicationId, argc, argv);
    tst_SingleApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleapplication.moc"
