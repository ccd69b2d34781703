/*
 * Checks the backgrounds of sheets: colours per position, the flags for own colours, the switch
 * between one whole-sheet background and separate page backgrounds, and pictures arriving from
 * background jobs. It also covers stickers, the scene views of these items and how colours and
 * positions are stored. Tests that need a project build a Fixture, which puts one sheet into a new
 * container with an empty undo history, so undo steps can be counted from zero. Preparations run
 * with the undo stack locked, and the call under test runs unlocked. Tests with background jobs
 * call finishJobs() before they look at results.
 */
#include "JobSupport.h"
#include "TestSupport.h"
#include "images/ImageManager.h"
#include "model/page/BackgroundImageItem.h"
#include "model/page/CoverSheet.h"
#include "model/persistence/DbFile.h"
#include "model/page/DoublePageSheet.h"
#include "model/ImageEffects/ImageEffectFactory.h"
#include "model/page/Layer.h"
#include "model/page/MaterialCoverSheet.h"
#include "model/page/PosterSheet.h"
#include "model/project/Project.h"
#include "model/page/Sheet.h"
#include "model/page/SpineBackgroundImageItem.h"
#include "model/page/StickerItem.h"
#include "model/themepacks/ThemePack.h"
#include "view/items/BackGroundImageGraphics.h"
#include "view/items/SpineBackgroundImageGraphics.h"
#include "view/items/StickerItemGraphics.h"
#include "view/scene/GraphicsScene.h"

#include <QApplication>
#include <QDomDocument>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUndoStack>

#include <memory>

// Lets the map be a column type of the data tables and be read back with QFETCH. It has to stand
// outside any namespace and before the first use.
Q_DECLARE_METATYPE(BackgroundColorMap)

namespace {

// The crop box lies 3 units inside the spread on every side: 3 + 414 + 3 = 420 and 3 + 291 + 3 =
// 297.
const QSizeF kSpread(420.0, 297.0);
const QRectF kCropBox(3.0, 3.0, 414.0, 291.0);
// Stands for a position without a colour. It is compared as a colour like the others, so a cleared
// position is still an entry in the map.
const QColor kClear(Qt::transparent);

// A sheet of a kind, by type: the kinds that are not plain sheets have their own class.
Sheet* makeSheet(Sheet::Type type)
{
    // The caller gets a sheet that belongs to no project yet; Fixture inserts it. Types other than
    // the three page kinds and the cover become a plain Sheet.
    Sheet* sheet = nullptr;
    if (type == Sheet::DoublePage || type == Sheet::FirstPage || type == Sheet::LastPage) {
        sheet = new DoublePageSheet();
        sheet->init(type, kSpread, kCropBox);
    } else if (type == Sheet::CoverSheet) {
        auto* cover = new CoverSheet();
        // A cover's init() takes no type, and its size here is a single 210 wide page instead of
        // the 420 wide spread.
        cover->init(QSizeF(210.0, 297.0), QRectF(3.0, 3.0, 204.0, 291.0), 10.0);
        sheet = cover;
    } else {
        sheet = new Sheet();
        sheet->init(type, kSpread, kCropBox);
    }
    return sheet;
}

// A project in a container of its own with one sheet in it.
struct Fixture {
    // Declared before the project and so destroyed after it: the folder with the container's file
    // is still there while the project goes away.
    QTemporaryDir folder;
    std::unique_ptr<Project> project;
    // Points to the sheet inserted into the project; the fixture does not delete it.
    Sheet* sheet = nullptr;

    explicit Fixture(Sheet::Type type = Sheet::DoublePage)
        : Fixture(makeSheet(type))
    {
    }

    // For sheets that makeSheet() cannot build, such as posters and material covers. The other
    // constructor ends up here too.
    explicit Fixture(Sheet* made)
    {
        // The steps depend on each other: a valid folder, then a new container, then its copy
        // opened under a path in that folder. The first failure ends the whole run, since a
        // constructor has no result to report it with.
        auto* file = new DbFile();
        QString error;
        if (!folder.isValid() || !file->create(DbFile::DocumentTypeProject, &error)
            || !file->copyOpen(folder.filePath(QStringLiteral("backgrounds.project")), &error))
            qFatal("no container: %s", qPrintable(error));
        project = std::make_unique<Project>(file);
        sheet = made;
        // Inserting under the lock keeps the history empty, which the tests rely on when they
        // compare step counts.
        project->lockUndoStack();
        project->insertSheets(0, {sheet});
        project->unlockUndoStack();
        project->setupCustomObservations();
    }

    QUndoStack* undo() const { return project->undoStack(); }

    QString addPhoto(const QSize& pixels, const QColor& color = Qt::darkCyan)
    {
        // The picture goes into the project's own container. The returned id is what
        // setImageHash() takes, as fill() does.
        return project->dbFile()->addImage(pngBytes(color, pixels), DbFile::ImageTypeImage, QString());
    }

    // Gives the background at a position a picture without an undo step.
    void fill(DataTypes::BackgroundPosition position, const QString& photo)
    {
        // The sheet must have a background at this position; activeBackground() asks first,
        // because not every kind of sheet has each one.
        project->lockUndoStack();
        sheet->backgroundItem(position)->setImageHash(photo);
        project->unlockUndoStack();
    }
};

// Builds the expected maps of the tables. If a position is named twice, the later colour wins.
BackgroundColorMap colours(std::initializer_list<std::pair<DataTypes::BackgroundPosition, QColor>> entries)
{
    BackgroundColorMap map;
    for (const auto& entry : entries)
        map.insert(entry.first, entry.second);
    return map;
}

} // namespace

// There is no init() or cleanup(): each run of a test makes what it needs on its own stack, so no
// state passes from one row to the next.
class TestBackgrounds : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void positionColours_data();
    void positionColours();
    void originalColours_data();
    void originalColours();
    void ownColourFlags_data();
    void ownColourFlags();
    void colourBehindItem_data();
    void colourBehindItem();
    void activeBackground_data();
    void activeBackground();
    void backgroundBoxRules();
    void backgroundRegistration();
    void failedBackgroundRegistration();
    void stickerAssignment();
    void stickerWithUnknownId();
    void views();
    void colourAttributes();
    void storedPosition_data();
    void storedPosition();
};

// The expected map lists every position the sheet kind keeps, the clear ones included, because
// whole maps are compared.
void TestBackgrounds::positionColours_data()
{
    QTest::addColumn<int>("sheetType");
    QTest::addColumn<QList<int>>("positions"); // each takes the next colour of red, blue
    QTest::addColumn<BackgroundColorMap>("expected");
    QTest::addColumn<int>("colourMode");
    QTest::addColumn<int>("steps");

    const QColor red(Qt::red);
    const QColor blue(Qt::blue);
    QTest::newRow("first page: the right page is the whole sheet")
        << int(Sheet::FirstPage) << QList<int>{DataTypes::RightPage} << colours({{DataTypes::FullPage, red}}) << 1
        << 1;
    // The colour is dropped, not redirected: the map stays clear and no step is made.
    QTest::newRow("first page: no left page") << int(Sheet::FirstPage) << QList<int>{DataTypes::LeftPage}
                                              << colours({{DataTypes::FullPage, kClear}}) << 1 << 0;
    QTest::newRow("last page: the left page is the whole sheet")
        << int(Sheet::LastPage) << QList<int>{DataTypes::LeftPage} << colours({{DataTypes::FullPage, red}}) << 1 << 1;
    // One call costs two steps here; the next row makes a second call and arrives at four.
    QTest::newRow("double page: a page colour clears the whole-sheet colour")
        << int(Sheet::DoublePage) << QList<int>{DataTypes::LeftPage}
        << colours({{DataTypes::FullPage, kClear}, {DataTypes::LeftPage, red}, {DataTypes::RightPage, kClear}}) << 0
        << 2;
    QTest::newRow("double page: a whole-sheet colour clears the page colours")
        << int(Sheet::DoublePage) << QList<int>{DataTypes::LeftPage, DataTypes::FullPage}
        << colours({{DataTypes::FullPage, blue}, {DataTypes::LeftPage, kClear}, {DataTypes::RightPage, kClear}}) << 1
        << 4;
    // Colouring the spine must not give a colour to the other three positions.
    QTest::newRow("cover: the spine is a position of its own")
        << int(Sheet::CoverSheet) << QList<int>{DataTypes::Spine}
        << colours({{DataTypes::FullPage, kClear},
                    {DataTypes::LeftPage, kClear},
                    {DataTypes::RightPage, kClear},
                    {DataTypes::Spine, red}})
        << 0 << 2;
}

void TestBackgrounds::positionColours()
{
    QFETCH(int, sheetType);
    QFETCH(QList<int>, positions);
    QFETCH(BackgroundColorMap, expected);
    QFETCH(int, colourMode);
    QFETCH(int, steps);

    // The braces are needed: with round brackets this line would declare a function with a
    // parameter named sheetType.
    Fixture fixture{Sheet::Type(sheetType)};
    const BackgroundColorMap before = fixture.sheet->backgroundColor();
    // Position i takes colour i, so a row can name at most two positions.
    const QList<QColor> palette{Qt::red, Qt::blue};
    for (int i = 0; i < positions.size(); ++i)
        fixture.sheet->setBackgroundColor(DataTypes::BackgroundPosition(positions.at(i)), palette.at(i), true);

    QCOMPARE(fixture.sheet->backgroundColor(), expected);
    QCOMPARE(fixture.sheet->backgroundColorMode(), colourMode);
    QCOMPARE(fixture.undo()->count(), steps);
    // The same colours again are no step.
    fixture.sheet->setBackgroundColor(fixture.sheet->backgroundColor());
    QCOMPARE(fixture.undo()->count(), steps);
    // Undoing exactly the counted steps must lead back to the colours the sheet started with.
    for (int i = 0; i < steps; ++i)
        fixture.undo()->undo();
    QCOMPARE(fixture.sheet->backgroundColor(), before);
    // The undone commands remain in the stack for redo, so the text of the first one can still be
    // read.
    if (steps > 0)
        QCOMPARE(fixture.undo()->text(0), QStringLiteral("backgroundColor changed"));
}

// The column taken tells whether the position is accepted. Unlike setBackgroundColor(), the call
// under test neither redirects the right page of a first page nor accepts the spine of a cover.
void TestBackgrounds::originalColours_data()
{
    QTest::addColumn<int>("sheetType");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("taken");

    QTest::newRow("first page has no right page, and it is not redirected")
        << int(Sheet::FirstPage) << int(DataTypes::RightPage) << false;
    QTest::newRow("first page, whole sheet") << int(Sheet::FirstPage) << int(DataTypes::FullPage) << true;
    QTest::newRow("double page, left") << int(Sheet::DoublePage) << int(DataTypes::LeftPage) << true;
    QTest::newRow("cover, spine") << int(Sheet::CoverSheet) << int(DataTypes::Spine) << false;
    QTest::newRow("cover, right") << int(Sheet::CoverSheet) << int(DataTypes::RightPage) << true;
}

void TestBackgrounds::originalColours()
{
    QFETCH(int, sheetType);
    QFETCH(int, position);
    QFETCH(bool, taken);

    Fixture fixture{Sheet::Type(sheetType)};
    const BackgroundColorMap before = fixture.sheet->originalBackgroundColor();
    // The spy is made after the fixture is set up, so it records only what the call below
    // announces.
    QSignalSpy changes(fixture.project.get(), &RootPropertyObserver::propertyDidChange);
    fixture.sheet->setOriginalBackgroundColor(DataTypes::BackgroundPosition(position), Qt::red);

    // All other entries must stay as they were, so the expectation starts from the map read
    // before.
    BackgroundColorMap expected = before;
    if (taken)
        expected.insert(DataTypes::BackgroundPosition(position), Qt::red);
    QCOMPARE(fixture.sheet->originalBackgroundColor(), expected);
    // Plain: no step, no announcement.
    QCOMPARE(fixture.undo()->count(), 0);
    QCOMPARE(changes.count(), 0);
}

// Each flag that changes is one step: replacing the whole-sheet flag by the left one makes two,
// replacing both page flags by the whole-sheet one makes three. The questions overlap as well: the
// whole-sheet flag also answers for both pages, and a page flag also answers for the whole sheet.
void TestBackgrounds::ownColourFlags_data()
{
    QTest::addColumn<quint64>("start");
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("on");
    QTest::addColumn<quint64>("expected");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QList<bool>>("ownAt"); // getUseOwnBackgroundColor of full, left, right, spine

    const quint64 full = OverrideBackgroundColorFullPage;
    const quint64 left = OverrideBackgroundColorLeftPage;
    const quint64 right = OverrideBackgroundColorRightPage;
    QTest::newRow("a left colour replaces the whole-sheet flag")
        << full << int(DataTypes::LeftPage) << true << left << 2 << QList<bool>{true, true, false, false};
    QTest::newRow("a whole-sheet colour replaces the page flags")
        << (left | right) << int(DataTypes::FullPage) << true << full << 3 << QList<bool>{true, true, true, false};
    // Switching one page off also drops the whole-sheet flag, which would otherwise still answer
    // yes for that page.
    QTest::newRow("the right flag off, the whole-sheet flag too")
        << (right | full) << int(DataTypes::RightPage) << false << quint64(0) << 2
        << QList<bool>{false, false, false, false};
    // The font size flag is in the start value to show that flags of other properties survive.
    QTest::newRow("the whole sheet off clears all three")
        << (full | left | right | quint64(OverrideFontSize)) << int(DataTypes::FullPage) << false
        << quint64(OverrideFontSize) << 3 << QList<bool>{false, false, false, false};
    QTest::newRow("the spine has no flag") << left << int(DataTypes::Spine) << true << left << 0
                                           << QList<bool>{true, true, false, false};
    QTest::newRow("already set: no step") << left << int(DataTypes::LeftPage) << true << left << 0
                                          << QList<bool>{true, true, false, false};
}

void TestBackgrounds::ownColourFlags()
{
    QFETCH(quint64, start);
    QFETCH(int, position);
    QFETCH(bool, on);
    QFETCH(quint64, expected);
    QFETCH(int, steps);
    QFETCH(QList<bool>, ownAt);

    Fixture fixture;
    fixture.project->lockUndoStack();
    // The start flags are set under the lock, so that the count below holds only the steps of the
    // call under test.
    fixture.sheet->setUseOwnProperty(UseOwnPropertyEnum(start));
    fixture.project->unlockUndoStack();

    fixture.sheet->setUseOwnBackgroundColor(DataTypes::BackgroundPosition(position), on);
    QCOMPARE(quint64(fixture.sheet->useOwnProperty()), expected);
    QCOMPARE(fixture.undo()->count(), steps);
    // Same order as in the ownAt column: full, left, right, spine.
    const QList<DataTypes::BackgroundPosition> all{DataTypes::FullPage, DataTypes::LeftPage, DataTypes::RightPage,
                                                   DataTypes::Spine};
    for (int i = 0; i < all.size(); ++i)
        QCOMPARE(fixture.sheet->getUseOwnBackgroundColor(all.at(i)), ownAt.at(i));

    // The flags as a whole: all bits asked must be set.
    fixture.sheet->setUseOwn(OverrideBackgroundColorLeftPage | OverrideBackgroundColorRightPage, true);
    QVERIFY(fixture.sheet->getUseOwn(OverrideBackgroundColorLeftPage | OverrideBackgroundColorRightPage));
    fixture.sheet->setUseOwn(OverrideBackgroundColorRightPage, false);
    // Only the left bit is left of the two, so asking for both must fail while asking for the left
    // one alone succeeds.
    QVERIFY(!fixture.sheet->getUseOwn(OverrideBackgroundColorLeftPage | OverrideBackgroundColorRightPage));
    QVERIFY(fixture.sheet->getUseOwn(OverrideBackgroundColorLeftPage));
    fixture.sheet->resetUseOwn();
    QCOMPARE(quint64(fixture.sheet->useOwnProperty()), quint64(0));
}

void TestBackgrounds::colourBehindItem_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("colourMode");
    QTest::addColumn<BackgroundColorMap>("colours");
    QTest::addColumn<int>("picture"); // the position whose background has a picture; -1 none
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<QColor>("expected");
    QTest::addColumn<int>("hasImage"); // -1: left as it was

    // The two maps differ only in the page colours, so a row's result follows from the modes, the
    // picture and the place of the item.
    const BackgroundColorMap clear =
        colours({{DataTypes::FullPage, kClear}, {DataTypes::LeftPage, kClear}, {DataTypes::RightPage, kClear}});
    const BackgroundColorMap pages =
        colours({{DataTypes::FullPage, kClear}, {DataTypes::LeftPage, Qt::red}, {DataTypes::RightPage, Qt::blue}});
    // The spread is 420 wide, so its middle is at 210. The 20 wide item covers x 10 to 30 on the
    // left page or 300 to 320 on the right one.
    const QPointF left(10.0, 10.0);
    const QPointF right(300.0, 10.0);
    QTest::newRow("single colour, clear, no picture: the paper")
        << 1 << 1 << clear << -1 << left << QColor(Qt::white) << 0;
    // With a picture behind the item the clear colour itself is the answer, not the white of the
    // paper.
    QTest::newRow("single colour, clear, a picture shows through")
        << 1 << 1 << clear << int(DataTypes::FullPage) << left << kClear << 1;
    QTest::newRow("page colours on the left") << 0 << 0 << pages << -1 << left << QColor(Qt::red) << 0;
    QTest::newRow("page colours on the right, its picture")
        << 0 << 0 << pages << int(DataTypes::RightPage) << right << QColor(Qt::blue) << 1;
    // The item ends at x -30 and touches neither page. The colour falls back to white and the flag
    // is not written.
    QTest::newRow("outside both pages") << 0 << 0 << pages << -1 << QPointF(-50.0, 10.0) << QColor(Qt::white) << -1;
    // The colour mode decides here: the green of the whole sheet counts although the backgrounds
    // are set per page.
    QTest::newRow("page backgrounds with the whole-sheet colour")
        << 0 << 1 << colours({{DataTypes::FullPage, Qt::green}}) << -1 << right << QColor(Qt::green) << 0;
}

void TestBackgrounds::colourBehindItem()
{
    QFETCH(int, mode);
    QFETCH(int, colourMode);
    // This local hides the helper function of the same name for the rest of the test.
    QFETCH(BackgroundColorMap, colours);
    QFETCH(int, picture);
    QFETCH(QPointF, at);
    QFETCH(QColor, expected);
    QFETCH(int, hasImage);

    Fixture fixture;
    const QString photo = fixture.addPhoto(QSize(8, 8));
    fixture.project->lockUndoStack();
    fixture.sheet->setMode(mode);
    fixture.sheet->setBackgroundColorMode(colourMode);
    fixture.sheet->setBackgroundColor(colours);
    // A plain image item serves as the thing in front; only its place on the sheet matters here.
    auto* box = new ImageItem();
    box->init(at, QSizeF(20.0, 20.0));
    fixture.sheet->currentLayer()->appendItem(box);
    fixture.project->unlockUndoStack();
    // Done after the unlock, since fill() locks and unlocks the stack itself.
    if (picture >= 0)
        fixture.fill(DataTypes::BackgroundPosition(picture), photo);

    // Starts as true, so a row that expects false proves that the flag was written, and the row
    // with -1 can see that it was left alone.
    bool flag = true;
    QCOMPARE(fixture.sheet->backgroundColorBehindItem(box, &flag), expected);
    if (hasImage < 0)
        QVERIFY(flag);
    else
        QCOMPARE(flag, hasImage == 1);
    // Without a flag to write the answer is the same.
    QCOMPARE(fixture.sheet->backgroundColorBehindItem(box, nullptr), expected);
}

// The last column names the backgrounds that still have their picture afterwards. Activating a
// page empties the whole-sheet background, and activating the whole sheet empties the pages.
void TestBackgrounds::activeBackground_data()
{
    QTest::addColumn<int>("sheetType");
    QTest::addColumn<bool>("poster");
    QTest::addColumn<int>("activated");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("keptPictures");

    QTest::newRow("double page, left page")
        << int(Sheet::DoublePage) << false << int(DataTypes::LeftPage) << 0
        << QList<int>{DataTypes::LeftPage, DataTypes::RightPage};
    QTest::newRow("double page, whole sheet")
        << int(Sheet::DoublePage) << false << int(DataTypes::FullPage) << 1 << QList<int>{DataTypes::FullPage};
    QTest::newRow("cover, whole sheet")
        << int(Sheet::CoverSheet) << false << int(DataTypes::FullPage) << 1 << QList<int>{DataTypes::FullPage};
    // The spine does not compete with the other positions, so the mode stays and the pictures
    // remain.
    QTest::newRow("cover, its spine picture takes nothing away")
        << int(Sheet::CoverSheet) << false << int(DataTypes::Spine) << 0
        << QList<int>{DataTypes::FullPage, DataTypes::LeftPage, DataTypes::RightPage};
    // The poster class with the cover type must follow the same rule as a real cover.
    QTest::newRow("poster read as a cover, whole sheet")
        << int(Sheet::CoverSheet) << true << int(DataTypes::FullPage) << 1 << QList<int>{DataTypes::FullPage};
}

void TestBackgrounds::activeBackground()
{
    QFETCH(int, sheetType);
    QFETCH(bool, poster);
    QFETCH(int, activated);
    QFETCH(int, mode);
    QFETCH(QList<int>, keptPictures);

    Sheet* made = nullptr;
    // makeSheet() picks the class from the type and would give a CoverSheet here, so the poster is
    // built by hand.
    if (poster) {
        made = new PosterSheet();
        made->init(Sheet::Type(sheetType), kSpread, kCropBox);
    } else {
        made = makeSheet(Sheet::Type(sheetType));
    }
    Fixture fixture(made);
    const QString photo = fixture.addPhoto(QSize(8, 8));
    const QList<DataTypes::BackgroundPosition> all{DataTypes::FullPage, DataTypes::LeftPage, DataTypes::RightPage};
    // Every existing background gets a picture first, so that a missing one later was taken away
    // by the activation.
    for (DataTypes::BackgroundPosition position : all) {
        if (fixture.sheet->backgroundItem(position))
            fixture.fill(position, photo);
    }
    fixture.project->lockUndoStack();
    // Starting with separate page backgrounds means that the whole-sheet rows must really change
    // the mode.
    fixture.sheet->setMode(Sheet::MultipleBackgroundMode);
    fixture.project->unlockUndoStack();

    BackgroundImageItem* item = fixture.sheet->backgroundItem(DataTypes::BackgroundPosition(activated));
    // Where the sheet gives no background for the position, the first spine item is taken. An
    // empty list yields null, which the check below reports.
    if (!item)
        item = fixture.sheet->itemsOfType<SpineBackgroundImageItem>().value(0);
    QVERIFY(item);
    fixture.sheet->setActiveBackgroundImageItem(item);

    QCOMPARE(fixture.sheet->mode(), mode);
    for (DataTypes::BackgroundPosition position : all) {
        BackgroundImageItem* background = fixture.sheet->backgroundItem(position);
        if (!background)
            continue;
        QCOMPARE(background->hasContent(), keptPictures.contains(int(position)));
        // The shown backgrounds follow the mode.
        QCOMPARE(background->isVisible(), (position == DataTypes::FullPage) == (mode == 1));
    }
    // Passing null must be accepted and change nothing about the mode.
    fixture.sheet->setActiveBackgroundImageItem(nullptr);
    QCOMPARE(fixture.sheet->mode(), mode);
}

void TestBackgrounds::backgroundBoxRules()
{
    Fixture fixture;
    BackgroundImageItem* left = fixture.sheet->backgroundItem(DataTypes::LeftPage);
    QVERIFY(left->geometryLock());
    QVERIFY(!left->shouldDrawEmptyIndication());
    QVERIFY(!left->canStartGeometryChange());
    fixture.project->lockUndoStack();
    // Of the three answers above, the last one depends on editing: the change is refused before
    // and allowed after.
    left->setIsEditing(true);
    fixture.project->unlockUndoStack();
    QVERIFY(left->canStartGeometryChange());

    // A tiny picture over a whole cover: too few dots on a printed cover, none asked of a material.
    auto* printed = new CoverSheet();
    printed->init(QSizeF(210.0, 297.0), QRectF(3.0, 3.0, 204.0, 291.0), 10.0);
    auto* material = new MaterialCoverSheet();
    material->init(QSizeF(210.0, 297.0), QRectF(3.0, 3.0, 204.0, 291.0), 10.0);
    QDomDocument document;
    // The product supplies the limit that the pictures are measured against; without it the test
    // would have no required resolution.
    document.setContent(QStringLiteral("<product id=\"p\" type=\"hardcover\" productgroup=\"book\">"
                                       "<minImageResolution>150</minImageResolution></product>"));
    Product product(document.firstChildElement(), QStringLiteral("test"));
    fixture.project->setProduct(&product);
    // Ten pixels stretched over a cover 210 wide are far too few for the limit of 150.
    const QString tiny = fixture.addPhoto(QSize(10, 10));
    fixture.project->lockUndoStack();
    fixture.project->insertSheets(1, {printed, material});
    // The casts give both entries one type, which the braced list needs.
    for (Sheet* cover : {static_cast<Sheet*>(printed), static_cast<Sheet*>(material)}) {
        BackgroundImageItem* full = cover->backgroundItem(DataTypes::FullPage);
        full->setImageHash(tiny);
        // The picture is made as large as its frame, so its few pixels are spread over the whole
        // cover.
        full->setImageSize(full->size());
        // Both are put into editing, so the refusal for the material cover below cannot come from
        // a missing edit mode.
        full->setIsEditing(true);
    }
    fixture.project->unlockUndoStack();
    QVERIFY(printed->backgroundItem(DataTypes::FullPage)->hasLowResolution());
    QVERIFY(!material->backgroundItem(DataTypes::FullPage)->hasLowResolution());
    QVERIFY(printed->backgroundItem(DataTypes::FullPage)->canStartGeometryChange());
    QVERIFY(!material->backgroundItem(DataTypes::FullPage)->canStartGeometryChange());
    // The product lives on the stack and is destroyed before the fixture, so the project must let
    // go of it first.
    fixture.project->setProduct(nullptr);
}

// Starts with a picture on the whole sheet and assigns one to the left page, which must turn the
// mode, the contents and the visibility around together.
void TestBackgrounds::backgroundRegistration()
{
    Fixture fixture;
    const QString old = fixture.addPhoto(QSize(16, 16), Qt::gray);
    fixture.fill(DataTypes::FullPage, old);
    fixture.project->lockUndoStack();
    fixture.sheet->setMode(Sheet::SingleBackgroundMode);
    // Brings the visible backgrounds in line with the mode just set, so that the checks at the end
    // see a real change.
    fixture.sheet->initBackgroundVisibility();
    fixture.project->unlockUndoStack();
    BackgroundImageItem* left = fixture.sheet->backgroundItem(DataTypes::LeftPage);

    const QString path = fixture.folder.filePath(QStringLiteral("left.png"));
    const QByteArray bytes = pngBytes(Qt::yellow, QSize(40, 60));
    QVERIFY(writeBytes(path, bytes));
    // Returns before the picture is there. finishJobs() waits for the job, and the QTRY check
    // allows for the result being handed over through the event loop.
    left->registerImageUrlAsync(QUrl::fromLocalFile(path));
    QVERIFY(finishJobs(fixture.project.get()));
    QTRY_VERIFY(!left->isChangingImage());

    QVERIFY(left->hasContent());
    // The picture, the new mode and the emptied whole-sheet background count as one step for the
    // user.
    QCOMPARE(fixture.undo()->count(), 1);
    QCOMPARE(fixture.undo()->text(0), QStringLiteral("Background Image assigned"));
    QCOMPARE(fixture.sheet->mode(), int(Sheet::MultipleBackgroundMode));
    QVERIFY(!fixture.sheet->backgroundItem(DataTypes::FullPage)->hasContent());
    QVERIFY(left->isVisible());
    QVERIFY(!fixture.sheet->backgroundItem(DataTypes::FullPage)->isVisible());

    // One step back restores all of it.
    fixture.undo()->undo();
    QVERIFY(!left->hasContent());
    QCOMPARE(fixture.sheet->mode(), int(Sheet::SingleBackgroundMode));
    // The old picture comes back under the same id.
    QCOMPARE(fixture.sheet->backgroundItem(DataTypes::FullPage)->imageHash(), old);
}

void TestBackgrounds::failedBackgroundRegistration()
{
    Fixture fixture;
    const QString old = fixture.addPhoto(QSize(16, 16), Qt::gray);
    fixture.fill(DataTypes::LeftPage, old);
    BackgroundImageItem* left = fixture.sheet->backgroundItem(DataTypes::LeftPage);
    // Listens from before the call, so that both the start and the end of the change are recorded.
    QSignalSpy changing(left, &ImageItem::changingImage);

    const QString path = fixture.folder.filePath(QStringLiteral("broken.png"));
    // Begins with the letters of a PNG file but holds no picture, so reading it has to fail.
    QVERIFY(writeBytes(path, QByteArray("\x89PNG cut off")));
    left->registerImageUrlAsync(QUrl::fromLocalFile(path));
    // The item is marked as changing as soon as the call returns, before the job has ended.
    QVERIFY(left->isChangingImage());
    QVERIFY(finishJobs(fixture.project.get()));
    QTRY_VERIFY(!left->isChangingImage());

    QCOMPARE(left->imageHash(), old);
    QCOMPARE(fixture.undo()->count(), 0);
    // One signal for the start and one for the end; the end must come on failure too, or the item
    // would seem busy for ever.
    QCOMPARE(changing.count(), 2);
    QCOMPARE(changing.last().at(0).toBool(), false);
    // Nothing was set, so nothing is announced as ending.
    changing.clear();
    // An unknown id is turned down before any change begins, so there is no start signal either.
    left->registerImageFromDocument(QStringLiteral("no such image"), fixture.project.get());
    QVERIFY(changing.isEmpty());
}

void TestBackgrounds::stickerAssignment()
{
    Fixture fixture;
    QString error;
    std::unique_ptr<ThemePack> pack(ThemePack::createEmptyThemePack(&error));
    QVERIFY2(pack, qPrintable(error));
    // The picture is twice as wide as high, which gives the frame its new height below.
    const QString sticker = pack->dbFile()->addImage(pngBytes(Qt::magenta, QSize(400, 200)), DbFile::ImageTypeImage,
                                                     QString());
    QVERIFY(!sticker.isEmpty());

    // A sticker that showed something else before, turned and scaled, with effects.
    auto* item = new StickerItem();
    item->init(QPointF(30.0, 40.0), QSizeF(50.0, 50.0));
    ImageEffectContainer effects;
    effects.append(ImageEffectFactory::createEffect(QStringLiteral("SepiaEffect")));
    fixture.project->lockUndoStack();
    fixture.sheet->currentLayer()->appendItem(item);
    // Effects, scale, rotation and offset are all set to values other than the defaults, so that
    // the checks after the assignment prove they were reset.
    item->setImageEffects(effects);
    item->setImageScaleDirect(2.0);
    item->setImageRotationDirect(90.0);
    item->setImagePos(QPointF(-9.0, -9.0));
    fixture.project->unlockUndoStack();
    fixture.undo()->clear();

    item->assignSticker(fixture.project.get(), pack.get(), sticker);
    // The frame takes the picture's shape at once.
    QCOMPARE(item->size(), QSizeF(50.0, 25.0));
    // Cleared again, so that the count at the end shows only what the delivery of the picture
    // adds, which must be nothing.
    fixture.undo()->clear();
    QVERIFY(finishJobs(fixture.project.get()));
    QTRY_COMPARE(item->imageHash(), sticker);

    QCOMPARE(item->pos(), QPointF(30.0, 40.0));
    QCOMPARE(item->size(), QSizeF(50.0, 25.0));
    QCOMPARE(item->imagePos(), QPointF(0.0, 0.0));
    QCOMPARE(item->imageSize(), QSizeF(50.0, 25.0));
    QCOMPARE(item->imageScale(), 1.0);
    QCOMPARE(item->imageRotation(), 0.0);
    QVERIFY(!item->optimizeImageInPdf());
    QCOMPARE(item->imageEffects().count(), 0);
    QVERIFY(item->imageUniqueId().isEmpty());
    QCOMPARE(fixture.undo()->count(), 0);
    // The picture must have been copied from the pack into the project's container under the same
    // id.
    QVERIFY(fixture.project->dbFile()->imageExists(sticker));
    QVERIFY(!item->canSwitchToEditMode());
    QVERIFY(!item->shouldDrawEmptyIndication());
    QVERIFY(!item->isChangingImage());
}

void TestBackgrounds::stickerWithUnknownId()
{
    Fixture fixture;
    QString error;
    std::unique_ptr<ThemePack> pack(ThemePack::createEmptyThemePack(&error));
    QVERIFY2(pack, qPrintable(error));
    auto* item = new StickerItem();
    item->init(QPointF(5.0, 5.0), QSizeF(50.0, 50.0));
    fixture.project->lockUndoStack();
    fixture.sheet->currentLayer()->appendItem(item);
    fixture.project->unlockUndoStack();

    // An id the pack does not hold, then no pack, then no project: each must leave the item and
    // the undo history untouched.
    item->assignSticker(fixture.project.get(), pack.get(), QStringLiteral("0123456789abcdef0123456789abcdef"));
    item->assignSticker(fixture.project.get(), nullptr, QStringLiteral("x"));
    item->assignSticker(nullptr, pack.get(), QStringLiteral("x"));
    QVERIFY(finishJobs(fixture.project.get()));
    // The frame takes a picture's shape only when the picture is found, so it is still square.
    QCOMPARE(item->size(), QSizeF(50.0, 50.0));
    QVERIFY(!item->hasContent());
    QCOMPARE(fixture.undo()->count(), 0);
}

// Asks each kind of background and a sticker for its view, once for the editor and once for
// thumbnails, and checks the class, type number and movability.
void TestBackgrounds::views()
{
    auto* material = new MaterialCoverSheet();
    material->init(QSizeF(210.0, 297.0), QRectF(3.0, 3.0, 204.0, 291.0), 10.0);
    Fixture fixture(material);
    auto* printed = new DoublePageSheet();
    printed->init(Sheet::DoublePage, kSpread, kCropBox);
    auto* sticker = new StickerItem();
    sticker->init(QPointF(), QSizeF(20.0, 20.0));
    fixture.project->lockUndoStack();
    fixture.project->insertSheets(1, {printed});
    printed->currentLayer()->appendItem(sticker);
    fixture.project->unlockUndoStack();

    for (PaintContextType context : {PaintContextEditor, PaintContextThumbnail}) {
        // A new scene for each context, so the views are made afresh in the second round.
        GraphicsScene scene(context);
        QGraphicsItem* onPaper = printed->backgroundItem(DataTypes::FullPage)->graphicsItem(&scene);
        QGraphicsItem* onMaterial = material->backgroundItem(DataTypes::FullPage)->graphicsItem(&scene);
        QVERIFY(qobject_cast<BackGroundImageGraphics*>(onPaper->toGraphicsObject()));
        QCOMPARE(onPaper->type(), int(QGraphicsItem::UserType + 2));
        QVERIFY(onPaper->flags() & QGraphicsItem::ItemIsMovable);
        // The background of a material cover must not be movable, unlike the one on a double page.
        QVERIFY(!(onMaterial->flags() & QGraphicsItem::ItemIsMovable));

        SpineBackgroundImageItem* spine = material->itemsOfType<SpineBackgroundImageItem>().value(0);
        QVERIFY(spine);
        QGraphicsItem* spineView = spine->graphicsItem(&scene);
        QVERIFY(qobject_cast<SpineBackgroundImageGraphics*>(spineView->toGraphicsObject()));
        QCOMPARE(spineView->type(), int(QGraphicsItem::UserType + 2));

        QGraphicsItem* stickerView = sticker->graphicsItem(&scene);
        QVERIFY(qobject_cast<StickerItemGraphics*>(stickerView->toGraphicsObject()));
        QCOMPARE(stickerView->type(), int(QGraphicsItem::UserType + 2));
        // The scene deletes the views it holds.
        for (QGraphicsItem* view : {onPaper, onMaterial, spineView, stickerView})
            scene.addItem(view);
    }
}

// Saves a cover's colours and reads them back in two ways: straight from the attributes, and
// through a second cover. No project is needed.
void TestBackgrounds::colourAttributes()
{
    CoverSheet cover;
    cover.init(QSizeF(210.0, 297.0), QRectF(3.0, 3.0, 204.0, 291.0), 10.0);
    // One colour is partly transparent and one fully, so the test fails if the alpha value gets
    // lost in the stored text.
    const BackgroundColorMap colours{{DataTypes::FullPage, QColor(10, 20, 30)},
                                     {DataTypes::LeftPage, QColor(40, 50, 60, 70)},
                                     {DataTypes::RightPage, QColor(Qt::transparent)},
                                     {DataTypes::Spine, QColor(90, 0, 9)}};
    cover.setBackgroundColor(colours);
    QByteArray data;
    cover.saveToData(data, Storable::SaveModeDocument);
    QDomDocument document;
    QVERIFY(document.setContent(data));
    const QDomElement element = document.documentElement();
    for (auto entry = colours.cbegin(); entry != colours.cend(); ++entry) {
        const QString name = DataTypes::BackgroundPositionToString(entry.key());
        // White is the fallback and is none of the four colours, so a missing attribute cannot
        // pass unnoticed.
        QCOMPARE(Storable::loadColorFromElement(element, name, Qt::white), entry.value());
    }

    CoverSheet read;
    QVERIFY(read.initFromData(data, Storable::SaveModeDocument));
    for (DataTypes::BackgroundPosition position : {DataTypes::FullPage, DataTypes::LeftPage, DataTypes::RightPage})
        QCOMPARE(read.backgroundColor(position), colours.value(position));
}

void TestBackgrounds::storedPosition_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("position");

    // A null string makes the test leave the attribute out altogether.
    QTest::newRow("missing") << QString() << int(DataTypes::FullPage);
    QTest::newRow("right page") << "2" << int(DataTypes::RightPage);
    QTest::newRow("spine") << "3" << int(DataTypes::Spine);
    // A damaged file must not put an unknown position into the item.
    QTest::newRow("beyond the positions") << "4" << int(DataTypes::FullPage);
    QTest::newRow("negative") << "-1" << int(DataTypes::FullPage);
    // The largest 32-bit signed integer: it parses as a number, so only a range check turns it
    // away.
    QTest::newRow("huge") << "2147483647" << int(DataTypes::FullPage);
    QTest::newRow("no number") << "left" << int(DataTypes::FullPage);
}

void TestBackgrounds::storedPosition()
{
    QFETCH(QString, stored);
    QFETCH(int, position);

    QDomDocument document;
    QDomElement element = document.createElement(QStringLiteral("BackgroundImageItem"));
    // Asks for null and not for empty, so that a row could also store an empty attribute.
    if (!stored.isNull())
        element.setAttribute(QStringLiteral("backgroundPosition"), stored);
    BackgroundImageItem item;
    item.initFromNode(element, Storable::SaveModeDocument);
    QCOMPARE(int(item.backgroundPosition()), position);
}

// Written out instead of QTEST_MAIN, because the application version and the meta types have to be
// set up before the first test runs. The application object comes first, as the scene views need
// it.
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    PropertyObserver::registerMetaTypes();
    TestBackgrounds test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_backgrounds.moc"
