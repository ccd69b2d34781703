/*
 * Checks how box views paint, follow and edit their model boxes. Tests build a Fixture project,
 * change the boxes while its undo stack is locked, and then make a scene and views, so the views
 * start from the finished box. Painting is judged by pixels, usually from a view painted straight
 * into an image, while moving, hovering and deleting are driven with hand-made events sent to a
 * view or its scene. The last tests cover the info objects, the magnetic lines and the undo
 * command for text. Views and scenes here have mixed ownership, so the order of removal and
 * deletion at the end of a test matters.
 */
#include "ItemViewFixtures.h"

#include "app/UserDefault.h"
#include "edit/GeometryChangeAction.h"
#include "edit/DisplayInfo.h"
#include "edit/EditingInfo.h"
#include "edit/GeometryChanger.h"
#include "edit/MagnetDefinition.h"
#include "edit/SelectionInfo.h"
#include "edit/TextEditUndoTrackingCommand2.h"
#include "model/catalogue/Product.h"
#include "model/page/BackgroundImageItem.h"
#include "model/page/ImageItem.h"
#include "model/page/ItemGroup.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/page/StickerItem.h"
#include "model/page/TextItem.h"
#include "model/project/Project.h"
#include "model/styles/DefaultItemStyle.h"
#include "order/PdfRenderInfo.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/items/ClearContentButton.h"
#include "view/items/CustomGraphicsRectItem.h"
#include "view/items/ImageItemGraphics.h"
#include "view/items/ItemGraphicsEffect.h"
#include "view/items/ItemGroupGraphics.h"
#include "view/items/PaintContext.h"
#include "view/items/StickerItemGraphics.h"
#include "view/items/TextItemGraphics.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "view/actors/HoverActor.h"
#include "view/sheets/SheetGraphics.h"

#include <QApplication>
#include <QDomDocument>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTest>
#include <QUndoStack>

#include <cmath>
#include <memory>

namespace {

// Image pixels per box unit. The scale lets a test sample between whole units: the point (0.5, 20)
// becomes pixel (2, 80), well inside a frame one unit wide.
constexpr double kScale = 4.0;

// A project with one double page of 300 x 200 as its current sheet. The setup runs between
// lockUndoStack and unlockUndoStack, and tests that prepare boxes use the same pair, which must
// stay balanced for the undo checks to mean anything.
struct Fixture {
    std::unique_ptr<Project> project;
    // A plain pointer that the fixture never deletes; the sheet is handed to the project in the
    // constructor.
    Sheet* sheet = nullptr;

    Fixture()
        : project(std::make_unique<Project>())
    {
        project->setupCustomObservations();
        project->lockUndoStack();
        sheet = new Sheet();
        sheet->init(Sheet::DoublePage, QSizeF(300.0, 200.0), QRectF(3.0, 3.0, 294.0, 194.0));
        project->appendSheets({sheet});
        project->setCurrentSheet(sheet);
        project->unlockUndoStack();
    }

    // Makes a box, initialises it and puts it on the current layer, in that order, and returns a
    // pointer that the caller does not delete. With the default size of 50 x 40 the centre in box
    // coordinates is (25, 20), the point many tests press or sample.
    template <typename T>
    T* add(const QPointF& pos = QPointF(10.0, 10.0), const QSizeF& size = QSizeF(50.0, 40.0))
    {
        auto* item = new T();
        item->init(pos, size);
        project->lockUndoStack();
        sheet->currentLayer()->appendItem(item);
        project->unlockUndoStack();
        return item;
    }

    QUndoStack* undoStack() const { return project->undoStack(); }
};

// A box view that asks for the hover frame and counts what its style calls back.
class HoverView : public ItemGraphics
{
public:
    using ItemGraphics::ItemGraphics;
    bool paintItemHovering() const override { return true; }
    // Draws nothing, so the pixels of a HoverView come from the fill and the frame alone and no
    // content can cover the sampled points.
    void paintContent(const PaintContext&) override { ++contentCalls; }
    int contentCalls = 0;
};

// A graphics item of a given type code, standing in for a frame handle.
class Handle : public QGraphicsRectItem
{
public:
    explicit Handle(int type)
        : mType(type)
    {
    }
    // Returning a value chosen at run time lets one class play all the handle kinds of
    // actionTable.
    int type() const override { return mType; }

private:
    int mType;
};

// Paints a view by calling its paint method directly, with null option and widget, into an image
// that starts transparent. The scene takes no part: neither the view's position nor its graphics
// effect is applied by it, so box point (x, y) is found at pixel (4x, 4y). A box of 50 x 40 gives
// 200 x 160 pixels; rounding up keeps a fractional last unit inside the image.
QImage paintedImage(ItemGraphics* view, const QSizeF& size)
{
    QImage image(QSize(int(std::ceil(size.width() * kScale)), int(std::ceil(size.height() * kScale))),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(kScale, kScale);
    view->paint(&painter, nullptr, nullptr);
    painter.end();
    return image;
}

QColor pixelAt(const QImage& image, const QPointF& point)
{
    // Truncates to the pixel that contains the point, for example (9.5, 15) to (38, 60). The point
    // must lie inside the painted box.
    return image.pixelColor(QPoint(int(point.x() * kScale), int(point.y() * kScale)));
}

// Alpha counts here too, so an unpainted pixel cannot pass for a dark one. The tolerance covers
// premultiplied storage: at alpha 0.3, about 77 of 255, one stored step is worth about 3.3 when
// the colour is read back, which is why the grey checks usually allow 4.
bool near(const QColor& a, const QColor& b, int tolerance = 3)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance && qAbs(a.alpha() - b.alpha()) <= tolerance;
}

// The empty-box grey: (0.5, 0.5, 0.5) at alpha 0.3, premultiplied as the image stores it.
const QColor kEmptyGrey = QColor::fromRgbF(0.5, 0.5, 0.5, 0.3);

// Builds the smallest product element the tests need. The single arg call fills both places marked
// %1, so the type and the product group are the same word.
std::unique_ptr<Product> productOfType(const QString& type)
{
    QDomDocument document;
    document.setContent(QStringLiteral("<product id=\"p\" type=\"%1\" productgroup=\"%1\"/>").arg(type));
    return std::make_unique<Product>(document.firstChildElement(), QStringLiteral("test"));
}

// A left-button event; pressAt is where the button went down (the event's own place by default).
std::unique_ptr<QGraphicsSceneMouseEvent> mouseEvent(QEvent::Type type, const QPointF& scenePos,
                                                     Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                                                     const QPointF& pressAt = QPointF(-1.0, -1.0))
{
    auto event = std::make_unique<QGraphicsSceneMouseEvent>(type);
    event->setScenePos(scenePos);
    // The point (-1, -1) means that no press place was given, and the event's own place is used
    // instead. A drag that really started at (-1, -1) can therefore not be expressed with this
    // helper.
    event->setButtonDownScenePos(Qt::LeftButton, pressAt == QPointF(-1.0, -1.0) ? scenePos : pressAt);
    event->setButton(Qt::LeftButton);
    // On release the button is no longer held, so the set of held buttons is empty although the
    // event still names the left one.
    event->setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    event->setModifiers(modifiers);
    return event;
}

} // namespace

// Qt Test runs these slots in the order of their declaration. A slot whose name ends in _data
// fills the table for its partner, which then runs once per row.
class TestItemViews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void emptyIndication_data();
    void emptyIndication();
    void emptyTextBoxByDisplayMode();
    void infoTextShrinksToTwoPixels();
    void printCulling_data();
    void printCulling();
    void hoverFrame_data();
    void hoverFrame();

    void lockedItemIsNeitherSelectableNorMovable();
    void viewFollowsTheBoxGeometry_data();
    void viewFollowsTheBoxGeometry();
    void groupMemberRefusesSelection();
    void actionTable_data();
    void actionTable();
    void mouseMoveIsOneUndoStep();
    void lockedBoxStaysInMultiSelectionMove();
    void arrowKeysAreOneUndoStepEach();
    void escapeRestoresTheBox();

    void shadowProperties_data();
    void shadowProperties();
    void shadowGrowsTheBoundingRect();
    void shadowSitsAtItsOffset();
    void directPaintingCases();

    void clearContentButton_data();
    void clearContentButton();
    void clearContentButtonToolTips();
    void sheetZoomPlacesTheButton();
    void clearContentClickEmptiesTheBox();

    void customRectItemPlacesItself();

    void displayAndEditingInfo();
    void selectionInfoInSheetDisplay();
    void magneticLinesByKind();
    void textEditUndoTracking();
};

void TestItemViews::initTestCase()
{
    UserDefault::instance()->_setPreviewDrawingMode(false);
}

void TestItemViews::cleanup()
{
    // Runs after every test function and every data row, also after a failed one, so preview
    // drawing switched on by emptyIndication cannot change what a later test paints.
    UserDefault::instance()->_setPreviewDrawingMode(false);
}

// The mark for an empty box belongs to the editor and the grid pages. The third row differs from
// the first only in the preview setting, which alone must be enough to hide it.
void TestItemViews::emptyIndication_data()
{
    QTest::addColumn<PaintContextType>("context");
    QTest::addColumn<bool>("previewDrawing");
    QTest::addColumn<bool>("shown");
    QTest::newRow("editor") << PaintContextEditor << false << true;
    QTest::newRow("grid pages") << PaintContextGrid << false << true;
    QTest::newRow("editor in preview drawing") << PaintContextEditor << true << false;
    QTest::newRow("thumbnail") << PaintContextThumbnail << false << false;
}

void TestItemViews::emptyIndication()
{
    QFETCH(PaintContextType, context);
    QFETCH(bool, previewDrawing);
    QFETCH(bool, shown);
    Fixture fixture;
    ImageItem* image = fixture.add<ImageItem>();
    UserDefault::instance()->_setPreviewDrawingMode(previewDrawing);
    GraphicsScene scene(context);
    ImageItemGraphics view(image, false, &scene);

    const QImage painted = paintedImage(&view, image->size());
    // Grey over the whole box, the white indicator centred by its 24 x 24 view box.
    const QColor corner = pixelAt(painted, QPointF(2.0, 2.0));
    // Both outcomes go through one comparison: in a row with shown set the corner must be the
    // grey, in the others it must not be.
    QCOMPARE(near(corner, kEmptyGrey, 4), shown);
    // Without the mark the box must be left fully transparent; having some colour other than grey
    // is not enough.
    if (!shown) {
        QCOMPARE(corner.alpha(), 0);
        return;
    }
    // The box centre (25, 20) less half of 24 gives (13, 8). The first sample at (19, 26) lies on
    // the white drawing, the second at (12, 7) just outside its view box, where the grey must
    // still show.
    const QPointF svgOrigin(25.0 - 12.0, 20.0 - 12.0);
    QVERIFY(near(pixelAt(painted, svgOrigin + QPointF(6.0, 18.0)), Qt::white, 8));
    QVERIFY(near(pixelAt(painted, svgOrigin - QPointF(1.0, 1.0)), kEmptyGrey, 4));
}

void TestItemViews::emptyTextBoxByDisplayMode()
{
    Fixture fixture;
    TextItem* text = fixture.add<TextItem>(QPointF(10.0, 10.0), QSizeF(80.0, 30.0));
    Editor editor(fixture.project.get());
    GraphicsScene* scene = editor.scene();
    TextItemGraphics view(text, scene);

    scene->setDisplayMode(DisplayModeSheet, true);
    QCOMPARE(scene->displayMode(), DisplayModeSheet);
    QImage painted = paintedImage(&view, text->size());
    // The label box: 0.8 of the width, min(0.9 h, 10) high, centred; its left end is #A0A0A0.
    QVERIFY(near(pixelAt(painted, QPointF(40.0 - 32.0 + 1.5, 15.0)), QColor(0xA0, 0xA0, 0xA0), 6));

    // The same point (9.5, 15) is read in both modes. In the sheet display it falls on the label,
    // in the overview no label may be there and the plain grey shows.
    scene->setDisplayMode(DisplayModeOverview, true);
    painted = paintedImage(&view, text->size());
    QVERIFY(near(pixelAt(painted, QPointF(40.0 - 32.0 + 1.5, 15.0)), kEmptyGrey, 4));
}

void TestItemViews::infoTextShrinksToTwoPixels()
{
    // These two calls pin the ends of the range: a short text in a wide box gets the largest size,
    // 7, and a long text in a box 6 wide stops at 2, however much it still overflows.
    QCOMPARE(ItemGraphics::infoTextFont(QStringLiteral("ok"), 100.0).pixelSize(), 7);
    QCOMPARE(ItemGraphics::infoTextFont(QStringLiteral("a label far too long for any box"), 6.0).pixelSize(), 2);
    const QFont middle = ItemGraphics::infoTextFont(QStringLiteral("label"), 20.0);
    QVERIFY(middle.pixelSize() <= 7 && middle.pixelSize() >= 2);
    // A width of 20 leaves 0.8 x 20 = 16 for the text. A wider result is accepted only at size 2,
    // where shrinking ends.
    QVERIFY(QFontMetricsF(middle).boundingRect(QStringLiteral("label")).width() <= 16.0 || middle.pixelSize() == 2);

    Fixture fixture;
    ImageItem* image = fixture.add<ImageItem>(QPointF(0.0, 0.0), QSizeF(60.0, 20.0));
    GraphicsScene scene(PaintContextThumbnail);
    ImageItemGraphics view(image, false, &scene);
    // No scaling here: the image has one pixel per unit, so box coordinates and pixel coordinates
    // are the same in the samples below.
    QImage target(60, 20, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    QPainter painter(&target);
    const PaintContext context(&view, &painter, nullptr, nullptr);
    view.paintInfoText(context, QStringLiteral("label"));
    // The hints stay set after the call.
    QVERIFY(painter.testRenderHint(QPainter::Antialiasing));
    QVERIFY(painter.testRenderHint(QPainter::TextAntialiasing));
    painter.end();
    // The label box: 48 wide, 10 high, centred, filled #A0A0A0.
    QVERIFY(near(target.pixelColor(8, 10), QColor(0xA0, 0xA0, 0xA0), 6));
    // The 48 wide label is centred in 60 and begins at x = 6. Pixel 8 is therefore inside it, and
    // pixel 2 lies on the empty-box grey to its left.
    QVERIFY(near(target.pixelColor(2, 10), kEmptyGrey, 4));
}

// The box reaches from x = 10 to 60, while the far page rectangle begins at 200. Only the first
// row may leave the box out; each of the later rows changes one condition that must bring it back.
void TestItemViews::printCulling_data()
{
    QTest::addColumn<QString>("productType");
    QTest::addColumn<QRectF>("pageRect");
    QTest::addColumn<bool>("shadow");
    QTest::addColumn<bool>("painted");
    const QRectF away(200.0, 0.0, 100.0, 200.0);
    QTest::newRow("outside the page") << QStringLiteral("book") << away << false << false;
    QTest::newRow("on the page") << QStringLiteral("book") << QRectF(0.0, 0.0, 150.0, 200.0) << false << true;
    // An empty page rectangle has to mean that no limit is known. Taken literally, it would touch
    // no box and everything would vanish from the print.
    QTest::newRow("no page rectangle yet") << QStringLiteral("book") << QRectF() << false << true;
    QTest::newRow("shadowed box") << QStringLiteral("book") << away << true << true;
    QTest::newRow("wire-bound book") << QStringLiteral("wired") << away << false << true;
    QTest::newRow("folded card") << QStringLiteral("cardfolded") << away << false << true;
    QTest::newRow("single-page product") << QStringLiteral("canvas") << away << false << true;
}

void TestItemViews::printCulling()
{
    QFETCH(QString, productType);
    QFETCH(QRectF, pageRect);
    QFETCH(bool, shadow);
    QFETCH(bool, painted);
    Fixture fixture;
    const std::unique_ptr<Product> product = productOfType(productType);
    fixture.project->setProduct(product.get());
    TextItem* text = fixture.add<TextItem>();
    auto* style = qobject_cast<DefaultItemStyle*>(text->itemStyle());
    QVERIFY(style);
    fixture.project->lockUndoStack();
    // The blue fill is the probe: the centre pixel is blue exactly when the box was painted.
    style->setFillColor(Qt::blue);
    style->setHasShadow(shadow);
    fixture.project->unlockUndoStack();

    GraphicsScene scene(PaintContextPrintPdf);
    PdfRenderInfo info;
    // The rectangle is set before the scene gets the pointer, so the info is complete from its
    // first use.
    info.pageRect = pageRect;
    scene.setPdfRenderInfo(&info);
    HoverView view(text, &scene);
    view.setPos(text->pos());
    const QImage image = paintedImage(&view, text->size());
    QCOMPARE(pixelAt(image, QPointF(25.0, 20.0)) == QColor(Qt::blue), painted);
    // The info and the product are locals that are destroyed before the scene and the project
    // holding their pointers, so both pointers are taken back first.
    scene.setPdfRenderInfo(nullptr);
    fixture.project->setProduct(nullptr);
}

// The frame needs three things together: hovering, a box not being edited, and the editor context.
// Each of the last three rows takes away one of them.
void TestItemViews::hoverFrame_data()
{
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<PaintContextType>("context");
    QTest::addColumn<bool>("frame");
    QTest::newRow("hovered in the editor") << true << false << PaintContextEditor << true;
    QTest::newRow("not hovered") << false << false << PaintContextEditor << false;
    QTest::newRow("being edited") << true << true << PaintContextEditor << false;
    QTest::newRow("thumbnail") << true << false << PaintContextThumbnail << false;
}

void TestItemViews::hoverFrame()
{
    QFETCH(bool, hovered);
    QFETCH(bool, editing);
    QFETCH(PaintContextType, context);
    QFETCH(bool, frame);
    Fixture fixture;
    ImageItem* image = fixture.add<ImageItem>();
    auto* style = qobject_cast<DefaultItemStyle*>(image->itemStyle());
    fixture.project->lockUndoStack();
    // A white fill gives the orange frame a known background. It also lets the centre sample show
    // that the frame stays at the edge and does not tint the box.
    style->setFillColor(Qt::white);
    image->setIsEditing(editing);
    fixture.project->unlockUndoStack();
    GraphicsScene scene(context);
    HoverView view(image, &scene);
    view.setHovering(hovered);
    QCOMPARE(view.isHovering(), hovered);
    const QImage painted = paintedImage(&view, image->size());
    // One unit wide at the box's edge, inside it.
    QCOMPARE(near(pixelAt(painted, QPointF(0.5, 20.0)), QColor(0xFF, 0x60, 0x14), 8), frame);
    QVERIFY(near(pixelAt(painted, QPointF(25.0, 20.0)), Qt::white));
}

void TestItemViews::lockedItemIsNeitherSelectableNorMovable()
{
    Fixture fixture;
    ImageItem* image = fixture.add<ImageItem>();
    fixture.project->lockUndoStack();
    // Locked before the view is made, so the flags read below are those the constructor chose. The
    // second box stays unlocked as the counter-check.
    image->setGeometryLock(true);
    fixture.project->unlockUndoStack();
    GraphicsScene scene(PaintContextThumbnail);
    ImageItemGraphics locked(image, false, &scene);
    QVERIFY(!(locked.flags() & QGraphicsItem::ItemIsSelectable));
    QVERIFY(!(locked.flags() & QGraphicsItem::ItemIsMovable));
    QVERIFY(locked.flags() & QGraphicsItem::ItemClipsToShape);

    ImageItem* free = fixture.add<ImageItem>();
    ImageItemGraphics view(free, false, &scene);
    QVERIFY(view.flags() & QGraphicsItem::ItemIsSelectable);
    QVERIFY(view.flags() & QGraphicsItem::ItemIsMovable);
    // Only plain image and text boxes carry the effect.
    QVERIFY(view.itemGraphicsEffect());
    QVERIFY(!view.warningOverlay());
}

// A view made from a box takes its flags, place, turn, visibility and stacking, and takes them
// again from the box when a long operation ends. The turn is compared through the mapped corners,
// against a plain item placed the same way.
void TestItemViews::viewFollowsTheBoxGeometry_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<double>("rotation");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<int>("z");
    QTest::addColumn<double>("laterRotation");
    QTest::newRow("plain image box") << "image" << false << 0.0 << true << 0 << 0.0;
    QTest::newRow("turned image box, turned back") << "image" << false << 30.0 << true << 3 << 0.0;
    QTest::newRow("image box turned later") << "image" << false << 0.0 << true << 2 << -45.0;
    QTest::newRow("locked hidden image box") << "image" << true << 0.0 << false << 1 << 90.0;
    QTest::newRow("text box") << "text" << false << 12.5 << true << 5 << 12.5;
    QTest::newRow("locked text box") << "text" << true << 0.0 << true << 0 << 0.0;
    QTest::newRow("background image") << "background" << true << 0.0 << true << 0 << 0.0;
}

void TestItemViews::viewFollowsTheBoxGeometry()
{
    QFETCH(QString, kind);
    QFETCH(bool, locked);
    QFETCH(double, rotation);
    QFETCH(bool, visible);
    QFETCH(int, z);
    QFETCH(double, laterRotation);

    Fixture fixture;
    Item* item = nullptr;
    if (kind == QLatin1String("image"))
        item = fixture.add<ImageItem>(QPointF(12.0, 7.0));
    else if (kind == QLatin1String("text"))
        item = fixture.add<TextItem>(QPointF(12.0, 7.0));
    else
        item = fixture.add<BackgroundImageItem>(QPointF(12.0, 7.0));
    fixture.project->lockUndoStack();
    item->setGeometryLock(locked);
    item->setRotation(rotation);
    item->setIsVisible(visible);
    item->setZValue(z);
    fixture.project->unlockUndoStack();

    // Both kinds of scene run the same steps on the same box, each with a view of its own that is
    // deleted at the end of the pass.
    for (PaintContextType context : {PaintContextEditor, PaintContextThumbnail}) {
        GraphicsScene scene(context);
        ItemGraphics* view = viewOf(item, &scene);
        QVERIFY(view);

        // Compares the view with the present values of the box, not with the row's numbers, so it
        // can be called again after every change. A failed check inside the lambda returns from
        // the lambda only, which is why each call is followed by a look at currentTestFailed.
        const auto expectFromBox = [&]() {
            QGraphicsItem::GraphicsItemFlags expected = QGraphicsItem::ItemClipsToShape;
            if (!item->geometryLock())
                expected |= QGraphicsItem::ItemIsSelectable;
            // A background image moves its photo inside the frame unless it sits on a material cover.
            if (kind == QLatin1String("background") ? !item->isOnMaterialCoverSheet() : !item->geometryLock())
                expected |= QGraphicsItem::ItemIsMovable;
            QCOMPARE(view->flags(), expected);
            QCOMPARE(view->pos(), item->pos());
            QCOMPARE(view->rotation(), item->rotation());
            QCOMPARE(view->isVisible(), item->isVisible());
            QCOMPARE(view->zValue(), item->zValue());
            // The reference item is placed and turned by Qt alone. Comparing mapped corners also
            // catches a wrong turning point, which equal position and rotation values would not
            // reveal.
            QGraphicsRectItem reference;
            reference.setPos(item->pos());
            reference.setRotation(item->rotation());
            const QRectF box(QPointF(0.0, 0.0), item->size());
            const QPolygonF mapped = view->mapToScene(box);
            const QPolygonF expectedCorners = reference.mapToScene(box);
            for (int corner = 0; corner < 4; ++corner) {
                // Sines and cosines leave tiny rounding differences, so the corners are compared
                // by distance and not for equality.
                QVERIFY2(QLineF(mapped.at(corner), expectedCorners.at(corner)).length() < 1e-9,
                         qPrintable(QStringLiteral("corner %1").arg(corner)));
            }
        };
        expectFromBox();
        if (QTest::currentTestFailed())
            return;

        fixture.project->lockUndoStack();
        item->setRotation(laterRotation);
        // Visibility is reversed and the stacking value raised by 4, so these differ from the
        // start in every row, even where the later rotation equals the first one.
        item->setIsVisible(!visible);
        item->setZValue(z + 4);
        item->setPos(QPointF(20.0, 9.0));
        fixture.project->unlockUndoStack();
        // The signal tells the view to read the box again. The posted events are delivered
        // straight after it, so that any queued part of the reaction is done before the
        // comparison.
        Q_EMIT fixture.project->longRunningProcessFinished();
        QCoreApplication::sendPostedEvents();
        expectFromBox();
        if (QTest::currentTestFailed())
            return;

        // Back to what the box was made with.
        fixture.project->lockUndoStack();
        // The position is not put back and stays at (20, 9). That does no harm, since the
        // expectations read the box itself, and the pass for the second context simply starts from
        // there.
        item->setRotation(rotation);
        item->setIsVisible(visible);
        item->setZValue(z);
        fixture.project->unlockUndoStack();
        Q_EMIT fixture.project->longRunningProcessFinished();
        QCoreApplication::sendPostedEvents();
        expectFromBox();
        if (QTest::currentTestFailed())
            return;

        // Hidden only through its parent, the view still takes the box's hiding: it stays hidden
        // when the parent shows again, and shows with the box.
        auto* holder = new QGraphicsRectItem();
        scene.addItem(holder);
        view->setParentItem(holder);
        holder->hide();
        fixture.project->lockUndoStack();
        // With the parent hidden, the view already reports itself as not visible. Code that
        // compared isVisible with the box would see no difference and skip the hiding, and the
        // view would reappear with its parent.
        item->setIsVisible(false);
        fixture.project->unlockUndoStack();
        Q_EMIT fixture.project->longRunningProcessFinished();
        QCoreApplication::sendPostedEvents();
        holder->show();
        QVERIFY(!view->isVisible());
        fixture.project->lockUndoStack();
        item->setIsVisible(true);
        fixture.project->unlockUndoStack();
        Q_EMIT fixture.project->longRunningProcessFinished();
        QCoreApplication::sendPostedEvents();
        QVERIFY(view->isVisible());

        // Detached first, the view no longer depends on the holder. Removing it from the scene
        // then gives ownership back to the test, which deletes it; the holder stays behind and is
        // deleted with the scene.
        view->setParentItem(nullptr);
        scene.removeItem(view);
        delete view;
    }
}

void TestItemViews::groupMemberRefusesSelection()
{
    Fixture fixture;
    ImageItem* image = fixture.add<ImageItem>();
    // The group is never put on a layer, so this test owns it and deletes it itself, after its
    // view.
    auto* group = new ItemGroup();
    GraphicsScene scene(PaintContextThumbnail);
    auto* groupView = new ItemGroupGraphics(group, &scene);
    scene.addItem(groupView);
    // As a child of the group view, the member enters the scene with it and is deleted with it, so
    // it needs neither addItem nor a delete of its own.
    auto* member = new ImageItemGraphics(image, false, &scene, groupView);
    // The refusal must come from being inside a group: the view made later shows the same box
    // without a parent and can be selected.
    member->setSelected(true);
    QVERIFY(!member->isSelected());
    auto* alone = new ImageItemGraphics(image, false, &scene);
    scene.addItem(alone);
    alone->setSelected(true);
    QVERIFY(alone->isSelected());
    delete groupView;
    delete alone;
    delete group;
}

// The action follows from the type code of the item where the drag began. Shift turns a resize at
// a corner handle into a scale, and a code outside the known handles gives no action.
void TestItemViews::actionTable_data()
{
    QTest::addColumn<int>("initiatorType");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<int>("action");
    // -1 stands for the view itself, 0 for no initiator.
    QTest::newRow("the view") << -1 << false << int(GeometryChangeMove);
    QTest::newRow("no initiator") << 0 << false << int(GeometryChangeMove);
    QTest::newRow("corner handle") << int(QGraphicsItem::UserType + 11) << false << int(GeometryChangeResize);
    QTest::newRow("corner handle with Shift") << int(QGraphicsItem::UserType + 11) << true << int(GeometryChangeScale);
    QTest::newRow("rotation handle") << int(QGraphicsItem::UserType + 12) << false << int(GeometryChangeRotate);
    QTest::newRow("control point") << int(QGraphicsItem::UserType + 13) << false << int(GeometryChangeControlPoint);
    QTest::newRow("move handle") << int(QGraphicsItem::UserType + 14) << false << int(GeometryChangeMove);
    QTest::newRow("anything else") << int(QGraphicsItem::UserType + 6) << false << int(GeometryChangeNone);
}

void TestItemViews::actionTable()
{
    QFETCH(int, initiatorType);
    QFETCH(bool, shift);
    QFETCH(int, action);
    Fixture fixture;
    ImageItem* image = fixture.add<ImageItem>();
    GraphicsScene scene(PaintContextThumbnail);
    ImageItemGraphics view(image, false, &scene);
    // The handle is made in every row but used only for positive codes. In the other rows it
    // merely needs some valid type.
    Handle handle(initiatorType > 0 ? initiatorType : QGraphicsItem::UserType);
    QGraphicsItem* initiator = initiatorType < 0 ? static_cast<QGraphicsItem*>(&view)
                                                  : (initiatorType == 0 ? nullptr : static_cast<QGraphicsItem*>(&handle));
    const auto event = mouseEvent(QEvent::GraphicsSceneMousePress, QPointF(20.0, 20.0),
                                  shift ? Qt::ShiftModifier : Qt::NoModifier);
    // The changer settles its action in the constructor, from the initiator and the event's
    // modifiers, so no mouse move is needed to read it. The view takes it over, and the test does
    // not delete it.
    view.setGeometryChanger(new GeometryChanger(&view, initiator, event.get()));
    QCOMPARE(view.geometryChanger()->action(), action);
    QCOMPARE(view.geometryChanger()->initiator(), initiator);
    // Setting null ends the change and leaves the view without a changer, the state in which a new
    // drag can begin.
    view.setGeometryChanger(nullptr);
    QVERIFY(!view.geometryChanger());
}

void TestItemViews::mouseMoveIsOneUndoStep()
{
    Fixture fixture;
    ImageItem* image = fixture.add<ImageItem>();
    Editor editor(fixture.project.get());
    GraphicsScene* scene = editor.scene();
    ItemGraphics* view = viewOf(image, scene);
    QVERIFY(view);
    view->setSelected(true);
    const QPointF startPos = image->pos();
    // Counted after the setup, so that the later comparison measures the drag alone.
    const int undoCount = fixture.undoStack()->count();
    const QPointF press = view->mapToScene(QPointF(25.0, 20.0));

    // The drag begins on its first move, a little away from where the button went down.
    auto move = mouseEvent(QEvent::GraphicsSceneMouseMove, press + QPointF(2.0, 0.0), Qt::NoModifier, press);
    QVERIFY(view->handleMouseMoveGeometryChange(view, move.get()));
    // The first move names the press place, so the 2 units already travelled are applied at once.
    // If the drag started from the move's own place, they would be lost and the box would lag
    // behind the pointer.
    QCOMPARE(image->pos(), startPos + QPointF(2.0, 0.0));
    QVERIFY(image->isMoving());
    QCOMPARE(scene->geometryChangeItemGraphics(), view);
    const QPointF target = press + QPointF(7.0, -3.0);
    // From here on the events no longer carry the original press place, and the result must still
    // be measured from the first one.
    move = mouseEvent(QEvent::GraphicsSceneMouseMove, target);
    view->handleMouseMoveGeometryChange(view, move.get());
    move = mouseEvent(QEvent::GraphicsSceneMouseMove, press + QPointF(12.0, 5.0));
    // Offsets count from the press and do not add up: from (10, 10) the box goes to (12, 10), (17,
    // 7) and (22, 15).
    view->handleMouseMoveGeometryChange(view, move.get());
    QVERIFY(image->isMoving());

    // Finishing clears the moving flag, the view's changer and the scene's note of the changing
    // view. It also leaves a single undo step for all three moves.
    view->finishGeometryChanges();
    QVERIFY(!image->isMoving());
    QVERIFY(!view->geometryChanger());
    QVERIFY(!scene->geometryChangeItemGraphics());
    const QPointF moved = view->mapFromScene(press + QPointF(12.0, 5.0)) - view->mapFromScene(press);
    QCOMPARE(image->pos(), startPos + QPointF(12.0, 5.0));
    QCOMPARE(view->pos(), image->pos());
    QVERIFY(moved != QPointF());
    QCOMPARE(fixture.undoStack()->count(), undoCount + 1);
    QCOMPARE(fixture.undoStack()->undoText(), QStringLiteral("item moved"));
    // One undo must go back to the place before the press, not to one of the stops on the way.
    fixture.undoStack()->undo();
    QCOMPARE(image->pos(), startPos);
}

void TestItemViews::lockedBoxStaysInMultiSelectionMove()
{
    Fixture fixture;
    ImageItem* free = fixture.add<ImageItem>(QPointF(10.0, 10.0));
    ImageItem* locked = fixture.add<ImageItem>(QPointF(100.0, 10.0));
    Editor editor(fixture.project.get());
    ItemGraphics* freeView = viewOf(free, editor.scene());
    ItemGraphics* lockedView = viewOf(locked, editor.scene());
    freeView->setSelected(true);
    lockedView->setSelected(true);
    fixture.project->lockUndoStack();
    // Locked only after both views are selected, because a locked box does not take part in
    // selection by itself. This creates the case in question: a selection that still contains a
    // locked box.
    locked->setGeometryLock(true);
    fixture.project->unlockUndoStack();

    const QPointF press = freeView->mapToScene(QPointF(25.0, 20.0));
    // Without a separate press place this first move has no distance. It only starts the drag, and
    // the next one moves by 20.
    auto move = mouseEvent(QEvent::GraphicsSceneMouseMove, press);
    freeView->handleMouseMoveGeometryChange(freeView, move.get());
    move = mouseEvent(QEvent::GraphicsSceneMouseMove, press + QPointF(0.0, 20.0));
    freeView->handleMouseMoveGeometryChange(freeView, move.get());
    freeView->finishGeometryChanges();
    QCOMPARE(free->pos(), QPointF(10.0, 30.0));
    // The locked box is passed over without stopping the others: the free one goes from y = 10 to
    // 30 while this one stays.
    QCOMPARE(locked->pos(), QPointF(100.0, 10.0));
}

void TestItemViews::arrowKeysAreOneUndoStepEach()
{
    Fixture fixture;
    ImageItem* image = fixture.add<ImageItem>();
    Editor editor(fixture.project.get());
    ItemGraphics* view = viewOf(image, editor.scene());
    const int undoCount = fixture.undoStack()->count();
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    // Not selected: the key is left to the scene.
    QVERIFY(!view->handleKeyPressGeometryChange(nullptr, &right));
    view->setSelected(true);
    // An arrow key moves by 1 unit, and with Shift by 10: Right takes (10, 10) to (11, 10), then
    // Shift and Down lead to (11, 20).
    QVERIFY(view->handleKeyPressGeometryChange(nullptr, &right));
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::ShiftModifier);
    QVERIFY(view->handleKeyPressGeometryChange(nullptr, &down));
    // No changer may stay open after a key. The second key would otherwise continue the first
    // change, and the two would not be separate undo steps.
    QVERIFY(!view->geometryChanger());
    QCOMPARE(image->pos(), QPointF(11.0, 20.0));
    QCOMPARE(fixture.undoStack()->count(), undoCount + 2);
    // Takes back only the Down key, which shows that the two keys were recorded apart.
    fixture.undoStack()->undo();
    QCOMPARE(image->pos(), QPointF(11.0, 10.0));

    // Through the scene's key handling, with two boxes selected: one step moves both once.
    ImageItem* other = fixture.add<ImageItem>(QPointF(100.0, 100.0));
    viewOf(other, editor.scene())->setSelected(true);
    QKeyEvent left(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    // Sent to the scene, not to a view, so the scene decides who handles the key. If both selected
    // views moved the whole selection, the boxes would end at x = 9 and 98 instead of 10 and 99.
    QApplication::sendEvent(editor.scene(), &left);
    QCOMPARE(image->pos(), QPointF(10.0, 10.0));
    QCOMPARE(other->pos(), QPointF(99.0, 100.0));
}

void TestItemViews::escapeRestoresTheBox()
{
    Fixture fixture;
    ImageItem* image = fixture.add<ImageItem>();
    Editor editor(fixture.project.get());
    ItemGraphics* view = viewOf(image, editor.scene());
    view->setSelected(true);
    const int undoCount = fixture.undoStack()->count();
    const QPointF press = view->mapToScene(QPointF(25.0, 20.0));
    auto move = mouseEvent(QEvent::GraphicsSceneMouseMove, press);
    view->handleMouseMoveGeometryChange(view, move.get());
    move = mouseEvent(QEvent::GraphicsSceneMouseMove, press + QPointF(30.0, 30.0));
    view->handleMouseMoveGeometryChange(view, move.get());
    // Confirms that the box has really moved before Escape; without this the restore below could
    // pass with nothing to restore.
    QCOMPARE(image->pos(), QPointF(40.0, 40.0));

    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(editor.scene(), &escape);
    QCOMPARE(image->pos(), QPointF(10.0, 10.0));
    QVERIFY(!view->geometryChanger());
    // A cancelled drag leaves no undo step, so the user cannot undo something that never took
    // effect.
    QCOMPARE(fixture.undoStack()->count(), undoCount);
}

// Opacity is limited to the range 0 to 1 when the effect reads it: 1.5 counts as 1 and -0.2 as 0.
void TestItemViews::shadowProperties_data()
{
    QTest::addColumn<double>("opacity");
    QTest::addColumn<double>("expected");
    QTest::newRow("above one") << 1.5 << 1.0;
    QTest::newRow("below zero") << -0.2 << 0.0;
    QTest::newRow("half") << 0.5 << 0.5;
}

void TestItemViews::shadowProperties()
{
    QFETCH(double, opacity);
    QFETCH(double, expected);
    Fixture fixture;
    ImageItem* image = fixture.add<ImageItem>();
    auto* style = qobject_cast<DefaultItemStyle*>(image->itemStyle());
    fixture.project->lockUndoStack();
    style->setHasShadow(true);
    style->setShadowColor(QColor(10, 20, 30, 200));
    style->setShadowOpacity(opacity);
    fixture.project->unlockUndoStack();
    GraphicsScene scene(PaintContextThumbnail);
    ImageItemGraphics view(image, false, &scene);
    const ItemGraphicsEffect::EffectProperties properties(&view);
    QVERIFY(properties.hasShadow);
    QCOMPARE(properties.shadowOpacity, expected);
    // The colour's own alpha is multiplied by the limited opacity. For the row with 0.5 that is
    // 200 / 255 x 0.5, about 0.39; the margin allows for the rounding of stored alpha values.
    QVERIFY(qAbs(properties.shadowColor.alphaF() - 200.0 / 255.0 * expected) < 0.01);
    // Having a shadow is what enables the effect, even in the row where its opacity ends up at 0.
    QVERIFY(view.itemGraphicsEffect()->isEnabled());
}

void TestItemViews::shadowGrowsTheBoundingRect()
{
    Fixture fixture;
    ImageItem* image = fixture.add<ImageItem>();
    auto* style = qobject_cast<DefaultItemStyle*>(image->itemStyle());
    fixture.project->lockUndoStack();
    style->setHasShadow(true);
    style->setShadowOffsetX(3.0);
    style->setShadowOffsetY(4.0);
    style->setShadowBlurRadius(2.0);
    fixture.project->unlockUndoStack();
    GraphicsScene scene(PaintContextPrintPdf);
    auto* sheetView = fixture.sheet->graphicsItem(&scene);
    QVERIFY(sheetView);
    auto* sheetGraphics = qgraphicsitem_cast<SheetGraphics*>(sheetView);
    QVERIFY(sheetGraphics);
    // The effect works in device units, while the style's offsets and blur are in the sheet's
    // units. The view therefore sits under a sheet view, which supplies the factor between them.
    sheetGraphics->setDeviceScale(10.0);
    ImageItemGraphics view(image, false, &scene, sheetView);
    const double scale = view.mmScaledToDevice(1.0);
    QVERIFY(scale > 0.0);
    // The result covers the source and the shifted shadow, widened by the blur on each side. If
    // the factor were 10, the shadow would start at (30 - 20, 40 - 20) = (10, 20) and be 140 wide
    // and high, and the union would measure 150 x 160.
    const QRectF grown = view.itemGraphicsEffect()->boundingRectFor(QRectF(0.0, 0.0, 100.0, 100.0));
    const double blur = 2.0 * scale;
    QCOMPARE(grown, QRectF(0.0, 0.0, 100.0, 100.0)
                        .united(QRectF(3.0 * scale - blur, 4.0 * scale - blur, 100.0 + 2 * blur, 100.0 + 2 * blur)));
    // The view is a local variable, and Qt deletes child items with their parent. It has to leave
    // the sheet view before that is deleted, or it would be destroyed twice.
    view.setParentItem(nullptr);
    delete sheetView;
}

void TestItemViews::shadowSitsAtItsOffset()
{
    Fixture fixture;
    ImageItem* image = fixture.add<ImageItem>(QPointF(0.0, 0.0), QSizeF(20.0, 20.0));
    auto* style = qobject_cast<DefaultItemStyle*>(image->itemStyle());
    fixture.project->lockUndoStack();
    style->setFillColor(Qt::blue);
    style->setHasShadow(true);
    style->setShadowColor(Qt::black);
    style->setShadowOffsetX(5.0);
    style->setShadowOffsetY(5.0);
    // Without blur the shadow has hard edges, so pixels right beside the edge can be told apart.
    style->setShadowBlurRadius(0.0);
    style->setShadowOpacity(1.0);
    fixture.project->unlockUndoStack();
    // With no scene there is no scaling to account for here, and the offset of 5 is 5 pixels.
    ImageItemGraphics view(image, false, nullptr);
    const ItemGraphicsEffect::EffectProperties properties(&view);
    QPixmap source(20, 20);
    source.fill(Qt::blue);
    const QImage shadow = view.itemGraphicsEffect()->drawShadowImage(source, properties);
    // The image keeps the size of the source, and the offset is already drawn into it. Of the 20 x
    // 20 pixels the shadow fills 5 to 19 in both directions: (4, 10) is still clear, (6, 6) and
    // (19, 19) are covered.
    QCOMPARE(shadow.size(), QSize(20, 20));
    QCOMPARE(qAlpha(shadow.pixel(2, 2)), 0);
    QCOMPARE(shadow.pixelColor(10, 10), QColor(Qt::black));
    QVERIFY(qAlpha(shadow.pixel(19, 19)) > 240);
    QVERIFY(qAlpha(shadow.pixel(6, 6)) > 240);
    QCOMPARE(qAlpha(shadow.pixel(4, 10)), 0);
    // An empty source gives a null image, which callers can test with isNull.
    QVERIFY(view.itemGraphicsEffect()->drawShadowImage(QPixmap(), properties).isNull());
}

void TestItemViews::directPaintingCases()
{
    Fixture fixture;
    ImageItem* image = fixture.add<ImageItem>();
    auto* style = qobject_cast<DefaultItemStyle*>(image->itemStyle());
    fixture.project->lockUndoStack();
    style->setHasShadow(true);
    style->setFillColor(Qt::transparent);
    fixture.project->unlockUndoStack();
    GraphicsScene scene(PaintContextThumbnail);
    ImageItemGraphics view(image, false, &scene);
    // An empty box with a transparent fill has nothing solid to cast a shadow, so it is painted
    // directly although its shadow is switched on.
    QVERIFY(ItemGraphicsEffect::EffectProperties(&view).paintDirectly);
    fixture.project->lockUndoStack();
    style->setFillColor(Qt::red);
    fixture.project->unlockUndoStack();
    // The properties are a snapshot taken from the view, so a new object is needed after the fill
    // has changed.
    QVERIFY(!ItemGraphicsEffect::EffectProperties(&view).paintDirectly);

    // A text box with no text: its view never grabs a shadow.
    TextItem* text = fixture.add<TextItem>();
    fixture.project->lockUndoStack();
    text->itemStyle()->setHasShadow(true);
    fixture.project->unlockUndoStack();
    TextItemGraphics textView(text, &scene);
    QVERIFY(textView.document()->isEmpty());
    QImage target(200, 200, QImage::Format_ARGB32_Premultiplied);
    target.fill(Qt::transparent);
    scene.addItem(&textView);
    QPainter painter(&target);
    // Rendering through the scene runs the graphics effect, which the direct call in paintedImage
    // does not. That makes the missing shadow image below meaningful.
    scene.render(&painter);
    painter.end();
    QVERIFY(textView.itemGraphicsEffect()->shadowImage().isNull());
    // The text view is a local variable, so it is taken out of the scene, which would otherwise
    // count it among its own items.
    scene.removeItem(&textView);
}

// The button needs hovering and either content or automatic layout. Editing, the effect display
// and the sticker box each suppress it even when the other conditions hold.
void TestItemViews::clearContentButton_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<bool>("content");
    QTest::addColumn<bool>("autoLayout");
    QTest::addColumn<bool>("editing");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("shown");
    QTest::newRow("hovered box with content") << "image" << true << true << false << false << 0 << true;
    QTest::newRow("not hovered") << "image" << false << true << false << false << 0 << false;
    QTest::newRow("empty box") << "image" << true << false << false << false << 0 << false;
    QTest::newRow("empty box, automatic layout") << "image" << true << false << true << false << 1 << true;
    QTest::newRow("being edited") << "text" << true << true << false << true << 1 << false;
    QTest::newRow("effect display") << "image" << true << true << false << false << 2 << false;
    QTest::newRow("sticker") << "sticker" << true << true << false << false << 0 << false;
}

void TestItemViews::clearContentButton()
{
    QFETCH(QString, kind);
    QFETCH(bool, hovered);
    QFETCH(bool, content);
    QFETCH(bool, autoLayout);
    QFETCH(bool, editing);
    QFETCH(int, mode);
    QFETCH(bool, shown);
    Fixture fixture;
    Item* item = nullptr;
    if (kind == QLatin1String("text"))
        item = fixture.add<TextItem>();
    else if (kind == QLatin1String("sticker"))
        item = fixture.add<StickerItem>();
    else
        item = fixture.add<ImageItem>();
    fixture.project->lockUndoStack();
    if (content) {
        // A sticker matches neither cast and gets nothing here; it has to report content by
        // itself, which the check of hasContent confirms.
        if (auto* image = qobject_cast<ImageItem*>(item))
            image->setImageHash(QStringLiteral("0123456789abcdef0123456789abcdef"));
        else if (auto* text = qobject_cast<TextItem*>(item))
            text->setHtmlString(QStringLiteral("<p>words</p>"));
    }
    fixture.project->setAutoLayoutActive(autoLayout);
    item->setIsEditing(editing);
    fixture.project->unlockUndoStack();
    // Makes sure the row really has the content state it names, so that a missing button is not
    // missing for the wrong reason.
    QCOMPARE(item->hasContent(), content);
    Editor editor(fixture.project.get());
    editor.scene()->setDisplayMode(DisplayMode(mode), true);
    ItemGraphics* view = viewOf(item, editor.scene());
    view->setHovering(hovered);
    QCOMPARE(view->clearContentButton() != nullptr, shown);
    if (shown) {
        // The button hangs under the scene's hover actor and not under the box view, so it does
        // not appear among the view's children.
        QCOMPARE(view->clearContentButton()->parentItem(), static_cast<QGraphicsItem*>(editor.scene()->hoverActor()));
        // The end of hovering takes the button away at once, and the view must not keep an old
        // pointer to it.
        view->setHovering(false);
        QVERIFY(!view->clearContentButton());
    }
}

void TestItemViews::clearContentButtonToolTips()
{
    Fixture fixture;
    ImageItem* image = fixture.add<ImageItem>();
    TextItem* text = fixture.add<TextItem>();
    fixture.project->lockUndoStack();
    image->setImageHash(QStringLiteral("0123456789abcdef0123456789abcdef"));
    text->setHtmlString(QStringLiteral("<p>words</p>"));
    fixture.project->unlockUndoStack();
    Editor editor(fixture.project.get());
    ItemGraphics* imageView = viewOf(image, editor.scene());
    ItemGraphics* textView = viewOf(text, editor.scene());
    // Both views are set to hovering together, and each must have a button of its own with the
    // text for its kind.
    imageView->setHovering(true);
    textView->setHovering(true);
    QCOMPARE(imageView->clearContentButton()->toolTip(), QStringLiteral("delete content from image box"));
    QCOMPARE(textView->clearContentButton()->toolTip(), QStringLiteral("delete content from text box"));
    // A second view on the same image box, but of the plain kind. It gets the general text, so the
    // wording depends on the kind of view and not on the box.
    HoverView plain(image, editor.scene());
    editor.scene()->addItem(&plain);
    plain.setHovering(true);
    QCOMPARE(plain.clearContentButton()->toolTip(), QStringLiteral("delete content from box"));
    // Hovering ends before the local view leaves the scene, so no button remains for a view that
    // is about to be destroyed.
    plain.setHovering(false);
    editor.scene()->removeItem(&plain);

    // Hovering is ended and begun again around the change of layout mode, so that the button is
    // made anew and takes the text for deleting the whole box.
    imageView->setHovering(false);
    fixture.project->lockUndoStack();
    fixture.project->setAutoLayoutActive(true);
    fixture.project->unlockUndoStack();
    imageView->setHovering(true);
    QCOMPARE(imageView->clearContentButton()->toolTip(), QStringLiteral("delete box"));
    // Top-right corner, 3 units in.
    const QRectF onScene = imageView->clearContentButton()->sceneBoundingRect();
    // The expected place is derived from the view's own rectangle in the scene. A box with its
    // right edge at 60 and its top at 10 would have the button's right edge at 57 and its top at
    // 13.
    const QRectF box = imageView->sceneBoundingRect();
    QVERIFY(qAbs(onScene.right() - (box.right() - 3.0)) < 0.5);
    QVERIFY(qAbs(onScene.top() - (box.top() + 3.0)) < 0.5);
}

void TestItemViews::clearContentClickEmptiesTheBox()
{
    Fixture fixture;
    ImageItem* image = fixture.add<ImageItem>();
    fixture.project->lockUndoStack();
    image->setImageHash(QStringLiteral("0123456789abcdef0123456789abcdef"));
    fixture.project->unlockUndoStack();
    Editor editor(fixture.project.get());
    ItemGraphics* view = viewOf(image, editor.scene());
    view->setHovering(true);
    ClearContentButton* button = view->clearContentButton();
    QVERIFY(button);
    auto press = mouseEvent(QEvent::GraphicsSceneMousePress, button->scenePos() + QPointF(5.0, 5.0));
    // Delivered directly to the button, without the scene searching for the item under the
    // pointer, so the test does not depend on stacking.
    editor.scene()->sendEvent(button, press.get());
    // The click emptied the box, which took the button away while it was still being pressed.
    QVERIFY(!image->hasContent());
    QVERIFY(!view->clearContentButton());
    // The button is still read after the click that removed it. It must therefore be hidden first
    // and not deleted inside its own event handler, or this pointer and the handler itself would
    // be left on a dead object.
    QVERIFY(!button->isVisible());
    QCoreApplication::processEvents();
}

void TestItemViews::customRectItemPlacesItself()
{
    CustomGraphicsRectItem item;
    // Sets the values by property name. With an undeclared name, setProperty would only store a
    // dynamic property, so the checks of rect and pos are what prove that the item itself has
    // changed.
    item.setProperty("mCustomRect", QRectF(1.0, 2.0, 30.0, 40.0));
    item.setProperty("mCustomPos", QPointF(5.0, 6.0));
    QCOMPARE(item.rect(), QRectF(1.0, 2.0, 30.0, 40.0));
    QCOMPARE(item.pos(), QPointF(5.0, 6.0));
    QCOMPARE(item.property("mCustomRect").toRectF(), QRectF(1.0, 2.0, 30.0, 40.0));
}

void TestItemViews::displayAndEditingInfo()
{
    Fixture fixture;
    TextItem* text = fixture.add<TextItem>();
    Editor editor(fixture.project.get());
    GraphicsScene render(PaintContextThumbnail);
    // A null scene counts as not valid, so callers may pass whatever they have without checking
    // first.
    QVERIFY(_isValidScene(editor.scene()));
    QVERIFY(!_isValidScene(&render));
    QVERIFY(!_isValidScene(nullptr));

    DisplayInfo display;
    display.scene = &render;
    display.refresh();
    // For a scene that is not an editor, refresh ends with no flags at all, whatever that scene
    // displays.
    QCOMPARE(display.flags, 0u);
    display.scene = editor.scene();
    editor.scene()->setDisplayMode(DisplayModeSheet, true);
    // The flags are computed in refresh and do not follow the scene by themselves, so it is called
    // again after each change of scene or mode.
    display.refresh();
    QCOMPARE(display.flags, unsigned(DisplayInfo::SheetDisplay));

    EditingInfo editing;
    editing.scene = editor.scene();
    editing.refresh();
    QCOMPARE(editing.flags, 0u);
    auto* view = qobject_cast<TextItemGraphics*>(viewOf(text, editor.scene()));
    QVERIFY(view);
    editor.scene()->setEditingItemGraphics(view, QPointF(), false);
    editing.refresh();
    // Editing text sets the general flag and the text flag together, and the comparison is exact,
    // so no further flag may appear.
    QCOMPARE(editing.flags, unsigned(EditingInfo::Editing | EditingInfo::EditingText));
    QCOMPARE(editing.editTextItemGraphics(), view);
    QCOMPARE(editing.textDocument(), view->document());
    // Editing is ended while the view and its box still exist, before the editor and the fixture
    // are torn down.
    editor.scene()->setEditingItemGraphics(nullptr, QPointF(), false);
}

void TestItemViews::selectionInfoInSheetDisplay()
{
    Fixture fixture;
    ImageItem* full = fixture.add<ImageItem>();
    ImageItem* empty = fixture.add<ImageItem>(QPointF(100.0, 10.0));
    TextItem* text = fixture.add<TextItem>(QPointF(10.0, 100.0));
    fixture.project->lockUndoStack();
    full->setImageHash(QStringLiteral("0123456789abcdef0123456789abcdef"));
    fixture.project->unlockUndoStack();
    Editor editor(fixture.project.get());
    editor.scene()->setDisplayMode(DisplayModeSheet, true);
    viewOf(empty, editor.scene())->setSelected(true);

    SelectionInfo selection(editor.scene());
    selection.refresh();
    // The mask picks out the flags of interest, so others may be set without harm.
    // SingleItemHasContent is in the mask but not in the expected value, which checks that it is
    // absent for the empty box.
    QCOMPARE(selection.flags & (SelectionInfo::ItemsSelected | SelectionInfo::SingleSelection | SelectionInfo::SingleImageItem
                                | SelectionInfo::SingleItemHasContent),
             unsigned(SelectionInfo::ItemsSelected | SelectionInfo::SingleSelection | SelectionInfo::SingleImageItem));
    QCOMPARE(selection.singleSelectItem(), static_cast<Item*>(empty));

    viewOf(full, editor.scene())->setSelected(true);
    selection.refresh();
    QVERIFY(selection.flags & SelectionInfo::MultiSelection);
    QVERIFY(selection.flags & SelectionInfo::SameClass);
    // One filled image box is enough for this flag; the other selected box is empty.
    QVERIFY(selection.flags & SelectionInfo::ImageWithContent);
    QCOMPARE(selection.selectedItemsOfType<ImageItem>().size(), 2);

    viewOf(text, editor.scene())->setSelected(true);
    // The text box ends the common class, although the two image boxes are still selected with it.
    selection.refresh();
    QVERIFY(!(selection.flags & SelectionInfo::SameClass));
    QCOMPARE(selection.objectsOfType<Item>().size(), 3);
    QCOMPARE(selection.objectsOfType<Item>(QStringLiteral("TextItem")), QList<Item*>({text}));
    // With three boxes selected there is no single one, and the result is null, not the first of
    // them.
    QVERIFY(!selection.singleSelectItem());
}

void TestItemViews::magneticLinesByKind()
{
    MagnetDefinition definition;
    definition.addLine(5.0, 0.0, 100.0, 1);
    definition.addLine(7.0, 0.0, 100.0, 2);
    definition.addLine(9.0, 0.0, 100.0, 2);
    // Asking for 2 gives the lines at 7 and 9, in the order they were added, and leaves out the
    // line of kind 1. Asking for 255 below takes in all three.
    const QList<MagnetDefinition::Magnet*> horizontal = definition.magneticLines(2);
    QCOMPARE(horizontal.size(), 2);
    QCOMPARE(horizontal.first()->line.p1().y(), 7.0);
    QCOMPARE(definition.magneticLines(255).size(), 3);
    QVERIFY(!definition.bestMagnet());
    auto* snap = new MagnetDefinition::SnappedMagnet;
    snap->magnet = horizontal.first();
    definition.setBestMagnet(snap);
    // The second magnet is a separate copy, so the two places never hold the same pointer and can
    // be cleared independently.
    definition.setSecondMagnet(new MagnetDefinition::SnappedMagnet(*snap));
    QCOMPARE(definition.bestMagnet()->magnet, horizontal.first());
    definition.clearMagnetism();
    QVERIFY(!definition.bestMagnet() && !definition.secondMagnet());
}

void TestItemViews::textEditUndoTracking()
{
    Fixture fixture;
    TextItem* text = fixture.add<TextItem>();
    GraphicsScene scene(PaintContextThumbnail);
    TextItemGraphics view(text, &scene);
    QTextDocument* document = view.document();
    QTextCursor cursor(document);
    cursor.insertText(QStringLiteral("abc"));
    const QString typed = document->toPlainText();
    // A stack of its own, apart from the project's. Being declared after the view, it is destroyed
    // first, so the command never outlives the view it points to.
    QUndoStack stack;
    // QUndoStack calls redo as soon as a command is pushed. The typing is already in the document
    // at that moment, so this first redo must not apply it again; the text has to stay the same.
    stack.push(new TextEditUndoTrackingCommand2(&view));
    QCOMPARE(stack.undoText(), QStringLiteral("TextBox edited"));
    QCOMPARE(document->toPlainText(), typed);
    stack.undo();
    // Checks only that undo changed the text, not how far back it went; the redo after it must
    // restore the typed text exactly.
    QVERIFY(document->toPlainText() != typed);
    stack.redo();
    QCOMPARE(document->toPlainText(), typed);
}

// Supplies main with an application object. The run order comes from the declarations in the
// class, so a slot defined below this line still runs in its declared place.
QTEST_MAIN(TestItemViews)
#include "tst_itemviews.moc"

void TestItemViews::sheetZoomPlacesTheButton()
{
    Fixture fixture;
    auto* item = fixture.add<ImageItem>();
    fixture.project->lockUndoStack();
    // The box needs content, otherwise hovering would bring no button at any zoom.
    item->setImageHash(QStringLiteral("0123456789abcdef0123456789abcdef"));
    fixture.project->unlockUndoStack();
    Editor editor(fixture.project.get());
    editor.scene()->setDisplayMode(DisplayModeSheet, true);
    QGraphicsItem* sheetView = fixture.sheet->graphicsItem(editor.scene());
    QVERIFY(sheetView);
    // The sheet view may not be in the scene yet. It is added only in that case, as the box view
    // must find its sheet view for the signal below.
    if (!sheetView->scene())
        editor.scene()->addItem(sheetView);
    ItemGraphics* view = viewOf(item, editor.scene());
    QVERIFY(view && view->sheetGraphics());
    // The flag alone, without the view's own reaction: only the sheet's zoom signal places the button.
    view->HoverGraphics::setHovering(true, nullptr);
    QVERIFY(!view->clearContentButton());
    // Sent by hand in place of a real zoom. No button existed just before, so the one found
    // afterwards can only come from the reaction to this signal.
    Q_EMIT view->sheetGraphics()->scaleChanged(2.0);
    QVERIFY(view->clearContentButton());
}
