/*
 * Starts image jobs through the image manager or a runner and judges them by three things: the
 * payload the receiver gets, the images stored in the document and the files on disk. Jobs end in
 * the background and report to a slot, so the tests keep the event loop running, through
 * finishJobs for registrations and save for exports, before they check anything. Registration
 * tests make their own documents, while most export tests share one that initTestCase fills with a
 * JPEG and a PNG. One export test starts this executable again as another user and reads the
 * outcome from its output.
 */
#include <QtTest>

#include <QBuffer>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QImageWriter>
#include <QTemporaryDir>

#include "app/AsyncQueueManager.h"
#include "app/AsyncWatcher.h"
#include "images/ImageFromDocumentRegisterRunner.h"
#include "images/ImageManager.h"
#include "images/ImageRegisterPayload.h"
#include "images/ImageRegisterRunner.h"
#include "images/ImageSavePayload.h"
#include "images/ImageSaveRunner.h"
#include "model/persistence/DbFile.h"
#include "model/persistence/Document.h"
#include "model/ImageEffects/BlurEffect.h"
#include "model/ImageEffects/ImageCorrectionEffect.h"
#include "sources/Flickr.h"

#include "TestDocument.h"
#include "TestSupport.h"

// Image jobs over real containers made by the test: registrations of photo files into a
// document, and the export of stored images into a folder.
namespace {

// Carries the locked folder from unwritableFolder to the process it starts; childSave skips itself
// when it is not set.
const char* const kChildFolderVariable = "IMAGEJOBS_CHILD_FOLDER";

// A small image of one colour. The tests expect an image's id to be the MD5 of its bytes, so
// colours are varied wherever images must be told apart.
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

// The payload names the slot by its signature as text, so renaming the slot or changing its
// parameter breaks delivery at run time and not when compiling. A list is kept so that a second,
// unwanted delivery would show as well.
class SaveReceiver : public QObject
{
    Q_OBJECT

public:
    QList<ImageSavePayload> saved;

public Q_SLOTS:
    void onImageSaved(const ImageSavePayload& payload) { saved.append(payload); }
};

// The counterpart for registrations, with the same tie between slot name and payload. Several
// tests rely on the exact number of entries, including zero.
class RegisterReceiver : public QObject
{
    Q_OBJECT

public:
    QList<ImageRegisterPayload> got;

public Q_SLOTS:
    void onRegistered(const ImageRegisterPayload& payload) { got.append(payload); }
};

// The photo service answering a fixed address for every photo id.
class LocalFlickr : public Flickr
{
public:
    // Left unset, it is what the service gives for a photo it knows no address for.
    QString answer;
    // Records each request, so a test can see that the service was asked, for which id and how
    // often.
    QStringList asked;
    QString highResUrlForId(const QString& photoId) override
    {
        asked << photoId;
        return answer;
    }
};

// Lets every job of the document end, its afterRun included.
bool finishJobs(Document* document)
{
    QElapsedTimer timer;
    timer.start();
    // qWait runs the event loop, which lets results queued for this thread arrive; a plain sleep
    // would hold them back. The limit turns a hanging job into a failed check.
    while (!document->watcher()->runners().isEmpty() && timer.elapsed() < 20000)
        QTest::qWait(5);
    // Looks again and does not trust the timer, so jobs that end right at the limit still count as
    // finished.
    return document->watcher()->runners().isEmpty();
}

// Computes the id expected for an image: 32 lowercase hex digits over the encoded bytes, not over
// the pixels.
QString md5(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

// Runs one save to its end and hands back what the receiver got.
ImageSavePayload save(Document* document, const QString& imageId, const QString& folder)
{
    // Lives on the stack until the result has arrived or ten seconds have passed.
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
    // With nothing delivered in time this hands back a default payload, where first() would fail
    // on the empty list.
    return receiver.saved.value(0);
}

} // namespace

// Each test builds on initTestCase, which Qt also runs when only one function is picked on the
// command line. Tests that close the document, or run in the child process, make their own so that
// the shared one stays usable.
class TestImageJobs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Installed before the first document, so that messages end up in sLog, where a test
        // counts them.
        qInstallMessageHandler(captureMessage);
        // Has to be set before createFile, because a container records the version that wrote it.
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

    // Leaves only the current test's messages in the log; the counts of matching lines depend on
    // it.
    void init() { sLog.clear(); }

    // -- registration ---------------------------------------------------------------------

    void payloadDefaults()
    {
        const ImageRegisterPayload a;
        // Any existing slot would do here, as the payload is never given to a job and nothing
        // calls it.
        const ImageRegisterPayload b(this, SLOT(deleteLater()));
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(a.requestId).hasMatch());
        QVERIFY(a.requestId != b.requestId);
        // The size of a default QSize, which Qt treats as invalid; it differs from an empty image
        // of 0 by 0.
        QCOMPARE(a.imageSize, QSize(-1, -1));
        QCOMPARE(a.imageType, DbFile::ImageTypeImage);
        QVERIFY(a.detectFaces);
        QVERIFY(!a.adoptImageSize);
        QCOMPARE(a.faceCenter.kind, 0);
        QVERIFY(!a.success());
    }

    void latestRegistrationDelivered()
    {
        TestDocument document;
        QString error;
        QVERIFY2(document.createFile(&error), qPrintable(error));
        const QByteArray first = encoded(Qt::green, "PNG");
        const QByteArray second = encoded(Qt::magenta, "PNG");
        // Both payloads name this one receiver, and that is what makes the second registration
        // replace the first.
        RegisterReceiver receiver;
        ImageRegisterPayload older(&receiver, SLOT(onRegistered(ImageRegisterPayload)));
        older.url = photoFile(QStringLiteral("first.png"), first);
        ImageRegisterPayload newer(&receiver, SLOT(onRegistered(ImageRegisterPayload)));
        newer.url = photoFile(QStringLiteral("second.png"), second);
        document.imageManager()->registerImageAsync(older);
        document.imageManager()->registerImageAsync(newer);
        QVERIFY(finishJobs(&document));

        // The checks do not depend on which of the two jobs ends first: only the later request may
        // be delivered.
        QCOMPARE(receiver.got.size(), 1);
        QCOMPARE(receiver.got.first().requestId, newer.requestId);
        QCOMPARE(receiver.got.first().imageId, md5(second));
        QVERIFY(receiver.got.first().success());
        QVERIFY(!receiver.got.first().image.isNull());
        // An entry left behind would make later results for this receiver look outdated.
        QVERIFY(document.imageManager()->registerRequests().isEmpty());
        QCOMPARE(sLog.filter(QStringLiteral("just ignoring older call!")).size(), 1);
        // Then the id the receiver waits for (none once the later one has arrived) and the dropped one.
        const QStringList idLines = sLog.filter(older.requestId);
        // The id of the dropped request is logged once, and the next check wants it in quotes at
        // the end of the line.
        QCOMPARE(idLines.size(), 1);
        QVERIFY(idLines.first().trimmed().endsWith(QLatin1Char('"') + older.requestId + QLatin1Char('"')));
        // The dropped registration still stored its image.
        QVERIFY(document.dbFile()->imageExists(md5(first)));
        QVERIFY(document.dbFile()->imageExists(md5(second)));
    }

    void registrationWithoutReceiver()
    {
        TestDocument document;
        QString error;
        QVERIFY2(document.createFile(&error), qPrintable(error));
        const QByteArray bytes = encoded(Qt::darkCyan, "PNG");
        // Has neither receiver nor slot, so the stored image is the only sign that the job ran.
        ImageRegisterPayload payload;
        payload.url = photoFile(QStringLiteral("quiet.png"), bytes);
        document.imageManager()->registerImageAsync(payload);
        QVERIFY(finishJobs(&document));
        QVERIFY(document.dbFile()->imageExists(md5(bytes)));
        QVERIFY(document.imageManager()->registerRequests().isEmpty());
    }

    void faceScans_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("expectedKind"); // of the stored record afterwards
        QTest::newRow("a new photo is scanned") << "plain" << 1;
        QTest::newRow("detection not asked") << "noDetection" << 0;
        QTest::newRow("from another document") << "fromDocument" << 0;
        // A new scan would leave 1, as in the first row, so 2 shows that the earlier record was
        // kept.
        QTest::newRow("already scanned") << "scanned" << 2;
    }

    void faceScans()
    {
        QFETCH(QString, kind);
        QFETCH(int, expectedKind);
        TestDocument document;
        TestDocument source;
        QString error;
        QVERIFY2(document.createFile(&error), qPrintable(error));
        QVERIFY2(source.createFile(&error), qPrintable(error));
        // The lengths of the kinds differ (5, 11, 12 and 7), so the blue values are 50, 110, 120
        // and 70 and each row has a colour of its own.
        const QByteArray bytes = encoded(QColor(10, 20, kind.size() * 10), "JPG");
        const QString id = md5(bytes);
        RegisterReceiver receiver;
        ImageRegisterPayload payload(&receiver, SLOT(onRegistered(ImageRegisterPayload)));
        payload.url = photoFile(kind + QStringLiteral(".jpg"), bytes);
        payload.detectFaces = kind != QLatin1String("noDetection");
        if (kind == QLatin1String("scanned")) {
            // Stored ahead of the job, together with a scan result. The job then meets an image
            // that is already there and must leave its record alone.
            QCOMPARE(document.dbFile()->addImage(bytes, DbFile::ImageTypeImage, QString()), id);
            FaceDetector::FaceScan found;
            found.state = 3;
            found.centre = QPointF(0.25, 0.75);
            QVERIFY(document.imageManager()->storeFaceCenter(id, found));
        }
        if (kind == QLatin1String("fromDocument")) {
            // Only the source holds the image at this point. Detection stays switched on, so the
            // expected 0 comes from this way of registering and not from the flag.
            QCOMPARE(source.dbFile()->addImage(bytes, DbFile::ImageTypeImage, QString()), id);
            payload.imageId = id;
            payload.sourceDocument = &source;
            document.imageManager()->registerImageFromDocAsync(payload);
        } else {
            document.imageManager()->registerImageAsync(payload);
        }
        QVERIFY(finishJobs(&document));
        QCOMPARE(receiver.got.size(), 1);
        QCOMPARE(receiver.got.first().imageId, id);
        QVERIFY(document.dbFile()->imageExists(id));
        const DbFile::FaceCenter stored = document.imageManager()->faceCenter(id);
        QCOMPARE(stored.kind, expectedKind);
        // The receiver must be told the same as was stored.
        QCOMPARE(receiver.got.first().faceCenter.kind, expectedKind);
        if (expectedKind == 2)
            QCOMPARE(QPointF(stored.cx, stored.cy), QPointF(0.25, 0.75));
    }

    void onlinePhotoId_data()
    {
        QTest::addColumn<bool>("answered");
        QTest::newRow("service answers an address") << true;
        QTest::newRow("service answers nothing") << false;
    }

    void onlinePhotoId()
    {
        QFETCH(bool, answered);
        TestDocument document;
        QString error;
        QVERIFY2(document.createFile(&error), qPrintable(error));
        const QByteArray own = encoded(Qt::darkRed, "PNG");
        const QByteArray original = encoded(Qt::darkBlue, "PNG");
        LocalFlickr flickr;
        // The answer is the address of a local file, so nothing is fetched from the network.
        if (answered)
            flickr.answer = photoFile(QStringLiteral("original.png"), original).toString();
        // The instance is shared by the whole process and points to an object on this stack.
        Flickr::setInstance(&flickr);
        RegisterReceiver receiver;
        ImageRegisterPayload payload(&receiver, SLOT(onRegistered(ImageRegisterPayload)));
        // The payload's own address is what gets registered when the service gives no answer.
        payload.url = photoFile(QStringLiteral("own.png"), own);
        payload.flickrId = QStringLiteral("53012345678");
        document.imageManager()->registerImageAsync(payload);
        const bool finished = finishJobs(&document);
        // Taken back before the first check, because a failing QVERIFY returns at once and would
        // leave the shared pointer aimed at a destroyed object. The result of finishJobs is held
        // in a variable for the same reason.
        Flickr::setInstance(nullptr);
        QVERIFY(finished);
        QCOMPARE(flickr.asked, QStringList{QStringLiteral("53012345678")});
        QCOMPARE(receiver.got.size(), 1);
        QCOMPARE(receiver.got.first().imageId, md5(answered ? original : own));
    }

    void previewKeyedWithPixelEffects()
    {
        TestDocument document;
        QString error;
        QVERIFY2(document.createFile(&error), qPrintable(error));
        QImage photo(4000, 3000, QImage::Format_RGB32);
        photo.fill(Qt::lightGray);
        QByteArray bytes;
        {
            // The block ends the buffer, and with it the writing, before the bytes are used.
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter(&buffer, "JPG").write(photo);
        }
        RegisterReceiver receiver;
        ImageRegisterPayload payload(&receiver, SLOT(onRegistered(ImageRegisterPayload)));
        payload.url = photoFile(QStringLiteral("large.jpg"), bytes);
        auto* blur = new BlurEffect;
        blur->init();
        // One effect is switched off and the other only initialised; neither may show up in the
        // key.
        blur->setEnabled(false);
        auto* correction = new ImageCorrectionEffect;
        correction->init();
        payload.effects.appendWithoutUndo(blur);
        payload.effects.appendWithoutUndo(correction);
        document.imageManager()->registerImageAsync(payload);
        QVERIFY(finishJobs(&document));
        QCOMPARE(receiver.got.size(), 1);
        const ImageRegisterPayload result = receiver.got.first();
        QCOMPARE(result.imageSize, QSize(4000, 3000));
        // The height goes from 3000 to 500, a sixth; a sixth of 4000 is 666.67, cut to 666.
        QCOMPARE(result.key.size(), QSize(666, 500));
        QCOMPARE(result.key.effects().count(), 0);
        QCOMPARE(result.image.size(), QSize(666, 500));
        // Looks the pixmap up with the delivered key itself, so anything that asks with that key
        // finds the preview ready.
        QVERIFY(!ImageManager::_cache.pixmapForKey(result.key).isNull());
    }

    void effectDeletedWhileRegistering()
    {
        TestDocument document;
        QString error;
        QVERIFY2(document.createFile(&error), qPrintable(error));
        RegisterReceiver receiver;
        ImageRegisterPayload payload(&receiver, SLOT(onRegistered(ImageRegisterPayload)));
        payload.url = photoFile(QStringLiteral("corrected.png"), encoded(Qt::darkYellow, "PNG"));
        auto* correction = new ImageCorrectionEffect;
        correction->init();
        payload.effect = correction;
        document.imageManager()->registerImageAsync(payload);
        // The box drops its effect while the job runs; the job works on its own copy.
        delete correction;
        QVERIFY(finishJobs(&document));
        QCOMPARE(receiver.got.size(), 1);
        QVERIFY(receiver.got.first().success());
        // The delivered payload must not carry the old pointer, as its object is gone by now.
        QCOMPARE(receiver.got.first().effect, nullptr);
    }

    void failedRegistrations_data()
    {
        QTest::addColumn<QByteArray>("bytes"); // empty: no file at all
        // An empty array stands for no file and makes the test point to a path that nothing
        // writes.
        QTest::newRow("unloadable URL") << QByteArray();
        QTest::newRow("bytes that are no image") << QByteArray("just some text");
    }

    void failedRegistrations()
    {
        QFETCH(QByteArray, bytes);
        TestDocument document;
        QString error;
        QVERIFY2(document.createFile(&error), qPrintable(error));
        RegisterReceiver receiver;
        ImageRegisterPayload payload(&receiver, SLOT(onRegistered(ImageRegisterPayload)));
        payload.url = bytes.isEmpty() ? QUrl::fromLocalFile(mDir.filePath(QStringLiteral("absent.png")))
                                      : photoFile(QStringLiteral("text.png"), bytes);
        document.imageManager()->registerImageAsync(payload);
        QVERIFY(finishJobs(&document));
        // A failure is reported too, exactly once, so a receiver is not left waiting; the empty id
        // marks it.
        QCOMPARE(receiver.got.size(), 1);
        QVERIFY(receiver.got.first().imageId.isEmpty());
        QVERIFY(!receiver.got.first().success());
        QVERIFY(receiver.got.first().image.isNull());
    }

    void documentClosedWhileRegistering()
    {
        auto* document = new TestDocument;
        QString error;
        QVERIFY2(document->createFile(&error), qPrintable(error));
        // One receiver for each job, since a later registration for the same receiver would
        // replace the earlier one. They outlive the document, so a late delivery would be caught
        // and not lost.
        RegisterReceiver receivers[3];
        for (int i = 0; i < 3; ++i) {
            ImageRegisterPayload payload(&receivers[i], SLOT(onRegistered(ImageRegisterPayload)));
            payload.url = photoFile(QStringLiteral("closing%1.png").arg(i), encoded(QColor(i * 40, 0, 0), "PNG"));
            document->imageManager()->registerImageAsync(payload);
        }
        delete document;
        // Gives results that are already queued the chance to arrive; checking at once would prove
        // nothing.
        QTest::qWait(200);
        for (const RegisterReceiver& receiver : receivers)
            QCOMPARE(receiver.got.size(), 0);
    }

    // -- export ---------------------------------------------------------------------------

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
        // The row before left this file behind, and an existing file counts as success without
        // being written. Removing it makes each row do the work.
        QFile::remove(QDir(folder).filePath(mJpegId + QStringLiteral(".jpg")));
        const ImageSavePayload result = save(&mDocument, mJpegId, folder + folderSuffix);
        QVERIFY(result.success());
        // Compares bytes, so an export that decoded the image and encoded it again would fail.
        QCOMPARE(fileBytes(QDir(folder).filePath(mJpegId + QStringLiteral(".jpg"))), mJpeg);
    }

    void pngKeepsJpgName()
    {
        const QString folder = mDir.filePath(QStringLiteral("png"));
        QDir().mkpath(folder);
        QVERIFY(save(&mDocument, mPngId, folder).success());
        // The name ends in .jpg for this image too, while the content remains the stored PNG.
        QCOMPARE(fileBytes(QDir(folder).filePath(mPngId + QStringLiteral(".jpg"))), mPng);
    }

    void existingFileUntouched()
    {
        const QString folder = mDir.filePath(QStringLiteral("existing"));
        QDir().mkpath(folder);
        const QString path = QDir(folder).filePath(mJpegId + QStringLiteral(".jpg"));
        // Placed under exactly the name the export would use.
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
        // Made from a stored id, so apart from case it names an existing image; ids are matched as
        // written.
        QTest::newRow("upper case") << mJpegId.toUpper();
        QTest::newRow("absolute path") << "/tmp/0123456789abcdef0123456789ab";
        // Well formed with its 32 lowercase hex digits, so only the lookup can turn it down.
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
        // From the folder refused, the id ../x leads one level up, so a file that got out would
        // start with x here.
        QCOMPARE(QDir(mDir.path()).entryList(QStringList{QStringLiteral("x*")}), QStringList());
    }

    void missingFolder()
    {
        const ImageSavePayload result = save(&mDocument, mJpegId, mDir.filePath(QStringLiteral("not/there")));
        QVERIFY(!result.success());
        // Looks at the first of the two missing levels, which shows that no part of the path was
        // created.
        QVERIFY(!QFileInfo::exists(mDir.filePath(QStringLiteral("not"))));
    }

    // The refused step runs as an unprivileged user, so root's rights do not hide the failure.
    void unwritableFolder()
    {
        const QString folder = mDir.filePath(QStringLiteral("locked"));
        QVERIFY(QDir().mkpath(folder));
        // Owner and others may list and enter the folder, but nobody gets the right to write.
        QVERIFY(QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                                  | QFileDevice::ExeOther));
        // QTemporaryDir gives its directory to the owner alone, so another user could not even get
        // to the folder inside it.
        makeReachable(folder);
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kChildFolderVariable), folder);
        // The child's own settings and temporary files go where it may write.
        const QString home = mDir.filePath(QStringLiteral("childhome"));
        QDir().mkpath(home);
        // Qt's flags use one hex digit each for owner, user, group and others, so this allows
        // everybody to read, write and enter.
        QFile::setPermissions(home, QFileDevice::Permissions(0x7777));
        makeReachable(home);
        environment.insert(QStringLiteral("HOME"), home);
        // The child builds its own temporary directory and document on start, and both need a
        // place where that user may write.
        environment.insert(QStringLiteral("TMPDIR"), home);
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home);
        environment.insert(QStringLiteral("XDG_DATA_HOME"), home);
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), home);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home);
        child.setProcessEnvironment(environment);
        // The argument limits the child to one test function; initTestCase still runs there and
        // fills mJpeg.
        startAsUnprivilegedUser(child, QCoreApplication::applicationFilePath(), QStringList{QStringLiteral("childSave")});
        QVERIFY(child.waitForFinished(60000));
        const QByteArray output = child.readAllStandardOutput() + child.readAllStandardError();
        // Judged by the printed line and not by the exit code: the save must have ended and
        // reported failure. The whole output is shown if it did not.
        QVERIFY2(output.contains("notified success=0"), output.constData());
        QCOMPARE(QDir(folder).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    }

    // Child side of unwritableFolder.
    void childSave()
    {
        // Empty in a normal run, where the test is skipped; carrying on would save into an empty
        // path.
        const QString folder = qEnvironmentVariable(kChildFolderVariable);
        if (folder.isEmpty())
            QSKIP("runs only as the child of unwritableFolder");
        TestDocument document;
        QString error;
        QVERIFY2(document.createFile(&error), qPrintable(error));
        const QString id = document.dbFile()->addImage(mJpeg, DbFile::ImageType(0), QString());
        const ImageSavePayload result = save(&document, id, folder);
        // The parent searches for this exact text, so the two must change together. The outcome is
        // printed and not checked here, because failure is what the parent expects.
        printf("notified success=%d\n", int(result.success()));
        // Sends the line into the pipe now and does not leave it in the buffer.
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
        // The job may be at any stage at this moment, so the checks below accept either outcome.
        delete document;
        // Cancelled with its document, the save still reports; what it read is written.
        QTRY_COMPARE_WITH_TIMEOUT(receiver.saved.size(), 1, 10000);
        const ImageSavePayload result = receiver.saved.first();
        const QString path = QDir(folder).filePath(id + QStringLiteral(".jpg"));
        // What matters is that the report is true: success with a file, or failure without one.
        QCOMPARE(result.success(), QFileInfo::exists(path));
        if (result.success())
            QCOMPARE(fileBytes(path), mJpeg);
    }

private:
    // Writes the bytes under the given name in the test's directory and returns their address. A
    // file of that name is replaced, so tests use names of their own. If writing fails the address
    // is empty, and the registration that uses it fails with it.
    QUrl photoFile(const QString& name, const QByteArray& bytes)
    {
        const QString path = mDir.filePath(name);
        return writeBytes(path, bytes) ? QUrl::fromLocalFile(path) : QUrl();
    }

    // Placed under the system's temporary folder, which the child process is told about through
    // TMPDIR; the X characters become a unique ending.
    QTemporaryDir mDir{QDir::temp().filePath(QStringLiteral("imagejobs-XXXXXX"))};
    TestDocument mDocument;
    QByteArray mJpeg;
    QByteArray mPng;
    QString mJpegId;
    QString mPngId;
};

// The main function this supplies accepts test names as arguments, which unwritableFolder needs to
// start childSave alone.
QTEST_MAIN(TestImageJobs)
#include "tst_imagejobs.moc"
