/*
 * Tests the strip of buttons offered for a selected box and the rulers along the edges of the
 * view. The strip tests build an ItemWidget on a box's view, find a button by its tool tip, click
 * it and wait for the queued command, comparing the model, the undo stack and the recorded events.
 * The ruler tests render a RulerWidget into an image and tell ticks, labels and ground apart by
 * grey level, after zooming the view to a known number of pixels per millimetre. Drag events go
 * directly to the ruler's handlers.
 */
#include "ToolStripFixture.h"

#include "model/page/CoverSheet.h"
#include "model/page/EmbossingTextItem.h"
#include "model/page/LineItem.h"
#include "model/page/SpineTextItem.h"
#include "model/page/StickerItem.h"
#include "model/page/TextItem.h"
#include "model/project/ReferenceLine.h"
#include "view/items/ToastGraphicsItem.h"
#include "view/sheets/SheetGraphics.h"
#include "widgets/toolkit/SvgImageButton.h"
#include "widgets/workspace/ItemWidget.h"
#include "widgets/workspace/Ruler.h"
#include "widgets/workspace/RulerWidget.h"

#include <QApplication>
#include <QDropEvent>
#include <QGridLayout>
#include <QLayout>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QTest>

#include "view/dragdrop/ReferenceLineMimeData.h"

using namespace toolstrip;

namespace {

// The cases addBox can make. EmptyImage and FilledImage are the same item class with and without a
// picture, and the two embossing kinds differ in their on-spine flag.
enum BoxKind { EmptyImage, FilledImage, Sticker, Text, SpineText, EmbossingOnSpine, EmbossingElsewhere };

// Reads the buttons through the layout and not through findChildren, so the list has the order of
// the layout. Entries without a widget are passed over, and a strip without a layout gives an
// empty list.
QStringList toolTips(const ItemWidget& strip)
{
    QStringList tips;
    const QLayout* row = strip.layout();
    for (int i = 0; row && i < row->count(); ++i) {
        if (const QWidget* button = row->itemAt(i)->widget())
            tips << button->toolTip();
    }
    return tips;
}

// Returns the first button with exactly this tool tip, or null. Most callers click the result
// directly, so the tip has to be one that the box's strip offers.
SvgImageButton* buttonOf(const ItemWidget& strip, const QString& tip)
{
    for (SvgImageButton* button : strip.findChildren<SvgImageButton*>()) {
        if (button->toolTip() == tip)
            return button;
    }
    return nullptr;
}

// Puts a box of the wanted kind on the sheet with no undo step left behind. The photo is a plain
// red picture of 40 x 30 pixels; it is stored for each kind, though just FilledImage and Sticker
// use it.
Item* addBox(Workspace& workspace, BoxKind kind)
{
    const QString photo = workspace.addPhoto(pngBytes(Qt::red, QSize(40, 30)));
    switch (kind) {
    case EmptyImage:
        return workspace.add<ImageItem>();
    case FilledImage:
        return workspace.add<ImageItem>(photo);
    case Sticker:
        return workspace.add<StickerItem>(photo);
    case Text:
        return workspace.add<TextItem>();
    case SpineText:
        return workspace.add<SpineTextItem>();
    case EmbossingOnSpine:
    case EmbossingElsewhere: {
        auto* embossing = workspace.add<EmbossingTextItem>();
        // The add call has already unlocked the stack again, so this further change needs its own
        // lock to stay out of the history.
        workspace.project->lockUndoStack();
        embossing->setIsOnSpine(kind == EmbossingOnSpine);
        workspace.project->unlockUndoStack();
        return embossing;
    }
    }
    return nullptr;
}

// Grey levels of one row or column of a ruler image, across its length.
int grey(const QImage& image, int x, int y)
{
    // Positions outside the image give -1, which is neither a tick nor a label. The scans below
    // can therefore run past an edge without checks of their own.
    if (x < 0 || y < 0 || x >= image.width() || y >= image.height())
        return -1;
    return qGray(image.pixel(x, y));
}

// Labels are white, drawn light: their strokes come out well above the tick grey.
bool isLabel(int level)
{
    return level > 105;
}

// The ground of the rulers is 48 on each channel, so it stays below the lower limit. Magenta,
// which renderRuler fills in first, has the grey level 127 and would pass as a tick, so this test
// means something only where the ruler has painted.
bool isTick(int level)
{
    // Antialiased ticks blend with the ground; labels are white, far above the tick grey.
    return level > 60 && level < 140;
}

// Whether a tick runs through the pixel at the given position across the length, within one
// pixel, at the given distance from the far edge.
bool tickAt(const QImage& image, bool horizontal, double along, int fromFarEdge)
{
    // Ruler breadth is the image's height when horizontal and its width when vertical. The far
    // edge is the last row or column: with a breadth of 15, a distance of 1 is row 13 and a
    // distance of 13 is row 1.
    const int breadth = horizontal ? image.height() : image.width();
    const int across = breadth - 1 - fromFarEdge;
    for (int d = -1; d <= 1; ++d) {
        // A position of 40.6 rounds to 41, so pixels 40, 41 and 42 are tried. This takes up the
        // difference between the computed position and the pixel the painter chose.
        const int at = int(std::lround(along)) + d;
        if (isTick(horizontal ? grey(image, at, across) : grey(image, across, at)))
            return true;
    }
    return false;
}

// The last place along the ruler, after the tick and before the next one, that holds a
// pixel of a label; ticks never come near white.
double labelEnd(const QImage& image, bool horizontal, double major, double spacing)
{
    // Returns -1 when no label pixel is found, which is less than the tick position that callers
    // compare with. For a tick at 20 and a spacing of 35, the columns 21 to 53 are searched, which
    // leaves out both ticks.
    const int breadth = horizontal ? image.height() : image.width();
    double last = -1.0;
    for (int along = int(major) + 1; along < int(major + spacing) - 1; ++along) {
        for (int across = 0; across < breadth; ++across) {
            if (isLabel(horizontal ? grey(image, along, across) : grey(image, across, along)))
                last = along;
        }
    }
    return last;
}

// Straight to the widget's handlers, as the drag's own loop hands them over; the application's
// routing of drag events needs a drag under way.
void deliver(QWidget* target, QEvent* event)
{
    // QWidget::event is protected, while QObject::event is public. The call is virtual, so the
    // widget's own override still runs.
    static_cast<QObject*>(target)->event(event);
}

// Fills the image with magenta first, so pixels the ruler leaves alone can be recognised. The
// empty render flags leave out the window background and child widgets, so what changes comes from
// the ruler's own painting.
QImage renderRuler(RulerWidget* ruler)
{
    QImage image(ruler->size(), QImage::Format_RGB32);
    image.fill(Qt::magenta);
    ruler->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

} // namespace

// QTest needs the enum as a meta type for addColumn and QFETCH. The macro has to stand at global
// scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(BoxKind)

class TestToolStrip : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void buttonsFollowTheBox_data();
    void buttonsFollowTheBox();
    void stripWithoutShownButtonsHasNoContent();
    void commandsReportBeforeTheirEffect_data();
    void commandsReportBeforeTheirEffect();
    void deleteReportsOnlyAnEmptyBox_data();
    void deleteReportsOnlyAnEmptyBox();
    void faceDetectionWithoutFaceShowsToast();
    void spineTextTurnsOnItsCover();
    void viewGoneBeforeClickDoesNothing();

    void stepLadder_data();
    void stepLadder();
    void ticksAtScale_data();
    void ticksAtScale();
    void labelsStartAtTheCropBox();
    void verticalLabelsStackTheirDigits();
    void nothingPaintedWhileAnimating();
    void rulerLayoutAndVisibility();
    void dropOfMovedLineRemovesIt();
};

// Runs once, before the first test, so the enum and the version are in place when the first
// project is made.
void TestToolStrip::initTestCase()
{
    qRegisterMetaType<BoxKind>();
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
}

// Each row names a product type, the layout mode and a kind of box, with the tool tips expected
// from left to right in the layout. The order of the tips is part of the expectation.
void TestToolStrip::buttonsFollowTheBox_data()
{
    QTest::addColumn<QString>("productType");
    QTest::addColumn<bool>("autoLayout");
    QTest::addColumn<BoxKind>("kind");
    QTest::addColumn<QStringList>("tips");

    const QString book = QStringLiteral("book");
    const QString advent = QStringLiteral("adventcalendar");
    QTest::newRow("empty image box") << book << false << EmptyImage
                                     << QStringList{"Duplicate", "Cut", "To Clipboard", "Delete"};
    QTest::newRow("filled image box")
        << book << false << FilledImage
        << QStringList{"Edit", "Image rotate 90", "Duplicate", "Cut", "Face Detection", "To Clipboard", "Delete"};
    // A sticker gets the same buttons as an empty image box even though it holds a picture: no
    // editing, rotating or face detection.
    QTest::newRow("sticker with a picture") << book << false << Sticker
                                            << QStringList{"Duplicate", "Cut", "To Clipboard", "Delete"};
    QTest::newRow("text box") << book << false << Text
                              << QStringList{"Edit", "Duplicate", "Cut", "To Clipboard", "Delete"};
    // A spine text can be edited and turned but not duplicated, cut or deleted. Embossing on the
    // spine can be deleted as well.
    QTest::newRow("spine text") << book << false << SpineText << QStringList{"Edit", "rotate by 180°"};
    QTest::newRow("embossing on the spine") << book << false << EmbossingOnSpine
                                            << QStringList{"Edit", "rotate by 180°", "Delete"};
    QTest::newRow("embossing elsewhere") << book << false << EmbossingElsewhere
                                         << QStringList{"Edit", "Duplicate", "Cut", "Delete"};
    // The automatic layout takes "Duplicate" and "To Clipboard" from a text box. A filled image
    // box, in the next row, loses just "To Clipboard".
    QTest::newRow("text box, automatic layout") << book << true << Text << QStringList{"Edit", "Cut", "Delete"};
    QTest::newRow("filled image box, automatic layout")
        << book << true << FilledImage
        << QStringList{"Edit", "Image rotate 90", "Duplicate", "Cut", "Face Detection", "Delete"};
    // In an advent calendar a box cannot be duplicated, cut or deleted. It can change between
    // image and text instead, so an empty image box is left with that one button.
    QTest::newRow("advent calendar, filled image box")
        << advent << false << FilledImage
        << QStringList{"Edit", "Image rotate 90", "Face Detection", "Change to Text"};
    QTest::newRow("advent calendar, empty image box") << advent << false << EmptyImage
                                                      << QStringList{"Change to Text"};
    QTest::newRow("advent calendar, text box") << advent << false << Text << QStringList{"Edit", "Change to Image"};
}

void TestToolStrip::buttonsFollowTheBox()
{
    QFETCH(QString, productType);
    QFETCH(bool, autoLayout);
    QFETCH(BoxKind, kind);
    QFETCH(QStringList, tips);

    Workspace workspace(productType);
    // Set before the strip is built, because the strip is expected to show the buttons for the
    // mode in force at its construction.
    workspace.setAutoLayout(autoLayout);
    Item* box = addBox(workspace, kind);
    // Declared after the workspace, so the strip is destroyed before the box's view and the
    // drawing view it was built with. The other tests with a strip on the stack rely on the same
    // order.
    ItemWidget strip(workspace.viewOf(box), workspace.view());
    QCOMPARE(toolTips(strip), tips);
    QCOMPARE(strip.objectName(), QStringLiteral("ItemWidget"));
    QCOMPARE(strip.hasAnyContent(), !tips.isEmpty());
    QCOMPARE(strip.layout()->contentsMargins(), QMargins(5, 5, 5, 5));
    // Without a focus policy, a click on a button leaves the keyboard focus where it was.
    for (SvgImageButton* button : strip.findChildren<SvgImageButton*>())
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
}

// Checks that hasAnyContent follows the buttons' hidden state and not merely their number.
void TestToolStrip::stripWithoutShownButtonsHasNoContent()
{
    Workspace workspace;
    Item* box = addBox(workspace, FilledImage);
    ItemWidget strip(workspace.viewOf(box), workspace.view());
    QVERIFY(strip.hasAnyContent());
    const QList<SvgImageButton*> buttons = strip.findChildren<SvgImageButton*>();
    // Hides each button but the last: with the seven of a filled image box, indexes 0 to 5. One
    // button left is still content, and hiding it as well must turn the answer.
    for (int i = 0; i < buttons.size() - 1; ++i)
        buttons.at(i)->hide();
    QVERIFY(strip.hasAnyContent());
    buttons.last()->hide();
    QVERIFY(!strip.hasAnyContent());

    // A box that offers nothing gets a strip without buttons.
    Workspace advent(QStringLiteral("adventcalendar"));
    // A line in an advent calendar is the case without a single command. The strip is still
    // constructed and has to report that it is empty.
    Item* line = advent.add<LineItem>();
    ItemWidget empty(advent.viewOf(line), advent.view());
    QVERIFY(empty.findChildren<SvgImageButton*>().isEmpty());
    QVERIFY(!empty.hasAnyContent());
}

// The event names do not all match the tips: "Duplicate" is reported as ItemMenuCopy. Deleting,
// face detection and turning the spine text have tests of their own, since their events or effects
// follow other rules.
void TestToolStrip::commandsReportBeforeTheirEffect_data()
{
    QTest::addColumn<QString>("tip");
    QTest::addColumn<BoxKind>("kind");
    QTest::addColumn<QString>("event");

    QTest::newRow("edit") << "Edit" << Text << "ItemMenuEdit";
    QTest::newRow("rotate image") << "Image rotate 90" << FilledImage << "ItemMenuRotateImage";
    QTest::newRow("duplicate") << "Duplicate" << FilledImage << "ItemMenuCopy";
    QTest::newRow("cut") << "Cut" << FilledImage << "ItemMenuCut";
    QTest::newRow("to clipboard") << "To Clipboard" << FilledImage << "ItemMenuAddToClipboard";
}

// Checks that the usage event is sent while the model is still unchanged. The hook in the log
// takes the state at the moment of the event, and this is compared with the state before the click
// and after the queue has run.
void TestToolStrip::commandsReportBeforeTheirEffect()
{
    QFETCH(QString, tip);
    QFETCH(BoxKind, kind);
    QFETCH(QString, event);

    Workspace workspace;
    Item* box = addBox(workspace, kind);
    workspace.select(box);
    // Cutting may destroy the box, so the test asks the guard before it touches the box again.
    QPointer<Item> guard(box);
    // Null for a text box, so the rotation counts as 0 in that row.
    auto* image = qobject_cast<ImageItem*>(box);
    const double rotation = image ? image->imageRotation() : 0.0;
    Layer* layer = workspace.sheet->currentLayer();
    const int boxes = int(layer->items().size());

    // What the command changes, as one line to compare before and after.
    auto state = [&] {
        // The four parts are the number of boxes, whether the box is on a layer, whether it is
        // being edited, and its image rotation. Cutting the one box of the layer takes the first
        // two from "1 1" to "0 0", and going into editing turns the third from 0 to 1.
        return QStringLiteral("%1 %2 %3 %4")
            .arg(layer->items().size())
            .arg(guard && guard->layer() ? 1 : 0)
            .arg(guard && guard->isEditing() ? 1 : 0)
            .arg(image && guard ? image->imageRotation() : 0.0);
    };
    const QString before = state();
    QStringList seenAtEvent;
    EventLog log;
    // The hook refers to locals of this function. They are declared before the log, so they
    // outlive its connection.
    log.onEvent = [&](const QString&) { seenAtEvent << state(); };

    ItemWidget strip(workspace.viewOf(box), workspace.view());
    SvgImageButton* button = buttonOf(strip, tip);
    QVERIFY(button);
    button->click();
    // Queued: nothing happens within the click.
    QVERIFY(log.events.isEmpty());
    QTRY_VERIFY(!log.events.isEmpty());
    // The wait above ends as soon as the event is recorded. This pass lets work that is still
    // queued finish, so the state taken next shows the complete effect.
    QApplication::processEvents();

    // Compares the first entry and not the whole list, because a command may record more than one
    // event, as "To Clipboard" does.
    QCOMPARE(log.events.first(), QStringLiteral("Detailview/") + event);
    QCOMPARE(seenAtEvent.first(), before);
    const QString after = state();
    // Adding to the item clipboard leaves the project as it was.
    QVERIFY2((after != before) == (tip != QLatin1String("To Clipboard")), qPrintable(after));
    if (tip == QLatin1String("Duplicate"))
        QCOMPARE(int(layer->items().size()), boxes + 1);
    // Either outcome is right for a cut: the box has been destroyed, or it still exists but is on
    // no layer.
    if (tip == QLatin1String("Cut"))
        QVERIFY(!guard || !guard->layer());
    if (tip == QLatin1String("Image rotate 90"))
        QVERIFY(image->imageRotation() != rotation);
    // QStringList::value gives an empty string when there is no second event, so a missing one
    // fails the comparison and does not stop the program.
    if (tip == QLatin1String("To Clipboard"))
        QCOMPARE(log.events.value(1), QStringLiteral("App/AddObjectToClipboard"));
}

// The removed column says whether the first click takes the box off the sheet. Just the empty
// image box reports the command; the sticker goes at once but without an event.
void TestToolStrip::deleteReportsOnlyAnEmptyBox_data()
{
    QTest::addColumn<BoxKind>("kind");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<bool>("removed");
    QTest::newRow("empty box") << EmptyImage << QStringList{"Detailview/ItemMenuDelete"} << true;
    // Deleting takes a filled photo box's picture first, as the Delete key does.
    QTest::newRow("filled box") << FilledImage << QStringList{} << false;
    QTest::newRow("sticker") << Sticker << QStringList{} << true;
}

// Follows one click on "Delete", and a second one where the first has only emptied the box.
void TestToolStrip::deleteReportsOnlyAnEmptyBox()
{
    QFETCH(BoxKind, kind);
    QFETCH(QStringList, events);
    QFETCH(bool, removed);
    Workspace workspace;
    Item* box = addBox(workspace, kind);
    workspace.select(box);
    QPointer<Item> guard(box);
    // Stays false when no event comes, which is what the rows without events expect. With an
    // event, the box must still be on its layer at that moment.
    bool presentAtEvent = false;
    EventLog log;
    log.onEvent = [&](const QString&) { presentAtEvent = guard && guard->layer(); };
    ItemWidget strip(workspace.viewOf(box), workspace.view());
    buttonOf(strip, QStringLiteral("Delete"))->click();
    // The command is queued, so the test waits for its undo step. This works for each row, with or
    // without an event, and shows that one click makes one step.
    QTRY_COMPARE(workspace.undo()->count(), 1);
    QCOMPARE(log.events, events);
    QCOMPARE(presentAtEvent, !events.isEmpty());
    QCOMPARE(!guard || !guard->layer(), removed);
    QCOMPARE(workspace.sheet->currentLayer()->items().isEmpty(), removed);
    if (!removed) {
        // The box is still on the sheet but has lost its picture, so it is now in the state of the
        // "empty box" row. The log has been empty so far, so the event expected below comes from
        // the second click.
        QVERIFY(!box->hasContent());
        // The emptied box's next strip deletes it, with the event.
        ItemWidget next(workspace.viewOf(box), workspace.view());
        buttonOf(next, QStringLiteral("Delete"))->click();
        QTRY_VERIFY(!guard || !guard->layer());
        QCOMPARE(log.events, QStringList{"Detailview/ItemMenuDelete"});
    }
}

// The photo is one flat colour, so there is no face to find. The command must still report itself
// and must then tell the user, without touching the project.
void TestToolStrip::faceDetectionWithoutFaceShowsToast()
{
    Workspace workspace;
    // The toast lies in the sheet's control layer, which the shown view builds.
    workspace.widget->show();
    QApplication::processEvents();
    auto* box = qobject_cast<ImageItem*>(addBox(workspace, FilledImage));
    workspace.select(box);
    QVERIFY(workspace.viewOf(box)->sheetOrbit());
    const QPointF imagePos = box->imagePos();
    EventLog log;
    ItemWidget strip(workspace.viewOf(box), workspace.view());
    buttonOf(strip, QStringLiteral("Face Detection"))->click();
    QTRY_COMPARE(log.events, QStringList{"Detailview/ItemMenuFaceDetection"});
    ToastGraphicsItem* toast = nullptr;
    // The toast appears some time after the click, so the whole search is repeated until the scene
    // holds one. The lambda stores the toast it found for the checks below.
    QTRY_VERIFY([&] {
        for (QGraphicsItem* shown : workspace.scene()->items()) {
            if (auto* candidate = dynamic_cast<ToastGraphicsItem*>(shown))
                toast = candidate;
        }
        return toast != nullptr;
    }());
    QCOMPARE(toast->description(), QStringLiteral("No Face detected !"));
    QCOMPARE(toast->duration(), 1500.0);
    // A search without a result must neither shift the picture in its box nor leave an undo step.
    QCOMPARE(box->imagePos(), imagePos);
    QCOMPARE(workspace.undo()->count(), 0);
}

// The flag for the turned text belongs to the cover sheet and not to the text item, so the test
// reads and compares it on the cover.
void TestToolStrip::spineTextTurnsOnItsCover()
{
    auto* cover = new CoverSheet();
    cover->init(QSizeF(432.0, 303.0), QRectF(3.0, 3.0, 426.0, 297.0), 10.0);
    // Passing the cover as the first sheet keeps the workspace from making its double page.
    Workspace workspace(QStringLiteral("book"), cover);
    auto* spine = workspace.add<SpineTextItem>();
    // Taken before the click, so the test checks that the value flips and does not depend on which
    // way it starts.
    const bool rotated = cover->spineTextRotatedBy180();
    EventLog log;
    ItemWidget strip(workspace.viewOf(spine), workspace.view());
    buttonOf(strip, QStringLiteral("rotate by 180°"))->click();
    QTRY_COMPARE(cover->spineTextRotatedBy180(), !rotated);
    QCOMPARE(log.events, QStringList{"Detailview/ItemMenuRotateSpineTextBy180"});
    QCOMPARE(workspace.undo()->count(), 1);
    // Undoing the single step must bring back the value from before the click.
    workspace.undo()->undo();
    QCOMPARE(cover->spineTextRotatedBy180(), rotated);
}

// Commands run from the event queue after the click, so the box's view can vanish in between. The
// test queues three of them, deletes the view and checks that none takes effect.
void TestToolStrip::viewGoneBeforeClickDoesNothing()
{
    Workspace workspace;
    Item* box = addBox(workspace, FilledImage);
    workspace.select(box);
    auto* image = qobject_cast<ImageItem*>(box);
    const double rotation = image->imageRotation();
    EventLog log;
    // On the heap with a guard, so the final delete is right in both cases: it removes a strip
    // that still exists, and deleting a null pointer does nothing.
    auto* strip = new ItemWidget(workspace.viewOf(box), workspace.view());
    const QPointer<ItemWidget> stripGuard(strip);
    for (const QString& tip : {QStringLiteral("Image rotate 90"), QStringLiteral("Delete"), QStringLiteral("Cut")})
        buttonOf(*strip, tip)->click();
    delete workspace.viewOf(box);
    // The strip must notice that the view is gone and give null, not a dangling pointer.
    QVERIFY(!strip->itemGraphics());
    // The first pass delivers the queued commands, and the second takes anything they may have
    // queued in turn.
    QApplication::processEvents();
    QApplication::processEvents();
    QVERIFY(log.events.isEmpty());
    QCOMPARE(image->imageRotation(), rotation);
    QVERIFY(box->layer());
    delete stripGuard.data();
}

// The expected step is the smallest one whose ticks lie at least 35 pixels apart. At 6 px/mm a
// step of 5 mm gives 30 pixels, too few, so 10 mm with 60 pixels is right. At 100 px/mm the step
// stays at 1 mm, and a scale of zero or less gives 0.
void TestToolStrip::stepLadder_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("step");
    QTest::newRow("3.5 px/mm") << 3.5 << 10.0;
    QTest::newRow("6 px/mm") << 6.0 << 10.0;
    QTest::newRow("8 px/mm") << 8.0 << 5.0;
    QTest::newRow("12 px/mm") << 12.0 << 5.0;
    QTest::newRow("35 px/mm") << 35.0 << 1.0;
    QTest::newRow("100 px/mm") << 100.0 << 1.0;
    QTest::newRow("0.1 px/mm") << 0.1 << 500.0;
    QTest::newRow("0.04 px/mm, past the ladder") << 0.04 << 1000.0;
    QTest::newRow("0.01 px/mm") << 0.01 << 5000.0;
    QTest::newRow("zero") << 0.0 << 0.0;
    QTest::newRow("negative") << -2.0 << 0.0;
}

void TestToolStrip::stepLadder()
{
    QFETCH(double, scale);
    QFETCH(double, step);
    QCOMPARE(RulerWidget::majorStep(scale), step);
    // The tolerance keeps a product that lands on the limit, such as 3.5 x 10 = 35, from failing
    // through rounding. Rows with the step 0 have no spacing to check.
    if (step > 0.0)
        QVERIFY(step * scale >= 35.0 - 1e-9);
}

// The parts column tells into how many pieces minor ticks divide a major step, and longTicks which
// of them reach further in. At 3.52 px/mm, 10 mm are 35.2 pixels in four parts of 8.8, and tick 2
// marks the middle.
void TestToolStrip::ticksAtScale_data()
{
    QTest::addColumn<double>("target");
    QTest::addColumn<double>("step");
    QTest::addColumn<int>("parts");
    QTest::addColumn<QList<int>>("longTicks");
    // Targets a hair above the limits, since the scale comes from whole pixels.
    QTest::newRow("3.5 px/mm") << 3.52 << 10.0 << 4 << QList<int>{2};
    QTest::newRow("6 px/mm") << 6.0 << 10.0 << 10 << QList<int>{5};
    QTest::newRow("8 px/mm") << 8.05 << 5.0 << 5 << QList<int>{};
    // Ten parts of a 5 mm step are half millimetres, 6 pixels each at this scale. The even ticks
    // fall on whole millimetres and are the longer ones.
    QTest::newRow("12 px/mm") << 12.0 << 5.0 << 10 << QList<int>{2, 4, 6, 8};
}

// Zooms the view once and checks both rulers at that scale. For each major step it looks for the
// tick, its label and the minor ticks up to the next one.
void TestToolStrip::ticksAtScale()
{
    QFETCH(double, target);
    QFETCH(double, step);
    QFETCH(int, parts);
    QFETCH(QList<int>, longTicks);

    Workspace workspace;
    workspace.widget->show();
    QApplication::processEvents();
    Ruler* ruler = workspace.widget->ruler();
    ruler->setVisible(true);
    QApplication::processEvents();
    RulerWidget* top = ruler->horizontalRuler();
    RulerWidget* left = ruler->verticalRuler();
    // The ruler is rendered before its scale is read, here and again after the zoom.
    renderRuler(top);
    QVERIFY(top->scale() > 0.0);
    // Zoom the view so the sheet shows at the wanted pixels per millimetre.
    workspace.view()->setTransform(QTransform::fromScale(target / top->scale(), target / top->scale()), true);
    QApplication::processEvents();

    for (RulerWidget* widget : {top, left}) {
        const bool horizontal = widget == top;
        const QImage image = renderRuler(widget);
        const double scale = widget->scale();
        QVERIFY2(qAbs(scale - target) < 0.05, qPrintable(QString::number(scale)));
        QCOMPARE(RulerWidget::majorStep(scale), step);
        const QRect mapped = widget->mappedCropBoxRect();
        // Zero on the ruler is the crop box's edge, in the ruler's own pixels. It is negative when
        // the edge has scrolled out, and the loop below then skips the ticks before the image.
        const double origin = horizontal ? mapped.left() : mapped.top();
        const int length = horizontal ? image.width() : image.height();
        int checked = 0;
        for (int n = 0; n < 200; ++n) {
            // With the origin at 20, a step of 10 mm and 6 px/mm, tick 3 is expected at 20 + 3 x
            // 60 = 200. The loop stops 40 pixels before the end, where a label might be cut off.
            const double major = origin + n * step * scale;
            if (major > length - 40)
                break;
            if (major < 2)
                continue;
            // A major tick runs across the whole breadth, also at its inner edge.
            QVERIFY2(tickAt(image, horizontal, major, 13), qPrintable(QStringLiteral("major %1").arg(n)));
            const double label = labelEnd(image, horizontal, major, step * scale);
            QVERIFY2(label > major, qPrintable(QStringLiteral("label %1").arg(n)));
            for (int i = 1; i < parts; ++i) {
                // At the same scale with ten parts, tick 5 is expected 30 pixels after its major
                // tick.
                const double minor = major + i * step * scale / parts;
                const QString where = QStringLiteral("tick %1 of %2").arg(i).arg(n);
                if (minor > length - 2)
                    break;
                // Every minor tick shows at the far edge.
                QVERIFY2(tickAt(image, horizontal, minor, 1), qPrintable(where));
                // Beside a label the inner rows hold its digits: only the ticks past it count.
                if (minor < label + 2.5)
                    continue;
                // A third of the breadth reaches 5 pixels in, a fifth 3.
                QVERIFY2(!tickAt(image, horizontal, minor, 6), qPrintable(where));
                // With a breadth of 15 this looks at the fifth pixel from the far edge, which a
                // long tick just reaches and a short one of 3 pixels does not.
                QVERIFY2(tickAt(image, horizontal, minor, 4) == longTicks.contains(i), qPrintable(where));
            }
            ++checked;
        }
        // Without this, a ruler on which the loop found no major tick in range would pass
        // unchecked.
        QVERIFY(checked >= 2);
    }
}

// Checks where the numbers begin and end on the horizontal ruler. The crop box is 297 mm wide, so
// at 10 mm a step 290 is the last number that fits.
void TestToolStrip::labelsStartAtTheCropBox()
{
    Workspace workspace(QStringLiteral("book"), nullptr, QRectF(3.0, 3.0, 297.0, 210.0));
    // At 4 px/mm the crop box takes about 1188 pixels, more than the fixture's window of 1000
    // could show.
    workspace.widget->resize(1600, 700);
    workspace.widget->show();
    QApplication::processEvents();
    Ruler* ruler = workspace.widget->ruler();
    ruler->setVisible(true);
    QApplication::processEvents();
    RulerWidget* top = ruler->horizontalRuler();
    renderRuler(top);
    workspace.view()->setTransform(QTransform::fromScale(4.0 / top->scale(), 4.0 / top->scale()), true);
    QApplication::processEvents();
    const QImage image = renderRuler(top);
        const double scale = top->scale();
    QCOMPARE(RulerWidget::majorStep(scale), 10.0);
    const QRect mapped = top->mappedCropBoxRect();
    // The crop box's edges, mapped on their own from the sheet.
    const QPointF sheetLeft = workspace.scene()->currentSheetGraphics()->mapToScene(QPointF(3.0, 3.0));
    const QPoint global = workspace.view()->viewport()->mapToGlobal(workspace.view()->mapFromScene(sheetLeft));
    QCOMPARE(mapped.left(), top->mapFromGlobal(global).x());
    QVERIFY(qAbs(mapped.width() - 297.0 * scale) < 1.0);

    // How far the label right of a tick reaches, in pixels; 0 without one.
    auto labelSpan = [&](double x) {
        // Searches the 29 columns after the tick, short of the next one 40 pixels on, and the
        // upper 11 rows of the ruler. The span runs from the first to the last column with a label
        // pixel, gaps between digits included.
        int first = -1, last = -1;
        for (int c = int(x) + 1; c < int(x) + 30 && c < image.width(); ++c) {
            for (int y = 0; y < 11; ++y) {
                if (c >= 0 && isLabel(grey(image, c, y))) {
                    first = first < 0 ? c : first;
                    last = c;
                }
            }
        }
        return first < 0 ? 0 : last - first + 1;
    };
    // "0" at the crop box's edge, no label at the bleed edge 3 mm before it.
    QVERIFY(tickAt(image, true, mapped.left(), 13));
    QVERIFY(labelSpan(mapped.left()) > 0);
    // At 4 px/mm the sheet's own edge lies 12 pixels before the crop box's. A major tick there
    // would mean that the ruler counts from the sheet.
    QVERIFY(!tickAt(image, true, mapped.left() - 3.0 * scale, 13));
    // 290 is the last label; nothing of the ruler's own beyond the crop box.
    if (mapped.left() + 300 * scale < image.width() - 14) {
        QVERIFY(tickAt(image, true, mapped.left() + 290 * scale, 13));
        // "290" has two digits more than "0", so it must be clearly wider. This tells the two
        // labels apart without reading them.
        QVERIFY(labelSpan(mapped.left() + 290 * scale) > labelSpan(mapped.left()) + 6);
        QCOMPARE(labelSpan(mapped.left() + 300 * scale), 0);
        QVERIFY(!tickAt(image, true, mapped.left() + 300 * scale, 13));
    } else {
        QSKIP("the crop box does not fit the ruler");
    }
}

// Compares the label extents of 10 and 120 on the vertical ruler: one digit below the other, a
// longer number becomes higher but not wider.
void TestToolStrip::verticalLabelsStackTheirDigits()
{
    Workspace workspace;
    workspace.widget->resize(1000, 900);
    workspace.widget->show();
    QApplication::processEvents();
    Ruler* ruler = workspace.widget->ruler();
    ruler->setVisible(true);
    QApplication::processEvents();
    RulerWidget* left = ruler->verticalRuler();
    renderRuler(left);
    workspace.view()->setTransform(QTransform::fromScale(4.0 / left->scale(), 4.0 / left->scale()), true);
    QApplication::processEvents();
    // Scrolled so that the crop box's top shows.
    QScrollBar* bar = workspace.view()->verticalScrollBar();
    // Scrolling by the distance of the crop box's top less 20 brings that top to 20 pixels: from
    // 120 the bar moves on by 100. The bar limits the value to its range.
    bar->setValue(bar->value() + left->mappedCropBoxRect().top() - 20);
    QApplication::processEvents();
    const QImage image = renderRuler(left);
    const double scale = left->scale();
    QCOMPARE(RulerWidget::majorStep(scale), 10.0);
    const double top = left->mappedCropBoxRect().top();

    // The white rows and columns of a label, in the 40 pixels below its tick.
    auto extent = [&](double value) {
        // Grows from an empty rectangle by one pixel at a time, and stays empty when no label
        // pixel is found. The 39 rows end before the next tick, which is 40 pixels away at this
        // scale.
        QRect box;
        const int from = int(top + value * scale) + 1;
        for (int y = from; y < from + 39 && y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (y >= 0 && isLabel(grey(image, x, y)))
                    box = box.united(QRect(x, y, 1, 1));
            }
        }
        return box;
    };
    // The ticks from 10 to 160 must lie within the image, so the label of 120 cannot be cut off at
    // its end.
    QVERIFY(top + 10 * scale > 0 && top + 160 * scale < image.height());
    const QRect hundredTwenty = extent(120);
    const QRect ten = extent(10);
    QVERIFY(!ten.isEmpty() && !hundredTwenty.isEmpty());
    // One character a line: as narrow as one digit, and a line higher than "10".
    QVERIFY(hundredTwenty.width() <= 10 && ten.width() <= 10);
    // "10" takes two lines, so half its height is about one line. If it is 16 pixels high, "120"
    // must be higher than 20.
    const double line = ten.height() / 2.0;
    QVERIFY2(hundredTwenty.height() > ten.height() + line / 2,
             qPrintable(QStringLiteral("%1 %2").arg(hundredTwenty.height()).arg(ten.height())));
    // Each label starts just below its tick.
    QVERIFY(hundredTwenty.top() - (top + 120 * scale) <= 4);
}

// While the view or the clipboard animates, a ruler leaves its surface as it is, and once the
// view's animation ends it must repaint by itself. The first part is checked on pixels, the second
// by counting paint events.
void TestToolStrip::nothingPaintedWhileAnimating()
{
    Workspace workspace;
    workspace.widget->show();
    QApplication::processEvents();
    Ruler* ruler = workspace.widget->ruler();
    ruler->setVisible(true);
    QApplication::processEvents();
    RulerWidget* top = ruler->horizontalRuler();

    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            // The comparison adds 1 for a paint event and 0 for others. Returning false passes the
            // event on, so the ruler still paints.
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } counter;
    top->installEventFilter(&counter);

    workspace.view()->setAnimationState(true, true);
    QVERIFY(workspace.scene()->isAnimationRunning());
    // The image must be magenta throughout, exactly as renderRuler filled it, so not even the
    // ground may be painted.
    QCOMPARE(renderRuler(top), [&] {
        QImage untouched(top->size(), QImage::Format_RGB32);
        untouched.fill(Qt::magenta);
        return untouched;
    }());
    // The clipboard's animation holds the rulers back too.
    workspace.view()->setAnimationState(false, true);
    ApplicationClipboard::instance()->setAnimationIsRunning(true);
    // One pixel is enough here: magenta has the grey level 127, and the ruler's ground would give
    // 48.
    QCOMPARE(grey(renderRuler(top), 2, 2), qGray(QColor(Qt::magenta).rgb()));
    // Has to be cleared again, as the clipboard is shared and the checks below need rulers that
    // paint.
    ApplicationClipboard::instance()->setAnimationIsRunning(false);

    // Delivers paint events that are still pending, so they do not count towards the figures
    // below.
    QApplication::processEvents();
    counter.paints = 0;
    workspace.view()->setAnimationState(true, true);
    QApplication::processEvents();
    const int whileRunning = counter.paints;
    workspace.view()->setAnimationState(false, true);
    // Waits for a paint event after the animation's end that the test did not ask for. Rendering
    // comes after this, so that it cannot take the place of the ruler's own update.
    QTRY_VERIFY(counter.paints > whileRunning);
    const QImage painted = renderRuler(top);
    QCOMPARE(painted.pixelColor(painted.width() - 1, 0), QColor(48, 48, 48));
}

void TestToolStrip::rulerLayoutAndVisibility()
{
    Workspace workspace;
    Ruler* ruler = workspace.widget->ruler();
    RulerWidget* corner = ruler->corner();
    QCOMPARE(corner->objectName(), QStringLiteral("rulerCorner"));
    QCOMPARE(corner->size(), QSize(15, 15));
    QCOMPARE(ruler->horizontalRuler()->height(), 15);
    QCOMPARE(ruler->verticalRuler()->width(), 15);
    QGridLayout* grid = nullptr;
    // The workspace may hold several grids. The right one is the grid that knows the corner, since
    // indexOf gives -1 for a widget that is not in the layout.
    for (QGridLayout* candidate : workspace.widget->findChildren<QGridLayout*>()) {
        if (candidate->indexOf(corner) >= 0)
            grid = candidate;
    }
    QVERIFY(grid);
    auto cellOf = [&](QWidget* widget) {
        int row = -1, column = -1, rows = 0, columns = 0;
        grid->getItemPosition(grid->indexOf(widget), &row, &column, &rows, &columns);
        // The point has the column as x and the row as y, so QPoint(2, 0) is the third column of
        // the first row.
        return QPoint(column, row);
    };
    QCOMPARE(cellOf(corner), QPoint(1, 0));
    QCOMPARE(cellOf(ruler->horizontalRuler()), QPoint(2, 0));
    QCOMPARE(cellOf(ruler->verticalRuler()), QPoint(1, 1));
    QCOMPARE(cellOf(workspace.view()), QPoint(2, 1));

    ruler->setVisible(false);
    QVERIFY(!ruler->isVisible());
    ruler->setVisible(true);
    QVERIFY(ruler->isVisible());
    // The window is not shown in this test, and a child of an unshown window is not visible to Qt.
    // isHidden tells whether the widget itself was hidden, so it is the one to ask.
    QVERIFY(!ruler->horizontalRuler()->isHidden() && !ruler->verticalRuler()->isHidden());

    // The corner paints its ground and nothing else.
    const QImage image = renderRuler(corner);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            QCOMPARE(image.pixelColor(x, y), QColor(48, 48, 48));
    }
}

// Dragging an existing reference line onto a ruler removes it from the project, while a drag that
// is about to make a line must leave the project alone. The mime data tells them apart by the line
// it carries, null for a new one.
void TestToolStrip::dropOfMovedLineRemovesIt()
{
    Workspace workspace;
    workspace.widget->show();
    Ruler* ruler = workspace.widget->ruler();
    ruler->setVisible(true);
    auto* line = new ReferenceLine();
    line->init(50.0, true);
    workspace.project->addReferenceLine(workspace.sheet->type(), line);
    const QPointer<ReferenceLine> guard(line);
    QCOMPARE(workspace.project->referenceLines(workspace.sheet->type()).size(), 1);

    for (RulerWidget* target : {ruler->verticalRuler(), ruler->corner()}) {
        // A drag that makes a new line carries none: refused, and its drop deletes nothing.
        ReferenceLineMimeData creating(true, nullptr);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &creating, Qt::LeftButton, {});
        deliver(target, &enter);
        QVERIFY(!enter.isAccepted());
    }
    ReferenceLineMimeData creating(true, nullptr);
    // Dropped without an enter event before it, so the drop handler must itself cope with mime
    // data that has no line.
    QDropEvent dropNew(QPointF(5, 5), Qt::CopyAction, &creating, Qt::LeftButton, {});
    deliver(ruler->horizontalRuler(), &dropNew);
    QCOMPARE(workspace.project->referenceLines(workspace.sheet->type()).size(), 1);

    ReferenceLineMimeData moving(true, line);
    // Offers both move and link. The ruler must accept the drag and settle on the link action.
    QDragMoveEvent move(QPoint(5, 5), Qt::MoveAction | Qt::LinkAction, &moving, Qt::LeftButton, {});
    deliver(ruler->verticalRuler(), &move);
    QVERIFY(move.isAccepted());
    QCOMPARE(move.dropAction(), Qt::LinkAction);
    QDropEvent drop(QPointF(5, 5), Qt::MoveAction | Qt::LinkAction, &moving, Qt::LeftButton, {});
    deliver(ruler->verticalRuler(), &drop);
    QVERIFY(drop.isAccepted());
    QVERIFY(workspace.project->referenceLines(workspace.sheet->type()).isEmpty());
    // The line is out of the project's list as soon as the drop returns, but the object may be
    // destroyed later from the event loop, so the guard is polled.
    QTRY_VERIFY(!guard);
}

QTEST_MAIN(TestToolStrip)
#include "tst_toolstrip.moc"
