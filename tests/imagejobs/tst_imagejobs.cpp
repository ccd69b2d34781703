#include <QtTest>

#include <QBuffer>
#include <QImageWriter>
#include <QTemporaryDir>

#include "app/AsyncQueueManager.h"
#include "images/ImageManager.h"
#include "images/ImageSavePayload.h"
#include "images/ImageSaveRunner.h"
#include "model/DbFile.h"
#include "model/Document.h"

#include "TestSupport.h"

// Image jobs over a real container made by the test: the export of stored images into a folder.
namespace {

const char* const kChildFolderVariable = "IMAGEJOBS_CHILD_FOLDER";

QByteArray encoded(const QColor& color, const char* format)
{
    QImage image(12, 8, QImage::Format_RGB32);
    image.fill(color);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter(&buffer, format).write(image);
    return bytes;
}

class TestDocument : public Document
{
public:
    TestDocument()
        : Document(DbFile::DocumentTypeProject)
    {
    }
    QList<ImageItem*> imageItemsForHashes(const QList<QString>&) const override { return {}; }
    void albumsChanged() override {}
    QString initialDocumentName() const override { return QStringLiteral("jobs"); }
    void initFromNode(const QDomElement&, Storable::SaveMode) override {}
    void saveToNode(QDomElement&, Storable::SaveMode) const override {}
};

class SaveReceiver : public QObject
{
    Q_OBJECT

public:
    QList<ImageSavePayload> saved;

public Q_SLOTS:
    void onImageSaved(const ImageSavePayload& payload) { saved.append(payload); }
};

// Runs one save to its end and hands back what the receiver got.
ImageSavePayload save(Document* document, const QString& imageId, const QString& folder)
{
    SaveReceiver receiver;
    QElapsedTimer timer;
    timer.start();
    ImageSavePayload payload(&receiver, SLOT(onImageSaved(ImageSavePayload)));
    payload.document = document;
    payload.imageId = imageId;
    payload.folder = folder;
    (new ImageSaveRunner(document->imageManager(), payload))->execute();
    while (receiver.saved.isEmpty() && timer.elapsed() < 10000)
        QTest::qWait(5);
    return receiver.saved.value(0);
}

} // namespace

class TestImageJobs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
        QVERIFY(mDir.isValid());
        QString error;
        QVERIFY2(mDocument.createFile(&error), qPrintable(error));
        mJpeg = encoded(Qt::red, "JPG");
        mPng = encoded(Qt::blue, "PNG");
        mJpegId = mDocument.dbFile()->addImage(mJpeg, DbFile::ImageType(0), QString());
        mPngId = mDocument.dbFile()->addImage(mPng, DbFile::ImageType(0), QString());
        QCOMPARE(mJpegId.size(), 32);
        QCOMPARE(mPngId.size(), 32);
    }

    void saveIntoFolder_data()
    {
        QTest::addColumn<QString>("folderSuffix");
        QTest::newRow("without separator") << "";
        QTest::newRow("with separator") << "/";
    }

    void saveIntoFolder()
    {
        QFETCH(QString, folderSuffix);
        const QString folder = mDir.filePath(QStringLiteral("out"));
        QDir().mkpath(folder);
        QFile::remove(QDir(folder).filePath(mJpegId + QStringLiteral(".jpg")));
        const ImageSavePayload result = save(&mDocument, mJpegId, folder + folderSuffix);
        QVERIFY(result.success());
        QCOMPARE(fileBytes(QDir(folder).filePath(mJpegId + QStringLiteral(".jpg"))), mJpeg);
    }

    void pngKeepsJpgName()
    {
        const QString folder = mDir.filePath(QStringLiteral("png"));
        QDir().mkpath(folder);
        QVERIFY(save(&mDocument, mPngId, folder).success());
        QCOMPARE(fileBytes(QDir(folder).filePath(mPngId + QStringLiteral(".jpg"))), mPng);
    }

    void existingFileUntouched()
    {
        const QString folder = mDir.filePath(QStringLiteral("existing"));
        QDir().mkpath(folder);
        const QString path = QDir(folder).filePath(mJpegId + QStringLiteral(".jpg"));
        QVERIFY(writeBytes(path, "the user's own file"));
        const ImageSavePayload result = save(&mDocument, mJpegId, folder);
        // The image is there under its name already; nothing was overwritten.
        QVERIFY(result.success());
        QCOMPARE(fileBytes(path), QByteArray("the user's own file"));
    }

    void refusedIds_data()
    {
        QTest::addColumn<QString>("imageId");
        QTest::newRow("climbing out") << "../x";
        QTest::newRow("upper case") << mJpegId.toUpper();
        QTest::newRow("absolute path") << "/tmp/0123456789abcdef0123456789ab";
        QTest::newRow("not stored") << "0123456789abcdef0123456789abcdef";
        QTest::newRow("empty") << "";
    }

    void refusedIds()
    {
        QFETCH(QString, imageId);
        const QString folder = mDir.filePath(QStringLiteral("refused"));
        QDir().mkpath(folder);
        const ImageSavePayload result = save(&mDocument, imageId, folder);
        QVERIFY(!result.success());
        QVERIFY(result.data.isEmpty());
        QCOMPARE(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
        QCOMPARE(QDir(mDir.path()).entryList(QStringList{QStringLiteral("x*")}), QStringList());
    }

    void missingFolder()
    {
        const ImageSavePayload result = save(&mDocument, mJpegId, mDir.filePath(QStringLiteral("not/there")));
        QVERIFY(!result.success());
        QVERIFY(!QFileInfo::exists(mDir.filePath(QStringLiteral("not"))));
    }

    // The refused step runs as an unprivileged user, so root's rights do not hide the failure.
    void unwritableFolder()
    {
        const QString folder = mDir.filePath(QStringLiteral("locked"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                                  | QFileDevice::ExeOther));
        makeReachable(folder);
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kChildFolderVariable), folder);
        // The child's own settings and temporary files go where it may write.
        const QString home = mDir.filePath(QStringLiteral("childhome"));
        QDir().mkpath(home);
        QFile::setPermissions(home, QFileDevice::Permissions(0x7777));
        makeReachable(home);
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("TMPDIR"), home);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home);
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home);
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
        child.setProcessEnvironment(environment);
        startAsUnprivilegedUser(child, QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("childSave")});
        QVERIFY(child.waitForFinished(60000));
        const QByteArray output = child.readAllStandardOutput() + child.readAllStandardError();
        QVERIFY2(output.contains("notified success=0"), output.constData());
        QCOMPARE(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }

    // Child side of unwritableFolder.
    void childSave()
    {
        const QString folder = qEnvironmentVariable(kChildFolderVariable);
        if (folder.isEmpty())
            QSKIP("runs only as the child of unwritableFolder");
        TestDocument document;
        QString error;
        QVERIFY2(document.createFile(&error), qPrintable(error));
        const QString id = document.dbFile()->addImage(mJpeg, DbFile::ImageType(0), QString());
        const ImageSavePayload result = save(&document, id, folder);
        printf("notified success=%d\n", int(result.success()));
        fflush(stdout);
    }

    void documentClosedWhileSaving()
    {
        const QString folder = mDir.filePath(QStringLiteral("closing"));
        QDir().mkpath(folder);
        auto* document = new TestDocument;
        QString error;
        QVERIFY2(document->createFile(&error), qPrintable(error));
        const QString id = document->dbFile()->addImage(mJpeg, DbFile::ImageType(0), QString());
        SaveReceiver receiver;
        ImageSavePayload payload(&receiver, SLOT(onImageSaved(ImageSavePayload)));
        payload.document = document;
        payload.imageId = id;
        payload.folder = folder;
        (new ImageSaveRunner(document->imageManager(), payload))->execute();
        delete document;
        // Cancelled with its document, the save still reports; what it read is written.
        QTRY_COMPARE_WITH_TIMEOUT(receiver.saved.size(), 1, 10000);
        const ImageSavePayload result = receiver.saved.first();
        const QString path = QDir(folder).filePath(id + QStringLiteral(".jpg"));
        QCOMPARE(result.success(), QFileInfo::exists(path));
        if (result.success())
            QCOMPARE(fileBytes(path), mJpeg);
    }

private:
    QTemporaryDir mDir{QDir::temp().filePath(QStringLiteral("imagejobs-XXXXXX"))};
    TestDocument mDocument;
    QByteArray mJpeg;
    QByteArray mPng;
    QString mJpegId;
    QString mPngId;
};

QTEST_MAIN(TestImageJobs)
#include "tst_imagejobs.moc"
