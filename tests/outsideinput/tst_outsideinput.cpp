// Outside input the program must bound: what another program puts on the clipboard under our
// formats, forged photo records of a paste, paths that are no regular file, pictures that decode
// huge, the data folder's file modes and a project whose file vanished while it was open.

#include "OutsideInputSupport.h"
#include "TestSupport.h"

#include "app/ApplicationDefault.h"
#include "app/ApplicationDirectories.h"
#include "app/UserDefault.h"
#include "images/ImageHelper.h"
#include "images/ImageManager.h"
#include "model/catalogue/ProductManager.h"
#include "model/page/ImageItem.h"
#include "model/page/ItemGroup.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/persistence/DbFile.h"
#include "model/persistence/Document.h"
#include "model/persistence/Storable.h"
#include "model/project/Project.h"
#include "model/styles/ItemStyle.h"
#include "model/themepacks/ThemePack.h"
#include "order/CartManager.h"
#include "order/CartOrder.h"
#include "widgets/toolkit/GridGraphics.h"
#include "widgets/workspace/ItemClipboardWidget.h"

#include <QApplication>
#include <QDirIterator>
#include <QSettings>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

namespace {

// Uses lstat, so a link is judged by its own mode and not by its target's. The mask drops the file
// type and keeps the permission bits with setuid, setgid and sticky. A path that cannot be
// examined gives -1, which equals neither 0600 nor 0700 and so counts as a wrong mode in the
// folder walk.
int modeOf(const QString& path)
{
    struct stat info;
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 07777) : -1;
}

// Needs the catalogue that initTestCase loads. The caller owns the result and has to check it for
// null: the reason for a failure is printed here and goes no further.
std::unique_ptr<Project> newProject()
{
    QString error;
    std::unique_ptr<Project> project(
        Project::projectFromProduct(ProductManager::instance()->productForId(QStringLiteral("book_a4")), false, &error));
    if (!project)
        qWarning("no project: %s", qPrintable(error));
    return project;
}

// The caller owns the box until it hands it to a layer or a group. The position (20, 30) and size
// 60 x 40 are read back by the paste test, so change them in both places. An empty hash gives a
// box without a photo.
ImageItem* photoBox(const QString& hash)
{
    auto* box = new ImageItem();
    box->init(QPointF(20.0, 30.0), QSizeF(60.0, 40.0));
    box->setImageHash(hash);
    return box;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot ending in _data
// supplies the rows for the slot of the same name, which then runs once for each row.
class TestOutsideInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void deepClipboardXmlGivesNothing();
    void aPasteHoldsWhatASheetMayHold();
    void pastedBoxesTakeTheStoredPhoto_data();
    void pastedBoxesTakeTheStoredPhoto();
    void onlyRegularFilesOpen_data();
    void onlyRegularFilesOpen();
    void pictureTooLargeToShowIsRefused();
    void panoramaThumbnailStaysWithinBudget();
    void dataFolderFilesAreTheUsersAlone();
    void saveOfAVanishedFileCreatesNothing();
    void namesWithUriCharactersOpenAndSave_data();
    void namesWithUriCharactersOpenAndSave();
};

// Runs once before the tests. A failure here keeps the others from running, so a missing "book_a4"
// shows up as one failure and not as a null project in test after test.
void TestOutsideInput::initTestCase()
{
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    ProductManager::instance()->loadProducts();
    QVERIFY(ProductManager::instance()->productForId(QStringLiteral("book_a4")));
}

void TestOutsideInput::deepClipboardXmlGivesNothing()
{
    // Deep enough that the DOM parser would hold the thread for seconds.
    outside::offerItems(outside::deepItemXml(40000), 1);
    // The offer is accepted as items at this point. The refusal comes when createItems reads the
    // content.
    QVERIFY(ApplicationClipboard::instance()->hasItems());
    // Has to be set before the call that warns. It also fails the test if the warning does not
    // come, so an empty list without a reason given would not pass.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("copied content does not read")));
    // The pattern matches a warning with any text at all. The expected one above is taken out
    // first, so any further warning, for example from the shallow copy below, fails the test.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    // Started after the offer, so building the 40000 levels of XML does not count towards the two
    // seconds.
    QElapsedTimer clock;
    clock.start();
    const QList<Item*> items = ApplicationClipboard::instance()->createItems();
    QVERIFY(items.isEmpty());
    // Refused by the nesting check, not by a parse of the whole thing.
    QVERIFY2(clock.elapsed() < 2000, qPrintable(QString::number(clock.elapsed())));

    // A shallow copy still reads.
    outside::offerItems(outside::deepItemXml(3), 1);
    // The items that createItems returns belong to the caller, hence the qDeleteAll. Three nested
    // levels come back as one top-level item.
    const QList<Item*> shallow = ApplicationClipboard::instance()->createItems();
    QCOMPARE(shallow.size(), 1);
    qDeleteAll(shallow);
}

void TestOutsideInput::aPasteHoldsWhatASheetMayHold()
{
    QDomDocument document;
    QDomElement root = Storable::createRootCopyElement(document);
    // One box is written into the document again and again. The XML holds its data, so the box
    // itself need not be there more than once.
    std::unique_ptr<ImageItem> box(photoBox(QString()));
    // Seven more than the limit: the paste must return exactly kMaxPastedItems and report the
    // other 7 as refused.
    const int offered = ApplicationClipboard::kMaxPastedItems + 7;
    for (int i = 0; i < offered; ++i)
        box->appendSaveToNode(root, Storable::SaveModeCopy);
    outside::offerItems(document.toByteArray(), offered);
    // Starts at a value no count can have, so a createItems that leaves the argument untouched
    // fails the comparison with 7.
    int refused = -1;
    const QList<Item*> items = ApplicationClipboard::instance()->createItems(&refused);
    QCOMPARE(items.size(), ApplicationClipboard::kMaxPastedItems);
    QCOMPARE(refused, 7);
    qDeleteAll(items);
}

// The column "stored" tells which half of the test's checks applies: the photo kept under a new
// id, or the boxes emptied.
void TestOutsideInput::pastedBoxesTakeTheStoredPhoto_data()
{
    QTest::addColumn<QString>("claimed");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("stored");
    // 40 x 30 differs from the box's 60 x 40 on purpose of the later checks: the stored picture's
    // size and the frame's size cannot be mistaken for each other.
    const QByteArray photo = pngBytes(Qt::darkGreen, QSize(40, 30));
    QTest::newRow("record under a forged id") << QStringLiteral("forged-id") << photo << true;
    QTest::newRow("record that does not decode") << QStringLiteral("broken") << QByteArray(600, 'x') << false;
    QTest::newRow("empty record") << QStringLiteral("empty") << QByteArray() << false;
}

void TestOutsideInput::pastedBoxesTakeTheStoredPhoto()
{
    QFETCH(QString, claimed);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, stored);
    std::unique_ptr<Project> project = newProject();
    QVERIFY(project);
    // A box in a group too: the records reach every box of the paste, each box once though the
    // group and its member are both listed.
    ImageItem* single = photoBox(claimed);
    // Taken before storePastedImages so that it can be compared afterwards. A box may have no
    // style, which is noted as an empty string on both sides.
    const QString styleClass = single->itemStyle() ? single->itemStyle()->metaObject()->className() : QString();
    auto* group = new ItemGroup();
    ImageItem* member = photoBox(claimed);
    group->appendItem(member);
    const QList<Item*> pasted{single, group, member};
    // The list has three entries but two photo boxes, as the member also stands in it by itself.
    // For a record that cannot be stored the result is therefore 2: a count of 3 would mean the
    // member was handled twice.
    const int emptied = project->storePastedImages({ImageRaw{claimed, QStringLiteral("unique"), bytes}}, pasted);
    // Both boxes claimed the same id, so they must end up with the same stored photo or both with
    // none.
    QCOMPARE(member->imageHash(), single->imageHash());
    const QStringList held = project->dbFile()->imageIds(DbFile::ImageTypeImage);
    if (stored) {
        QCOMPARE(emptied, 0);
        // The project gives the photo an id of its own. A claimed id taken over as it stands would
        // let a paste choose the key under which its data is kept.
        QVERIFY(single->imageHash() != claimed);
        QVERIFY(held.contains(single->imageHash()));
        QCOMPARE(project->imageManager()->imageSize(single->imageHash()), QSize(40, 30));
    } else {
        QCOMPARE(emptied, 2);
        QVERIFY(single->imageHash().isEmpty());
        // The hash is cleared and not left pointing at a photo the container does not have.
        QVERIFY(!single->hasContent());
        QVERIFY(!held.contains(claimed));
    }
    // The frame and the look stay as they were copied.
    QCOMPARE(single->size(), QSizeF(60.0, 40.0));
    QCOMPARE(single->pos(), QPointF(20.0, 30.0));
    QCOMPARE(single->itemStyle() ? QString(single->itemStyle()->metaObject()->className()) : QString(), styleClass);
    // The member went into the group and is not deleted separately.
    delete single;
    delete group;
}

void TestOutsideInput::onlyRegularFilesOpen_data()
{
    outside::notARegularFileRows();
}

// Runs once for each kind of path that notARegularFileRows lists, each time in a fresh temporary
// folder that is removed at the end.
void TestOutsideInput::onlyRegularFilesOpen()
{
    QFETCH(QString, kind);
    QTemporaryDir folder;
    const QString path = outside::notARegularFile(folder, kind);
    QVERIFY(!path.isEmpty());
    // A pipe opened for reading would wait for a writer: the test would hang here.
    QString error;
    Document* document = Document::createFromFile(path, &error);
    QVERIFY(!document);
    QVERIFY2(error.contains(QStringLiteral("not a regular file")), qPrintable(error));
    // Looking up the id is a second way to open the path, so it has to refuse as well. It answers
    // with an empty id and has no error text to give.
    QCOMPARE(DbFile::peekDocumentId(path), QString());

    // A link to a real project still opens.
    std::unique_ptr<Project> project = newProject();
    QVERIFY(project);
    const QString real = folder.filePath(QStringLiteral("real.tessaravond"));
    QVERIFY(project->saveAs(real, &error));
    const QString link = folder.filePath(QStringLiteral("real-link.tessaravond"));
    // QFile::link makes a symbolic link here. The check must therefore judge what the link leads
    // to: refusing links as such would fail this part.
    QVERIFY(QFile::link(real, link));
    std::unique_ptr<Document> opened(Document::createFromFile(link, &error));
    QVERIFY2(opened, qPrintable(error));
}

void TestOutsideInput::pictureTooLargeToShowIsRefused()
{
    std::unique_ptr<Project> project = newProject();
    QVERIFY(project);
    // 20000 x 20000 is 400 million pixels, about 400 MB at one byte each, while the compressed
    // file stays below 2 MiB. A limit on the file's size would let it through.
    const QByteArray huge = outside::greyPng(20000, 20000);
    QVERIFY(huge.size() < 2 * 1024 * 1024);
    // The size can be read from the data, so the refusals below come from the pixel limit and not
    // from a picture that cannot be read.
    QCOMPARE(ImageHelper::imageSize(huge), QSize(20000, 20000));
    QVERIFY(!ImageHelper::isWithinPixelLimit(huge, UserDefault::maxImagePixels()));
    // Counted before both ways of registering, to show that neither leaves an entry behind for the
    // refused picture.
    const int before = int(project->dbFile()->imageIds(DbFile::ImageTypeImage).size());
    QCOMPARE(project->imageManager()->registerImageData(huge, DbFile::ImageTypeImage, QString()), QString());
    // The list form keeps a place for the refused picture: one picture in, one empty id out. The
    // results thus still line up with the input.
    const QStringList listed = project->imageManager()->registerImageDataList({huge}, DbFile::ImageTypeImage);
    QCOMPARE(listed, QStringList{QString()});
    QCOMPARE(int(project->dbFile()->imageIds(DbFile::ImageTypeImage).size()), before);

    // The limit is a setting.
    QSettings().setValue(QStringLiteral("maxImagePixels"), qint64(500) * 1000 * 1000);
    // With the limit raised to 500 million the same 400 million pixels pass.
    QVERIFY(ImageHelper::isWithinPixelLimit(huge, UserDefault::maxImagePixels()));
    // Removed again so that the following tests run with the default of 200 million, which the
    // next line confirms.
    QSettings().remove(QStringLiteral("maxImagePixels"));
    QCOMPARE(UserDefault::maxImagePixels(), qint64(200) * 1000 * 1000);
}

void TestOutsideInput::panoramaThumbnailStaysWithinBudget()
{
    std::unique_ptr<Project> project = newProject();
    QVERIFY(project);
    // 36 million pixels, well within the default limit. The 4:1 shape equals that of the 300 x 75
    // thumbnail, so the reduction is by 40 both ways with nothing cut off.
    const QByteArray panorama = outside::greyPng(12000, 3000);
    const QString id = project->imageManager()->registerImageData(panorama, DbFile::ImageTypeImage, QString());
    QVERIFY(!id.isEmpty());
    QCOMPARE(project->imageManager()->imageSize(id), QSize(12000, 3000));
    QImage thumbnail;
    // The thumbnail is made inside the measured call, so the peak of the decoding is caught and
    // not just what remains allocated after it. A negative result means the peak could not be
    // measured.
    const qint64 growth =
        outside::peakGrowthMib([&]() { thumbnail = ImageHelper::thumbnailFromImageData(panorama, QSize(300, 75)); });
    QCOMPARE(thumbnail.size(), QSize(300, 75));
    // Left half white, right half black, as drawn.
    QVERIFY(qGray(thumbnail.pixel(40, 37)) > 240);
    // The columns 40 and 260 lie far from the border between the halves at 150, so smoothing
    // cannot mix the two tones there. Row 37 is the middle of 75.
    QVERIFY(qGray(thumbnail.pixel(260, 37)) < 15);
    qInfo("thumbnail of the panorama: %lld MiB above the level before", growth);
    // Comes after the checks of the picture, so those count even where memory cannot be measured.
    if (growth < 0)
        QSKIP("the peak memory cannot be reset here");
    // Its grey pixels as decoded (36 MB) and little more: a smooth reduction of the whole in
    // 32-bit pixels rose by about 200 MB.
    QVERIFY2(growth < 100, qPrintable(QStringLiteral("%1 MiB").arg(growth)));
}

void TestOutsideInput::dataFolderFilesAreTheUsersAlone()
{
    // Under this mask, files created in the usual way would get 0644 and folders 0755. The 0600
    // and 0700 expected below must then come from the program itself, whatever mask the tests were
    // started with.
    const mode_t previousMask = ::umask(022);
    QVERIFY(ApplicationDirectories::ensurePrivateDataDirectory());
    const QString data = ApplicationDirectories::dataDirectory();
    // A session that makes the layout pack and keeps a box in the item clipboard.
    delete ThemePack::createLayoutThemePack();
    {
        std::unique_ptr<Project> source = newProject();
        QVERIFY(source);
        ItemClipboardWidget clipboard;
        clipboard.loadItems();
        ImageItem* box = photoBox(QString());
        source->lockUndoStack();
        source->sheets().first()->currentLayer()->appendItem(box);
        box->setImageHash(source->dbFile()->addImage(pngBytes(Qt::red), DbFile::ImageTypeImage, QString()));
        source->unlockUndoStack();
        // The clipboard gets a clone while the project keeps its own box. The photo's data goes
        // along, so what the clipboard stores includes a picture.
        clipboard.addItem({Storable::clone<Item>(box)}, {QPixmap(8, 8)}, source->imageRawDataList({box}));
        // Adding goes on after addItem returns. The widget must not leave the scope before it is
        // done, or the clipboard file checked below might not be there.
        QTRY_COMPARE(clipboard.pendingAdds(), 0);
        QTRY_VERIFY(!clipboard.grid()->animationIsRunning());
    }
    // The cart folder: the cart file, written anew and written over.
    CartManager::sharedCartManager()->cartOrder()->save();
    CartManager::sharedCartManager()->cartOrder()->save();
    ::umask(previousMask);

    // These three checks show that the session really wrote its files. Without them the walk would
    // also succeed on an almost empty folder.
    QVERIFY(QFileInfo::exists(ApplicationDefault::layoutThemePackFilePath()));
    QVERIFY(QFileInfo::exists(CartManager::sharedCartManager()->cartOrder()->cartSaveFilePath()));
    QVERIFY(QFileInfo::exists(ApplicationDirectories::applicationClipboardDirectory()
                              + QStringLiteral("/applicationclipboard.bin")));
    // The walk lists what lies in the folder but not the folder itself, so its mode is checked
    // here.
    QCOMPARE(modeOf(data), 0700);
    // Hidden and System bring in dot files and special files, which the default listing would pass
    // over.
    QDirIterator walk(data, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                      QDirIterator::Subdirectories);
    // Offenders are collected and not failed one by one, so a single run names them all, with the
    // mode in octal such as 0644.
    QStringList open;
    while (walk.hasNext()) {
        const QString path = walk.next();
        const int mode = modeOf(path);
        const bool folder = QFileInfo(path).isDir();
        if (mode != (folder ? 0700 : 0600))
            open << QStringLiteral("%1 %2").arg(path).arg(mode, 4, 8, QLatin1Char('0'));
    }
    QVERIFY2(open.isEmpty(), qPrintable(open.join(QLatin1Char('\n'))));
}

void TestOutsideInput::saveOfAVanishedFileCreatesNothing()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("vanished.tessaravond"));
    QString error;
    {
        // Closed at the end of this block, so the file is opened afresh below.
        std::unique_ptr<Project> made = newProject();
        QVERIFY(made);
        QVERIFY(made->saveAs(path, &error));
    }
    std::unique_ptr<Project> project(Document::toProject(Document::createFromFile(path, &error)));
    QVERIFY2(project, qPrintable(error));
    const QString id = project->imageManager()->registerImageData(pngBytes(Qt::blue), DbFile::ImageTypeImage, QString());
    QVERIFY(!id.isEmpty());
    // On Unix a removed file that is still held open goes on taking writes, though its name is
    // gone. Work on the project may therefore seem to succeed.
    QVERIFY(QFile::remove(path));

    // Changes, registrations and a save after the file went.
    project->lockUndoStack();
    project->sheets().first()->currentLayer()->appendItem(photoBox(id));
    project->unlockUndoStack();
    project->imageManager()->registerImageData(pngBytes(Qt::yellow), DbFile::ImageTypeImage, QString());
    // Kept and judged after the reset, because closing the project might put something at the path
    // as well.
    const bool saved = project->save();
    project.reset();

    // Two outcomes are accepted: no file and a save that reported failure, or a file that opens as
    // a project. An empty or half-written file fits neither.
    if (!QFileInfo::exists(path)) {
        QVERIFY(!saved);
        return;
    }
    std::unique_ptr<Document> reopened(Document::createFromFile(path, &error));
    QVERIFY2(reopened, qPrintable(QStringLiteral("a file of %1 bytes was left: %2").arg(QFileInfo(path).size()).arg(error)));
}

void TestOutsideInput::namesWithUriCharactersOpenAndSave_data()
{
    // Containers are opened through URIs: each of these must reach the file it names.
    QTest::addColumn<QString>("name");
    // In a URI '#' starts the fragment and %20 stands for a space. Unescaped, the name would end
    // after "Trip " or turn into another one.
    QTest::newRow("hash and percent") << QStringLiteral("Trip #2 100%20.tessaravond");
    // '?' starts the query, so an unescaped name would be cut to "why" and mode=ro be taken for an
    // option.
    QTest::newRow("question mark and ampersand") << QStringLiteral("why?mode=ro&x.tessaravond");
    QTest::newRow("non-ASCII and spaces") << QStringLiteral("Grüße aus Köln 東京.tessaravond");
}

void TestOutsideInput::namesWithUriCharactersOpenAndSave()
{
    QFETCH(QString, name);
    QTemporaryDir folder;
    const QString path = folder.filePath(name);
    QString error;
    {
        std::unique_ptr<Project> made = newProject();
        QVERIFY(made);
        QVERIFY2(made->saveAs(path, &error), qPrintable(error));
    }
    std::unique_ptr<Project> project(Document::toProject(Document::createFromFile(path, &error)));
    QVERIFY2(project, qPrintable(error));
    // Gives the save below something to write, so the changed container must also reach the named
    // file and not just the first saveAs.
    const QString id = project->imageManager()->registerImageData(pngBytes(Qt::cyan), DbFile::ImageTypeImage, QString());
    QVERIFY(!id.isEmpty());
    project->lockUndoStack();
    project->sheets().first()->currentLayer()->appendItem(photoBox(id));
    project->unlockUndoStack();
    QVERIFY(project->save());
    // Closed first, so that the folder is listed and the file opened again without the project
    // still at work on it.
    project.reset();
    // Nothing beside the file: no second container under a decoded or cut name.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{name});
    std::unique_ptr<Project> again(Document::toProject(Document::createFromFile(path, &error)));
    QVERIFY2(again, qPrintable(error));
    QVERIFY(again->dbFile()->imageIds(DbFile::ImageTypeImage).contains(id));
    // The box was saved along with its photo: exactly one refers to the id after reopening.
    QCOMPARE(again->imageItemsForHashes({id}).size(), 1);
}

QTEST_MAIN(TestOutsideInput)
#include "tst_outsideinput.moc"
