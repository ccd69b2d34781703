/*
 * Checks whether the editor's drop actor accepts a drag, which box or page side it picks and what
 * it draws as feedback. The usual path is to build a DropFixture, show it, add boxes, send mime
 * data to a point with dragTo, then read the actor's currentDragData and feedbackItems. Both
 * describe the drag in progress and are emptied when it ends, so they have to be read before
 * leave() or dragFinished. A few tests fill in a DragData by hand instead and call its
 * calculations without any event. Points and rectangles are in sheet units, and the numbers assume
 * a sheet 300 wide and 200 high with its fold at 150.
 */
#include "app/ApplicationDefault.h"
#include "app/Utilities.h"
#include "model/page/MaterialCoverSheet.h"
#include "model/project/ReferenceLine.h"
#include "view/dragdrop/ApplicationMime.h"
#include "view/dragdrop/DragDropGraphicsPathItem.h"
#include "view/dragdrop/DragManager.h"
#include "view/dragdrop/ImageDragMimeData.h"
#include "view/dragdrop/ImageItemContentDragMimeData.h"
#include "view/dragdrop/ItemDragMimeData.h"
#include "view/dragdrop/ReferenceLineMimeData.h"
#include "view/dragdrop/SheetDragMimeData.h"
#include "view/scene/OverviewDisplayGraphics.h"
#include "view/scene/SheetDragIndicatorGraphics.h"

#include "DropFixture.h"

#include <QFontMetricsF>
#include <QPen>

namespace {

// The caller owns the returned object; the tests here hold it in a unique_ptr that outlives the
// drag events. The photos are numbered from 0, so a count of 1 yields just /t/photo0.jpg, and a
// count of 0 gives mime data with an empty photo list.
ImageDragMimeData* photosData(int count)
{
    QList<ImageDragInformation> photos;
    for (int i = 0; i < count; ++i) {
        ImageDragInformation photo;
        photo.url = QUrl::fromLocalFile(QStringLiteral("/t/photo%1.jpg").arg(i));
        photos.append(photo);
    }
    return new ImageDragMimeData(photos);
}

// Picks out the symbols, outlines, guide line and veil from the actor's feedback. The order of
// feedbackItems() is kept, which the tests rely on when they take first() for the target's symbol
// or for the guide line.
QList<DragDropGraphicsPathItem*> pathItems(const DragDropActor* actor)
{
    QList<DragDropGraphicsPathItem*> found;
    for (QGraphicsItem* item : actor->feedbackItems()) {
        if (auto* path = dynamic_cast<DragDropGraphicsPathItem*>(item))
            found.append(path);
    }
    return found;
}

// The complement of pathItems(): label text and the like, drawn on top. The static_cast is valid
// as long as whatever is not a DragDropGraphicsPathItem is still a QGraphicsPathItem; a feedback
// item of another kind would need its own filter here.
QList<QGraphicsPathItem*> overlayItems(const DragDropActor* actor)
{
    QList<QGraphicsPathItem*> found;
    for (QGraphicsItem* item : actor->feedbackItems()) {
        if (!dynamic_cast<DragDropGraphicsPathItem*>(item))
            found.append(static_cast<QGraphicsPathItem*>(item));
    }
    return found;
}

// Unwraps the guarded pointers so that the result compares directly with a list of boxes. A box
// deleted in the meantime shows up as a null entry and is not dropped, so a comparison fails
// visibly instead of passing on a shorter list.
QList<ImageItem*> assigned(const DragDropActor::DragData& data)
{
    QList<ImageItem*> boxes;
    for (const QPointer<ImageItem>& box : data.imageItemsToAssign)
        boxes.append(box.data());
    return boxes;
}

// Compares channel by channel, so a difference of 20 in red, green and blue at once still counts
// as near, while 21 in a single one does not. Alpha is left out.
bool nearColour(const QColor& a, const QColor& b, int tolerance = 20)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

// The editor's drop target, driven by the drag events a platform drag delivers to the view.
class TestDropActor : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs the slots in the order declared here. One with a partner of the same name plus
    // _data is run once per row of that partner's table, and its QFETCH names must match the
    // column names there.
    void files_data();
    void files();
    void dragDataNeedsTheLiveObject();
    void photosFillTheEmptyBoxes();
    void overviewSearchGoesOnIntoFollowingSheets();
    void autoLayoutZones_data();
    void autoLayoutZones();
    void fixedCoversTakeNoLayoutDrop_data();
    void fixedCoversTakeNoLayoutDrop();
    void materialCover_data();
    void materialCover();
    void guideLineSnapping_data();
    void guideLineSnapping();
    void guideLineDrags_data();
    void guideLineDrags();
    void guideLineLabel();
    void backgroundDropOutlinesThePageSide_data();
    void backgroundDropOutlinesThePageSide();
    void previewModeRefusesAndVeils();
    void contentOverBoxes();
    void sameTargetKeepsItsFeedback();
    void pageSides_data();
    void pageSides();
    void feedbackGoesWithTheDrag();
    void sheetDragWithoutPlaceIsRefused();
};

void TestDropActor::files_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("taken");
    // The suffix has to be compared without regard to case, or photos straight from many cameras
    // would be refused.
    QTest::newRow("capital suffix") << "file:///t/photo.JPG" << true;
    QTest::newRow("pdf") << "file:///t/document.pdf" << false;
    QTest::newRow("text") << "file:///t/notes.txt" << false;
    QTest::newRow("remote") << "https://h/p.jpg" << true;
    // A remote address need not end in a file name, so a missing suffix must not lead to refusal
    // there, unlike the known wrong suffixes of the local files above.
    QTest::newRow("remote without suffix") << "https://h/p" << true;
}

void TestDropActor::files()
{
    QFETCH(QString, url);
    QFETCH(bool, taken);
    DropFixture fixture;
    fixture.show();
    ImageItem* box = fixture.addBox(QRectF(20.0, 20.0, 100.0, 80.0));
    QMimeData data;
    data.setUrls({QUrl(url)});
    // Starts as IgnoreAction so that the CopyAction expected below must have been set by the drag.
    Qt::DropAction action = Qt::IgnoreAction;
    QCOMPARE(fixture.dragTo(&data, QPointF(70.0, 60.0), Qt::NoModifier, &action), taken);
    const DragDropActor::DragData& record = fixture.actor()->currentDragData();
    QCOMPARE(record.urls, taken ? QList<QUrl>{QUrl(url)} : QList<QUrl>());
    // Holds for refused files too: the box under the cursor is recorded whatever the data is, and
    // the empty url list is what tells the two cases apart.
    QCOMPARE(record.targetImageGraphics.data(), fixture.boxView(box));
    if (taken) {
        QCOMPARE(action, Qt::CopyAction);
        QCOMPARE(assigned(record), QList<ImageItem*>{box});
    }
}

// The box is empty and would take a photo, so the refusal has to come from the data: a plain
// QMimeData which has the format names but is not one of the application's own drag classes.
void TestDropActor::dragDataNeedsTheLiveObject()
{
    DropFixture fixture;
    fixture.show();
    fixture.addBox(QRectF(20.0, 20.0, 100.0, 80.0));
    // Another program offering our format names carries none of our data.
    QMimeData foreign;
    // The bytes look like a usable photo address on purpose. If the actor parsed them, urls would
    // not stay empty.
    foreign.setData(ApplicationMime::dragImageDataMimeType(), QByteArray("file:///t/photo.jpg"));
    foreign.setData(ApplicationMime::dragItemMimeType(), QByteArray("1"));
    QVERIFY(!fixture.dragTo(&foreign, QPointF(70.0, 60.0)));
    QVERIFY(fixture.actor()->currentDragData().urls.isEmpty());
    QVERIFY(!fixture.actor()->currentDragData().itemMimeData);
}

// Three photos meet four empty boxes and a filled one. The box under the cursor is served first,
// then the other empty ones in turn, until the photos run out; the filled box is passed over and
// one empty box is left.
void TestDropActor::photosFillTheEmptyBoxes()
{
    DropFixture fixture;
    fixture.show();
    ImageItem* target = fixture.addBox(QRectF(150.0, 20.0, 100.0, 80.0));
    ImageItem* first = fixture.addBox(QRectF(10.0, 10.0, 40.0, 40.0));
    fixture.addBox(QRectF(60.0, 10.0, 40.0, 40.0), true);
    ImageItem* second = fixture.addBox(QRectF(10.0, 120.0, 40.0, 40.0));
    ImageItem* spare = fixture.addBox(QRectF(60.0, 120.0, 40.0, 40.0));

    // Two linked photos and one a service names only by its id.
    QList<ImageDragInformation> photos;
    for (const QString& path : {QStringLiteral("/t/a.jpg"), QStringLiteral("/t/b.jpg")}) {
        ImageDragInformation photo;
        photo.url = QUrl::fromLocalFile(path);
        photos.append(photo);
    }
    // No url is set, so this photo has to end up in imageIds. It still counts towards the boxes to
    // fill: two urls and one id make three.
    ImageDragInformation byId;
    byId.name = QStringLiteral("service-17");
    photos.append(byId);
    ImageDragMimeData data(photos);

    QVERIFY(fixture.dragTo(&data, QPointF(200.0, 60.0)));
    const DragDropActor::DragData& record = fixture.actor()->currentDragData();
    QCOMPARE(record.urls.size(), 2);
    QCOMPARE(record.imageIds, QStringList{QStringLiteral("service-17")});
    QCOMPARE(assigned(record), (QList<ImageItem*>{target, first, second}));
    QVERIFY(!assigned(record).contains(spare));

    // One symbol per receiving box, in the highlight colour on a white oval.
    const QList<DragDropGraphicsPathItem*> symbols = pathItems(fixture.actor());
    QCOMPARE(symbols.size(), 3);
    for (DragDropGraphicsPathItem* symbol : symbols) {
        QCOMPARE(symbol->brush().color(), ApplicationDefault::highlightColor());
        QCOMPARE(symbol->pen().style(), Qt::NoPen);
        QVERIFY(symbol->drawBackground());
    }
    // The target's symbol sits in the middle of its box.
    const QRectF targetRect = fixture.boxView(target)->mapRectToScene(fixture.boxView(target)->boundingRect());
    // The symbol's path is in the actor's coordinates and the box's rectangle in its own, so both
    // are brought to the scene before they are compared. The first symbol is the target's because
    // the target is the first box assigned.
    const QPointF symbolCentre = fixture.actor()->mapToScene(symbols.first()->path().boundingRect().center());
    QVERIFY(qAbs(symbolCentre.x() - targetRect.center().x()) < 0.5);
    QVERIFY(qAbs(symbolCentre.y() - targetRect.center().y()) < 0.5);
}

void TestDropActor::overviewSearchGoesOnIntoFollowingSheets()
{
    DropFixture fixture(3);
    fixture.show();
    ImageItem* target = fixture.addBox(QRectF(10.0, 10.0, 50.0, 50.0), false, 1);
    ImageItem* sameSheet = fixture.addBox(QRectF(80.0, 10.0, 50.0, 50.0), false, 1);
    // Empty as well, but on the sheet before the target's. It must not appear in either result
    // below.
    fixture.addBox(QRectF(10.0, 10.0, 50.0, 50.0), false, 0);
    ImageItem* next = fixture.addBox(QRectF(10.0, 10.0, 50.0, 50.0), false, 2);

    // Filled in by hand, without a drag: the scene, the sheet, the target and the photos are what
    // the search starts from here.
    DragDropActor::DragData record;
    record.scene = fixture.scene();
    record.sheetGraphics = fixture.sheetView(1);
    record.targetImageGraphics = fixture.boxView(target);
    // Four photos for at most three reachable boxes, so the length of the result is set by the
    // boxes found and not by the photos.
    record.urls = {QUrl(QStringLiteral("https://h/1.jpg")), QUrl(QStringLiteral("https://h/2.jpg")),
                   QUrl(QStringLiteral("https://h/3.jpg")), QUrl(QStringLiteral("https://h/4.jpg"))};

    record.calculateImageItemsToAssign();
    // With a single sheet on display the search ends at that sheet, although two photos are still
    // without a box.
    QCOMPARE(assigned(record), (QList<ImageItem*>{target, sameSheet}));

    fixture.scene()->setDisplayMode(DisplayModeOverview, true);
    // Called again on the same record, so the list has to be built anew. Were the boxes appended
    // to the earlier result, target and sameSheet would appear twice.
    record.calculateImageItemsToAssign();
    // Never back into the sheets before the one under the cursor.
    QCOMPARE(assigned(record), (QList<ImageItem*>{target, sameSheet, next}));
}

void TestDropActor::autoLayoutZones_data()
{
    QTest::addColumn<QPointF>("point");
    QTest::addColumn<bool>("layout");
    // The box spans (40, 40, 120, 80); its middle half is (70, 60, 60, 40).
    QTest::newRow("outer quarter of a box") << QPointF(45.0, 45.0) << true;
    // A quarter of 120 is 30 and a quarter of 80 is 20, so the middle half runs from 70 to 130
    // across and from 60 to 100 down. The point (100, 80) is inside and the photo goes into the
    // box; (45, 45) is before both ranges and goes to the layout.
    QTest::newRow("middle half of a box") << QPointF(100.0, 80.0) << false;
    QTest::newRow("free area of the right page") << QPointF(250.0, 150.0) << true;
}

void TestDropActor::autoLayoutZones()
{
    QFETCH(QPointF, point);
    QFETCH(bool, layout);
    DropFixture fixture;
    fixture.show();
    fixture.useAutoLayoutActor();
    ImageItem* box = fixture.addBox(QRectF(40.0, 40.0, 120.0, 80.0));
    std::unique_ptr<QMimeData> data(photosData(1));
    Qt::DropAction action = Qt::IgnoreAction;
    QVERIFY(fixture.dragTo(data.get(), point, Qt::NoModifier, &action));
    QCOMPARE(action, Qt::CopyAction);
    const DragDropActor* actor = fixture.actor();
    // Two different flags: the actor's says that it is the kind that can lay pages out, and holds
    // in all rows; the record's says whether a drop at this very point would do so.
    QVERIFY(actor->autoLayout());
    QCOMPARE(actor->currentDragData().autoLayout, layout);
    // In the rim of the box the cursor is over it, yet the target must be null, since the drop
    // lays out the page and does not fill that box.
    QCOMPARE(actor->currentDragData().targetImageGraphics.data(), layout ? nullptr : fixture.boxView(box));

    const QList<DragDropGraphicsPathItem*> items = pathItems(actor);
    QCOMPARE(items.size(), 1);
    if (layout) {
        // The page side that would be laid out, in a blue outline.
        QCOMPARE(items.first()->pen().color(), QColor(Qt::blue));
        QCOMPARE(items.first()->brush().style(), Qt::NoBrush);
        QVERIFY(!items.first()->drawBackground());
        // The fold at 150 divides the sides: 45 gives the left page, 250 the right one.
        const DataTypes::BackgroundPosition side = point.x() < 150.0 ? DataTypes::LeftPage : DataTypes::RightPage;
        const QRectF expected = fixture.sheetView()->mapRectToScene(fixture.sheets.first()->backgroundRect(side));
        const QRectF shown = actor->mapRectToScene(items.first()->path().boundingRect());
        QVERIFY2(qAbs(shown.left() - expected.left()) < 0.01 && qAbs(shown.width() - expected.width()) < 0.01,
                 qPrintable(QStringLiteral("%1 %2").arg(shown.left()).arg(shown.width())));
    } else {
        QCOMPARE(items.first()->brush().color(), ApplicationDefault::highlightColor());
        QVERIFY(items.first()->drawBackground());
    }
}

// Neither the product nor the sheet type decides alone. The flat book plus refuses on its cover
// but not on an inner page, and the plain book takes a layout drop even on its cover.
void TestDropActor::fixedCoversTakeNoLayoutDrop_data()
{
    QTest::addColumn<QString>("productType");
    QTest::addColumn<int>("sheetType");
    QTest::addColumn<bool>("layout");
    QTest::newRow("material cover book, cover") << "materialcoverbook" << int(Sheet::CoverSheet) << false;
    QTest::newRow("real photo plus, cover") << "realphotoplus" << int(Sheet::CoverSheet) << false;
    QTest::newRow("flat book plus, cover") << "flatbookplus" << int(Sheet::CoverSheet) << false;
    QTest::newRow("flat book plus, inner page") << "flatbookplus" << int(Sheet::DoublePage) << true;
    QTest::newRow("book, cover") << "book" << int(Sheet::CoverSheet) << true;
}

void TestDropActor::fixedCoversTakeNoLayoutDrop()
{
    QFETCH(QString, productType);
    QFETCH(int, sheetType);
    QFETCH(bool, layout);
    // The sheet type travels through the table as an int and is turned back into the enum here.
    DropFixture fixture(1, productType, Sheet::Type(sheetType));
    fixture.show();
    fixture.useAutoLayoutActor();
    std::unique_ptr<QMimeData> data(photosData(1));
    // The free area: without a layout drop there is nothing to take the photo.
    QCOMPARE(fixture.dragTo(data.get(), QPointF(250.0, 150.0)), layout);
    QCOMPARE(fixture.actor()->currentDragData().autoLayout, layout);
}

void TestDropActor::materialCover_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("photos") << "photos" << false;
    QTest::newRow("files") << "files" << false;
    QTest::newRow("box content") << "content" << false;
    QTest::newRow("item clipboard") << "items" << true;
    QTest::newRow("guide line") << "line" << true;
}

void TestDropActor::materialCover()
{
    QFETCH(QString, kind);
    QFETCH(bool, accepted);
    DropFixture fixture(2, QString(), Sheet::CoverSheet, new MaterialCoverSheet());
    // Makes sure the special cover is really in place; on an ordinary sheet the results below
    // would say nothing about it.
    QCOMPARE(fixture.sheets.first()->className(), QStringLiteral("MaterialCoverSheet"));
    fixture.show();
    ImageItem* box = fixture.addBox(QRectF(20.0, 20.0, 100.0, 80.0));
    // The dragged content needs a filled box of its own away from the cover. Taken from the box
    // under the cursor, the drag would be over its own source, which is a case of its own (see
    // contentOverBoxes).
    ImageItem* elsewhere = fixture.addBox(QRectF(20.0, 20.0, 100.0, 80.0), true, 1);

    std::unique_ptr<QMimeData> data;
    if (kind == QLatin1String("photos")) {
        data.reset(photosData(1));
    } else if (kind == QLatin1String("files")) {
        data = std::make_unique<QMimeData>();
        data->setUrls({QUrl(QStringLiteral("file:///t/photo.jpg"))});
    } else if (kind == QLatin1String("content")) {
        data = std::make_unique<ImageItemContentDragMimeData>(elsewhere);
    } else if (kind == QLatin1String("items")) {
        // The list is empty, so acceptance here depends on the kind of data and not on what it
        // holds.
        data = std::make_unique<ItemDragMimeData>(QList<ItemClipBoardItem*>());
    } else {
        data = std::make_unique<ReferenceLineMimeData>(true, nullptr);
    }
    QCOMPARE(fixture.dragTo(data.get(), QPointF(70.0, 60.0)), accepted);
    if (!accepted) {
        // An empty box lies under the cursor, but a refusal must not leave it recorded as a target
        // or marked with a symbol.
        QVERIFY(!fixture.actor()->currentDragData().targetImageGraphics);
        QVERIFY(fixture.actor()->feedbackItems().isEmpty());
    }
    Q_UNUSED(box)
}

void TestDropActor::guideLineSnapping_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<double>("position");
    QTest::addColumn<bool>("snapped");
    QTest::addColumn<double>("result");
    // Horizontal magnetic lines: the sheet's 0, 100 and 200, then the box's 57, 97 and 77.
    QTest::newRow("1.5 from the sheet's middle") << true << 101.5 << true << 100.0;
    QTest::newRow("3 away") << true << 103.0 << false << 103.0;
    // The range is 2.5 units and includes its end: 102.5 still snaps to 100, while 103.0 above
    // stays where it is.
    QTest::newRow("at the range's end") << true << 102.5 << true << 100.0;
    // 98.5 is 1.5 away from both 100 and 97. The sheet's lines come before the box's, so a later
    // line has to be strictly nearer to win.
    QTest::newRow("equidistant, the first listed wins") << true << 98.5 << true << 100.0;
    // 98.0 is 2 from the sheet's 100 and 1 from the box's lower edge at 97. Both are in range, so
    // distance decides before order does.
    QTest::newRow("nearer of two") << true << 98.0 << true << 97.0;
    QTest::newRow("vertical, to the fold") << false << 151.5 << true << 150.0;
    // 57.5 is just 0.5 from the box's upper edge at 57, but that is a horizontal line. The box's
    // left edge at 200 is far out of range, so the position stays unchanged.
    QTest::newRow("vertical ignores horizontal lines") << false << 57.5 << false << 57.5;
}

void TestDropActor::guideLineSnapping()
{
    QFETCH(bool, horizontal);
    QFETCH(double, position);
    QFETCH(bool, snapped);
    QFETCH(double, result);
    DropFixture fixture;
    fixture.show();
    fixture.addBox(QRectF(200.0, 57.0, 50.0, 40.0));
    ReferenceLineMimeData line(horizontal, nullptr);
    DragDropActor::DragData record;
    record.scene = fixture.scene();
    record.sheetGraphics = fixture.sheetView();
    record.referenceLineMimeData = &line;
    record.referenceLinePos = position;
    // The call reports whether it snapped and writes the new position back into the record;
    // without a line in range it must leave referenceLinePos as it was.
    QCOMPARE(record.adjustReferenceLinePosition(fixture.actor()), snapped);
    QCOMPARE(record.referenceLinePos, result);
}

// In the action column -1 means that the proposed action is not checked. The paths column counts
// the highlighted shapes: 2 for the line with its label, 1 for the line alone, 0 for nothing.
void TestDropActor::guideLineDrags_data()
{
    QTest::addColumn<bool>("existing");
    QTest::addColumn<bool>("inside");
    QTest::addColumn<bool>("sheetMode");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("paths");
    QTest::newRow("new, inside") << false << true << true << true << int(Qt::CopyAction) << 2;
    QTest::newRow("new, outside: only the line") << false << false << true << false << -1 << 1;
    QTest::newRow("moved, inside") << true << true << true << true << int(Qt::MoveAction) << 2;
    // Outside the sheet a moved line differs from a new one: the drop is accepted, and LinkAction
    // is what stands for taking the line away.
    QTest::newRow("moved, outside: removal") << true << false << true << true << int(Qt::LinkAction) << 1;
    QTest::newRow("in the overview") << false << true << false << false << -1 << 0;
}

void TestDropActor::guideLineDrags()
{
    QFETCH(bool, existing);
    QFETCH(bool, inside);
    QFETCH(bool, sheetMode);
    QFETCH(bool, accepted);
    QFETCH(int, action);
    QFETCH(int, paths);
    DropFixture fixture(2);
    fixture.show(sheetMode);
    QCOMPARE(fixture.scene()->displayMode(), sheetMode ? DisplayModeSheet : DisplayModeOverview);
    ReferenceLine moved;
    moved.init(50.0, true);
    // A null line marks a new one being dragged in; a pointer to an existing line marks a move.
    ReferenceLineMimeData data(true, existing ? &moved : nullptr);
    // The outside point lies 30 units above the sheet's top edge. It must still be within the
    // viewport, as checked next, because otherwise the view would not be the one to receive the
    // drag.
    const QPointF point = inside ? QPointF(120.0, 60.0) : QPointF(120.0, -30.0);
    if (sheetMode)
        QVERIFY(fixture.view->viewport()->rect().contains(fixture.onViewport(point)));
    Qt::DropAction proposed = Qt::IgnoreAction;
    // The source offers copy for a new line and move or link for an existing one. The actor can
    // propose just what is offered, so these sets have to contain the actions in the table.
    QCOMPARE(fixture.dragTo(&data, point, Qt::NoModifier, &proposed, existing ? Qt::MoveAction | Qt::LinkAction
                                                                              : Qt::DropActions(Qt::CopyAction)),
             accepted);
    if (action >= 0)
        QCOMPARE(int(proposed), action);
    const QList<DragDropGraphicsPathItem*> items = pathItems(fixture.actor());
    QCOMPARE(items.size(), paths);
    if (!items.isEmpty()) {
        // The line first: blue, one unit wide, filled in its own colour, no oval.
        QCOMPARE(items.first()->pen().color(), QColor(Qt::blue));
        QCOMPARE(items.first()->pen().widthF(), 1.0);
        QVERIFY(!items.first()->drawBackground());
        // The label's text is the single overlay and comes with the label: two paths give one
        // overlay, the line alone gives none.
        QCOMPARE(overlayItems(fixture.actor()).size(), paths - 1);
    }
}

void TestDropActor::guideLineLabel()
{
    // Without a product the crop box is the sheet's origin.
    DropFixture fixture;
    fixture.show();
    ReferenceLineMimeData data(true, nullptr);
    // Near the sheet's middle line the line snaps to 100 exactly.
    QVERIFY(fixture.dragTo(&data, QPointF(120.0, 100.6)));
    const DragDropActor::DragData& record = fixture.actor()->currentDragData();
    QCOMPARE(record.referenceLinePos, 100.0);
    QVERIFY(record.referenceLineInside);
    QCOMPARE(record.highlightPaths.size(), 2);
    QCOMPARE(record.overlayPaths.size(), 1);

    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(_platformFontSize(11));
    QPainterPath expected;
    // The text is built from the snapped position with two decimals. Had the line stayed at 100.6,
    // the label would read differently.
    expected.addText(QPointF(0.0, 0.0), font, QStringLiteral("100.00 mm"));
    const QRectF text = record.overlayPaths.first().boundingRect();
    // Compares the width alone, because the expected text is laid out at the origin and the real
    // one at the label. Its place is covered below by label.contains(text).
    QVERIFY(qAbs(text.width() - expected.boundingRect().width()) < 0.01);

    // The label hangs on the line at the view's left edge, its text in white inside it.
    const QRectF label = record.highlightPaths.at(1).boundingRect();
    // Takes the line from sheet to scene to actor coordinates, the system the recorded paths are
    // in. The label is 15 units high, hence 7.5 above and below the line.
    const double lineY = fixture.actor()->mapFromScene(fixture.sheetView()->mapToScene(QPointF(0.0, 100.0))).y();
    QVERIFY(qAbs(label.top() - (lineY - 7.5)) < 0.01);
    QVERIFY(qAbs(label.bottom() - (lineY + 7.5)) < 0.01);
    QVERIFY(label.contains(text));
    QCOMPARE(overlayItems(fixture.actor()).first()->brush().color(), QColor(Qt::white));
}

// The thirds of a 300 wide sheet end at 100 and 200, so 60, 150 and 250 fall into one each.
void TestDropActor::backgroundDropOutlinesThePageSide_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("side");
    QTest::newRow("first third: left page") << 60.0 << int(DataTypes::LeftPage);
    QTest::newRow("middle third: whole sheet") << 150.0 << int(DataTypes::FullPage);
    QTest::newRow("last third: right page") << 250.0 << int(DataTypes::RightPage);
}

void TestDropActor::backgroundDropOutlinesThePageSide()
{
    QFETCH(double, x);
    QFETCH(int, side);
    DropFixture fixture;
    fixture.show();
    std::unique_ptr<QMimeData> data(photosData(1));
    // Off every box the page's background box is under the cursor.
    QVERIFY(fixture.dragTo(data.get(), QPointF(x, 150.0)));
    const DragDropActor::DragData& record = fixture.actor()->currentDragData();
    QVERIFY(record.backgroundDrop);
    QVERIFY(!record.autoLayout);
    const QList<DragDropGraphicsPathItem*> items = pathItems(fixture.actor());
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.first()->pen().color(), ApplicationDefault::highlightColor());
    QCOMPARE(items.first()->pen().widthF(), 2.0);
    QCOMPARE(items.first()->brush().style(), Qt::NoBrush);
    QVERIFY(!items.first()->drawBackground());
    const QRectF expected = fixture.sheetView()->mapRectToScene(
        fixture.sheets.first()->backgroundRect(DataTypes::BackgroundPosition(side)));
    const QRectF shown = fixture.actor()->mapRectToScene(items.first()->path().boundingRect());
    QVERIFY(qAbs(shown.left() - expected.left()) < 0.01 && qAbs(shown.right() - expected.right()) < 0.01);

    // The automatic-layout actor never sets a background: the drop lays the page out instead.
    fixture.leave();
    fixture.useAutoLayoutActor();
    QVERIFY(fixture.dragTo(data.get(), QPointF(x, 150.0)));
    QVERIFY(!fixture.actor()->currentDragData().backgroundDrop);
    // This also holds at x = 150, where the first actor chose the whole sheet: the middle third
    // matters for backgrounds and not for a layout drop.
    QVERIFY(fixture.actor()->currentDragData().autoLayout);
}

void TestDropActor::previewModeRefusesAndVeils()
{
    DropFixture fixture;
    UserDefault::instance()->_setPreviewDrawingMode(true);
    fixture.show();
    fixture.addBox(QRectF(20.0, 20.0, 100.0, 80.0));
    // A spot away from the box, which ends at x = 120. Its colour is read before the drag and
    // again under the veil.
    const QPoint clear = fixture.onViewport(QPointF(280.0, 20.0));
    const QColor before = fixture.view->viewport()->grab().toImage().pixelColor(clear);

    std::unique_ptr<QMimeData> data(photosData(1));
    QVERIFY(!fixture.dragTo(data.get(), QPointF(70.0, 60.0)));
    QVERIFY(!fixture.actor()->currentDragData().targetImageGraphics);
    const QList<DragDropGraphicsPathItem*> veil = pathItems(fixture.actor());
    QCOMPARE(veil.size(), 1);
    QVERIFY(!veil.first()->drawBackground());
    QCOMPARE(overlayItems(fixture.actor()).size(), 1);
    QCOMPARE(overlayItems(fixture.actor()).first()->brush().color(), QColor(Qt::red));

    // Lets pending repaints run, so that the grab shows the view with the feedback on it.
    QApplication::processEvents();
    const QImage shown = fixture.view->viewport()->grab().toImage();
    const QColor veiled = shown.pixelColor(clear);
    // Half-transparent grey over what was there.
    const QColor expected((before.red() + 128) / 2, (before.green() + 128) / 2, (before.blue() + 128) / 2);
    QVERIFY2(nearColour(veiled, expected), qPrintable(veiled.name() + QStringLiteral(" over ") + before.name()));
    int red = 0;
    const QRect sheetRect = fixture.view->mapFromScene(fixture.sheetView()->sceneBoundingRect()).boundingRect();
    for (int y = sheetRect.top(); y < sheetRect.bottom(); y += 2) {
        for (int x = sheetRect.left(); x < sheetRect.right(); x += 2) {
            const QColor c = shown.pixelColor(x, y);
            // The veil alone cannot pass this test: even over full red it brings the red channel
            // down to about 191, below 200. A match therefore comes from the red overlay drawn
            // above it. Looking at every second pixel both ways is enough to find one.
            if (c.red() > 200 && c.green() < 80 && c.blue() < 80)
                ++red;
        }
    }
    QVERIFY(red > 0);
}

void TestDropActor::contentOverBoxes()
{
    DropFixture fixture;
    fixture.show();
    ImageItem* own = fixture.addBox(QRectF(20.0, 20.0, 100.0, 80.0), true);
    ImageItem* other = fixture.addBox(QRectF(160.0, 20.0, 100.0, 80.0));
    ImageItemContentDragMimeData data(own);

    // Over its own box: taken (the drop does nothing), nothing shown.
    QVERIFY(fixture.dragTo(&data, QPointF(70.0, 60.0)));
    QVERIFY(fixture.actor()->feedbackItems().isEmpty());

    Qt::DropAction action = Qt::IgnoreAction;
    QVERIFY(fixture.dragTo(&data, QPointF(210.0, 60.0), Qt::NoModifier, &action));
    QCOMPARE(action, Qt::MoveAction);
    QCOMPARE(fixture.actor()->currentDragData().targetImageGraphics.data(), fixture.boxView(other));
    QCOMPARE(pathItems(fixture.actor()).size(), 1);
    // The point is the same as before, so the Alt key alone turns the move into a copy.
    QVERIFY(fixture.dragTo(&data, QPointF(210.0, 60.0), Qt::AltModifier, &action));
    QCOMPARE(action, Qt::CopyAction);
}

void TestDropActor::sameTargetKeepsItsFeedback()
{
    DropFixture fixture;
    fixture.show();
    fixture.addBox(QRectF(20.0, 20.0, 100.0, 80.0));
    fixture.addBox(QRectF(160.0, 20.0, 100.0, 80.0));
    std::unique_ptr<QMimeData> data(photosData(1));
    // This point and the next one are both inside the first box, which spans 20 to 120 across and
    // 20 to 100 down. The point at (200, 60) is in the second box.
    QVERIFY(fixture.dragTo(data.get(), QPointF(40.0, 40.0)));
    const QList<QGraphicsItem*> first = fixture.actor()->feedbackItems();
    QCOMPARE(first.size(), 1);
    // Marks the item: a new one at a reused address would not carry the mark.
    first.first()->setData(0, QStringLiteral("first"));
    QVERIFY(fixture.dragTo(data.get(), QPointF(90.0, 80.0)));
    // Compares pointers: while the target stays the same, the items must be kept and not deleted
    // and built again with each move.
    QCOMPARE(fixture.actor()->feedbackItems(), first);
    QCOMPARE(first.first()->data(0).toString(), QStringLiteral("first"));
    QVERIFY(fixture.dragTo(data.get(), QPointF(200.0, 60.0)));
    QCOMPARE(fixture.actor()->feedbackItems().size(), 1);
    QVERIFY(fixture.actor()->feedbackItems().first()->data(0).isNull());
}

void TestDropActor::pageSides_data()
{
    QTest::addColumn<int>("sheetType");
    QTest::addColumn<QString>("productType");
    QTest::addColumn<double>("fraction");
    QTest::addColumn<bool>("forImage");
    QTest::addColumn<int>("side");
    // Plain ints, because the values streamed into a row have to be of exactly the column's type,
    // and these columns are declared as int.
    const int full = DataTypes::FullPage;
    const int left = DataTypes::LeftPage;
    const int right = DataTypes::RightPage;
    const int doublePage = Sheet::DoublePage;
    QTest::newRow("background, first third") << doublePage << "" << 0.3 << false << left;
    QTest::newRow("background, middle third") << doublePage << "" << 0.5 << false << full;
    QTest::newRow("background, last third") << doublePage << "" << 0.7 << false << right;
    QTest::newRow("background, back cover") << int(Sheet::BackCoverSheet) << "" << 0.1 << false << left;
    // At 0.1 the point is in the first third, but a sheet with a single page gives its whole area
    // to a background.
    QTest::newRow("background, first page") << int(Sheet::FirstPage) << "" << 0.1 << false << full;
    // 0.45 is x = 135. That is the middle third for a background, but a photo counts halves and
    // gets the left page.
    QTest::newRow("photo, left half") << doublePage << "" << 0.45 << true << left;
    QTest::newRow("photo, right half") << doublePage << "" << 0.55 << true << right;
    // The side follows from the sheet type and not from the point: a first page is a right page
    // even at 0.1, and a last page a left one even at 0.9.
    QTest::newRow("photo, first page") << int(Sheet::FirstPage) << "" << 0.1 << true << right;
    QTest::newRow("photo, last page") << int(Sheet::LastPage) << "" << 0.9 << true << left;
    QTest::newRow("photo, canvas") << int(Sheet::Canvas) << "" << 0.1 << true << full;
    // Same sheet type and same point as the next row; the product alone decides whether the cover
    // counts as one area or as two sides.
    QTest::newRow("photo, flat signature cover") << int(Sheet::CoverSheet) << "signature_flat" << 0.1 << true << full;
    QTest::newRow("photo, book cover") << int(Sheet::CoverSheet) << "book" << 0.1 << true << left;
}

void TestDropActor::pageSides()
{
    QFETCH(int, sheetType);
    QFETCH(QString, productType);
    QFETCH(double, fraction);
    QFETCH(bool, forImage);
    QFETCH(int, side);
    DropFixture fixture(1, productType, Sheet::Type(sheetType));
    fixture.show();
    DragDropActor::DragData record;
    record.scene = fixture.scene();
    record.sheetGraphics = fixture.sheetView();
    record.sheetPos = QPointF(300.0 * fraction, 100.0);
    QCOMPARE(record.backgroundPosition(forImage), side);
    // A layout drop counts the halves like a photo.
    record.autoLayout = true;
    if (!forImage && sheetType == Sheet::DoublePage)
        QCOMPARE(record.backgroundPosition(false), int(fraction < 0.5 ? DataTypes::LeftPage : DataTypes::RightPage));
}

void TestDropActor::feedbackGoesWithTheDrag()
{
    DropFixture fixture;
    fixture.show();
    fixture.addBox(QRectF(20.0, 20.0, 100.0, 80.0));
    std::unique_ptr<QMimeData> data(photosData(1));

    QVERIFY(fixture.dragTo(data.get(), QPointF(70.0, 60.0)));
    QCOMPARE(fixture.actor()->feedbackItems().size(), 1);
    fixture.leave();
    QVERIFY(fixture.actor()->feedbackItems().isEmpty());
    // A null scene shows that the whole record was reset, not just the visible items.
    QVERIFY(!fixture.actor()->currentDragData().scene);

    // A drop inside the editor ends the drag twice; both ends leave the actor empty.
    QVERIFY(fixture.dragTo(data.get(), QPointF(70.0, 60.0)));
    QCOMPARE(fixture.actor()->feedbackItems().size(), 1);
    // The signal is sent by hand, as no drag started by the DragManager is running. The second one
    // finds the actor already empty and must change nothing.
    Q_EMIT DragManager::instance()->dragFinished();
    QVERIFY(fixture.actor()->feedbackItems().isEmpty());
    Q_EMIT DragManager::instance()->dragFinished();
    QVERIFY(fixture.actor()->feedbackItems().isEmpty());
    QVERIFY(fixture.actor()->currentDragData().highlightPaths.isEmpty());
}

// The sheet is dragged in the overview to a point that yields no place to insert it. An index of
// -1 stands for that, and neither feedback items nor the scene's own insertion mark may show.
void TestDropActor::sheetDragWithoutPlaceIsRefused()
{
    DropFixture fixture(2);
    fixture.show(false);
    SheetDragMimeData data({fixture.sheets.first()});
    QVERIFY(!fixture.dragTo(&data, QPointF(20.0, 20.0)));
    QCOMPARE(fixture.actor()->currentDragData().targetSheetIndex, -1);
    QVERIFY(fixture.actor()->feedbackItems().isEmpty());
    QVERIFY(!fixture.scene()->overviewDisplayGraphics()->dragIndicator()->isVisible());
}

// The class with Q_OBJECT is declared in this source file and not in a header, so the generated
// moc code has to be included here, after the declaration.
DROP_TEST_MAIN(TestDropActor)
#include "tst_dropactor.moc"
