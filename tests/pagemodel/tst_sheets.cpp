/*
 * Checks the page model from outside: sheets and items are built with init or read with
 * initFromData, changed through their setters, saved with saveToData and compared as bytes, as
 * parsed XML or through getters. Byte comparison works because saving the same state twice has to
 * give the same document. A second group of tests attaches a sheet to a Project and calls
 * setupCustomObservations, after which property changes must arrive on the undo stack. Qt Test
 * runs the private slots one by one and calls a slot once per row where a matching _data slot
 * exists, so each test builds its own objects.
 */
#include "TestSupport.h"
#include "WarningCatcher.h"
#include "model/page/BackgroundImageItem.h"
#include "model/page/CoverSheet.h"
#include "model/page/DoublePageSheet.h"
#include "model/page/ImageItem.h"
#include "model/page/ItemGroup.h"
#include "model/page/Layer.h"
#include "model/page/LineItem.h"
#include "model/page/PosterSheet.h"
#include "model/project/Project.h"
#include "model/persistence/PropertyKeys.h"
#include "model/page/Sheet.h"
#include "model/page/StickerItem.h"

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QThread>
#include <QUndoStack>

#include <memory>

namespace {

// The crop box lies 3 units inside the spread on all four sides: 3 + 414 = 417 = 420 - 3 across,
// and 3 + 291 = 294 = 297 - 3 down.
const QSizeF kSpread(420.0, 297.0);
const QRectF kCropBox(3.0, 3.0, 414.0, 291.0);

// The element outlives the local document because QDom nodes are reference-counted handles, so
// callers can read attributes and children from the return value.
QDomElement elementOf(const QByteArray& data)
{
    QDomDocument document;
    document.setContent(data);
    return document.documentElement();
}

// Document mode is the default because it keeps the sheet id, which lets two saves of the same
// sheet be compared byte for byte. Copy mode gives new ids and has to be asked for.
QByteArray dataOf(const Storable& storable, Storable::SaveMode mode = Storable::SaveModeDocument)
{
    QByteArray data;
    storable.saveToData(data, mode);
    return data;
}

// Returns the types in list order, so a comparison also checks how the layers are stacked. They
// are plain ints to match the literal lists in the tests.
QList<int> layerTypes(const Sheet& sheet)
{
    QList<int> types;
    for (const Layer* layer : sheet.layers())
        types.append(int(layer->type()));
    return types;
}

// Keeps document order and repeated tags, so a comparison fails on a moved or doubled child as
// well as on a missing one.
QStringList childTags(const QDomElement& element)
{
    QStringList tags;
    for (const QDomElement& child : Storable::childElements(element))
        tags.append(child.tagName());
    return tags;
}

// A sheet that counts the changes of its project it reacts to.
class CountingSheet : public Sheet
{
    Q_OBJECT

public:
    // Public so that a test can read it directly; it starts at zero for each sheet and nothing
    // resets it.
    int reactions = 0;

protected:
    // The base implementation is not called, so the sheet only counts and its usual reaction to
    // the change does not run.
    void onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, QVariant oldValue,
                             QVariant newValue) override
    {
        ++reactions;
    }
};

} // namespace

class TestSheets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newSheet_data();
    void newSheet();
    void sheetIdPerSaveMode();
    void roundTripKeepsTheSheet();
    void goldenDocument();
    void readDefaults();
    void paginationFlagsReadAsNumbers_data();
    void paginationFlagsReadAsNumbers();
    void coverWritesTheSpineButDoesNotReadIt();
    void unknownAndStrayChildren();
    void themePackSheetIds();
    void setterProtocol_data();
    void setterProtocol();
    void plainSettersStayQuiet();
    void removedLayerLeavesNull();
    void sheetWithoutLayersIsUsable();
    void itemsOfTypeVisitsGroups();
    void sheetReactsToOneProject();
    void userCoordinatesStartAtTheCropBox();
    void readingIntoAProjectIsNoUndoStep();
    void backgroundPositionAttribute_data();
    void backgroundPositionAttribute();
    void itemVisibility_data();
    void itemVisibility();
    void itemReadDefaults();
    void itemRoundTrip();
    void positionPrecision();
    void workerBuiltSheetEndsOnTheMainThread();
    void backgroundDebugTexts();
};

// The positions are those of the background items in the order they are created: 0 is the whole
// sheet, 1 the left page and 2 the right page. Mode 1 goes with the two types that have just the
// whole-sheet background.
void TestSheets::newSheet_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<int>("mode");

    QTest::newRow("double page") << int(Sheet::DoublePage) << QList<int>{0, 1, 2} << 0;
    QTest::newRow("first page") << int(Sheet::FirstPage) << QList<int>{0} << 1;
    QTest::newRow("first and last") << int(Sheet::FirstAndLast) << QList<int>{0, 1, 2} << 0;
    QTest::newRow("cover (never a spine item)") << int(Sheet::CoverSheet) << QList<int>{0, 1, 2} << 0;
    QTest::newRow("canvas") << int(Sheet::Canvas) << QList<int>{0} << 1;
}

void TestSheets::newSheet()
{
    QFETCH(int, type);
    QFETCH(QList<int>, positions);
    QFETCH(int, mode);

    Sheet sheet;
    sheet.init(Sheet::Type(type), kSpread, kCropBox);

    // The list runs from back to front: type 2 is the background, type 1 the layer that new
    // content goes to, type 0 the foreground. The next three checks tie the named getters to these
    // places.
    QCOMPARE(layerTypes(sheet), (QList<int>{2, 1, 0}));
    QCOMPARE(sheet.backgroundLayer(), sheet.layers().at(0));
    QCOMPARE(sheet.currentLayer(), sheet.layers().at(1));
    QCOMPARE(sheet.forgroundLayer(), sheet.layers().at(2));
    for (const Layer* layer : sheet.layers()) {
        QCOMPARE(layer->size(), kSpread);
        QCOMPARE(layer->parent(), &sheet);
    }
    QList<int> created;
    // Visibility is checked by comparing two conditions. For a double page (mode 0), position 0
    // gives true against false, so it must be hidden, while positions 1 and 2 give false against
    // false and must show. For a canvas (mode 1), position 0 gives true against true and must
    // show.
    for (Item* item : sheet.backgroundLayer()->items()) {
        auto* background = qobject_cast<BackgroundImageItem*>(item);
        QVERIFY(background);
        created.append(int(background->backgroundPosition()));
        QCOMPARE(sheet.backgroundItem(background->backgroundPosition()), background);
        QVERIFY(background->geometryLock());
        QVERIFY(!background->canStartGeometryChange());
        // One background shows: the whole sheet's in single mode, the pages' otherwise.
        QCOMPARE(background->isVisible(), (background->backgroundPosition() == DataTypes::FullPage) == (mode == 1));
        QCOMPARE(sheet.backgroundColor(background->backgroundPosition()), QColor(Qt::transparent));
    }
    QCOMPARE(created, positions);
    // No spine item is created for any row, the cover type included, although a cover does have a
    // spine colour.
    QVERIFY(!sheet.backgroundItem(DataTypes::Spine));
    // Every row creates the whole-sheet item, hidden or not, so this pointer can be used without a
    // check.
    QCOMPARE(sheet.backgroundItem(DataTypes::FullPage)->size(), sheet.backgroundRect(DataTypes::FullPage).size());
    QCOMPARE(sheet.mode(), mode);
    QCOMPARE(sheet.backgroundColorMode(), 1);
    QVERIFY(sheet.leftPaginationVisible() && sheet.rightPaginationVisible());
    QCOMPARE(sheet.leftPaginationColor(), QColor(Qt::black));
    QCOMPARE(sheet.rightPaginationColor(), QColor(Qt::black));
    QCOMPARE(quint64(sheet.useOwnProperty()), quint64(0));
    // An empty preset would pass here and only a null string fails. After reading a bare element
    // the preset is expected to be empty instead.
    QVERIFY(!sheet.usedThemePackPreset().isNull());
    // The id is 32 lowercase hex digits, with no braces or dashes.
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(sheet.sheetId()).hasMatch());
    QCOMPARE(sheet.cropBox(), kCropBox);
}

// The id survives a document round trip, but a copy has to be a sheet of its own. Two copies of
// one source must also differ from each other, which an id derived from the source alone would not
// give.
void TestSheets::sheetIdPerSaveMode()
{
    DoublePageSheet sheet;
    sheet.init(Sheet::DoublePage, kSpread, kCropBox);

    DoublePageSheet document;
    QVERIFY(document.initFromData(dataOf(sheet), Storable::SaveModeDocument));
    QCOMPARE(document.sheetId(), sheet.sheetId());

    DoublePageSheet first;
    DoublePageSheet second;
    // Copy mode is used both for saving and for reading, so the test fixes the result of the pair
    // and not which half makes the new id.
    QVERIFY(first.initFromData(dataOf(sheet, Storable::SaveModeCopy), Storable::SaveModeCopy));
    QVERIFY(second.initFromData(dataOf(sheet, Storable::SaveModeCopy), Storable::SaveModeCopy));
    QVERIFY(first.sheetId() != sheet.sheetId());
    QVERIFY(second.sheetId() != first.sheetId());
    QCOMPARE(first.sheetId().size(), 32);
}

// Sets values that differ from what init gives, saves, and reads into a sheet that was not
// initialised. Whatever the getters then return must have come from the document.
void TestSheets::roundTripKeepsTheSheet()
{
    DoublePageSheet sheet;
    sheet.init(Sheet::DoublePage, kSpread, kCropBox);
    sheet.setThemePackElementId(QStringLiteral("element-7"));
    sheet.setRightPaginationVisible(false);
    sheet.setLeftPaginationColor(QColor(10, 20, 30));
    // A single flag is chosen because it differs from both the value after init (none) and the
    // value for a missing attribute (all three background colour flags).
    sheet.setUseOwnProperty(OverrideBackgroundColorLeftPage);
    // The map is fetched, edited and set back as a whole, which keeps the entries of the other
    // positions. The alpha of 128 checks that transparency is saved along with the colour.
    BackgroundColorMap colours = sheet.backgroundColor();
    colours.insert(DataTypes::LeftPage, QColor(200, 0, 0, 128));
    sheet.setBackgroundColor(colours);
    LineItem* line = new LineItem();
    line->init(QPointF(1.0, 2.0), QSizeF(3.0, 4.0));
    // The layer becomes the parent of the line and so deletes it, which is why items are made with
    // new and not deleted by the test.
    sheet.currentLayer()->appendItem(line);

    const QByteArray saved = dataOf(sheet);
    DoublePageSheet read;
    QVERIFY(read.initFromData(saved, Storable::SaveModeDocument));

    QCOMPARE(read.sheetId(), sheet.sheetId());
    QCOMPARE(read.themePackElementId(), QStringLiteral("element-7"));
    QCOMPARE(read.type(), Sheet::DoublePage);
    QCOMPARE(read.size(), kSpread);
    QCOMPARE(read.cropBox(), kCropBox);
    QCOMPARE(layerTypes(read), (QList<int>{2, 1, 0}));
    QCOMPARE(read.currentLayer()->items().size(), 1);
    QCOMPARE(read.currentLayer()->items().first()->className(), QStringLiteral("LineItem"));
    for (DataTypes::BackgroundPosition position : {DataTypes::FullPage, DataTypes::LeftPage, DataTypes::RightPage}) {
        QVERIFY(read.backgroundItem(position));
        QCOMPARE(read.backgroundItem(position)->backgroundPosition(), position);
        QCOMPARE(read.backgroundItem(position)->isVisible(), sheet.backgroundItem(position)->isVisible());
    }
    QCOMPARE(read.backgroundColor(), sheet.backgroundColor());
    QCOMPARE(read.originalBackgroundColor(), sheet.originalBackgroundColor());
    QCOMPARE(read.mode(), 0);
    QCOMPARE(read.backgroundColorMode(), 1);
    QVERIFY(!read.rightPaginationVisible());
    QVERIFY(read.leftPaginationVisible());
    QCOMPARE(read.leftPaginationColor(), QColor(10, 20, 30));
    QCOMPARE(quint64(read.useOwnProperty()), quint64(OverrideBackgroundColorLeftPage));
    // The same sheet writes the same document again.
    QCOMPARE(dataOf(read), saved);
}

// Reads a stored sheet, makes two edits and compares the result with a stored expectation. Any
// change to attribute order, number format or child order in the writer shows up here, and a
// wanted change means updating the expected file.
void TestSheets::goldenDocument()
{
    // The macro has to expand to a string literal, as it is joined with the file name at compile
    // time.
    QFile source(QStringLiteral(TESSARAVOND_TEST_DATA "/doublepage.xml"));
    QVERIFY(source.open(QIODevice::ReadOnly));
    DoublePageSheet sheet;
    QVERIFY(sheet.initFromData(source.readAll(), Storable::SaveModeDocument));
    QCOMPARE(sheet.currentLayer()->items().size(), 1);
    Item* group = sheet.currentLayer()->items().first();
    // The two edits make sure the document is written from the model: handing back the source text
    // unchanged would not match the expected file.
    group->setPos(QPointF(25.0, 35.0));
    sheet.setRightPaginationColor(QColor(Qt::blue));

    const QByteArray saved = dataOf(sheet);
    QFile expected(QStringLiteral(TESSARAVOND_TEST_DATA "/doublepage-saved.xml"));
    QVERIFY(expected.open(QIODevice::ReadOnly));
    const QByteArray wanted = expected.readAll();
    // A plain comparison of two long byte arrays would say little, so the written text is put in
    // the temporary directory and the failure message names that file for use with a diff tool.
    if (saved != wanted) {
        QFile actual(QDir::temp().filePath(QStringLiteral("doublepage-actual.xml")));
        if (actual.open(QIODevice::WriteOnly))
            actual.write(saved);
        QFAIL(qPrintable(QStringLiteral("the written sheet differs; it is in %1").arg(actual.fileName())));
    }

    // The saved form must be a fixed point: reading it and writing it again changes nothing, which
    // also shows that both edits can be read back.
    DoublePageSheet reread;
    QVERIFY(reread.initFromData(saved, Storable::SaveModeDocument));
    QCOMPARE(dataOf(reread), saved);
}

// Fixes what a reader assumes for each missing attribute. These defaults are not those of init:
// the colour mode is 0 here and 1 after init, and the id stays empty instead of being generated.
void TestSheets::readDefaults()
{
    Sheet sheet;
    QVERIFY(sheet.initFromData("<Sheet/>", Storable::SaveModeDocument));

    QCOMPARE(sheet.size(), QSizeF(0.0, 0.0));
    QCOMPARE(sheet.type(), Sheet::CoverSheet);
    QVERIFY(sheet.sheetId().isEmpty());
    QVERIFY(sheet.themepackSheetHash().isEmpty());
    QCOMPARE(sheet.cropBox(), QRectF(0.0, 0.0, 0.0, 0.0));
    QCOMPARE(sheet.mode(), 0);
    QCOMPARE(sheet.backgroundColorMode(), 0);
    QVERIFY(sheet.rightPaginationVisible() && sheet.leftPaginationVisible());
    QVERIFY(sheet.usedThemePackPreset().isEmpty());
    QCOMPARE(sheet.rightPaginationColor(), QColor(Qt::black));
    QCOMPARE(sheet.leftPaginationColor(), QColor(Qt::black));
    QCOMPARE(sheet.backgroundColor().value(DataTypes::FullPage), QColor(Qt::transparent));
    // A plain read fills in the whole-sheet colour but leaves the spine out of the map altogether,
    // so contains must be asked and not value, which would hide the difference.
    QVERIFY(!sheet.backgroundColor().contains(DataTypes::Spine));
    // The number is 7 * 2^40, that is bits 40 to 42. The next comparison ties it to the three
    // flags by name. Both are kept because the number fixes the bit positions that existing
    // documents rely on, while the names alone would still match if the bits moved.
    QCOMPARE(quint64(sheet.useOwnProperty()), quint64(7696581394432ULL));
    QCOMPARE(quint64(sheet.useOwnProperty()),
             quint64(OverrideBackgroundColorFullPage | OverrideBackgroundColorLeftPage | OverrideBackgroundColorRightPage));

    // Attributes that are present but unreadable do not always act like missing ones. Type and
    // mode fall back to the same values, yet the flags become 0 where a missing attribute gives
    // all three background flags. The broken colour becomes fully transparent.
    Sheet damaged;
    QVERIFY(damaged.initFromData("<Sheet type=\"x\" mode=\"single\" useOwnProperty=\"-3\" FullPage=\"zz\"/>",
                                 Storable::SaveModeDocument));
    QCOMPARE(damaged.type(), Sheet::CoverSheet);
    QCOMPARE(damaged.mode(), 0);
    QCOMPARE(quint64(damaged.useOwnProperty()), quint64(0));
    QCOMPARE(damaged.backgroundColor().value(DataTypes::FullPage), QColor::fromRgba(0));
}

void TestSheets::paginationFlagsReadAsNumbers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("visible");

    QTest::newRow("1") << "1" << true;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("7") << "7" << true;
    // The text is converted as a number and then tested against zero. A word gives no number, so
    // it counts as 0 and hides the pagination, as an empty attribute does. Only a missing
    // attribute falls back to visible.
    QTest::newRow("true is no number") << "true" << false;
    QTest::newRow("empty") << "" << false;
}

void TestSheets::paginationFlagsReadAsNumbers()
{
    QFETCH(QString, text);
    QFETCH(bool, visible);

    Sheet sheet;
    // One call to arg replaces both markers, so the two flags get the same text and are checked
    // against one expectation.
    const QString xml = QStringLiteral("<Sheet rightPaginationVisible=\"%1\" leftPaginationVisible=\"%1\"/>").arg(text);
    QVERIFY(sheet.initFromData(xml.toUtf8(), Storable::SaveModeDocument));
    QCOMPARE(sheet.rightPaginationVisible(), visible);
    QCOMPARE(sheet.leftPaginationVisible(), visible);
}

// The cover's spine colour goes into the document, but a reader does not take it back, so a cover
// that was read has no spine entry until something sets one. Code that needs the colour has to
// cope with its absence.
void TestSheets::coverWritesTheSpineButDoesNotReadIt()
{
    CoverSheet cover;
    cover.init(Sheet::CoverSheet, kSpread, kCropBox);
    QVERIFY(cover.hasBackground(DataTypes::Spine));
    const QDomElement element = elementOf(dataOf(cover));
    // Colours are written as hex with alpha first and without leading zeros: opaque black gives
    // ff000000, while the fully transparent whole page shrinks to a single 0.
    QCOMPARE(element.attribute(QStringLiteral("Spine")), QStringLiteral("ff000000"));
    QCOMPARE(element.attribute(QStringLiteral("OrgSpine")), QStringLiteral("ff000000"));
    QCOMPARE(element.attribute(QStringLiteral("FullPage")), QStringLiteral("0"));

    CoverSheet read;
    QVERIFY(read.initFromData(dataOf(cover), Storable::SaveModeDocument));
    QVERIFY(!read.backgroundColor().contains(DataTypes::Spine));
    QVERIFY(!read.originalBackgroundColor().contains(DataTypes::Spine));

    // A poster read from an old document with type 0 has only the whole page.
    PosterSheet poster;
    QVERIFY(poster.initFromData("<PosterSheet type=\"0\"/>", Storable::SaveModeDocument));
    QVERIFY(poster.hasBackground(DataTypes::FullPage));
    QVERIFY(!poster.hasBackground(DataTypes::LeftPage));
    QVERIFY(!poster.hasBackground(DataTypes::Spine));
    QVERIFY(!elementOf(dataOf(poster)).hasAttribute(QStringLiteral("Spine")));
}

void TestSheets::unknownAndStrayChildren()
{
    // The unknown item stands between two known ones, so a reader that stopped at it would lose
    // the image. The outline and the unknown tag after the layer test the same tolerance at sheet
    // level.
    const QByteArray xml = "<Sheet type=\"1\">"
                           "<Layer type=\"1\">"
                           "<LineItem pos=\"QPointF(1, 1)\" size=\"QSizeF(2, 2)\"/>"
                           "<NoSuchItem/>"
                           "<ImageItem pos=\"QPointF(3, 3)\" size=\"QSizeF(4, 4)\"/>"
                           "</Layer>"
                           "<ShapePath/>"
                           "<Wobble/>"
                           "</Sheet>";
    Sheet sheet;
    // Unknown children do not make the read fail; they are skipped and the result is still true.
    QVERIFY(sheet.initFromData(xml, Storable::SaveModeDocument));

    QCOMPARE(sheet.layers().size(), 1);
    // The only layer has type 1 and sits at index 0, where a new sheet has its background. It is
    // still found as the current layer, so the reference follows the type and not the place in the
    // list.
    const QList<Item*> items = sheet.currentLayer()->items();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items.at(0)->className(), QStringLiteral("LineItem"));
    QCOMPARE(items.at(1)->className(), QStringLiteral("ImageItem"));
    QCOMPARE(items.at(1)->pos(), QPointF(3.0, 3.0));
    // The stray outline is not kept: the sheet's only child is its layer.
    QCOMPARE(sheet.children().size(), 1);
    QCOMPARE(childTags(elementOf(dataOf(sheet))), QStringList{QStringLiteral("Layer")});
}

void TestSheets::themePackSheetIds()
{
    Sheet sheet;
    sheet.init(Sheet::DoublePage, kSpread, kCropBox);
    // The ids are set in the order 4, 1, 2 while the text lists them as 1, 2, 4. The sorted order
    // keeps the saved bytes independent of the order of the calls.
    sheet.setThemePackSheetId(4, QStringLiteral("right"));
    sheet.setThemePackSheetId(1, QStringLiteral("cover"));
    sheet.setThemePackSheetId(2, QStringLiteral("left"));
    QCOMPARE(sheet.themepackSheetHash(), QStringLiteral("1;cover|2;left|4;right|"));

    const QByteArray first = dataOf(sheet);
    // Saving must not alter the sheet, so a second save gives the same bytes.
    QCOMPARE(dataOf(sheet), first);
    const QDomElement element = elementOf(first);
    QStringList written;
    for (const QDomElement& child : Storable::childElements(element)) {
        if (child.tagName() == QLatin1String("themepackSheetId"))
            written.append(child.attribute(QStringLiteral("type")) + QLatin1Char('=')
                           + child.attribute(QStringLiteral("sheetId")));
    }
    QCOMPARE(written, (QStringList{"1=cover", "2=left", "4=right"}));

    Sheet read;
    QVERIFY(read.initFromData(first, Storable::SaveModeDocument));
    QCOMPARE(read.themePackSheetId(4), QStringLiteral("right"));
    QCOMPARE(dataOf(read), first);

    // Children replace what the text gave; a part without a separator is passed over.
    Sheet parsed;
    // The text is cut at the bars: "abc" has no semicolon and is dropped, "2;a" gives id a for
    // type 2, and "8;b" gives b for type 8. The child element is applied after that and turns type
    // 8 into c.
    QVERIFY(parsed.initFromData("<Sheet themepackSheetHash=\"abc|2;a|8;b|\"><themepackSheetId type=\"8\" sheetId=\"c\"/>"
                                "</Sheet>",
                                Storable::SaveModeDocument));
    QCOMPARE(parsed.themePackSheetId(2), QStringLiteral("a"));
    QCOMPARE(parsed.themePackSheetId(8), QStringLiteral("c"));
    // The dropped part must not turn up under type 0, which is where a failed number conversion
    // would put it.
    QVERIFY(parsed.themePackSheetId(0).isEmpty());
}

// Each value differs from what init sets for a double page, for example mode 1 against 0 and
// colour mode 0 against 1. A row with the current value would push no command and fail the count.
// The text is the one the undo command shows.
void TestSheets::setterProtocol_data()
{
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("mode") << QByteArray("mode") << QVariant(1) << "BackgroundMode changed";
    QTest::newRow("colour mode") << QByteArray("backgroundColorMode") << QVariant(0) << "BackgroundColorMode changed";
    QTest::newRow("size") << QByteArray("size") << QVariant(QSizeF(210.0, 297.0)) << "Sheet size changed";
    QTest::newRow("right flag") << QByteArray("rightPaginationVisible") << QVariant(false)
                                << "Right Pagination Visible Changed";
    QTest::newRow("left flag") << QByteArray("leftPaginationVisible") << QVariant(false)
                               << "Left Pagination Visible Changed";
    QTest::newRow("left colour") << QByteArray("leftPaginationColor") << QVariant(QColor(Qt::red))
                                 << "Left Pagination Color Changed";
    QTest::newRow("right colour") << QByteArray("rightPaginationColor") << QVariant(QColor(Qt::red))
                                  << "Right Pagination Color Changed";
    QTest::newRow("own flags") << QByteArray("useOwnProperty")
                               << QVariant::fromValue(OverrideBackgroundColorRightPage) << "Own property changed";
    QTest::newRow("theme-pack hash") << QByteArray("themepackSheetHash") << QVariant(QStringLiteral("8;x|"))
                                     << "Themepack has changed";
}

// Every observed property follows the same course: a real change pushes exactly one command, an
// equal value pushes none, and undo brings the old value back. The setters are reached by property
// name, so one body serves all rows.
void TestSheets::setterProtocol()
{
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    QFETCH(QString, text);

    Project project;
    Sheet* sheet = new Sheet();
    // The sheet is filled before it joins the project, so building its layers leaves nothing on
    // the undo stack and the count below starts from zero.
    sheet->init(Sheet::DoublePage, kSpread, kCropBox);
    sheet->setProject(&project);
    project.setupCustomObservations();
    const QVariant before = sheet->property(property.constData());

    QVERIFY(sheet->setProperty(property.constData(), value));
    QCOMPARE(project.undoStack()->count(), 1);
    QCOMPARE(project.undoStack()->text(0), text);
    QCOMPARE(sheet->property(property.constData()), value);
    // Writing the same value again is no change.
    QVERIFY(sheet->setProperty(property.constData(), value));
    QCOMPARE(project.undoStack()->count(), 1);
    project.undoStack()->undo();
    QCOMPARE(sheet->property(property.constData()), before);
    if (property == "themepackSheetHash") {
        // The ids are what the text records: they go with the undo and come back with the redo.
        QVERIFY(sheet->themePackSheetId(8).isEmpty());
        project.undoStack()->redo();
        QCOMPARE(sheet->property(property.constData()), value);
        QCOMPARE(sheet->themePackSheetId(8), QStringLiteral("x"));
    }
}

// These setters neither push a command nor announce a change, so undo does not bring back their
// old values and observers are not told.
void TestSheets::plainSettersStayQuiet()
{
    Project project;
    Sheet* sheet = new Sheet();
    sheet->init(Sheet::DoublePage, kSpread, kCropBox);
    sheet->setProject(&project);
    project.setupCustomObservations();
    int changes = 0;
    // Connected after the sheet is set up, so the counter sees only what the five setters below
    // cause.
    connect(&project, &RootPropertyObserver::propertyDidChange, this, [&changes] { ++changes; });

    sheet->setCropBox(QRectF(1.0, 1.0, 2.0, 2.0));
    sheet->setSheetId(QStringLiteral("abc"));
    sheet->setType(Sheet::Poster);
    sheet->setUsedThemePackPreset(QStringLiteral("preset"));
    sheet->setOriginalBackgroundColor(BackgroundColorMap{{DataTypes::FullPage, QColor(Qt::red)}});

    QCOMPARE(project.undoStack()->count(), 0);
    QCOMPARE(changes, 0);
    QCOMPARE(sheet->type(), Sheet::Poster);
    QCOMPARE(sheet->originalBackgroundColor(DataTypes::FullPage), QColor(Qt::red));
    // A position missing from the original colours reads as white, whereas the current colours
    // fall back to transparent.
    QCOMPARE(sheet->originalBackgroundColor(DataTypes::Spine), QColor(Qt::white));
}

void TestSheets::removedLayerLeavesNull()
{
    Project project;
    Sheet* sheet = new Sheet();
    sheet->init(Sheet::DoublePage, kSpread, kCropBox);
    sheet->setProject(&project);
    project.setupCustomObservations();
    // The guarded pointer turns null when the item is destroyed, which lets the test see the end
    // of the layer's contents without touching freed memory.
    QPointer<BackgroundImageItem> full = sheet->backgroundItem(DataTypes::FullPage);

    sheet->removeLayer(sheet->backgroundLayer());
    // Clearing the stack drops the command that could bring the layer back. The checks for the
    // destroyed background item are made only after that.
    project.undoStack()->clear();

    QVERIFY(!sheet->backgroundLayer());
    QVERIFY(full.isNull());
    QVERIFY(!sheet->backgroundItem(DataTypes::FullPage));
    QCOMPARE(sheet->layers().size(), 2);
    // Must do nothing when there is no background layer, a state that removing a layer or reading
    // a document without one can bring about.
    sheet->initBackgroundVisibility();
    // Layers count as items themselves, so the two left over are the content and foreground
    // layers.
    QCOMPARE(sheet->itemsOfType<Item>().size(), 2);
    const QDomElement element = elementOf(dataOf(*sheet));
    QCOMPARE(childTags(element), (QStringList{"Layer", "Layer"}));
}

// A document may hold no layers at all. The getters then return null and both the visibility
// update and saving still work, without adding layers of their own.
void TestSheets::sheetWithoutLayersIsUsable()
{
    DoublePageSheet sheet;
    QVERIFY(sheet.initFromData("<DoublePageSheet type=\"2\" size=\"QSizeF(420, 297)\"/>", Storable::SaveModeDocument));
    QVERIFY(!sheet.backgroundLayer());
    QVERIFY(!sheet.currentLayer());
    QVERIFY(!sheet.forgroundLayer());
    QVERIFY(!sheet.backgroundItem(DataTypes::LeftPage));
    sheet.initBackgroundVisibility();
    QVERIFY(sheet.itemsOfType<Item>().isEmpty());
    QVERIFY(childTags(elementOf(dataOf(sheet))).isEmpty());
    // The colours are kept by the sheet and not by its background items, so they can be read
    // without any layer.
    QCOMPARE(sheet.backgroundColor(DataTypes::LeftPage), QColor(Qt::transparent));
}

void TestSheets::itemsOfTypeVisitsGroups()
{
    Sheet sheet;
    sheet.init(Sheet::FirstPage, QSizeF(210.0, 297.0), QRectF(3.0, 3.0, 204.0, 291.0));
    ItemGroup* group = new ItemGroup();
    group->init(QPointF(), QSizeF(50.0, 50.0));
    StickerItem* sticker = new StickerItem();
    sticker->init(QPointF(), QSizeF(5.0, 5.0));
    ImageItem* image = new ImageItem();
    image->init(QPointF(), QSizeF(5.0, 5.0));
    group->appendItem(sticker);
    sheet.currentLayer()->appendItem(group);
    sheet.currentLayer()->appendItem(image);

    QCOMPARE(sheet.itemsOfType<StickerItem>(), (QList<StickerItem*>{sticker}));
    // Kinds count as image boxes unless the exact class is asked for.
    QCOMPARE(sheet.itemsOfType<ImageItem>().size(), 3);
    QCOMPARE(sheet.itemsOfType<ImageItem>(QStringLiteral("ImageItem")), (QList<ImageItem*>{image}));
    // The walk goes depth first with each parent before its children: background layer, its one
    // background, content layer, group, sticker, image, foreground layer. That makes seven.
    const QList<Item*> all = sheet.itemsOfType<Item>();
    QCOMPARE(all.size(), 7);
    QCOMPARE(all.first(), sheet.backgroundLayer());
    QCOMPARE(all.at(2), sheet.currentLayer());
    QCOMPARE(all.at(3), group);
    QCOMPARE(all.at(4), sticker);
    QCOMPARE(all.last(), sheet.forgroundLayer());
}

// Moving a sheet to another project must end its link with the first one.
void TestSheets::sheetReactsToOneProject()
{
    Project first;
    Project second;
    first.setupCustomObservations();
    second.setupCustomObservations();
    CountingSheet* sheet = new CountingSheet();
    sheet->init(Sheet::FirstPage, QSizeF(210.0, 297.0), QRectF());
    sheet->setProject(&first);
    sheet->setProject(&second);
    // Setting the same project again must not register the sheet twice, or the single change below
    // would be counted as two.
    sheet->setProject(&second);

    // The call announces a change without making one, so the count depends on the observer link
    // alone.
    first.emitFakePropertyChange(&first, PropertyKeys::reorderItem, 0, 1);
    QCOMPARE(sheet->reactions, 0);
    second.emitFakePropertyChange(&second, PropertyKeys::reorderItem, 0, 1);
    QCOMPARE(sheet->reactions, 1);
    QCOMPARE(sheet->project(), &second);
}

void TestSheets::userCoordinatesStartAtTheCropBox()
{
    Sheet sheet;
    // The crop box starts at different distances across and down, so swapped axes would be
    // noticed.
    sheet.init(Sheet::FirstPage, QSizeF(216.0, 303.0), QRectF(3.0, 4.0, 210.0, 297.0));
    LineItem* line = new LineItem();
    line->init(QPointF(10.0, 10.0), QSizeF(5.0, 5.0));
    sheet.currentLayer()->appendItem(line);

    // User coordinates are the sheet position less the corner of the crop box: 10 - 3 = 7 and 10 -
    // 4 = 6. The next line goes the opposite way.
    QCOMPARE(line->mapToUserCoord(line->pos()), QPointF(7.0, 6.0));
    QCOMPARE(line->mapFromUserCoord(QPointF(7.0, 6.0)), QPointF(10.0, 10.0));
    QCOMPARE(line->sheetBoundingRect(), QRectF(10.0, 10.0, 5.0, 5.0));

    // An item that is on no sheet has no crop box to refer to. Both directions then give the
    // origin whatever the input, so such a result cannot be mapped back.
    LineItem loose;
    loose.init(QPointF(1.0, 1.0), QSizeF(1.0, 1.0));
    QCOMPARE(loose.mapToUserCoord(QPointF(5.0, 5.0)), QPointF(0.0, 0.0));
    QCOMPARE(loose.mapFromUserCoord(QPointF(5.0, 5.0)), QPointF(0.0, 0.0));
}

void TestSheets::readingIntoAProjectIsNoUndoStep()
{
    Project project;
    Sheet* sheet = new Sheet();
    sheet->init(Sheet::FirstPage, QSizeF(210.0, 297.0), QRectF());
    sheet->setProject(&project);
    project.setupCustomObservations();
    ItemGroup* group = new ItemGroup();
    group->init(QPointF(), QSizeF(50.0, 50.0));
    sheet->currentLayer()->appendItem(group);
    // Appending the group may itself add commands, so the count is taken after it and only the
    // effect of reading is compared.
    const int commands = project.undoStack()->count();

    // The group already belongs to an observed project, so the images it creates could be taken
    // for user edits. Reading must add no command, must not count them as images without auto
    // layout, and must leave the undo stack unlocked at the end.
    QVERIFY(group->initFromData("<ItemGroup><ImageItem/><ImageItem/></ItemGroup>", Storable::SaveModeDocument));

    QCOMPARE(group->items().size(), 2);
    QCOMPARE(project.undoStack()->count(), commands);
    QCOMPARE(project.countImagesWithoutAutoLayout(), 0);
    QVERIFY(!project.undoStackIsLocked());

    // A layer deleted outright leaves the sheet's list and references.
    delete sheet->forgroundLayer();
    QCOMPARE(sheet->layers().size(), 2);
    QVERIFY(!sheet->forgroundLayer());
}

void TestSheets::backgroundPositionAttribute_data()
{
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<int>("position");

    QTest::newRow("missing") << "" << int(DataTypes::FullPage);
    QTest::newRow("right page") << "backgroundPosition=\"2\"" << int(DataTypes::RightPage);
    QTest::newRow("letters") << "backgroundPosition=\"left\"" << int(DataTypes::FullPage);
    // The number is 2^32 + 1. Cut to 32 bits it would become 1, the left page, so the expected
    // whole page shows that a value out of range is refused and not wrapped.
    QTest::newRow("beyond int") << "backgroundPosition=\"4294967297\"" << int(DataTypes::FullPage);
}

void TestSheets::backgroundPositionAttribute()
{
    QFETCH(QString, attribute);
    QFETCH(int, position);

    BackgroundImageItem item;
    QVERIFY(item.initFromData(QStringLiteral("<BackgroundImageItem geometryLock=\"1\" %1/>").arg(attribute).toUtf8(),
                              Storable::SaveModeDocument));
    QCOMPARE(int(item.backgroundPosition()), position);
    QVERIFY(item.geometryLock());
    // The position is written even when the attribute was missing or unreadable, so a saved item
    // always states it.
    QCOMPARE(elementOf(dataOf(item)).attribute(QStringLiteral("backgroundPosition")), QString::number(position));
}

// Visibility is read as text and not as a number: "false" in any letter case, "0" and an empty
// value hide the item and other text, such as "yes", shows it. The pagination flags differ, as
// there a word means hidden.
void TestSheets::itemVisibility_data()
{
    QTest::addColumn<QString>("attribute");
    QTest::addColumn<bool>("visible");

    QTest::newRow("false") << "isVisible=\"false\"" << false;
    QTest::newRow("FALSE") << "isVisible=\"FALSE\"" << false;
    QTest::newRow("0") << "isVisible=\"0\"" << false;
    QTest::newRow("empty") << "isVisible=\"\"" << false;
    QTest::newRow("1") << "isVisible=\"1\"" << true;
    QTest::newRow("yes") << "isVisible=\"yes\"" << true;
    QTest::newRow("missing") << "" << true;
}

void TestSheets::itemVisibility()
{
    QFETCH(QString, attribute);
    QFETCH(bool, visible);

    LineItem item;
    QVERIFY(item.initFromData(QStringLiteral("<LineItem %1/>").arg(attribute).toUtf8(), Storable::SaveModeDocument));
    QCOMPARE(item.isVisible(), visible);
}

void TestSheets::itemReadDefaults()
{
    LineItem item;
    // A rotation that is not a number reads as 0 and does not make the whole read fail.
    QVERIFY(item.initFromData("<LineItem rotation=\"turned\"/>", Storable::SaveModeDocument));
    QCOMPARE(item.rotationOrigin(), QPointF(0.0, 0.0));
    QVERIFY(!item.geometryLock());
    QVERIFY(!item.isOutstanding());
    QCOMPARE(item.rotation(), 0.0);
    QCOMPARE(item.size(), QSizeF(0.0, 0.0));
    QVERIFY(!item.itemStyle());
    // The document gives no id, yet the item has one after reading. The style is different:
    // without a style element it stays null.
    QVERIFY(!item.uuid().isEmpty());
}

void TestSheets::itemRoundTrip()
{
    ItemGroup group;
    group.init(QPointF(5.0, 6.0), QSizeF(70.0, 80.0));
    // Turned about the corner, so that the position keeps the written precision.
    group.setRotationOrigin(QPointF(0.0, 0.0));
    group.setRotation(12.5);
    // The fractional origin is set after turning, and its two parts differ so that swapped
    // coordinates would be noticed.
    group.setRotationOrigin(QPointF(0.25, 0.75));
    group.setGeometryLock(true);
    group.setIsOutstanding(true);
    group.setThemePackElementId(QStringLiteral("tp-1"));
    for (int i = 0; i < 2; ++i) {
        ImageItem* child = new ImageItem();
        child->init(QPointF(i, i), QSizeF(10.0, 10.0));
        group.appendItem(child);
    }
    // Editing is a passing state. It is set here to show below that it does not come back from the
    // saved document.
    group.items().last()->setIsEditing(true);

    const QByteArray saved = dataOf(group);
    const QDomElement element = elementOf(saved);
    // Child items come first in their list order, followed by the group's style.
    QCOMPARE(childTags(element),
             (QStringList{"ImageItem", "ImageItem", "BackgroundColorItemStyle"}));
    QCOMPARE(element.attribute(QStringLiteral("geometryLock")), QStringLiteral("1"));
    QCOMPARE(element.attribute(QStringLiteral("isVisible")), QStringLiteral("1"));

    ItemGroup read;
    QVERIFY(read.initFromData(saved, Storable::SaveModeDocument));
    QCOMPARE(read.pos(), group.pos());
    QCOMPARE(read.size(), group.size());
    QCOMPARE(read.rotation(), 12.5);
    QCOMPARE(read.rotationOrigin(), QPointF(0.25, 0.75));
    QVERIFY(read.geometryLock());
    QVERIFY(read.isOutstanding());
    QVERIFY(read.isVisible());
    QCOMPARE(read.themePackElementId(), QStringLiteral("tp-1"));
    QCOMPARE(read.items().size(), 2);
    QCOMPARE(read.items().at(1)->pos(), QPointF(1.0, 1.0));
    QVERIFY(!read.items().at(1)->isEditing());
    QCOMPARE(read.itemStyle()->className(), QStringLiteral("BackgroundColorItemStyle"));
    QCOMPARE(read.itemStyle()->parent(), &read);
    // Every read gives the group and its children new ids. The byte comparison below still holds,
    // so these ids do not appear in the document.
    QVERIFY(read.uuid() != group.uuid());
    QVERIFY(read.items().at(0)->uuid() != group.items().at(0)->uuid());
    QCOMPARE(dataOf(read), saved);

    // Without an id, no attribute.
    LineItem plain;
    plain.init(QPointF(), QSizeF(1.0, 1.0));
    QVERIFY(!elementOf(dataOf(plain)).hasAttribute(QStringLiteral("themePackElementId")));
}

void TestSheets::positionPrecision()
{
    LineItem item;
    item.init(QPointF(12.3456789, -0.000123456789), QSizeF(100.123456, 1e7 + 1));
    const QDomElement element = elementOf(dataOf(item));
    QCOMPARE(element.attribute(QStringLiteral("pos")), QStringLiteral("QPointF(12.3457, -0.000123457)"));

    LineItem read;
    QVERIFY(read.initFromData(dataOf(item), Storable::SaveModeDocument));
    QCOMPARE(read.pos(), QPointF(12.3457, -0.000123457));
    // The width 100.123456 comes back as 100.123, and the height 10000001 loses its last digit and
    // comes back as 1e7, so the reader must accept exponents too.
    QCOMPARE(read.size(), QSizeF(100.123, 1e7));

    // Readers take any decimal, longer than the writer's.
    LineItem precise;
    QVERIFY(precise.initFromData("<LineItem pos=\"QPointF(12.3456789, 1)\"/>", Storable::SaveModeDocument));
    QCOMPARE(precise.pos(), QPointF(12.3456789, 1.0));
}

// A sheet may be built or filled on a worker thread, but it and everything below it must belong to
// the main thread afterwards. An object left on a finished thread would no longer get its events.
void TestSheets::workerBuiltSheetEndsOnTheMainThread()
{
    // Installed before any object is made, because Qt reports a parent in another thread only as a
    // warning and carries on without setting the parent.
    WarningCatcher catcher;

    Sheet* built = nullptr;
    // A sheet of the main thread that a worker reads into.
    Sheet* read = new DoublePageSheet();
    QThread* worker = QThread::create([&built, read] {
        built = new DoublePageSheet();
        built->init(Sheet::DoublePage, kSpread, kCropBox);
        ImageItem* image = new ImageItem();
        image->init(QPointF(1.0, 1.0), QSizeF(10.0, 10.0));
        built->currentLayer()->appendItem(image);

        QByteArray data;
        built->saveToData(data, Storable::SaveModeCopy);
        // This sheet lives on the main thread while its children are created on the worker. Qt
        // does not allow a parent and child on different threads, so each child has to change
        // threads before it is attached.
        read->initFromData(data, Storable::SaveModeCopy);
    });
    worker->start();
    // Waiting makes the worker's write to the pointer visible here, and the thread object may only
    // be deleted once the thread has ended.
    QVERIFY(worker->wait(30000));
    delete worker;
    const QStringList warnings = catcher.stop();
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(QLatin1Char('\n'))));
    std::unique_ptr<Sheet> ownedBuilt(built);
    std::unique_ptr<Sheet> ownedRead(read);
    QThread* main = QCoreApplication::instance()->thread();
    for (Sheet* sheet : {built, read}) {
        QCOMPARE(sheet->thread(), main);
        const QList<QObject*> objects = sheet->findChildren<QObject*>();
        // Three layers, three backgrounds and one box, each with its style, each style with its
        // outline and the image style with its effect list; the four boxes each with their
        // correction effect.
        QCOMPARE(objects.size(), 26);
        for (QObject* object : objects)
            QCOMPARE(object->thread(), main);
        QCOMPARE(sheet->currentLayer()->items().first()->parent(), sheet->currentLayer());
        QCOMPARE(sheet->backgroundItem(DataTypes::LeftPage)->parent(), sheet->backgroundLayer());
    }
}

void TestSheets::backgroundDebugTexts()
{
    DoublePageSheet sheet;
    sheet.init(Sheet::DoublePage, kSpread, kCropBox);
    BackgroundColorMap colours;
    colours.insert(DataTypes::FullPage, QColor(1, 2, 3));
    colours.insert(DataTypes::RightPage, QColor(200, 0, 0, 128));
    sheet.setBackgroundColor(colours);
    sheet.setBackgroundColorMode(0);
    // Saved while the colour mode is still 0, the state in which the first debug text is produced;
    // the mode changes only later.
    const QByteArray saved = dataOf(sheet);

    {
        // The inner scope gives the mutex back before messages are produced. Holding it during the
        // debug calls would block a handler that takes the same lock.
        QMutexLocker locker(&sLogMutex);
        sLog.clear();
    }
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    sheet.debugBackground();
    sheet.debugBackgroundColors();
    sheet.setBackgroundColorMode(1);
    sheet.debugBackgroundColors();
    // The former handler is put back before the first check, so a failing comparison cannot leave
    // the capturing one installed and the test's own output takes its usual way.
    qInstallMessageHandler(previous);

    QMutexLocker locker(&sLogMutex);
    QCOMPARE(sLog.size(), 3);
    const QString head = sheet.debug();
    QVERIFY(sLog.at(0).startsWith(head + QStringLiteral(" {\n")));
    QVERIFY(sLog.at(0).endsWith(QStringLiteral("\n}")));
    // The XML between the braces is the sheet as a document saves it.
    const QString xml = sLog.at(0).mid(head.size() + 3, sLog.at(0).size() - head.size() - 5);
    QCOMPARE(xml.toUtf8(), saved);
    // Colours print with alpha first: 200, 0, 0 at alpha 128 gives 80c80000, and the opaque one
    // starts with ff. The left page has no line because the new map holds no entry for it. Mode 0
    // prints as Full and mode 1 as Single.
    QCOMPARE(sLog.at(1), head + QStringLiteral(" BackgroundColorMode Full\nFullPage #ff010203\nRightPage #80c80000"));
    QCOMPARE(sLog.at(2), head + QStringLiteral(" BackgroundColorMode Single\nFullPage #ff010203\nRightPage #80c80000"));
}

int main(int argc, char** argv)
{
    // The application object has to exist before the tests run, as the thread test asks it for the
    // main thread.
    QApplication application(argc, argv);
    TestSheets test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sheets.moc"
