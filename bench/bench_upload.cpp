// Upload: one 200 MB file sent by the uploader (slot request, streamed PUT, mark) to a local sink
// that reads and drops every body, against curl --upload-file of the same file to the same route.
// The uploader's peak resident memory must grow far less than the file: it streams, never reads
// it whole.
#include "BenchSupport.h"

#include "app/UserDefault.h"
#include "order/CartItemFile.h"
#include "order/PrestaHandler.h"
#include "order/UploadInfo.h"
#include "order/Uploader.h"

#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

namespace {

constexpr qint64 kFileSize = 200LL * 1024 * 1024;

// Answers the slot request with its own storage address, drops PUT bodies as they come and
// answers everything with 200.
class SinkPeer : public QThread
{
public:
    int port = 0;

    ~SinkPeer() override
    {
        quit();
        wait();
    }

    void startServing()
    {
        start();
        while (port == 0)
            QThread::msleep(5);
    }

protected:
    void run() override
    {
        QTcpServer server;
        server.listen(QHostAddress::LocalHost, 0);
        port = server.serverPort();
        QObject::connect(&server, &QTcpServer::newConnection, &server, [this, &server] {
            while (QTcpSocket* socket = server.nextPendingConnection()) {
                auto* header = new QByteArray;
                auto* remaining = new qint64(-1);
                QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, header, remaining] {
                    if (*remaining < 0) {
                        *header += socket->readAll();
                        const qsizetype end = header->indexOf("\r\n\r\n");
                        if (end < 0)
                            return;
                        const QByteArray head = header->left(end).toLower();
                        const qsizetype at = head.indexOf("content-length:");
                        const qint64 length = at < 0 ? 0 : head.mid(at + 15, head.indexOf('\r', at) - at - 15).trimmed().toLongLong();
                        *remaining = length - (header->size() - end - 4);
                    } else {
                        *remaining -= socket->readAll().size();
                    }
                    if (*remaining > 0)
                        return;
                    const QByteArray body = header->contains("/files ") || header->contains("/files\r")
                                                ? "{\"data\":{\"id\":\"F\",\"url\":\"http://127.0.0.1:" + QByteArray::number(port)
                                                      + "/store\",\"headers\":{}}}"
                                                : QByteArray("{}");
                    socket->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size())
                                  + "\r\nConnection: close\r\n\r\n" + body);
                    socket->disconnectFromHost();
                });
                QObject::connect(socket, &QTcpSocket::disconnected, socket, [socket, header, remaining] {
                    delete header;
                    delete remaining;
                    socket->deleteLater();
                });
            }
        });
        exec();
    }
};

struct Fixture {
    QTemporaryDir folder;
    QString path;
    SinkPeer peer;
    Fixture()
    {
        path = folder.path() + QStringLiteral("/upload_content.qkd");
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        const QByteArray chunk = noiseBytes(4 * 1024 * 1024, 7);
        for (qint64 written = 0; written < kFileSize; written += chunk.size())
            file.write(chunk);
        file.close();
        peer.startServing();
        PrestaHandler::setApiBase(QStringLiteral("http://127.0.0.1:%1/pbxapi/folvane/").arg(peer.port));
        UserDefault::instance()->_setPrestaAPIToken(QStringLiteral("bench"));
    }
};

Fixture& fixture()
{
    static Fixture made;
    return made;
}

void uploader(benchmark::State& state)
{
    Fixture& f = fixture();
    const qint64 before = residentKb("VmRSS:");
    bool sent = false;
    for (auto _ : state) {
        CartItemFile file;
        file.setLocalPath(f.path);
        file.setBaseName(QStringLiteral("upload_content"));
        file.setFileSize(kFileSize);
        file.setRemoteProjectId(QStringLiteral("P"));
        Uploader up;
        QEventLoop loop;
        QObject::connect(&up, &Uploader::finished, &loop, [&](bool ok) {
            sent = ok;
            QTimer::singleShot(0, &loop, &QEventLoop::quit);
        });
        up.start({new UploadInfo(&file, &up)});
        loop.exec();
        while (up.isUploading())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    if (!sent)
        state.SkipWithError("the upload failed");
    state.counters["peak growth MB"] = double(residentKb("VmHWM:") - before) / 1024.0;
}

void curlUpload(benchmark::State& state)
{
    Fixture& f = fixture();
    const QString program = QStandardPaths::findExecutable(QStringLiteral("curl"));
    if (program.isEmpty()) {
        state.SkipWithError("the curl command is missing");
        return;
    }
    for (auto _ : state) {
        QProcess command;
        command.start(program, {QStringLiteral("-s"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                                QStringLiteral("--upload-file"), f.path,
                                QStringLiteral("http://127.0.0.1:%1/store").arg(f.peer.port)});
        if (!command.waitForFinished(600000) || command.exitCode() != 0) {
            state.SkipWithError("the curl command failed");
            break;
        }
    }
}

} // namespace

BENCHMARK(uploader)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(curlUpload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, {{"uploader", "curlUpload", "Uploader (200 MB, local sink) / curl --upload-file"}});
}
