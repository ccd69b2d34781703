/*
 * Checks how a sheet and its project react to changes of size, orientation, background and
 * attributes, and whether undo brings the earlier state back. A test builds a Fixture, which opens
 * a project on a container file and inserts the sheets with the undo stack locked, so that the
 * stack starts out empty. The test then prepares its items under the same lock, performs the
 * action under test unlocked, and compares geometry, image ids and the number of undo steps. Some
 * tests also compare the serialized sheet byte for byte before the action and after the undo.
 * Where images come from elsewhere, a second Fixture plays the other document and a local photo
 * service stands in for the online one.
 */
#include "JobSupport.h"
#include "TestSupport.h"
#include "images/ImageManager.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/AttributeValue.h"
#include "model/styles/BackgroundColorItemStyle.h"
#include "model/page/BackgroundImageItem.h"
#include "model/persistence/DbFile.h"
#include "model/page/DoublePageSheet.h"
#include "model/page/ImageItem.h"
#include "model/page/ItemGroup.h"
#include "model/page/Layer.h"
#include "model/page/LineItem.h"
#include "model/catalogue/Product.h"
#include "model/project/Project.h"
#include "model/page/Sheet.h"
#include "sources/Flickr.h"
#include "view/scene/GraphicsScene.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDomDocument>
#include <QGraphicsItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <memory>

namespace {

// The crop box lies 3 inside the sheet on every side: 3 + 420 + 3 = 426 and 3 + 297 + 3 = 303.
const QSizeF kSpread(426.0, 303.0);
const QRectF kCropBox(3.0, 3.0, 420.0, 297.0);

// The type goes into both the id and the type attribute. The grid numbers in the XML (top 5, left
// 6, gap 2, 3 columns, 2 rows) are the ones orientationTurnsTheGrid compares with, so a change
// here must be made there too.
std::unique_ptr<Product> makeProduct(const QString& type)
{
    QDomDocument document;
    document.setContent(QStringLiteral("<product id=\"p-%1\" type=\"%1\" productgroup=\"book\"><sheets>"
                                       "<sheet type=\"page\"><dimensions><width>216</width><height>303</height>"
                                       "<cropbox><top>3</top><left>3</left><width>210</width><height>297</height>"
                                       "</cropbox></dimensions><magneticGrid><top>5</top><left>6</left>"
                                       "<gap>2</gap><cols>3</cols><rows>2</rows></magneticGrid></sheet>"
                                       "</sheets></product>")
                            .arg(type));
    return std::make_unique<Product>(document.firstChildElement(), QStringLiteral("test"));
}

// Gives back a raw pointer that the tests pass straight to a Fixture, which inserts the sheet into
// its project.
Sheet* makeSpread(Sheet::Type type = Sheet::DoublePage)
{
    auto* sheet = new DoublePageSheet();
    sheet->init(type, kSpread, kCropBox);
    return sheet;
}

// The hex MD5 of a picture file's bytes is the image id that applyBackground expects once the file
// has been taken in from its URL.
QString md5(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

// A project in a container of a folder of its own, of a product, with the given sheets.
struct Fixture {
    // Members are destroyed in reverse order: first the project, then the product it holds a plain
    // pointer to, and last the folder with the container file. Keep this order when adding
    // members.
    QTemporaryDir folder;
    std::unique_ptr<Product> product;
    std::unique_ptr<Project> project;

    // With an empty last argument the container lies in the fixture's own temporary folder;
    // firstPageHint passes a path outside it to get a project that counts as saved.
    explicit Fixture(const QList<Sheet*>& sheets, const QString& type = QStringLiteral("book"),
                     const QString& at = QString())
        : product(makeProduct(type))
    {
        auto* file = new DbFile();
        QString error;
        const QString path = at.isEmpty() ? folder.filePath(QStringLiteral("reactions.project")) : at;
        // The conditions run from left to right and stop at the first failure, so the container is
        // created before it is copied to the path and opened there. A failure ends the whole run,
        // since no test can work without a project.
        if (!folder.isValid() || !file->create(DbFile::DocumentTypeProject, &error) || !file->copyOpen(path, &error))
            qFatal("no container: %s", qPrintable(error));
        project = std::make_unique<Project>(file);
        project->setProduct(product.get());
        // Inserting the sheets under the lock leaves no undo step, so tests can expect a count of
        // 0 before their action and 1 after it.
        project->lockUndoStack();
        project->insertSheets(0, sheets);
        project->unlockUndoStack();
        // Comes last, when the product and the sheets are already in place.
        project->setupCustomObservations();
    }

    QUndoStack* undo() const { return project->undoStack(); }
    Sheet* sheet(int index) const { return project->sheets().at(index); }

    // Stores a one-coloured PNG in this project's container and returns the id under which tests
    // look for it.
    QString addPhoto(const QColor& color, const QSize& pixels)
    {
        return project->dbFile()->addImage(pngBytes(color, pixels), DbFile::ImageTypeImage, QString());
    }

    // Writes a 30 by 20 PNG into the fixture's folder and puts the MD5 of its bytes into id, which
    // must not be null. Each name needs to be used once per fixture, or the later file replaces
    // the earlier one. The URL works only while the fixture lives, as the folder goes with it.
    QUrl photoFile(const QString& name, const QColor& color, QString* id)
    {
        const QByteArray bytes = pngBytes(color, QSize(30, 20));
        const QString path = folder.filePath(name);
        if (!writeBytes(path, bytes))
            qFatal("cannot write %s", qPrintable(path));
        *id = md5(bytes);
        return QUrl::fromLocalFile(path);
    }
};

// The online service for the test: photo ids lead to local files.
class LocalPhotoService : public Flickr
{
public:
    QHash<QString, QString> urls;
    // An id that is not in the hash gives an empty string, the default of QHash::value.
    QString highResUrlForId(const QString& photoId) override { return urls.value(photoId); }
};

} // namespace

class TestReactions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs a slot with the _data suffix first and then calls the slot without it once for
    // each row, so each row gets fixtures of its own.
    void sizeTurnsCropBox_data();
    void sizeTurnsCropBox();
    void orientationTurnsTheGrid();
    void viewsRelinked();
    void applyBackground_data();
    void applyBackground();
    void applyBackgroundAsync();
    void copyBackground();
    void backgroundGeometry();
    void switchOrientation();
    void firstPageHint_data();
    void firstPageHint();
};

// The box is expected to turn when its direction differs from that of the new size. A turn swaps x
// with y and width with height: (3, 4, 294, 192) on a 200 by 300 sheet becomes (4, 3, 192, 294).
void TestReactions::sizeTurnsCropBox_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QRectF>("cropBox");
    QTest::addColumn<QSizeF>("newSize");
    QTest::addColumn<QRectF>("expected");

    QTest::newRow("landscape to portrait") << QSizeF(300, 200) << QRectF(3, 4, 294, 192) << QSizeF(200, 300)
                                           << QRectF(4, 3, 192, 294);
    QTest::newRow("landscape stays landscape") << QSizeF(300, 200) << QRectF(3, 4, 294, 192) << QSizeF(400, 200)
                                               << QRectF(3, 4, 294, 192);
    QTest::newRow("square on square") << QSizeF(200, 200) << QRectF(3, 3, 194, 194) << QSizeF(250, 250)
                                      << QRectF(3, 3, 194, 194);
    QTest::newRow("zero width is square") << QSizeF(200, 200) << QRectF(0, 0, 0, 100) << QSizeF(300, 300)
                                          << QRectF(0, 0, 0, 100);
    // The same box width of zero as in the row above, but on a size that has a direction: 0 by 100
    // at (0, 5) turns to 100 by 0 at (5, 0).
    QTest::newRow("zero width on a landscape size") << QSizeF(200, 200) << QRectF(0, 5, 0, 100) << QSizeF(300, 200)
                                                    << QRectF(5, 0, 100, 0);
    // 1e-11 on a side of 100 is a relative difference of 1e-13, below the 1e-12 within which
    // qFuzzyCompare takes two doubles as equal.
    QTest::newRow("nearly square is square") << QSizeF(200, 200) << QRectF(0, 0, 100, 100 + 1e-11)
                                             << QSizeF(300, 300) << QRectF(0, 0, 100, 100 + 1e-11);
}

void TestReactions::sizeTurnsCropBox()
{
    QFETCH(QSizeF, size);
    QFETCH(QRectF, cropBox);
    QFETCH(QSizeF, newSize);
    QFETCH(QRectF, expected);

    auto* sheet = new Sheet();
    sheet->init(Sheet::Poster, size, cropBox);
    Fixture fixture({sheet}, QStringLiteral("poster"));
    // Runs with the undo stack unlocked, so the change is recorded and can be undone below.
    sheet->setSize(newSize);
    QCOMPARE(sheet->size(), newSize);
    QCOMPARE(sheet->cropBox(), expected);
    // Undoing the size undoes the turn with it, as far as the turned box still has a direction.
    fixture.undo()->undo();
    QCOMPARE(sheet->size(), size);
    // For the two rows with a box of zero width only the size is checked after the undo.
    if (cropBox.width() > 0.0)
        QCOMPARE(sheet->cropBox(), cropBox);
}

void TestReactions::orientationTurnsTheGrid()
{
    Fixture fixture({makeSpread(), makeSpread()});
    QSignalSpy turned(fixture.project.get(), &Project::orientationChanged);
    // Watches the second sheet, so the signal has to reach more than the first one.
    QSignalSpy rebuilt(fixture.sheet(1), &Sheet::magneticGridDefinitionChanged);

    // Another attribute changes nothing.
    AttributeValue paper(AttributeName::ContentPaper);
    paper.insert(AttributeValue::kIdKey, QStringLiteral("matt"));
    fixture.project->setAttribute(AttributeName::ContentPaper, paper);
    QCOMPARE(turned.count(), 0);

    AttributeValue portrait(AttributeName::Orientation);
    portrait.insert(AttributeValue::kIdKey, QStringLiteral("portrait"));
    fixture.project->setAttribute(AttributeName::Orientation, portrait);
    QCOMPARE(turned.count(), 1);
    // Exactly one signal: the paper attribute set earlier must not have caused one, and the turn
    // must not cause two.
    QCOMPARE(rebuilt.count(), 1);
    const MagneticGridDefinition grid = fixture.project->sheetGrid();
    // The product's 3 columns and 2 rows change places for portrait.
    QCOMPARE(grid.columns, 2);
    QCOMPARE(grid.rows, 3);
    // The rest of the definition is the product's.
    QCOMPARE(grid.top, 5.0);
    // Top and left differ (5 and 6), so margins swapped along with columns and rows would show
    // here.
    QCOMPARE(grid.left, 6.0);
    QCOMPARE(grid.gap, 2.0);
    QCOMPARE(fixture.project->magneticGridForSheet(fixture.sheet(1)).columns, 2);
}

// Breaks the links between the views of a sheet, its layer and an item, then checks that the end
// of a long process restores them in the same scene.
void TestReactions::viewsRelinked()
{
    Fixture fixture({makeSpread()});
    Sheet* sheet = fixture.sheet(0);
    auto* line = new LineItem();
    line->init(QPointF(10.0, 10.0), QSizeF(40.0, 5.0));
    fixture.project->lockUndoStack();
    sheet->currentLayer()->appendItem(line);
    fixture.project->unlockUndoStack();

    GraphicsScene scene(PaintContextEditor);
    QGraphicsItem* sheetView = sheet->graphicsItem(&scene);
    scene.addItem(sheetView);
    QGraphicsItem* layerView = sheet->currentLayer()->graphicsItem(&scene);
    QCOMPARE(layerView->parentItem(), sheetView);
    QVERIFY(line->graphicsItem(&scene));

    // As a worker leaves them: the layer's view loose, the item's view gone.
    layerView->setParentItem(nullptr);
    line->deleteGraphicsItems();
    // deleteLater only posts an event, and no event loop runs here. Sending the deferred deletes
    // now makes sure that views deleted this way are gone before the signal.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The test emits the project's signal itself in place of a worker. No events are processed
    // afterwards, so the views have to be linked again by the time the emit returns.
    Q_EMIT fixture.project->longRunningProcessFinished();

    QCOMPARE(layerView->parentItem(), sheetView);
    // Asked for anew, because the view obtained before was deleted above and a pointer to it would
    // dangle.
    QGraphicsItem* lineView = line->graphicsItem(&scene);
    QVERIFY(lineView);
    QCOMPARE(lineView->parentItem(), layerView);
}

void TestReactions::applyBackground_data()
{
    QTest::addColumn<QString>("productType");
    // Enum values travel as int and are cast back in applyBackground.
    QTest::addColumn<int>("sheetType");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("with"); // u a URL, o an online id, i an image id with its document, d an id only
    QTest::addColumn<int>("filled"); // -1: nothing applied
    QTest::addColumn<QString>("image"); // which image arrives: u, o or i

    QTest::newRow("first page: the right page is the whole sheet")
        << "book" << int(Sheet::FirstPage) << int(DataTypes::RightPage) << "u" << int(DataTypes::FullPage) << "u";
    QTest::newRow("last page: the left page is the whole sheet")
        << "book" << int(Sheet::LastPage) << int(DataTypes::LeftPage) << "u" << int(DataTypes::FullPage) << "u";
    QTest::newRow("wired first page has no right page")
        << "wired" << int(Sheet::FirstPage) << int(DataTypes::RightPage) << "u" << -1 << "";
    QTest::newRow("booklet spread, right page")
        << "booklet" << int(Sheet::DoublePage) << int(DataTypes::RightPage) << "u" << int(DataTypes::RightPage) << "u";
    QTest::newRow("the URL beats the image id")
        << "book" << int(Sheet::DoublePage) << int(DataTypes::LeftPage) << "ui" << int(DataTypes::LeftPage) << "u";
    QTest::newRow("the online id beats the URL")
        << "book" << int(Sheet::DoublePage) << int(DataTypes::LeftPage) << "uo" << int(DataTypes::LeftPage) << "o";
    QTest::newRow("an image of another document")
        << "book" << int(Sheet::DoublePage) << int(DataTypes::FullPage) << "i" << int(DataTypes::FullPage) << "i";
    // The picture lies only in the source project; without a pointer to that document there is
    // nowhere to take it from.
    QTest::newRow("an image id without its document")
        << "book" << int(Sheet::DoublePage) << int(DataTypes::FullPage) << "d" << -1 << "";
    QTest::newRow("no image named") << "book" << int(Sheet::DoublePage) << int(DataTypes::FullPage) << "" << -1 << "";
    QTest::newRow("no spine on a spread")
        << "book" << int(Sheet::DoublePage) << int(DataTypes::Spine) << "u" << -1 << "";
}

// Builds a request from the letters of the row, applies it, and checks which background was
// filled, with which image, and that the image reached the receiving project's container.
void TestReactions::applyBackground()
{
    QFETCH(QString, productType);
    QFETCH(int, sheetType);
    QFETCH(int, position);
    QFETCH(QString, with);
    QFETCH(int, filled);
    QFETCH(QString, image);

    Fixture fixture({makeSpread(Sheet::Type(sheetType))}, productType);
    // The other document, whose container holds the picture for the letters i and d.
    Fixture source({makeSpread()});
    Sheet* sheet = fixture.sheet(0);
    LocalPhotoService service;
    // The instance is global and the service lives on this function's stack. It is reset right
    // after the call, before the first check, because a failing QVERIFY or QCOMPARE returns from
    // the function at once.
    Flickr::setInstance(&service);

    QHash<QString, QString> ids;
    Sheet::BackgroundApplyType request;
    request.position = DataTypes::BackgroundPosition(position);
    request.receivingDocument = fixture.project.get();
    if (with.contains(QLatin1Char('u')))
        request.url = fixture.photoFile(QStringLiteral("url.png"), Qt::red, &ids[QStringLiteral("u")]);
    if (with.contains(QLatin1Char('o'))) {
        service.urls.insert(QStringLiteral("photo-7"),
                            fixture.photoFile(QStringLiteral("online.png"), Qt::green, &ids[QStringLiteral("o")])
                                .toString());
        request.onlinePhotoId = QStringLiteral("photo-7");
    }
    if (with.contains(QLatin1Char('i')) || with.contains(QLatin1Char('d'))) {
        // Both letters store the picture in the source project; only i also tells the request
        // where to find it.
        ids[QStringLiteral("i")] = source.addPhoto(Qt::blue, QSize(16, 16));
        request.imageId = ids[QStringLiteral("i")];
        if (with.contains(QLatin1Char('i')))
            request.holdingDocument = source.project.get();
    }

    ImageItem* item = sheet->applyBackgroundImage(request);
    Flickr::setInstance(nullptr);
    if (filled < 0) {
        // A refused request returns null and must leave no undo step behind.
        QVERIFY(!item);
        QCOMPARE(fixture.undo()->count(), 0);
        return;
    }
    // The position filled can differ from the one asked for: RightPage on a first page of a book
    // ends up in the FullPage background.
    QCOMPARE(item, sheet->backgroundItem(DataTypes::BackgroundPosition(filled)));
    QCOMPARE(item->imageHash(), ids.value(image));
    QVERIFY(fixture.project->dbFile()->imageExists(ids.value(image)));
    QCOMPARE(fixture.undo()->count(), 1);
    QCOMPARE(fixture.undo()->text(0), QStringLiteral("Background Image assigned"));

    // Without a project nothing is applied.
    DoublePageSheet loose;
    // The request still names its receiving document, but this sheet was never inserted into a
    // project. Only rows that filled a background get this far.
    loose.init(Sheet::DoublePage, kSpread, kCropBox);
    QVERIFY(!loose.applyBackgroundImage(request));
}

void TestReactions::applyBackgroundAsync()
{
    Fixture fixture({makeSpread()});
    Fixture source({makeSpread()});
    Sheet* sheet = fixture.sheet(0);
    const QString photo = source.addPhoto(Qt::darkYellow, QSize(20, 10));
    Sheet::BackgroundApplyType request;
    request.position = DataTypes::RightPage;
    request.imageId = photo;
    request.holdingDocument = source.project.get();
    request.receivingDocument = fixture.project.get();
    request.async = true;

    ImageItem* item = sheet->applyBackgroundImage(request);
    QCOMPARE(item, sheet->backgroundItem(DataTypes::RightPage));
    // It returns before the image arrives.
    QVERIFY(!item->hasContent());
    QVERIFY(finishJobs(fixture.project.get()));
    // Keeps processing events until the id arrives or the time limit of the macro runs out.
    QTRY_COMPARE(item->imageHash(), photo);
    QCOMPARE(sheet->mode(), int(Sheet::MultipleBackgroundMode));
    // The late arrival of the image adds no second undo step to the one for the assignment.
    QCOMPARE(fixture.undo()->count(), 1);
}

// The source has a picture on the left page only, while the target starts with pictures on the
// right and full page and in another mode, so the copy has to fill, clear and switch mode at once.
void TestReactions::copyBackground()
{
    Fixture mine({makeSpread()});
    Fixture theirs({makeSpread()});
    Sheet* target = mine.sheet(0);
    Sheet* other = theirs.sheet(0);
    const QString left = theirs.addPhoto(Qt::darkGreen, QSize(12, 12));
    const QString old = mine.addPhoto(Qt::gray, QSize(12, 12));

    theirs.project->lockUndoStack();
    other->setBackgroundColorMode(0);
    other->setMode(Sheet::MultipleBackgroundMode);
    other->setBackgroundColor(BackgroundColorMap{{DataTypes::FullPage, QColor(Qt::transparent)},
                                                 {DataTypes::LeftPage, QColor(Qt::red)},
                                                 {DataTypes::RightPage, QColor(Qt::blue)}});
    other->backgroundItem(DataTypes::LeftPage)->setImageHash(left);
    auto* theirStyle = qobject_cast<BackgroundColorItemStyle*>(other->backgroundItem(DataTypes::LeftPage)->itemStyle());
    QVERIFY(theirStyle);
    theirStyle->setBackgroundAlpha(0.4);
    theirs.project->unlockUndoStack();

    mine.project->lockUndoStack();
    target->setMode(Sheet::SingleBackgroundMode);
    target->backgroundItem(DataTypes::RightPage)->setImageHash(old);
    target->backgroundItem(DataTypes::FullPage)->setImageHash(old);
    mine.project->unlockUndoStack();
    // A snapshot of the whole sheet as it would be saved, taken after the preparation and before
    // the copy. Comparing it after the undo covers everything that is saved, not just the values
    // checked one by one.
    const QByteArray before = [&] {
        QByteArray data;
        target->saveToData(data, Storable::SaveModeDocument);
        return data;
    }();

    // The macro joins all changes of the copy into one undo step, which the count of 1 below
    // relies on.
    mine.project->beginMacro(QStringLiteral("Paste background"));
    target->copyBackground(other);
    mine.project->endMacro();

    QCOMPARE(target->backgroundColor(), other->backgroundColor());
    QCOMPARE(target->backgroundColorMode(), 0);
    QCOMPARE(target->mode(), int(Sheet::MultipleBackgroundMode));
    BackgroundImageItem* myLeft = target->backgroundItem(DataTypes::LeftPage);
    QCOMPARE(myLeft->imageHash(), left);
    // The id alone is not enough: the picture itself must have been copied into this project's
    // container.
    QVERIFY(mine.project->dbFile()->imageExists(left));
    auto* myStyle = qobject_cast<BackgroundColorItemStyle*>(myLeft->itemStyle());
    QVERIFY(myStyle);
    QCOMPARE(myStyle->backgroundAlpha(), 0.4);
    // Their empty backgrounds empty mine.
    QVERIFY(!target->backgroundItem(DataTypes::RightPage)->hasContent());
    QVERIFY(!target->backgroundItem(DataTypes::FullPage)->hasContent());
    QCOMPARE(mine.undo()->count(), 1);

    mine.undo()->undo();
    QByteArray after;
    target->saveToData(after, Storable::SaveModeDocument);
    QCOMPARE(after, before);

    target->copyBackground(nullptr);
    target->copyBackground(target);
    // The undone macro stays on the stack for a redo, so the count is still 1 after the undo.
    QCOMPARE(mine.undo()->count(), 1);
}

void TestReactions::backgroundGeometry()
{
    Fixture fixture({makeSpread()});
    Sheet* sheet = fixture.sheet(0);
    const QString photo = fixture.addPhoto(Qt::darkBlue, QSize(40, 20));
    BackgroundImageItem* left = sheet->backgroundItem(DataTypes::LeftPage);
    fixture.project->lockUndoStack();
    // The sheet was built 426 wide; with 500 by 300 each page is 250 wide, and the right one
    // starts at x = 250.
    sheet->setSize(QSizeF(500.0, 300.0));
    left->setImageHash(photo);
    left->setImageSize(QSizeF(40.0, 20.0));
    left->setImagePos(QPointF(3.0, 3.0));
    fixture.project->unlockUndoStack();

    sheet->recalulatBackgroundGeometry();
    QCOMPARE(left->pos(), QPointF(0.0, 0.0));
    QCOMPARE(left->size(), QSizeF(250.0, 300.0));
    QCOMPARE(sheet->backgroundItem(DataTypes::RightPage)->pos(), QPointF(250.0, 0.0));
    QCOMPARE(sheet->backgroundItem(DataTypes::FullPage)->size(), QSizeF(500.0, 300.0));
    // The picture covers its page, centred.
    QCOMPARE(left->imageSize(), QSizeF(600.0, 300.0));
    QCOMPARE(left->imagePos(), QPointF(-175.0, 0.0));
    // An empty background keeps its picture placement.
    QCOMPARE(sheet->backgroundItem(DataTypes::RightPage)->imageSize(), QSizeF(0.0, 0.0));
}

// Puts an image box, a group with a member and a foreground line on a landscape poster, turns the
// sheet, and undoes it.
void TestReactions::switchOrientation()
{
    auto* sheet = new Sheet();
    sheet->init(Sheet::Poster, QSizeF(300.0, 200.0), QRectF(3.0, 4.0, 294.0, 192.0));
    Fixture fixture({sheet}, QStringLiteral("poster"));
    const QString photo = fixture.addPhoto(Qt::darkMagenta, QSize(400, 200));

    auto* box = new ImageItem();
    box->init(QPointF(10.0, 20.0), QSizeF(100.0, 50.0));
    auto* front = new LineItem();
    front->init(QPointF(5.0, 60.0), QSizeF(30.0, 2.0));
    auto* group = new ItemGroup();
    group->init(QPointF(50.0, 70.0), QSizeF(40.0, 20.0));
    auto* member = new LineItem();
    member->init(QPointF(1.0, 2.0), QSizeF(10.0, 3.0));
    fixture.project->lockUndoStack();
    sheet->currentLayer()->appendItem(box);
    sheet->currentLayer()->appendItem(group);
    group->appendItem(member);
    sheet->forgroundLayer()->appendItem(front);
    box->setImageHash(photo);
    box->setImageSize(QSizeF(100.0, 50.0));
    box->setImagePos(QPointF(-8.0, -3.0));
    // Scale, rotation, picture size and position start from values that differ from the expected
    // ones, so the checks below show that the turn resets them.
    box->setImageScaleDirect(1.7);
    box->setImageRotationDirect(90.0);
    fixture.project->unlockUndoStack();
    BackgroundImageItem* background = sheet->backgroundItem(DataTypes::FullPage);
    const QSizeF backgroundSize = background->size();
    QByteArray before;
    sheet->saveToData(before, Storable::SaveModeDocument);

    fixture.project->beginMacro(QStringLiteral("Orientation"));
    sheet->switchSheetOrientation();
    fixture.project->endMacro();

    QCOMPARE(sheet->size(), QSizeF(200.0, 300.0));
    QCOMPARE(sheet->cropBox(), QRectF(4.0, 3.0, 192.0, 294.0));
    // Position and size are both transposed: (10, 20) becomes (20, 10), and 100 by 50 becomes 50
    // by 100.
    QCOMPARE(box->pos(), QPointF(20.0, 10.0));
    QCOMPARE(box->size(), QSizeF(50.0, 100.0));
    QCOMPARE(box->imageScale(), 1.0);
    QCOMPARE(box->imageRotation(), 0.0);
    // The 400 by 200 picture is fitted afresh to cover the box of 50 by 100: 100 high makes it 200
    // wide, and centring gives x = (50 - 200) / 2 = -75.
    QCOMPARE(box->imageSize(), QSizeF(200.0, 100.0));
    QCOMPARE(box->imagePos(), QPointF(-75.0, 0.0));
    QCOMPARE(background->size(), backgroundSize.transposed());
    QCOMPARE(group->pos(), QPointF(70.0, 50.0));
    // The foreground and the members of groups keep their places.
    QCOMPARE(front->pos(), QPointF(5.0, 60.0));
    QCOMPARE(member->pos(), QPointF(1.0, 2.0));
    QCOMPARE(member->size(), QSizeF(10.0, 3.0));

    QCOMPARE(fixture.undo()->count(), 1);
    fixture.undo()->undo();
    QByteArray after;
    sheet->saveToData(after, Storable::SaveModeDocument);
    QCOMPARE(after, before);
}

// The hint is expected only for the sheet at index 1, in a project not yet saved, and for the
// three product types of the first rows; each later row breaks one of these conditions.
void TestReactions::firstPageHint_data()
{
    QTest::addColumn<QString>("productType");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("shown");

    QTest::newRow("new lay-flat book, second sheet") << "flatbook" << false << 1 << true;
    QTest::newRow("new signature book") << "signature_flat" << false << 1 << true;
    QTest::newRow("new photo book") << "realphoto" << false << 1 << true;
    QTest::newRow("the first sheet") << "flatbook" << false << 0 << false;
    QTest::newRow("the third sheet") << "flatbook" << false << 2 << false;
    QTest::newRow("a saved project") << "flatbook" << true << 1 << false;
    QTest::newRow("a hard-cover book") << "book" << false << 1 << false;
}

void TestReactions::firstPageHint()
{
    QFETCH(QString, productType);
    QFETCH(bool, saved);
    QFETCH(int, index);
    QFETCH(bool, shown);

    // The test's home lies outside its temporary folder.
    const QString at = saved ? QDir::home().filePath(QStringLiteral("saved.project")) : QString();
    {
        // The inner scope destroys the project, and with it the use of the container, before the
        // file is removed below; some systems refuse to remove a file that is still open.
        Fixture fixture({makeSpread(), makeSpread(), makeSpread()}, productType, at);
        QCOMPARE(fixture.sheet(index)->shouldShowFirstPageHint(), shown);
    }
    if (saved)
        QFile::remove(at);
    // A sheet outside any project must answer false instead of relying on one.
    Sheet loose;
    QVERIFY(!loose.shouldShowFirstPageHint());
}

int main(int argc, char** argv)
{
    // Has to exist before the tests run, since graphics scenes and their items need a
    // QApplication.
    QApplication application(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    // Done before the tests start, so the types are known when the first signal or property needs
    // them.
    PropertyObserver::registerMetaTypes();
    TestReactions test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_reactions.moc"
