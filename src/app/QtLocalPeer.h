#pragma once

#include <QObject>
#include <QString>

class QLocalServer;
class QtLockedFile;

// One side of the single-instance rule: the first process of a user takes the lock and listens on a
// local socket; later processes find the lock taken and hand their message over the socket.
class QtLocalPeer : public QObject
{
    Q_OBJECT

public:
    explicit QtLocalPeer(QObject *parent = nullptr, const QString &appId = QString());
    ~QtLocalPeer() override;

    bool isClient();
    bool sendMessage(const QString &message, int timeout);
    QString applicationId() const { return mId; }
    // Why this start runs without the single-instance guarantee; empty when it has it.
    QString problem() const { return mProblem; }

    // "qtsingleapplication-" + CRC-16 of the id + "-" + user id, both hexadecimal.
    static QString socketNameForId(const QString &appId);
    // The folder of the socket and its lock file: the user's private temporary folder, else the
    // user's runtime folder; empty (with the reasons in *problem) when neither is private.
    static QString socketFolder(QString *problem = nullptr);
    QString socketPath() const;
    QString lockFilePath() const;

    static const char *ack;
    // A message longer than this is refused before any buffer is made.
    static const quint32 maxMessageLength;

    enum FrameState { FrameIncomplete, FrameComplete, FrameTooLong };
    // One message frame out of the bytes received so far: a 4-byte big-endian length, then that
    // many bytes of UTF-8 text. Bytes after the frame are ignored; message is set only when complete.
    static FrameState readMessageFrame(const QByteArray &received, QString *message);

Q_SIGNALS:
    void messageReceived(const QString &message);

protected Q_SLOTS:
    void receiveConnection();

private:
    QString mId;
    QString mSocketName;
    QString mSocketPath;
    QString mProblem;
    QLocalServer *mServer = nullptr;
    QtLockedFile *mLockFile = nullptr;
};
