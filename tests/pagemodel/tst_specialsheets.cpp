/*
 * Checks how canvas, poster and acrylic sheets handle frame thickness, orientation, grids,
 * captions, barcodes, saving and viewing. Tests that need a project build a Shop, which ties a
 * product parsed from a small XML text to a project, then initialise sheets, hand them over and
 * compare the resulting geometry or text. Setup that must not count as a user's step runs between
 * lockUndoStack and unlockUndoStack. The saving tests work without a project: they write a sheet
 * to a DOM element, change or drop one attribute, and read the element into a second sheet
 * constructed by class name.
 */
#include "model/page/AcrylSheet.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/AttributeValue.h"
#include "model/page/BackgroundImageItem.h"
#include "model/page/CanvasSheet.h"
#include "model/page/Layer.h"
#include "model/page/MagneticGridDefinition.h"
#include "model/page/PosterSheet.h"
#include "model/catalogue/Product.h"
#include "model/project/Project.h"
#include "model/page/TextItem.h"
#include "view/scene/GraphicsScene.h"
#include "view/sheets/AcrylSheetGraphics.h"
#include "view/sheets/CanvasSheetGraphics.h"
#include "view/sheets/PosterSheetGraphics.h"

#include <QApplication>
#include <QDomDocument>
#include <QMarginsF>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

#include <memory>

namespace {

// Builds the product from XML text, so a test can vary its type and the content of its page sheet
// definition. pageSheet is pasted in unescaped and must therefore be well-formed markup; left out,
// the sheet element is simply empty.
std::unique_ptr<Product> productOf(const QString& type, const QString& pageSheet = QString())
{
    QDomDocument document;
    // Both values go into one arg call, which fills the placeholders in a single pass, so a
    // percent sign inside pageSheet would not be taken for another placeholder.
    document.setContent(QStringLiteral("<product id=\"p1\" type=\"%1\" sort=\"5\"><sheets><sheet type=\"page\">%2"
                                       "</sheet></sheets></product>")
                            .arg(type, pageSheet));
    return std::make_unique<Product>(document.firstChildElement(), QStringLiteral("p1"));
}

// Makes a frame thickness choice as an id plus an optional width. A null width leaves the width
// key out altogether, which is how the tests express an option that has no frame.
AttributeValue frameOption(const QString& id, const QString& width)
{
    AttributeValue value(AttributeName::FrameThickness);
    value.insert(AttributeValue::kIdKey, id);
    if (!width.isNull())
        value.insert(AttributeValue::kFrameWidthKey, width);
    return value;
}

// A project of one product type whose sheets are given to it as a read project gets them.
struct Shop {
    // The project holds a plain pointer to the product. Members are destroyed in reverse order of
    // declaration, so keeping product above project makes the project go first, while its product
    // still exists.
    std::unique_ptr<Product> product;
    std::unique_ptr<Project> project = std::make_unique<Project>();

    explicit Shop(const QString& type, const QString& pageSheet = QString())
        : product(productOf(type, pageSheet))
    {
        project->setProduct(product.get());
    }

    // Appends one sheet to the project and returns the same pointer with its concrete type, so the
    // caller can go on using it. The sheet must already be initialised.
    template <class T>
    T* join(T* sheet)
    {
        // The lock keeps the appending out of the undo history; frameChangeUndo relies on this
        // when it expects a count of exactly one after its first real change.
        project->lockUndoStack();
        project->appendSheets({sheet});
        project->unlockUndoStack();
        // Runs once the sheet is in the project's list. The tests of captions, numbering and views
        // append their sheets without this call, while the frame tests go through join and so
        // include it.
        project->setupCustomObservations();
        return sheet;
    }

    // Puts a 20 x 10 text item on the sheet's current layer with the undo stack locked, so that
    // the item can later show how far a frame change moves it.
    Item* addItem(Sheet* sheet, const QPointF& pos)
    {
        auto* item = new TextItem();
        item->init(pos, QSizeF(20.0, 10.0));
        project->lockUndoStack();
        sheet->currentLayer()->appendItem(item);
        project->unlockUndoStack();
        return item;
    }

    QUndoStack* undo() const { return project->undoStack(); }
};

// Saves the sheet into a new element named after its class. The element is not inserted into the
// document; the caller supplies the document and can edit the attributes before reading them back.
QDomElement savedElement(QDomDocument& document, const Sheet& sheet)
{
    QDomElement element = document.createElement(sheet.className());
    sheet.saveToNode(element, Storable::SaveModeDocument);
    return element;
}

} // namespace

// Canvases, posters and acrylic pictures: their frame, orientation, captions and barcode rules.
class TestSpecialSheets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls the slot ending in _data first to fill a table, then runs the slot of the same
    // name once per row. The column names and types there must match the QFETCH lines.
    void frameThicknessChange_data();
    void frameThicknessChange();
    void frameChangeUndo();
    void canvasOrientationSwitch_data();
    void canvasOrientationSwitch();
    void canvasGrid();
    void canvasElement_data();
    void canvasElement();
    void newItemsCentred_data();
    void newItemsCentred();
    void gridSizedNewItemsCentred_data();
    void gridSizedNewItemsCentred();
    void captionsAndBarcode_data();
    void captionsAndBarcode();
    void photoPrintsNumbered();
    void signaturePagesUncounted();
    void switchedFlagElement_data();
    void switchedFlagElement();
    void sheetViews();
};

// Each row starts from a 300 x 200 canvas with a frame of 15, thus 330 x 230, and an item at (50,
// 60). The frame counts twice in width and height: a width of 20 gives 300 + 40 by 200 + 40. The
// crop box keeps its origin and grows likewise, 240 + 40 by 140 + 40, and the item moves by 20 -
// 15 = 5 on both axes.
void TestSpecialSheets::frameThicknessChange_data()
{
    QTest::addColumn<QString>("width");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QRectF>("cropBox");
    QTest::addColumn<QPointF>("itemPos");
    QTest::addColumn<bool>("changed");

    QTest::newRow("15 to 20") << "20" << QSizeF(340.0, 240.0) << QRectF(30.0, 30.0, 280.0, 180.0) << QPointF(55.0, 65.0)
                              << true;
    // The items move by the change truncated toward zero.
    QTest::newRow("15 to 17.5") << "17.5" << QSizeF(335.0, 235.0) << QRectF(30.0, 30.0, 275.0, 175.0)
                                << QPointF(52.0, 62.0) << true;
    // The change is 12.3 - 15 = -2.7, cut to -2, so the item lands on (48, 58); rounding down
    // would give (47, 57). The size itself is not truncated: 300 + 24.6 by 200 + 24.6.
    QTest::newRow("15 to 12.3") << "12.3" << QSizeF(324.6, 224.6) << QRectF(30.0, 30.0, 264.6, 164.6)
                                << QPointF(48.0, 58.0) << true;
    QTest::newRow("same width, other option") << "15" << QSizeF(330.0, 230.0) << QRectF(30.0, 30.0, 270.0, 170.0)
                                              << QPointF(50.0, 60.0) << false;
    // The null string makes frameOption leave out the width, which counts as 0. The sheet falls
    // back to its size without a frame and the item moves by -15, from (50, 60) to (35, 45).
    QTest::newRow("option without width removes the frame") << QString() << QSizeF(300.0, 200.0)
                                                            << QRectF(30.0, 30.0, 240.0, 140.0) << QPointF(35.0, 45.0)
                                                            << true;
}

void TestSpecialSheets::frameThicknessChange()
{
    QFETCH(QString, width);
    QFETCH(QSizeF, size);
    QFETCH(QRectF, cropBox);
    QFETCH(QPointF, itemPos);
    QFETCH(bool, changed);

    Shop shop(QStringLiteral("canvas"));
    shop.project->lockUndoStack();
    // The project gets the same width of 15 that the canvas is initialised with below, so the
    // later change is measured from a matching state.
    shop.project->setAttribute(AttributeName::FrameThickness, frameOption(QStringLiteral("f15"), QStringLiteral("15")));
    shop.project->unlockUndoStack();
    auto* canvas = new CanvasSheet();
    canvas->init(QSizeF(300.0, 200.0), QRectF(30.0, 30.0, 240.0, 140.0), 15.0);
    QCOMPARE(canvas->backgroundItem(DataTypes::FullPage)->relativeBoundingRect(), QRectF(0.0, 0.0, 330.0, 230.0));
    shop.join(canvas);
    Item* item = shop.addItem(canvas, QPointF(50.0, 60.0));
    // The pointer is taken before the change and checked after it, so the test also expects the
    // sheet to keep this background object and only give it a new rectangle.
    BackgroundImageItem* background = canvas->backgroundItem(DataTypes::FullPage);
    // Created after the setup and before the change, so the spy counts just the signals that the
    // new thickness causes.
    QSignalSpy formatChanged(shop.project.get(), &Project::orientationChanged);

    shop.project->lockUndoStack();
    // The option id differs from the first one in every row, so the row with an equal width shows
    // that the width decides whether the sheet changes, not the id.
    shop.project->setAttribute(AttributeName::FrameThickness, frameOption(QStringLiteral("other"), width));
    shop.project->unlockUndoStack();
    QCOMPARE(canvas->size(), size);
    QCOMPARE(canvas->cropBox(), cropBox);
    QCOMPARE(canvas->sizeWithoutFrame(), QSizeF(300.0, 200.0));
    QCOMPARE(item->pos(), itemPos);
    // The background is re-placed over the whole sheet, not moved with the items.
    QCOMPARE(background->relativeBoundingRect(), QRectF(QPointF(0.0, 0.0), size));
    QCOMPARE(formatChanged.size(), changed ? 1 : 0);
    // Both thickness changes were made under the lock, so the history must still be empty even
    // though the sheet and its item have moved.
    QCOMPARE(shop.undo()->count(), 0);
}

// Follows a thickness change through undo and redo. Unlike in frameThicknessChange, the second
// setAttribute runs with the stack unlocked and is therefore recorded.
void TestSpecialSheets::frameChangeUndo()
{
    Shop shop(QStringLiteral("canvas"));
    shop.project->lockUndoStack();
    shop.project->setAttribute(AttributeName::FrameThickness, frameOption(QStringLiteral("f15"), QStringLiteral("15")));
    shop.project->unlockUndoStack();
    auto* canvas = new CanvasSheet();
    canvas->init(QSizeF(300.0, 200.0), QRectF(30.0, 30.0, 240.0, 140.0), 15.0);
    shop.join(canvas);
    Item* item = shop.addItem(canvas, QPointF(50.0, 60.0));

    // The user's choice of another thickness is one step with everything it moves.
    shop.project->setAttribute(AttributeName::FrameThickness, frameOption(QStringLiteral("f20"), QStringLiteral("20")));
    QCOMPARE(canvas->size(), QSizeF(340.0, 240.0));
    QCOMPARE(shop.undo()->count(), 1);
    // One undo has to bring back the frame width, the sheet size, the crop box and the item
    // position together, since they belong to the same step.
    shop.undo()->undo();
    QCOMPARE(canvas->frameWidth(), 15.0);
    QCOMPARE(canvas->size(), QSizeF(330.0, 230.0));
    QCOMPARE(canvas->cropBox(), QRectF(30.0, 30.0, 270.0, 170.0));
    QCOMPARE(item->pos(), QPointF(50.0, 60.0));
    shop.undo()->redo();
    QCOMPARE(canvas->size(), QSizeF(340.0, 240.0));
    QCOMPARE(item->pos(), QPointF(55.0, 65.0));

    // Recomputing by hand: one step for a new width, none for the same one.
    shop.project->lockUndoStack();
    // Made under the lock, so the canvas takes the width of 10 without adding a step. Frame and
    // attribute now agree before the recomputation.
    shop.project->setAttribute(AttributeName::FrameThickness, frameOption(QStringLiteral("f10"), QStringLiteral("10")));
    shop.project->unlockUndoStack();
    QCOMPARE(canvas->frameWidth(), 10.0);
    // The count is read after the locked change, so the comparison below sees only what
    // calculateAndSetSize adds, which is nothing when the width is already 10.
    const int steps = shop.undo()->count();
    canvas->calculateAndSetSize();
    QCOMPARE(shop.undo()->count(), steps);

    // Without a project nothing is recomputed.
    CanvasSheet loose;
    loose.init(QSizeF(300.0, 200.0), QRectF(30.0, 30.0, 240.0, 140.0), 15.0);
    loose.calculateAndSetSize();
    // This is still the size that init worked out, 300 + 2 x 15 by 200 + 2 x 15.
    QCOMPARE(loose.size(), QSizeF(330.0, 230.0));
}

// Only the orientation of newSize matters, not its numbers. 230 x 330 is portrait, so the stored
// 300 x 200 becomes 200 x 300 and the crop box 240 x 140 becomes 140 x 240. 340 x 240 is landscape
// like the stored size, so nothing is swapped.
void TestSpecialSheets::canvasOrientationSwitch_data()
{
    QTest::addColumn<QSizeF>("sizeWithoutFrame");
    QTest::addColumn<QRectF>("cropWithoutFrame");
    QTest::addColumn<QSizeF>("newSize");
    QTest::addColumn<QSizeF>("expectedSize");
    QTest::addColumn<QRectF>("expectedCrop");

    QTest::newRow("landscape to portrait") << QSizeF(300.0, 200.0) << QRectF(30.0, 30.0, 240.0, 140.0)
                                           << QSizeF(230.0, 330.0) << QSizeF(200.0, 300.0)
                                           << QRectF(30.0, 30.0, 140.0, 240.0);
    QTest::newRow("landscape stays landscape") << QSizeF(300.0, 200.0) << QRectF(30.0, 30.0, 240.0, 140.0)
                                               << QSizeF(340.0, 240.0) << QSizeF(300.0, 200.0)
                                               << QRectF(30.0, 30.0, 240.0, 140.0);
    // A square new size has no orientation to follow, so even the slightly upright 200 x 210 and
    // its uneven crop origin (10, 20) stay as they are.
    QTest::newRow("square keeps its values") << QSizeF(200.0, 210.0) << QRectF(10.0, 20.0, 180.0, 180.0)
                                             << QSizeF(230.0, 230.0) << QSizeF(200.0, 210.0)
                                             << QRectF(10.0, 20.0, 180.0, 180.0);
}

void TestSpecialSheets::canvasOrientationSwitch()
{
    QFETCH(QSizeF, sizeWithoutFrame);
    QFETCH(QRectF, cropWithoutFrame);
    QFETCH(QSizeF, newSize);
    QFETCH(QSizeF, expectedSize);
    QFETCH(QRectF, expectedCrop);

    Shop shop(QStringLiteral("canvas"));
    auto* canvas = new CanvasSheet();
    canvas->init(sizeWithoutFrame, cropWithoutFrame, 15.0);
    shop.join(canvas);
    // The size passed here includes the frame, while the values checked below are those without
    // it, which the canvas keeps separately.
    canvas->setSize(newSize);
    QCOMPARE(canvas->sizeWithoutFrame(), expectedSize);
    QCOMPARE(canvas->cropBoxWithoutFrame(), expectedCrop);
}

// The product defines grid margins of 10 and the canvas has a frame of 20. The canvas reports 10 +
// 20 = 30 on each side, while the gap and the numbers of columns and rows pass through unchanged.
void TestSpecialSheets::canvasGrid()
{
    Shop shop(QStringLiteral("canvas"), QStringLiteral("<magneticGrid><top>10</top><left>10</left><right>10</right>"
                                                       "<bottom>10</bottom><gap>4</gap><cols>3</cols><rows>2</rows>"
                                                       "</magneticGrid>"));
    auto* canvas = new CanvasSheet();
    canvas->init(QSizeF(300.0, 200.0), QRectF(30.0, 30.0, 240.0, 140.0), 20.0);
    shop.join(canvas);
    const MagneticGridDefinition grid = canvas->magneticGridDefinition();
    QCOMPARE(grid.top, 30.0);
    QCOMPARE(grid.left, 30.0);
    QCOMPARE(grid.right, 30.0);
    QCOMPARE(grid.bottom, 30.0);
    QCOMPARE(grid.gap, 4.0);
    QCOMPARE(grid.columns, 3);
    QCOMPARE(grid.rows, 2);
}

// A null string stands for an attribute that is absent. Text that is not a number reads as 0, the
// same as a missing attribute.
void TestSpecialSheets::canvasElement_data()
{
    QTest::addColumn<QString>("frameWidth");
    QTest::addColumn<double>("read");

    QTest::newRow("whole") << "15" << 15.0;
    QTest::newRow("decimal") << "12.5" << 12.5;
    QTest::newRow("no number") << "wide" << 0.0;
    QTest::newRow("missing") << QString() << 0.0;
}

void TestSpecialSheets::canvasElement()
{
    QFETCH(QString, frameWidth);
    QFETCH(double, read);

    CanvasSheet canvas;
    canvas.init(QSizeF(300.0, 200.0), QRectF(30.0, 30.0, 240.0, 140.0), 15.0);
    QDomDocument document;
    QDomElement element = savedElement(document, canvas);
    // A whole width is written without decimals, so 15.0 becomes "15".
    QCOMPARE(element.attribute(QStringLiteral("frameWidth")), QStringLiteral("15"));
    if (frameWidth.isNull())
        element.removeAttribute(QStringLiteral("frameWidth"));
    else
        element.setAttribute(QStringLiteral("frameWidth"), frameWidth);

    std::unique_ptr<Storable> made(Storable::construct(QStringLiteral("CanvasSheet")));
    auto* copy = dynamic_cast<CanvasSheet*>(made.get());
    QVERIFY(copy);
    // Only frameWidth was altered in the element. The size and crop box without frame must
    // therefore come back as saved, whatever the frame width reads as.
    copy->initFromNode(element, Storable::SaveModeDocument);
    QCOMPARE(copy->frameWidth(), read);
    QCOMPARE(copy->sizeWithoutFrame(), QSizeF(300.0, 200.0));
    QCOMPARE(copy->cropBoxWithoutFrame(), QRectF(30.0, 30.0, 240.0, 140.0));
    // The sheet's own size comes from the sheet part, not from the frame.
    QCOMPARE(copy->size(), QSizeF(330.0, 230.0));
    QCOMPARE(copy->pageNumberString(), QStringLiteral("Canvas"));
}

// A new item takes a quarter of the sheet's width and height and is centred. For 300 x 200 that is
// 75 x 50 at ((300 - 75) / 2, (200 - 50) / 2) = (112.5, 75). A switched sheet lies as 200 x 300,
// which gives 50 x 75 at (75, 112.5). The canvas counts its frame, so a quarter of 330 x 230 is
// 82.5 x 57.5.
void TestSpecialSheets::newItemsCentred_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("switched");
    QTest::addColumn<QRectF>("rect");

    QTest::newRow("poster") << "PosterSheet" << false << QRectF(112.5, 75.0, 75.0, 50.0);
    QTest::newRow("poster switched") << "PosterSheet" << true << QRectF(75.0, 112.5, 50.0, 75.0);
    QTest::newRow("acrylic") << "AcrylSheet" << false << QRectF(112.5, 75.0, 75.0, 50.0);
    QTest::newRow("canvas") << "CanvasSheet" << false << QRectF(123.75, 86.25, 82.5, 57.5);
}

void TestSpecialSheets::newItemsCentred()
{
    QFETCH(QString, kind);
    QFETCH(bool, switched);
    QFETCH(QRectF, rect);

    // construct returns a new object for the class name as a plain Storable pointer; the
    // unique_ptr owns it, and the cast below only gives another view of it.
    std::unique_ptr<Storable> made(Storable::construct(kind));
    auto* sheet = dynamic_cast<Sheet*>(made.get());
    QVERIFY(sheet);
    const QSizeF size(300.0, 200.0);
    const QRectF crop(10.0, 20.0, 280.0, 160.0);
    // The init functions differ by class: posters and acrylic sheets take the switched flag, the
    // canvas a frame width. The last branch relies on the table naming no other kinds.
    if (auto* poster = qobject_cast<PosterSheet*>(sheet))
        poster->init(size, crop, switched);
    else if (auto* acryl = qobject_cast<AcrylSheet*>(sheet))
        acryl->init(size, crop, switched);
    else
        qobject_cast<CanvasSheet*>(sheet)->init(size, crop, 15.0);
    QCOMPARE(sheet->rectForNewItem(), rect);
    QVERIFY(sheet->useCustomCascadePosition());
    // One background over the whole sheet.
    QCOMPARE(sheet->backgroundRect(DataTypes::FullPage), QRectF(QPointF(0.0, 0.0), sheet->size()));
    // The positions of a double page have no place on these sheets and yield an empty rectangle at
    // the origin.
    for (DataTypes::BackgroundPosition position : {DataTypes::LeftPage, DataTypes::RightPage, DataTypes::Spine})
        QCOMPARE(sheet->backgroundRect(position), QRectF(0.0, 0.0, 0.0, 0.0));
    QCOMPARE(sheet->mode(), int(Sheet::SingleBackgroundMode));
}

// The insets are left, top, right and bottom. On 300 x 200, right 240 and bottom 160 leave 60 x
// 40, centred at (120, 80). A switched sheet is 200 x 300, so 140 and 260 leave the same 60 x 40,
// centred at (70, 130).
void TestSpecialSheets::gridSizedNewItemsCentred_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("switched");
    QTest::addColumn<QMarginsF>("insets"); // grid insets whose 4 x 4 cell is 60 x 40
    QTest::addColumn<QRectF>("rect");

    QTest::newRow("poster") << "PosterSheet" << false << QMarginsF(0, 0, 240, 160) << QRectF(120, 80, 60, 40);
    QTest::newRow("poster switched") << "PosterSheet" << true << QMarginsF(0, 0, 140, 260) << QRectF(70, 130, 60, 40);
    QTest::newRow("acrylic switched") << "AcrylSheet" << true << QMarginsF(0, 0, 140, 260) << QRectF(70, 130, 60, 40);
}

// The new item takes the grid cell's size but not its place: it is centred on the sheet as it lies.
void TestSpecialSheets::gridSizedNewItemsCentred()
{
    QFETCH(QString, kind);
    QFETCH(bool, switched);
    QFETCH(QMarginsF, insets);
    QFETCH(QRectF, rect);

    Shop shop(QStringLiteral("poster"));
    auto* sheet = dynamic_cast<Sheet*>(Storable::construct(kind));
    QVERIFY(sheet);
    const QSizeF size(300.0, 200.0);
    const QRectF crop(QPointF(0.0, 0.0), size);
    if (auto* poster = qobject_cast<PosterSheet*>(sheet))
        poster->init(size, crop, switched);
    else
        qobject_cast<AcrylSheet*>(sheet)->init(size, crop, switched);
    // The sheet has to belong to the project before the grid is set, because the grid is given to
    // the project and read back through the sheet.
    shop.join(sheet);
    MagneticGridDefinition grid;
    grid.columns = 4;
    grid.rows = 4;
    grid.left = insets.left();
    grid.top = insets.top();
    grid.right = insets.right();
    grid.bottom = insets.bottom();
    shop.project->updateUserMagneticGridDefinition(grid, false);
    // Confirms the premise first: the grid rectangle lies at the origin with the expected size.
    // The next check then shows that the new item keeps this size but not this place.
    QCOMPARE(sheet->magneticGridRects(false, 4, 4).value(0), QRectF(QPointF(0.0, 0.0), rect.size()));
    QCOMPARE(sheet->rectForNewItem(), rect);
}

// The sheets column gives the length of the project's list, with 0 meaning no project. An index of
// -1 means the sheet knows the project but is not in its list. In the two-sided products the
// barcode is expected on the back alone.
void TestSpecialSheets::captionsAndBarcode_data()
{
    QTest::addColumn<QString>("productType");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("sheetType");
    QTest::addColumn<int>("sheets");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("barcode");

    const int poster = Sheet::Poster;
    QTest::newRow("flyer") << "flyer" << "PosterSheet" << poster << 1 << 0 << "Page" << false;
    QTest::newRow("cup") << "cup" << "PosterSheet" << poster << 1 << 0 << "Cup" << false;
    QTest::newRow("advent calendar") << "adventcalendar" << "PosterSheet" << poster << 1 << 0 << "Advent Calendar"
                                     << false;
    QTest::newRow("poster") << "poster" << "PosterSheet" << poster << 1 << 0 << "Poster" << false;
    QTest::newRow("poster of another product") << "canvas" << "PosterSheet" << poster << 1 << 0 << "Poster" << false;
    QTest::newRow("photo card front") << "photocard" << "PosterSheet" << poster << 2 << 0 << "photoCard Front Side"
                                      << false;
    QTest::newRow("photo card back") << "photocard" << "PosterSheet" << poster << 2 << 1 << "photoCard Back Side"
                                     << true;
    // With index -1 the sheet is not the first one, so it gets the back caption, yet no barcode is
    // expected for it.
    QTest::newRow("photo card outside the list") << "photocard" << "PosterSheet" << poster << 1 << -1
                                                 << "photoCard Back Side" << false;
    QTest::newRow("signature front") << "signature_flat" << "PosterSheet" << int(Sheet::CoverSheet) << 2 << 0
                                     << "Signature Front Side" << false;
    QTest::newRow("signature back") << "signature_flat" << "PosterSheet" << int(Sheet::BackCoverSheet) << 2 << 1
                                    << "Signature Back Side" << true;
    QTest::newRow("cube front") << "cube_flat" << "PosterSheet" << int(Sheet::CoverSheet) << 2 << 0
                                << "Cube Front Side" << false;
    QTest::newRow("cube back") << "cube_flat" << "PosterSheet" << int(Sheet::BackCoverSheet) << 2 << 1
                               << "Cube Back Side" << true;
    // The caption of a print is its index plus one, so a sheet outside the list, with index -1,
    // shows "0".
    QTest::newRow("print outside the list") << "photoprint" << "PosterSheet" << poster << 1 << -1 << "0" << false;
    QTest::newRow("aluminium composite") << "aludibond" << "AcrylSheet" << int(Sheet::Acryl) << 1 << 0 << "AluDibond"
                                         << false;
    QTest::newRow("foam board") << "forex" << "AcrylSheet" << int(Sheet::Acryl) << 1 << 0 << "Forex" << false;
    QTest::newRow("gallery") << "gallery" << "AcrylSheet" << int(Sheet::Acryl) << 1 << 0 << "Gallery" << false;
    QTest::newRow("acrylic") << "acryl" << "AcrylSheet" << int(Sheet::Acryl) << 1 << 0 << "Acryl" << false;
    QTest::newRow("acrylic without project") << "" << "AcrylSheet" << int(Sheet::Acryl) << 0 << 0 << "Acryl" << false;
    QTest::newRow("poster without project") << "" << "PosterSheet" << poster << 0 << 0 << "Poster" << false;
}

void TestSpecialSheets::captionsAndBarcode()
{
    QFETCH(QString, productType);
    QFETCH(QString, kind);
    QFETCH(int, sheetType);
    QFETCH(int, sheets);
    QFETCH(int, index);
    QFETCH(QString, caption);
    QFETCH(bool, barcode);

    Shop shop(productType);
    QList<Sheet*> made;
    // At least one sheet is made even when the row asks for none, so there is always one to test.
    for (int i = 0; i < std::max(sheets, 1); ++i) {
        auto* sheet = dynamic_cast<Sheet*>(Storable::construct(kind));
        // Only the tested sheet gets the type from the row and the others are plain posters. For
        // the signature back, sheet 0 is a poster and sheet 1 the back cover.
        sheet->init(Sheet::Type(i == std::max(index, 0) ? sheetType : Sheet::Poster), QSizeF(300.0, 200.0),
                    QRectF(10.0, 10.0, 280.0, 180.0));
        made << sheet;
    }
    Sheet* tested = made.at(std::max(index, 0));
    // Owns the tested sheet when it never enters the project's list. Being declared after shop, it
    // is destroyed before the project it may point to.
    std::unique_ptr<Sheet> outside;
    if (sheets == 0 || index < 0) {
        // Without a project, or attached to it without being in its list.
        outside.reset(tested);
        if (index < 0)
            outside->setProject(shop.project.get());
    } else {
        shop.project->lockUndoStack();
        shop.project->appendSheets(made);
        shop.project->unlockUndoStack();
    }
    // Without a project the index is -1, although those rows carry 0 in the index column.
    QCOMPARE(tested->sheetIndex(), sheets == 0 ? -1 : index);
    QCOMPARE(tested->pageNumberString(), caption);
    QCOMPARE(tested->needsToDrawBarcode(), barcode);
}

// Five prints are captioned by their place in the list, starting at 1, and each counts as a page.
// The same holds for all three product types.
void TestSpecialSheets::photoPrintsNumbered()
{
    for (const QString& type : {QStringLiteral("photoprint"), QStringLiteral("photoprint-wood"),
                                QStringLiteral("photostrip")}) {
        Shop shop(type);
        QList<Sheet*> sheets;
        for (int i = 0; i < 5; ++i) {
            auto* sheet = new PosterSheet();
            sheet->init(QSizeF(150.0, 100.0), QRectF(5.0, 5.0, 140.0, 90.0), false);
            sheets << sheet;
        }
        shop.project->lockUndoStack();
        shop.project->appendSheets(sheets);
        shop.project->unlockUndoStack();
        QStringList captions;
        for (const Sheet* sheet : shop.project->sheets())
            captions << sheet->pageNumberString();
        QCOMPARE(captions, QStringList({"1", "2", "3", "4", "5"}));
        QCOMPARE(Project::pageCount(shop.project->sheets()), 5);
    }
}

void TestSpecialSheets::signaturePagesUncounted()
{
    for (const QString& type : {QStringLiteral("signature_flat"), QStringLiteral("cube_flat")}) {
        Shop shop(type);
        auto* front = new PosterSheet();
        // The qualified call picks the base class init that takes a sheet type. PosterSheet has
        // its own init with other parameters, which hides the base one in a plain call.
        front->Sheet::init(Sheet::CoverSheet, QSizeF(300.0, 200.0), QRectF(10.0, 10.0, 280.0, 180.0));
        auto* back = new PosterSheet();
        back->Sheet::init(Sheet::BackCoverSheet, QSizeF(300.0, 200.0), QRectF(10.0, 10.0, 280.0, 180.0));
        shop.project->lockUndoStack();
        shop.project->appendSheets({front, back});
        shop.project->unlockUndoStack();
        // A cover and a back cover add nothing to the page count, in contrast to the five photo
        // prints above, which count as five.
        QCOMPARE(Project::pageCount(shop.project->sheets()), 0);
        // A front of type cover is still a poster: one background only.
        QVERIFY(front->backgroundItem(DataTypes::FullPage));
        QVERIFY(!front->backgroundItem(DataTypes::LeftPage));
    }
}

// A null string means the attribute is removed, while "" leaves it present but empty; both read as
// not switched. "FALSE" in capitals is also false, and "yes" shows that a value need not be "1" to
// be true.
void TestSpecialSheets::switchedFlagElement_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("read");

    for (const char* kind : {"PosterSheet", "AcrylSheet"}) {
        const QByteArray name(kind);
        QTest::newRow(name + " missing") << kind << QString() << false;
        QTest::newRow(name + " 1") << kind << "1" << true;
        QTest::newRow(name + " FALSE") << kind << "FALSE" << false;
        QTest::newRow(name + " empty") << kind << "" << false;
        QTest::newRow(name + " yes") << kind << "yes" << true;
    }
}

void TestSpecialSheets::switchedFlagElement()
{
    QFETCH(QString, kind);
    QFETCH(QString, stored);
    QFETCH(bool, read);

    std::unique_ptr<Storable> original(Storable::construct(kind));
    auto* sheet = dynamic_cast<Sheet*>(original.get());
    sheet->init(Sheet::Poster, QSizeF(300.0, 200.0), QRectF(10.0, 10.0, 280.0, 180.0));
    QDomDocument document;
    QDomElement element = savedElement(document, *sheet);
    QCOMPARE(element.attribute(QStringLiteral("isOrientationSwitched")), QStringLiteral("0"));
    if (stored.isNull())
        element.removeAttribute(QStringLiteral("isOrientationSwitched"));
    else
        element.setAttribute(QStringLiteral("isOrientationSwitched"), stored);

    std::unique_ptr<Storable> made(Storable::construct(kind));
    auto* copy = dynamic_cast<Sheet*>(made.get());
    copy->initFromNode(element, Storable::SaveModeDocument);
    // Reading the flag as a Qt property through the Sheet pointer lets one check serve both
    // classes, without casting to either.
    QCOMPARE(copy->property("isOrientationSwitched").toBool(), read);
    QDomElement again = savedElement(document, *copy);
    // Saving again writes the flag in its plain form, so a stored "yes" comes back as "1" and
    // "FALSE" as "0".
    QCOMPARE(again.attribute(QStringLiteral("isOrientationSwitched")), QString(read ? "1" : "0"));
}

// Each kind of sheet must supply its own graphics class, and the graphics of its layers must be
// children of that view.
void TestSpecialSheets::sheetViews()
{
    Shop shop(QStringLiteral("poster"));
    auto* poster = new PosterSheet();
    poster->init(QSizeF(300.0, 200.0), QRectF(10.0, 10.0, 280.0, 180.0), false);
    auto* acryl = new AcrylSheet();
    acryl->init(QSizeF(300.0, 200.0), QRectF(10.0, 10.0, 280.0, 180.0), false);
    auto* canvas = new CanvasSheet();
    canvas->init(QSizeF(300.0, 200.0), QRectF(10.0, 10.0, 280.0, 180.0), 15.0);
    shop.project->lockUndoStack();
    shop.project->appendSheets({poster, acryl, canvas});
    shop.project->unlockUndoStack();

    // Declared after shop, so the scene and the views it owns are destroyed before the project and
    // its sheets.
    GraphicsScene scene(PaintContextThumbnail);
    const QList<QPair<Sheet*, bool>> views = {
        {poster, dynamic_cast<PosterSheetGraphics*>(poster->sheetGraphics(&scene)) != nullptr},
        {acryl, dynamic_cast<AcrylSheetGraphics*>(acryl->sheetGraphics(&scene)) != nullptr},
        {canvas, dynamic_cast<CanvasSheetGraphics*>(canvas->sheetGraphics(&scene)) != nullptr}};
    // sheetGraphics is called again for the same scene here and in the layer check, which depends
    // on it returning the same view each time rather than a new one.
    for (const auto& view : views) {
        // The scene owns the views it shows.
        scene.addItem(view.first->sheetGraphics(&scene));
        QVERIFY2(view.second, qPrintable(view.first->className()));
        for (Layer* layer : view.first->layers())
            QCOMPARE(layer->graphicsItem(&scene)->parentItem(), view.first->sheetGraphics(&scene));
    }
}

// The application object must exist before the tests create graphics scenes and items. The value
// of qExec becomes the exit code, so a failed test gives a non-zero result.
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    TestSpecialSheets test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_specialsheets.moc"
