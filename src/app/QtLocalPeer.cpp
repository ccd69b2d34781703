#include "app/QtLocalPeer.h"

#include "app/QtLockedFile.h"
#include "platform/PrivateTempDirectory.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>
#include <QtEndian>

#include <unistd.h>

const char *QtLocalPeer::ack = "ack";
const quint32 QtLocalPeer::maxMessageLength = 1024 * 1024;

namespace {

// A silent or slow peer must not block the GUI thread for long: every wait of one reception shares
// this budget.
constexpr int kReceiveBudgetMs = 5000;
constexpr int kTextChunkWaitMs = 2000;
constexpr int kAckWriteWaitMs = 1000;

} // namespace

QtLocalPeer::QtLocalPeer(QObject *parent, const QString &appId)
    : QObject(parent)
    , mId(appId)
{
    if (mId.isEmpty())
        mId = QCoreApplication::applicationFilePath();

    mSocketName = socketNameForId(mId);
    QString problem;
    const QString folder = socketFolder(&problem);
    if (folder.isEmpty()) {
        mProblem = QStringLiteral("no private folder for the single-instance socket (%1); running without the "
                                  "single-instance guarantee")
                       .arg(problem);
        qWarning("QtSingleCoreApplication: %s", qPrintable(mProblem));
        return;
    }
    mSocketPath = folder + QLatin1Char('/') + mSocketName;
    mServer = new QLocalServer(this);
    // Only this user may connect: nobody else can hand us files to open.
    mServer->setSocketOptions(QLocalServer::UserAccessOption);

    mLockFile = new QtLockedFile(lockFilePath());
    if (!mLockFile->open(QIODevice::ReadWrite))
        qWarning("QtSingleCoreApplication: cannot open lock file %s", qPrintable(lockFilePath()));
}

QtLocalPeer::~QtLocalPeer()
{
    delete mLockFile;
}

QString QtLocalPeer::socketNameForId(const QString &appId)
{
    const QByteArray idBytes = appId.toUtf8();
    const quint16 crc = qChecksum(QByteArrayView(idBytes), Qt::ChecksumIso3309);
    return QStringLiteral("qtsingleapplication-") + QString::number(crc, 16) + QLatin1Char('-')
           + QString::number(static_cast<qulonglong>(::getuid()), 16);
}

QString QtLocalPeer::socketFolder(QString *problem)
{
    QString privateProblem;
    const QString folder = PrivateTempDirectory::path(&privateProblem);
    if (!folder.isEmpty())
        return folder;
    QString runtimeProblem;
    const QString runtime = PrivateTempDirectory::runtimePath(&runtimeProblem);
    if (!runtime.isEmpty())
        return runtime;
    // Never the shared folder: another user could hold the lock there and read the paths
    // handed over.
    if (problem)
        *problem = privateProblem + QStringLiteral("; ") + runtimeProblem;
    return QString();
}

QString QtLocalPeer::socketPath() const
{
    return mSocketPath;
}

QString QtLocalPeer::lockFilePath() const
{
    return mSocketPath.isEmpty() ? QString() : mSocketPath + QStringLiteral("-lockfile");
}

bool QtLocalPeer::isClient()
{
    // Without a private folder every start runs on its own.
    if (!mLockFile)
        return false;
    if (mLockFile->isLocked())
        return false;

    if (!mLockFile->lock(QtLockedFile::WriteLock, false))
        return true;

    if (!QLocalServer::removeServer(mSocketPath))
        qWarning("QtSingleCoreApplication: could not cleanup socket");
    if (!mServer->listen(mSocketPath)) {
        qWarning("QtSingleCoreApplication: listen on local socket failed, %s",
                 qPrintable(mServer->errorString()));
    }
    connect(mServer, &QLocalServer::newConnection, this, &QtLocalPeer::receiveConnection,
            Qt::UniqueConnection);
    return false;
}

bool QtLocalPeer::sendMessage(const QString &message, int timeout)
{
    if (mSocketPath.isEmpty() || !isClient())
        return false;

    QLocalSocket socket;
    bool connected = false;
    for (int attempt = 0; attempt < 2; ++attempt) {
        socket.connectToServer(mSocketPath, QIODevice::ReadWrite);
        connected = socket.waitForConnected(timeout / 2);
        if (connected || attempt > 0)
            break;
        QThread::msleep(250);
    }
    if (!connected)
        return false;

    const QByteArray text = message.toUtf8();
    char length[4];
    qToBigEndian<quint32>(static_cast<quint32>(text.size()), length);
    socket.write(length, 4);
    socket.write(text);
    bool result = socket.waitForBytesWritten(timeout);
    if (socket.bytesToWrite() == 0 && !result)
        result = true; // everything went out before the wait started
    const bool replied = socket.bytesAvailable() >= 3 || socket.waitForReadyRead(timeout);
    while (replied && socket.bytesAvailable() < 3 && socket.waitForReadyRead(timeout)) {
    }
    const QByteArray reply = socket.read(3);
    result = result && replied && reply == QByteArray(ack);
    socket.disconnectFromServer();
    return result;
}

QtLocalPeer::FrameState QtLocalPeer::readMessageFrame(const QByteArray &received, QString *message)
{
    if (received.size() < 4)
        return FrameIncomplete;
    const quint32 length = qFromBigEndian<quint32>(received.constData());
    if (length > maxMessageLength)
        return FrameTooLong;
    if (quint64(received.size() - 4) < length)
        return FrameIncomplete;
    if (message)
        *message = QString::fromUtf8(received.constData() + 4, qsizetype(length));
    return FrameComplete;
}

void QtLocalPeer::receiveConnection()
{
    QLocalSocket *socket = mServer->nextPendingConnection();
    if (!socket)
        return;

    QElapsedTimer elapsed;
    elapsed.start();
    auto remaining = [&elapsed](int cap) {
        const qint64 left = kReceiveBudgetMs - elapsed.elapsed();
        return static_cast<int>(qBound<qint64>(qint64(0), left, qint64(cap)));
    };
    auto drop = [socket]() {
        socket->abort();
        delete socket;
    };

    QByteArray received;
    QString message;
    for (;;) {
        const FrameState state = readMessageFrame(received, &message);
        if (state == FrameComplete)
            break;
        if (state == FrameTooLong) {
            qWarning("QtLocalPeer: Message reception failed: announced length %u is too large",
                     qFromBigEndian<quint32>(received.constData()));
            drop();
            return;
        }
        if (socket->bytesAvailable() <= 0) {
            const int wait = remaining(received.size() < 4 ? kReceiveBudgetMs : kTextChunkWaitMs);
            if (wait <= 0 || !socket->waitForReadyRead(wait)) {
                // A cut-off message would name paths that were never meant; it is not passed on.
                if (received.size() >= 4)
                    qWarning("QtLocalPeer: Message reception failed: message incomplete");
                drop();
                return;
            }
            continue;
        }
        // Never more than the largest frame, whatever the peer sends.
        const qint64 room = qint64(4) + maxMessageLength - received.size();
        const QByteArray chunk = socket->read(qMin(socket->bytesAvailable(), room));
        if (chunk.isEmpty()) {
            qWarning("QtLocalPeer: Message reception failed %s", qPrintable(socket->errorString()));
            drop();
            return;
        }
        received += chunk;
    }

    socket->write(ack, 3);
    socket->waitForBytesWritten(kAckWriteWaitMs);
    socket->disconnectFromServer();
    delete socket;
    Q_EMIT messageReceived(message);
}
