// Upload: one 200 MB file sent by the uploader (slot request, streamed PUT, mark) to a local TLS
// sink that counts and drops every body, against curl --upload-file of the same file to the same
// route over the same TLS.
// The uploader's peak resident memory must grow far less than the file: it streams, never reads
// it whole.
#include "BenchSupport.h"
#include "LocalHttpServer.h"

#include "app/UserDefault.h"
#include "order/CartItemFile.h"
#include "order/PrestaHandler.h"
#include "order/UploadInfo.h"
#include "order/Uploader.h"

#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

namespace {

// Measures the time of sending one large noise file to a local TLS server, and for the uploader
// the growth in memory as well. The Fixture makes the certificates, the file and the routes and
// points the order code at them, once for both benchmarks. The uploader asks the files route for a
// slot, sends the body to the address in the answer and then marks the file. curl goes straight to
// /store, so the ratio includes the uploader's two small extra requests.
constexpr qint64 kFileSize = 200LL * 1024 * 1024;

struct Fixture {
    QTemporaryDir folder;
    QString path;
    LocalHttpServer peer;
    Fixture()
    {
        if (!LocalHttpServer::makeTestCertificates(folder.path())
            || !peer.setTls(folder.filePath(QStringLiteral("srv.pem")), folder.filePath(QStringLiteral("srv.key"))))
            std::abort();
        // Changes the default for the whole process, so that Qt connections made later accept the
        // test certificate; curl gets the same CA through --cacert.
        QSslConfiguration trusted = QSslConfiguration::defaultConfiguration();
        trusted.addCaCertificates(QSslCertificate::fromPath(folder.filePath(QStringLiteral("ca.pem"))));
        QSslConfiguration::setDefaultConfiguration(trusted);
        peer.setKeepAlive(true);
        // The peer is an object of this process, so bodies it kept would count in the memory
        // figure.
        peer.setDiscardBodies(true);
        peer.setMaxRequests(1 << 30);
        path = folder.path() + QStringLiteral("/upload_content.qkd");
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        const QByteArray chunk = noiseBytes(4 * 1024 * 1024, 7);
        // 50 chunks of 4 MB give exactly kFileSize. A size that is no multiple of 4 MB would make
        // the file longer than the size told to the uploader.
        for (qint64 written = 0; written < kFileSize; written += chunk.size())
            file.write(chunk);
        file.close();
        if (!peer.startServing())
            std::abort();
        // The answer carries the peer's own address, so it is put together once the peer is
        // serving.
        const QByteArray slot = "{\"data\":{\"id\":\"F\",\"url\":\"" + peer.url(QStringLiteral("/store")).toUtf8()
                                + "\",\"headers\":{}}}";
        peer.setRoute(QStringLiteral("/pbxapi/folvane/projects/P/files"), {200, slot});
        // F is the id handed out in the slot, and P is the remote project id that the benchmark
        // sets.
        peer.setRoute(QStringLiteral("/pbxapi/folvane/projects/P/files/F"), {200, "{}"});
        peer.setRoute(QStringLiteral("/store"), {200, "{}"});
        PrestaHandler::setApiBase(peer.url(QStringLiteral("/pbxapi/folvane/")));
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
    // Read after the fixture is built, so memory that is still held from the setup is part of the
    // baseline.
    const qint64 before = residentKb("VmRSS:");
    bool sent = false;
    for (auto _ : state) {
        CartItemFile file;
        file.setLocalPath(f.path);
        file.setBaseName(QStringLiteral("upload_content"));
        file.setFileSize(kFileSize);
        file.setRemoteProjectId(QStringLiteral("P"));
        // Declared after the file, so it is destroyed before the file that its UploadInfo points
        // to.
        Uploader up;
        QEventLoop loop;
        QObject::connect(&up, &Uploader::finished, &loop, [&](bool ok) {
            sent = ok;
            // Puts the quit off to the event loop, so it takes effect even if finished comes
            // before exec() is running.
            QTimer::singleShot(0, &loop, &QEventLoop::quit);
        });
        up.start({new UploadInfo(&file, &up)});
        loop.exec();
        // Keeps handling events until the uploader is idle, so it is not destroyed in the middle
        // of its work.
        while (up.isUploading())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    if (!sent)
        state.SkipWithError("the upload failed");
    // VmHWM is the highest resident size since the process started, in kB, so dividing the growth
    // by 1024 gives MB.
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
        // Starting the curl process is part of each pass and so of the time.
        command.start(program, {QStringLiteral("-s"), QStringLiteral("-o"), QStringLiteral("/dev/null"),
                                QStringLiteral("--cacert"), f.folder.filePath(QStringLiteral("ca.pem")),
                                QStringLiteral("--upload-file"), f.path, f.peer.url(QStringLiteral("/store"))});
        if (!command.waitForFinished(600000) || command.exitCode() != 0) {
            state.SkipWithError("the curl command failed");
            break;
        }
    }
}

} // namespace

// Registered first and so run before curlUpload, which keeps that benchmark's memory out of the
// peak.
BENCHMARK(uploader)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(curlUpload)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv, {{"uploader", "curlUpload", "Uploader (200 MB, local TLS sink) / curl --upload-file (goal 1.3)"}});
}
