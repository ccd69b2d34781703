// The "Position & Size" panel: the values it computes from the selected items, the rules by which
// it moves, sizes and turns them, and its writes as one undo step per action.

#include "edit/StyleClipboardSupport.h"

#include "app/UserDefault.h"
#include "edit/DrawingProjectWidgetInfo.h"
#include "model/page/EmbossingTextItem.h"
#include "model/page/ItemGroup.h"
#include "model/page/Layer.h"
#include "widgets/panels/GeometryPropertyWidget.h"
#include "widgets/toolkit/DoubleSpinBox.h"
#include "widgets/toolkit/SliderValueWidget.h"
#include "widgets/toolkit/SvgImageButton.h"

#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <cmath>

using Record = GeometryPropertyWidget::GeometryControlProperties;

namespace {

// A workspace of the test project with the panel bound to it.
struct GeometryWorkspace : stylesupport::StyleWorkspace {
    std::unique_ptr<GeometryPropertyWidget> panel = std::make_unique<GeometryPropertyWidget>();

    GeometryWorkspace() { panel->init(info()); }
    // Releases the panel in the destructor body, while the base workspace with the widget it was
    // bound to still exists. Base members are destroyed after this body has run.
    ~GeometryWorkspace() { panel.reset(); }

    // Builds a new info object on each call. The widget is assigned before refresh(), so that the
    // refresh works with this workspace's widget rather than an unset one.
    DrawingProjectWidgetInfo info() const
    {
        DrawingProjectWidgetInfo fresh;
        fresh.widget = widget.get();
        fresh.refresh();
        return fresh;
    }
    // Selects first and asks for the info afterwards, so the panel is handed an info taken with
    // the new selection already in place. A test that changes its selection has to come through
    // here, or the panel keeps working on the previous one.
    void choose(const QList<Item*>& items)
    {
        select(items);
        panel->rowToMask(info());
    }
    // A plain box at the place, in sheet millimetres, without an undo step.
    Item* box(const QRectF& place)
    {
        auto* item = add<ImageItem>(0, place.topLeft());
        // The size is set inside quietly(), so that marks taken later on the undo stack count the
        // panel's own steps and not the preparation.
        quietly([&] { item->setSize(place.size()); });
        return item;
    }
    // Reads up to count(), not index(), so a step that was undone but can still be redone is
    // listed too. Returns an empty list when nothing was pushed after the mark.
    QStringList stepsSince(int mark) const
    {
        QStringList texts;
        for (int i = mark; i < undo()->count(); ++i)
            texts << undo()->text(i);
        return texts;
    }
};

// Items with no workspace or sheet behind them, enough for pure calculations. The caller owns
// them; distribution() frees them with qDeleteAll().
QList<Item*> looseBoxes(const QList<QRectF>& places)
{
    QList<Item*> items;
    for (const QRectF& place : places) {
        auto* item = new ImageItem();
        item->init(place.topLeft(), place.size());
        items << item;
    }
    return items;
}

// Answers the next message box with OK and keeps its text.
void answerNextMessage(QString* text)
{
    // Has to be called before the click that opens the box: a modal box blocks the click, and the
    // timer then fires inside the box's own event loop. The lambda keeps just the pointer, so the
    // string must outlive the wait.
    QTimer::singleShot(0, [text] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // No modal box is up yet, so the wait is armed again for the next pass of the event loop.
        if (!box) {
            answerNextMessage(text);
            return;
        }
        *text = box->text();
        // Closing the box ends its event loop and lets the blocked click return, so the text is
        // stored before this.
        box->accept();
    });
}

} // namespace

// Slots ending in _data supply the rows for the slot of the same name. Calculation tests use a
// bare Record, partly on items without a sheet; tests of undo steps, controls and buttons go
// through a GeometryWorkspace and compare the undo stack with a mark taken just before the action.
class TestGeometryPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void sharedAlignmentsAreComparedExactly_data();
    void sharedAlignmentsAreComparedExactly();
    void distribution_data();
    void distribution();
    void rotationsPassTheDegreeUnit_data();
    void rotationsPassTheDegreeUnit();
    void positionsStayInsideTheExtentBox();
    void imageBoxRefitsItsPicture();
    void groupsScaleUniformly_data();
    void groupsScaleUniformly();
    void typedPositionIsOneStepForAll();
    void displayUnitIsShownAndTyped();
    void sliderDragIsOneStepTypedAngleOnePerItem();
    void turnButtons();
    void alignmentButtons_data();
    void alignmentButtons();
    void impossibleDistributionIsRefused();
    void singleGroupSizeFollows();
    void embossedTextsHideTheRotationRows();
};

void TestGeometryPanel::init()
{
    // Qt Test calls init() before every test function and every data row. This puts back
    // millimetres after displayUnitIsShownAndTyped() has switched to centimetres, so the order of
    // the tests doesn't matter.
    UserDefault::setDisplayUnit(DataTypes::UnitMillimeter);
}

void TestGeometryPanel::sharedAlignmentsAreComparedExactly_data()
{
    QTest::addColumn<QList<QRectF>>("places");
    // The numbers in both lists are Qt::AlignmentFlag values: 1 is AlignLeft, 4 is AlignHCenter
    // and 64 is AlignBottom.
    QTest::addColumn<QList<int>>("horizontal");
    QTest::addColumn<QList<int>>("vertical");
    QTest::newRow("left edges equal") << QList<QRectF>{{10, 10, 20, 20}, {10, 50, 40, 30}} << QList<int>{1} << QList<int>{};
    // 10 against 10.000001 must not count as a shared left edge: the comparison has no tolerance.
    QTest::newRow("left edges a millionth apart")
        << QList<QRectF>{{10, 10, 20, 20}, {10.000001, 50, 40, 30}} << QList<int>{} << QList<int>{};
    // Centres: 10 + 20/2 = 20 and 15 + 10/2 = 20. Bottoms: 10 + 40 = 50 and 20 + 30 = 50. Left,
    // right and top edges differ, so one flag is expected in each direction.
    QTest::newRow("centres and bottoms") << QList<QRectF>{{10, 10, 20, 40}, {15, 20, 10, 30}} << QList<int>{4}
                                         << QList<int>{64};
    // One item trivially agrees with itself on every edge, yet no alignment may be reported for
    // it.
    QTest::newRow("single item") << QList<QRectF>{{10, 10, 20, 20}} << QList<int>{} << QList<int>{};
}

void TestGeometryPanel::sharedAlignmentsAreComparedExactly()
{
    QFETCH(QList<QRectF>, places);
    QFETCH(QList<int>, horizontal);
    QFETCH(QList<int>, vertical);
    GeometryWorkspace space;
    QList<Item*> items;
    for (const QRectF& place : places)
        items << space.box(place);
    Record record;
    record.calculateControlValues(items);
    QList<int> h = record.horizontalAlignments.values();
    QList<int> v = record.verticalAlignments.values();
    // Sorted because the order in which values() returns the flags is not part of what is tested.
    std::sort(h.begin(), h.end());
    std::sort(v.begin(), v.end());
    QCOMPARE(h, horizontal);
    QCOMPARE(v, vertical);
    // There is one distribution entry per item, even for a single item.
    QCOMPARE(record.horizontalDistribution.size(), items.size());
    // Values of the first item, in user coordinates; a flag where another differs.
    QCOMPARE(record.xFlag, places.size() > 1 && places.first().x() != places.last().x());
    // The record holds x in user coordinates, so the item's position is mapped before the
    // comparison. Where the items differ, the first one supplies the value and the flag tells of
    // the difference.
    QCOMPARE(record.x, items.first()->mapToUserCoord(items.first()->pos()).x());
    QCOMPARE(record.width, places.first().width());
    QCOMPARE(record.widthFlag, places.size() > 1 && places.first().width() != places.last().width());
    QVERIFY(record.allResizable);
    QVERIFY(!record.allEmbossed);
}

void TestGeometryPanel::distribution_data()
{
    QTest::addColumn<QList<QRectF>>("places");
    QTest::addColumn<bool>("possible");
    QTest::addColumn<QList<double>>("targets");
    QTest::addColumn<bool>("alreadyEven");
    // In order of their left edges the items cover 0-10, 15-20 and 40-50. The span is 50 and the
    // widths add up to 25, which leaves two gaps of 12.5, so the middle item goes to 10 + 12.5 =
    // 22.5. The targets come in this spatial order, not in the order of the list.
    QTest::newRow("uneven") << QList<QRectF>{{40, 0, 10, 5}, {0, 0, 10, 5}, {15, 0, 5, 5}} << true
                            << QList<double>{0, 22.5, 40} << false;
    // Widths of 90 in a span of 50 would need gaps of -20, so the distribution is not possible.
    // The targets equal the present left edges, but that must not be taken for an even
    // distribution.
    QTest::newRow("wider than the span") << QList<QRectF>{{0, 0, 30, 5}, {10, 0, 30, 5}, {20, 0, 30, 5}} << false
                                         << QList<double>{0, 10, 20} << false;
    // Span 50 less widths 30 leaves two gaps of 10, which is where the items already stand.
    QTest::newRow("already even") << QList<QRectF>{{0, 0, 10, 5}, {20, 0, 10, 5}, {40, 0, 10, 5}} << true
                                  << QList<double>{0, 20, 40} << true;
    // Two items have a single gap and keep their places. That is possible, but it does not count
    // as already even.
    QTest::newRow("two items") << QList<QRectF>{{0, 0, 10, 5}, {30, 0, 10, 5}} << true << QList<double>{0, 30} << false;
}

void TestGeometryPanel::distribution()
{
    QFETCH(QList<QRectF>, places);
    QFETCH(bool, possible);
    QFETCH(QList<double>, targets);
    QFETCH(bool, alreadyEven);
    const QList<Item*> items = looseBoxes(places);
    Record record;
    record.calculateControlValues(items);
    QCOMPARE(record.horizontalDistribution.first().possible, possible);
    QList<double> found;
    for (const GeometryPropertyWidget::ItemDistribution& entry : record.horizontalDistribution)
        found << entry.target;
    QCOMPARE(found, targets);
    // AlignJustify among the horizontal alignments is the mark for items that are already evenly
    // spread.
    QCOMPARE(record.horizontalAlignments.contains(Qt::AlignJustify), alreadyEven);
    qDeleteAll(items);
}

void TestGeometryPanel::rotationsPassTheDegreeUnit_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<double>("written");
    // Negative angles are brought into the range from 0 by adding a full turn: -80 + 360 = 280.
    QTest::newRow("-80") << -80.0 << 280.0;
    QTest::newRow("360") << 360.0 << 0.0;
    // Shows the order of the two steps: 359.6 is rounded to 360 first and then wrapped to 0.
    // Wrapping before rounding would leave 360.
    QTest::newRow("359.6") << 359.6 << 0.0;
    QTest::newRow("45") << 45.0 << 45.0;
}

void TestGeometryPanel::rotationsPassTheDegreeUnit()
{
    QFETCH(double, angle);
    QFETCH(double, written);
    ImageItem item;
    item.init(QPointF(10, 10), QSizeF(20, 20));
    Record().setItemRotation(&item, angle);
    QCOMPARE(item.rotation(), written);
}

void TestGeometryPanel::positionsStayInsideTheExtentBox()
{
    GeometryWorkspace space;
    Item* item = space.box({20, 20, 40, 30});
    const QRectF box = item->sheet()->itemExtentBox();
    Record record;
    space.quietly([&] { record.setItemX(item, 1500.0); });
    // The limit applies to the item's bounding rectangle, not its position: the position stops
    // where the rectangle's right edge meets the right edge of the extent box. The other
    // coordinate stays as it was.
    QCOMPARE(item->pos().x(), box.right() - item->boundingRect().right());
    QCOMPARE(item->pos().y(), 20.0);
    space.quietly([&] { record.setItemY(item, -1500.0); });
    QCOMPARE(item->pos().y(), box.top() - item->boundingRect().top());

    // Turned by 90 degrees, the rotated rectangle sets the limit.
    space.quietly([&] {
        item->setRotation(90.0);
        record.setItemX(item, 1500.0);
    });
    // QTransform::rotate(90) maps (x, y) to (-y, x). A 40 by 30 rectangle at the origin would then
    // reach from -30 to 0 across, so the position could go 40 further right than unturned. Using
    // the unturned rectangle here would give the wrong limit.
    const QRectF turned = QTransform().rotate(90.0).mapRect(item->boundingRect());
    QCOMPARE(item->pos().x(), box.right() - turned.right());
    // The small allowance absorbs floating-point rounding in the rotated rectangle.
    QVERIFY(item->sheetBoundingRect().right() <= box.right() + 1e-9);
}

void TestGeometryPanel::imageBoxRefitsItsPicture()
{
    ImageItem image;
    image.init(QPointF(10, 10), QSizeF(100, 50));
    image.setImageHash(QStringLiteral("0123456789abcdef0123456789abcdef"));
    image.setImageSize(QSizeF(400, 400));
    image.setImageScaleDirect(1.5);
    image.setImageRotationDirect(20.0);
    // The square picture has to cover the new 100 by 80 box: 100/400 = 0.25 beats 80/400 = 0.2, so
    // it becomes 100 by 100. Centred, it starts at (80 - 100)/2 = -10 vertically. The earlier
    // scale of 1.5 and turn of 20 degrees are dropped.
    Record()._setSize(&image, QSizeF(100, 80));
    QCOMPARE(image.size(), QSizeF(100, 80));
    QCOMPARE(image.imageSize(), QSizeF(100, 100));
    QCOMPARE(image.imagePos(), QPointF(0, -10));
    QCOMPARE(image.imageScale(), 1.0);
    QCOMPARE(image.imageRotation(), 0.0);
}

void TestGeometryPanel::groupsScaleUniformly_data()
{
    QTest::addColumn<QSizeF>("groupSize");
    QTest::addColumn<QSizeF>("requested");
    QTest::addColumn<QSizeF>("expected");
    QTest::addColumn<double>("factor");
    // Only the width differs from the present size, so it sets the factor 200/100 = 2, and the
    // height follows from 50 to 100 although 50 was requested.
    QTest::newRow("double width") << QSizeF(100, 50) << QSizeF(200, 50) << QSizeF(200, 100) << 2.0;
    QTest::newRow("half width") << QSizeF(100, 50) << QSizeF(50, 50) << QSizeF(50, 25) << 0.5;
    // A height of 0 gives no usable ratio, so the factor comes from the width alone.
    QTest::newRow("height 0, by the width") << QSizeF(100, 0) << QSizeF(200, 0) << QSizeF(200, 0) << 2.0;
    // With neither side usable as a divisor the factor stays 1, and the request for a width of 200
    // has no effect.
    QTest::newRow("both 0, unchanged") << QSizeF(0, 0) << QSizeF(200, 0) << QSizeF(0, 0) << 1.0;
}

void TestGeometryPanel::groupsScaleUniformly()
{
    QFETCH(QSizeF, groupSize);
    QFETCH(QSizeF, requested);
    QFETCH(QSizeF, expected);
    QFETCH(double, factor);
    GeometryWorkspace space;
    auto* group = space.add<ItemGroup>(0, QPointF(10, 10));
    auto* child = space.add<ImageItem>(0, QPointF(4, 6), group);
    space.quietly([&] {
        group->setSize(groupSize);
        child->setSize(QSizeF(20, 10));
    });
    Record()._setSize(group, requested);
    QCOMPARE(group->size(), expected);
    // Children scale in size and in position within the group. With factor 2 the child goes from
    // 20 by 10 at (4, 6) to 40 by 20 at (8, 12).
    QCOMPARE(child->size(), QSizeF(20, 10) * factor);
    QCOMPARE(child->pos(), QPointF(4, 6) * factor);
    // Guards the rows with zero sides: a division by zero would leave infinity or NaN in the group
    // or its child.
    for (double value : {group->size().width(), group->size().height(), child->pos().x(), child->size().height()})
        QVERIFY(std::isfinite(value));
}

void TestGeometryPanel::typedPositionIsOneStepForAll()
{
    GeometryWorkspace space;
    Item* first = space.box({20, 20, 40, 30});
    Item* second = space.box({70, 40, 40, 30});
    space.choose({first, second});
    GeometryPropertyWidget* panel = space.panel.get();
    // The two x positions differ and the box shows 0; the shared width of 40 is shown as it is.
    QCOMPARE(panel->xBox()->value(), 0.0);
    QCOMPARE(panel->widthBox()->value(), 40.0);

    const int mark = space.undo()->count();
    panel->xBox()->setValue(12.0);
    QCOMPARE(space.stepsSince(mark), QStringList{"Item position changed"});
    for (Item* item : {first, second})
        QCOMPARE(item->mapToUserCoord(item->pos()).x(), 12.0);
    QCOMPARE(second->pos().y(), 40.0);
    // The panel kept the typed value and did not refresh during its write.
    QCOMPARE(panel->xBox()->value(), 12.0);

    // Undo: the box follows, nothing is written back.
    space.undo()->undo();
    // A value written back while the box follows the undo would push a new step and move the index
    // on to mark + 1. The count stays at mark + 1 because the undone step can still be redone.
    QCOMPARE(space.undo()->index(), mark);
    QCOMPARE(panel->xBox()->value(), 0.0);
    QCOMPARE(space.undo()->count(), mark + 1);

    // A typed value equal to the model's leaves no step.
    space.choose({first});
    const int before = space.undo()->index();
    // Two real changes, 40 to 41 and back, give two steps: they are neither merged nor cancelled
    // against each other.
    panel->widthBox()->setValue(41.0);
    panel->widthBox()->setValue(40.0);
    QCOMPARE(space.undo()->index(), before + 2);
    // The signal is raised directly with the width the item already has, so the panel's handler
    // meets an unchanged value and must not push a step.
    QMetaObject::invokeMethod(panel->widthBox(), "valueChanged", Q_ARG(double, 40.0));
    QCOMPARE(space.undo()->index(), before + 2);
}

void TestGeometryPanel::displayUnitIsShownAndTyped()
{
    // Set before the workspace creates its panel, so the panel starts out in centimetres.
    UserDefault::setDisplayUnit(DataTypes::UnitCentimeter);
    GeometryWorkspace space;
    Item* item = space.box({0, 0, 40, 30});
    space.quietly([&] { item->setPos(item->mapFromUserCoord(QPointF(25.0, 10.0))); });
    space.choose({item});
    QCOMPARE(space.panel->xBox()->suffix(), QStringLiteral(" cm"));
    // The model stays in millimetres and just the box converts: 25 mm shows as 2.5, and 3.0 typed
    // in becomes 30 mm.
    QCOMPARE(space.panel->xBox()->value(), 2.5);
    space.panel->xBox()->setValue(3.0);
    QCOMPARE(item->mapToUserCoord(item->pos()).x(), 30.0);
}

void TestGeometryPanel::sliderDragIsOneStepTypedAngleOnePerItem()
{
    GeometryWorkspace space;
    Item* first = space.box({20, 20, 40, 30});
    Item* second = space.box({70, 40, 40, 30});
    space.choose({first, second});
    SliderValueWidget* slider = space.panel->rotationSlider();

    // A drag: the handle pressed, moved through several values, released.
    int mark = space.undo()->count();
    // The started and finished signals bracket the drag. The three values in between, for two
    // items, end up as one step holding the last value.
    Q_EMIT slider->valueChangedStarted();
    for (double value : {10.0, 45.0, 90.0})
        slider->setValueWithSignal(value);
    Q_EMIT slider->valueChangedFinished();
    QCOMPARE(space.stepsSince(mark), QStringList{"Item rotation changed"});
    QCOMPARE(first->rotation(), 90.0);
    QCOMPARE(second->rotation(), 90.0);

    // A value typed into the slider's box: each item its own step.
    mark = space.undo()->count();
    // Without the bracketing signals the value counts as typed, so the two items give two steps.
    slider->setValueWithSignal(120.0);
    QCOMPARE(space.undo()->count(), mark + 2);
}

void TestGeometryPanel::turnButtons()
{
    GeometryWorkspace space;
    Item* item = space.box({20, 20, 40, 30});
    space.quietly([&] { item->setRotation(10.0); });
    space.choose({item});
    int mark = space.undo()->count();
    // A left turn subtracts 90: 10 - 90 = -80, stored as 280.
    space.panel->turnLeftButton()->click();
    QCOMPARE(item->rotation(), 280.0);
    QCOMPARE(space.stepsSince(mark), QStringList{"Item rotation changed"});
    // Changes the model without a new choose(). The button has to start from the item's current
    // angle, not from the 280 left by the previous click. The result 135 shows that the fraction
    // of 45.6 is dropped; rounding 135.6 would give 136.
    space.quietly([&] { item->setRotation(45.6); });
    space.panel->turnRightButton()->click();
    QCOMPARE(item->rotation(), 135.0);
}

void TestGeometryPanel::alignmentButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QList<QRectF>>("places");
    QTest::addColumn<QList<QRectF>>("expected");
    QTest::addColumn<QString>("step");
    // Left edges 40, 0 and 15, right edges 50, 10 and 20. Left alignment goes to the outermost
    // edge at 0, right alignment to 50, so the 5 wide item ends at 45. Distribution keeps the
    // outer two and moves the last one to 22.5.
    const QList<QRectF> three{{40, 10, 10, 5}, {0, 20, 10, 5}, {15, 30, 5, 5}};
    QTest::newRow("left") << "posAlignLeftButton" << three
                          << QList<QRectF>{{0, 10, 10, 5}, {0, 20, 10, 5}, {0, 30, 5, 5}} << "left aligned";
    QTest::newRow("right") << "posAlignRightButton" << three
                           << QList<QRectF>{{40, 10, 10, 5}, {40, 20, 10, 5}, {45, 30, 5, 5}} << "right aligned";
    QTest::newRow("top") << "posAlignTopButton" << three
                         << QList<QRectF>{{40, 10, 10, 5}, {0, 10, 10, 5}, {15, 10, 5, 5}} << "aligned towards the top";
    QTest::newRow("distribute") << "posAlignDistibuteHorizontalButton" << three
                                << QList<QRectF>{{40, 10, 10, 5}, {0, 20, 10, 5}, {22.5, 30, 5, 5}}
                                << "distribute horizontally";
    // An empty step text stands for no undo step at all, and the button must not appear pressed
    // afterwards.
    QTest::newRow("single item, left") << "posAlignLeftButton" << QList<QRectF>{{40, 10, 10, 5}}
                                       << QList<QRectF>{{40, 10, 10, 5}} << "";
}

void TestGeometryPanel::alignmentButtons()
{
    QFETCH(QString, button);
    QFETCH(QList<QRectF>, places);
    QFETCH(QList<QRectF>, expected);
    QFETCH(QString, step);
    GeometryWorkspace space;
    QList<Item*> items;
    for (const QRectF& place : places)
        items << space.box(place);
    space.choose(items);
    auto* clicked = space.panel->findChild<QAbstractButton*>(button);
    QVERIFY(clicked);
    // The buttons have no checked state of their own. The panel shows a shared alignment by
    // holding them down, which is why isDown() is read below.
    QVERIFY(!clicked->isCheckable());
    const int mark = space.undo()->count();
    clicked->click();
    QCOMPARE(space.stepsSince(mark), step.isEmpty() ? QStringList() : QStringList{step});
    for (int i = 0; i < items.size(); ++i)
        QCOMPARE(items.at(i)->sheetBoundingRect(), expected.at(i));
    // After a refresh the shared alignment is shown pressed.
    space.panel->propertyToControl();
    QCOMPARE(clicked->isDown(), !step.isEmpty());
}

void TestGeometryPanel::impossibleDistributionIsRefused()
{
    GeometryWorkspace space;
    QList<Item*> items;
    for (const QRectF& place : QList<QRectF>{{0, 0, 30, 5}, {10, 20, 30, 5}, {20, 40, 30, 5}})
        items << space.box(place);
    space.choose(items);
    const int mark = space.undo()->count();
    QString shown;
    // Armed before the click, which does not return until the message box is closed.
    answerNextMessage(&shown);
    space.panel->findChild<QAbstractButton*>(QStringLiteral("posAlignDistibuteHorizontalButton"))->click();
    QCOMPARE(shown, QStringLiteral("The items cannot be distributed horizontally."));
    // A refused distribution leaves neither a step nor a moved item.
    QCOMPARE(space.undo()->count(), mark);
    QCOMPARE(items.at(1)->sheetBoundingRect().left(), 10.0);
}

void TestGeometryPanel::singleGroupSizeFollows()
{
    GeometryWorkspace space;
    auto* group = space.add<ItemGroup>(0, QPointF(10, 10));
    space.add<ImageItem>(0, QPointF(0, 0), group);
    space.quietly([&] { group->setSize(QSizeF(100, 50)); });
    space.choose({group});
    space.panel->widthBox()->setValue(200.0);
    QCOMPARE(group->size(), QSizeF(200, 100));
    // The typed width changes the height too, by uniform scaling. The height box, which nobody
    // typed into, has to pick up the new value.
    QCOMPARE(space.panel->heightBox()->value(), 100.0);
}

void TestGeometryPanel::embossedTextsHideTheRotationRows()
{
    GeometryWorkspace space;
    Item* plain = space.box({20, 20, 40, 30});
    auto* embossed = space.add<EmbossingTextItem>(0, QPointF(80, 80));
    space.panel->resize(298, 400);
    // isVisible() is false for any child of a hidden window, so without show() the checks for
    // hidden rows would pass without proving anything.
    space.panel->show();
    space.choose({plain});
    QTRY_VERIFY(space.panel->sliderRotationLabel()->isVisible());
    // The slider follows this change in the model without a new choose(). The value 30 then serves
    // as the trace that shows whether the slider is touched for the embossed text.
    space.quietly([&] { plain->setRotation(30.0); });
    QCOMPARE(space.panel->rotationSlider()->value(), 30.0);
    space.choose({embossed});
    QVERIFY(!space.panel->sliderRotationLabel()->isVisible());
    QVERIFY(!space.panel->turnRotationLabel()->isVisible());
    QVERIFY(!space.panel->turnWidget()->isVisible());
    QVERIFY(!space.panel->rotationSlider()->isVisible());
    // The slider kept the last value; it is not set for embossed texts.
    QCOMPARE(space.panel->rotationSlider()->value(), 30.0);
}

// Written out instead of QTEST_MAIN so that the names and the version are in place before any test
// creates a workspace or panel. The application object comes first because widgets need it.
// qExec() returns the number of failed tests, which becomes the exit code.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    TestGeometryPanel test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_geometrypanel.moc"
