// The panels of lines, guide lines and a photo's print information: what they read from the
// selection, what they write and how many undo steps that leaves.

#include "edit/StyleClipboardSupport.h"

#include "app/UserDefault.h"
#include "edit/DrawingProjectWidgetInfo.h"
#include "model/page/ImageItem.h"
#include "model/page/LineItem.h"
#include "model/project/ReferenceLine.h"
#include "text/ComboGrid.h"
#include "view/items/ImageItemGraphics.h"
#include "widgets/panels/ImageInformationPropertyWidget.h"
#include "widgets/panels/ImageItemPopoverWidget.h"
#include "widgets/panels/LineItemPropertyWidget.h"
#include "widgets/panels/ReferenceLinePropertyWidget.h"
#include "widgets/toolkit/CheckBox.h"
#include "widgets/toolkit/ColorPicker.h"
#include "widgets/toolkit/ColorPickerMenu.h"
#include "widgets/toolkit/DoubleSpinBox.h"
#include "widgets/toolkit/SliderValueWidget.h"
#include "widgets/toolkit/SpinBox.h"
#include "widgets/toolkit/SvgImageButton.h"
#include "widgets/toolkit/SwitchCheckBox.h"

#include <QApplication>
#include <QBuffer>
#include <QLabel>
#include <QTest>

namespace {

// A workspace of the test project with one panel bound to it.
template <typename Panel>
struct PanelWorkspace : stylesupport::StyleWorkspace {
    std::unique_ptr<Panel> panel = std::make_unique<Panel>();

    // The base is built first, so the widget that info() reads exists by the time the panel is
    // bound to it.
    explicit PanelWorkspace(std::unique_ptr<Product> offered = stylesupport::makeProduct())
        : StyleWorkspace(std::move(offered))
    {
        panel->init(info());
    }
    // Ends the panel while the base, with the widget and project the panel was bound to, is still
    // alive.
    ~PanelWorkspace() { panel.reset(); }

    // Builds a new record on each call. One kept from before a select() would still describe the
    // old selection.
    DrawingProjectWidgetInfo info() const
    {
        DrawingProjectWidgetInfo fresh;
        fresh.widget = widget.get();
        fresh.refresh();
        return fresh;
    }
    // The selection has to change before info() is taken, because refresh() fills the record from
    // the widget's state at that moment.
    void choose(const QList<Item*>& items)
    {
        select(items);
        panel->rowToMask(info());
    }
    // A line box of the height, without an undo step.
    LineItem* line(double height, const QColor& color = Qt::blue)
    {
        auto* item = add<LineItem>(0, QPointF(20.0, 20.0 + 10.0 * undo()->count()));
        // These values are the baseline the tests compare with, for instance opacity 100 and count
        // 1 after an undo. Writing them quietly keeps the undo stack empty, so the tests can
        // expect absolute step counts.
        quietly([&] {
            item->setSize(QSizeF(60.0, height));
            item->setLineHeight(0.5);
            item->setLineColor(color);
            item->setLineOpacity(100.0);
            item->setVerticalCount(1);
            item->setCapStyleNumber(Qt::FlatCap);
        });
        return item;
    }
};

using LineWorkspace = PanelWorkspace<LineItemPropertyWidget>;
using GuideWorkspace = PanelWorkspace<ReferenceLinePropertyWidget>;
using InformationWorkspace = PanelWorkspace<ImageInformationPropertyWidget>;

// Builds a product whose only variable part is the minimum image resolution. The page measures 216
// x 303 with a crop box inset by 3 on each side: 3 + 210 + 3 = 216 and 3 + 297 + 3 = 303.
std::unique_ptr<Product> productWithMinimum(int minimum)
{
    QDomDocument document;
    document.setContent(QStringLiteral("<product id=\"p-book\" type=\"book\" productgroup=\"book\" sort=\"1\" "
                                       "marketingType=\"books\"><minImageResolution>%1</minImageResolution>"
                                       "<sheets><sheet type=\"page\"><dimensions><width>216</width>"
                                       "<height>303</height><cropbox><top>3</top><left>3</left><width>210</width>"
                                       "<height>297</height></cropbox></dimensions><page><min>4</min><max>40</max>"
                                       "<step>2</step></page></sheet></sheets></product>")
                            .arg(minimum));
    return std::make_unique<Product>(document.firstChildElement(), QStringLiteral("test"));
}

// Encodes a plain picture in memory. The tests need its pixel size, which together with the
// printed size gives the resolution; the colour plays no part.
QByteArray pngBytes(const QSize& size)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

// A selection record that holds the guide line, as the workspace makes it for a clicked one.
DrawingProjectWidgetInfo guideSelection(const GuideWorkspace& workspace, ReferenceLine* line)
{
    // Starts from a current record and replaces just its objects and flags. A null line gives an
    // empty object list with the same flags, which is how the tests show the panel a selection
    // without a guide. The record does not own the line.
    DrawingProjectWidgetInfo info = workspace.info();
    info.selection.objects.clear();
    if (line)
        info.selection.objects.append(line);
    info.selection.flags = SelectionInfo::SingleSelection | SelectionInfo::SameClass;
    return info;
}

} // namespace

// Each test builds its own workspace, so projects and undo stacks are not shared between them.
// What does outlive a test is UserDefault, which init() sets back.
class TestLinePanels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void lineHeightIsBoundByTheSmallestBox();
    void mixedValuesShowNeutralControls();
    void colourIsOneStepPerLine();
    void opacityDragIsOneStep();
    void opacityDragOverNoLineOpensNothing();
    void roundCapsWriteRoundOrSquare_data();
    void roundCapsWriteRoundOrSquare();
    void modelChangesRefreshTheControls();
    void guidePositionFromTheCropBox_data();
    void guidePositionFromTheCropBox();
    void guideSwitchTogglesTheSetting();
    void guidePanelWithoutLineWritesNothing();
    void informationShowsResolutionAndSize_data();
    void informationShowsResolutionAndSize();
    void informationKeepsLabelsOfADestroyedBox();
    void popoverConversions_data();
    void popoverConversions();
    void scaleDragIsOneStepAndUndoMovesTheSlider();
    void rotationEnlargesUntilTheFrameIsCovered_data();
    void rotationEnlargesUntilTheFrameIsCovered();
    void closeButtonLeavesEditMode();
};

// QTest calls this before every test function and every data row. One test switches the display
// unit to inches and another flips the fixed flag, and both settings live in the shared
// UserDefault.
void TestLinePanels::init()
{
    UserDefault::setDisplayUnit(DataTypes::UnitMillimeter);
    UserDefault::instance()->_setReferenceLineFixed(false);
}

void TestLinePanels::lineHeightIsBoundByTheSmallestBox()
{
    LineWorkspace workspace;
    LineItem* low = workspace.line(3.0);
    LineItem* high = workspace.line(5.0);
    workspace.choose({low, high});
    // The limit is the lower of the two box heights, min(3.0, 5.0) = 3.0, so that one value fits
    // every selected line.
    QCOMPARE(workspace.panel->lineHeightBox()->maximum(), 3.0);
    // The spin box bounds 4.5 to its maximum of 3.0 before the panel writes it. The higher line
    // gets 3.0 as well, although 4.5 would fit its box.
    workspace.panel->lineHeightBox()->setValue(4.5);
    QCOMPARE(low->lineHeight(), 3.0);
    QCOMPARE(high->lineHeight(), 3.0);
}

void TestLinePanels::mixedValuesShowNeutralControls()
{
    LineWorkspace workspace;
    LineItem* first = workspace.line(4.0, Qt::green);
    LineItem* second = workspace.line(4.0, Qt::blue);
    workspace.quietly([&] {
        first->setLineTypeStart(QStringLiteral("arrow.svg"));
        second->setLineTypeStart(QStringLiteral("dot.svg"));
        first->setLineOpacity(40.0);
        second->setLineOpacity(70.0);
        first->setCapStyleNumber(Qt::RoundCap);
    });
    workspace.choose({first, second});
    // The lines are green and blue with opacities 40 and 70, so black and 1.0 belong to neither.
    // The first line also has round caps, so a panel that simply showed the first line's values
    // would fail on each of these checks.
    QCOMPARE(workspace.panel->colorPicker()->color(), QColor(Qt::black));
    QCOMPARE(workspace.panel->startPicker()->id(), QStringLiteral("--"));
    QCOMPARE(workspace.panel->opacitySlider()->value(), 1.0);
    QVERIFY(!workspace.panel->roundCapsBox()->isChecked());
    // The refresh wrote nothing back.
    QCOMPARE(workspace.undo()->count(), 0);
    QCOMPARE(first->lineTypeStart(), QStringLiteral("arrow.svg"));
}

void TestLinePanels::colourIsOneStepPerLine()
{
    LineWorkspace workspace;
    LineItem* first = workspace.line(4.0, Qt::green);
    LineItem* second = workspace.line(4.0, Qt::blue);
    workspace.choose({first, second});
    // Calls the picker's slot by name through the meta-object, which stands in for a choice in the
    // colour menu. Both objects live in one thread, so the call is finished when the next line
    // runs.
    QMetaObject::invokeMethod(workspace.panel->colorPicker(), "onColorSelected", Q_ARG(QColor, QColor(Qt::red)));
    QCOMPARE(first->lineColor(), QColor(Qt::red));
    QCOMPARE(second->lineColor(), QColor(Qt::red));
    // The colour is written as a separate command for each line, unlike the opacity drag, which
    // gathers its writes into one step.
    QCOMPARE(workspace.undo()->count(), 2);
    // One undo reverts one of the two lines.
    workspace.undo()->undo();
    // Does not depend on which line was written last: a single reverted line gives 1 + 0 or 0 + 1,
    // while a shared step would give 2.
    const int reverted = int(first->lineColor() == QColor(Qt::green)) + int(second->lineColor() == QColor(Qt::blue));
    QCOMPARE(reverted, 1);
    QVERIFY(first->lineColor() == QColor(Qt::red) || second->lineColor() == QColor(Qt::red));
}

void TestLinePanels::opacityDragIsOneStep()
{
    LineWorkspace workspace;
    LineItem* first = workspace.line(4.0);
    LineItem* second = workspace.line(4.0);
    workspace.choose({first, second});
    SliderValueWidget* slider = workspace.panel->opacitySlider();
    // The started and finished signals bracket the drag. The three values in between are written
    // to both lines as they arrive, yet together they end up as one undo step.
    Q_EMIT slider->valueChangedStarted();
    for (double value : {80.0, 60.0, 45.0})
        slider->setValueWithSignal(value);
    Q_EMIT slider->valueChangedFinished();
    QCOMPARE(first->lineOpacity(), 45.0);
    QCOMPARE(second->lineOpacity(), 45.0);
    QCOMPARE(workspace.undo()->count(), 1);
    QCOMPARE(workspace.undo()->text(0), QStringLiteral("Line Opacity changed"));
    workspace.undo()->undo();
    // The undo goes back to 100, the value before the drag, and not to 60, the last intermediate
    // one.
    QCOMPARE(first->lineOpacity(), 100.0);
    QCOMPARE(second->lineOpacity(), 100.0);
    // The slider follows the undo through the model; nothing in the test moves it back.
    QCOMPARE(slider->value(), 100.0);
}

void TestLinePanels::opacityDragOverNoLineOpensNothing()
{
    LineWorkspace workspace;
    LineItem* line = workspace.line(4.0);
    // With an empty selection the slider still emits its signals, but there is no line to write to
    // and so no step to open.
    workspace.choose({});
    SliderValueWidget* slider = workspace.panel->opacitySlider();
    Q_EMIT slider->valueChangedStarted();
    slider->setValueWithSignal(30.0);
    Q_EMIT slider->valueChangedFinished();
    // A second finish closes nothing that the panel did not open.
    Q_EMIT slider->valueChangedFinished();
    QCOMPARE(workspace.undo()->count(), 0);
    // No macro was left open: a later change is a step of its own.
    workspace.choose({line});
    workspace.panel->countBox()->setValue(3);
    QCOMPARE(workspace.undo()->count(), 1);
    // QUndoStack answers false to canUndo() while a macro is being composed, so this check catches
    // one left open by the drag above.
    QVERIFY(workspace.undo()->canUndo());
    workspace.undo()->undo();
    QCOMPARE(line->verticalCount(), 1);
}

void TestLinePanels::roundCapsWriteRoundOrSquare_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("shownChecked");
    QTest::addColumn<int>("written");
    // Switching the box off writes the square cap and not the flat one, so a line that began flat
    // does not return to flat after two clicks.
    QTest::newRow("flat clicked on") << int(Qt::FlatCap) << false << int(Qt::RoundCap);
    QTest::newRow("round clicked off") << int(Qt::RoundCap) << true << int(Qt::SquareCap);
    QTest::newRow("square clicked on") << int(Qt::SquareCap) << false << int(Qt::RoundCap);
}

void TestLinePanels::roundCapsWriteRoundOrSquare()
{
    QFETCH(int, stored);
    QFETCH(bool, shownChecked);
    QFETCH(int, written);
    LineWorkspace workspace;
    LineItem* line = workspace.line(4.0);
    workspace.quietly([&] { line->setCapStyleNumber(stored); });
    workspace.choose({line});
    // Just the round cap shows as checked; flat and square look the same in the box and both turn
    // round on a click.
    QCOMPARE(workspace.panel->roundCapsBox()->isChecked(), shownChecked);
    workspace.panel->roundCapsBox()->click();
    QCOMPARE(line->capStyleNumber(), written);
    QCOMPARE(workspace.undo()->count(), 1);
}

void TestLinePanels::modelChangesRefreshTheControls()
{
    LineWorkspace workspace;
    LineItem* line = workspace.line(6.0);
    workspace.choose({line});
    // These setters run outside quietly(), so each records its own step. A refresh that wrote the
    // shown value back would push the count at the end above 2.
    line->setLineHeight(2.5);
    line->setVerticalCount(4);
    QCOMPARE(workspace.panel->lineHeightBox()->value(), 2.5);
    QCOMPARE(workspace.panel->countBox()->value(), 4);
    // Each setter was one step and the refresh added none.
    QCOMPARE(workspace.undo()->count(), 2);
}

void TestLinePanels::guidePositionFromTheCropBox_data()
{
    QTest::addColumn<bool>("horizontal");
    QTest::addColumn<double>("pos");
    QTest::addColumn<double>("shown");
    QTest::addColumn<double>("maximum");
    QTest::addColumn<double>("typed");
    QTest::addColumn<double>("moved");
    // The box shows the distance from the crop box, while the line stores its position on the
    // sheet. With the crop box starting at 3, position 13 shows as 10 and a typed 20 is stored as
    // 23.
    QTest::newRow("vertical from the left edge") << false << 13.0 << 10.0 << 210.0 << 20.0 << 23.0;
    // A horizontal guide counts from the top edge at 5: 50 - 5 = 45 is shown, and a typed 100 is
    // stored as 105.
    QTest::newRow("horizontal from the top") << true << 50.0 << 45.0 << 297.0 << 100.0 << 105.0;
    // The typed 500 is bounded to the width 210 and then shifted by the left edge, 210 + 3 = 213.
    QTest::newRow("beyond the width is bounded") << false << 13.0 << 10.0 << 210.0 << 500.0 << 213.0;
}

void TestLinePanels::guidePositionFromTheCropBox()
{
    QFETCH(bool, horizontal);
    QFETCH(double, pos);
    QFETCH(double, shown);
    QFETCH(double, maximum);
    QFETCH(double, typed);
    QFETCH(double, moved);
    // Inches shown elsewhere change nothing here.
    UserDefault::setDisplayUnit(DataTypes::UnitInch);
    GuideWorkspace workspace;
    Sheet* sheet = workspace.project->currentSheet();
    // The horizontal case has different left and top edges. Measuring from the left by mistake
    // would show 50 - 3 = 47 instead of 45.
    sheet->setCropBox(horizontal ? QRectF(3.0, 5.0, 210.0, 297.0) : QRectF(3.0, 3.0, 210.0, 297.0));
    auto* line = new ReferenceLine();
    line->init(pos, horizontal);
    workspace.quietly([&] { workspace.project->addReferenceLine(sheet->type(), line); });
    // The line must already be in the project and the crop box set, since this call reads both
    // into the box and its maximum.
    workspace.panel->rowToMask(guideSelection(workspace, line));
    DoubleSpinBox* box = workspace.panel->positionBox();
    QCOMPARE(box->suffix(), QStringLiteral("mm"));
    QCOMPARE(box->maximum(), maximum);
    QCOMPARE(box->value(), shown);
    const int steps = workspace.undo()->count();
    box->setValue(typed);
    QCOMPARE(line->pos(), moved);
    // Moving a guide through the panel leaves no undo step, unlike the edits of line items above.
    QCOMPARE(workspace.undo()->count(), steps);
    // A move in the scene reaches the box.
    line->setPos(pos);
    QCOMPARE(box->value(), shown);
}

void TestLinePanels::guideSwitchTogglesTheSetting()
{
    GuideWorkspace workspace;
    auto* line = new ReferenceLine();
    line->init(40.0, false);
    workspace.quietly([&] { workspace.project->addReferenceLine(workspace.project->currentSheet()->type(), line); });
    workspace.panel->rowToMask(guideSelection(workspace, line));
    SwitchCheckBox* fixation = workspace.panel->fixationSwitch();
    QVERIFY(!fixation->isChecked());
    // A click has to change the stored setting and the switch together; the second click proves
    // the way back.
    fixation->click();
    QVERIFY(UserDefault::instance()->_referenceLineFixed());
    QVERIFY(fixation->isChecked());
    fixation->click();
    QVERIFY(!UserDefault::instance()->_referenceLineFixed());
    QVERIFY(!fixation->isChecked());
    // Here the setting changes without the panel, and the switch has to follow it in both
    // directions.
    UserDefault::instance()->_setReferenceLineFixed(true);
    QVERIFY(fixation->isChecked());
    UserDefault::instance()->_setReferenceLineFixed(false);
    QVERIFY(!fixation->isChecked());
}

void TestLinePanels::guidePanelWithoutLineWritesNothing()
{
    GuideWorkspace workspace;
    auto* line = new ReferenceLine();
    line->init(40.0, false);
    workspace.quietly([&] { workspace.project->addReferenceLine(workspace.project->currentSheet()->type(), line); });
    workspace.panel->rowToMask(guideSelection(workspace, line));
    // The panel showed the line just before. After an empty selection it must have let go of it,
    // or the value typed next would move a guide that is no longer selected.
    workspace.panel->rowToMask(guideSelection(workspace, nullptr));
    workspace.panel->positionBox()->setValue(5.0);
    QCOMPARE(line->pos(), 40.0);
    // A line deleted while shown is not read.
    workspace.panel->rowToMask(guideSelection(workspace, line));
    // The line leaves the project before it is deleted, so the project keeps no pointer to it. The
    // panel gets no new selection and has to notice the deletion by itself.
    workspace.quietly([&] { workspace.project->removeReferenceLine(line); });
    delete line;
    workspace.panel->positionBox()->setValue(7.0);
    // There is nothing to compare here. The test passes if neither the typed value nor this
    // refresh touches the deleted line.
    workspace.panel->propertyToControl();
}

void TestLinePanels::informationShowsResolutionAndSize_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<bool>("error");
    // The picture prints at 300 dpi. A minimum of 300 is still met and 301 is not, so the two rows
    // pin the limit from both sides.
    QTest::newRow("minimum reached") << 300 << false;
    QTest::newRow("minimum above") << 301 << true;
}

void TestLinePanels::informationShowsResolutionAndSize()
{
    QFETCH(int, minimum);
    QFETCH(bool, error);
    InformationWorkspace workspace(productWithMinimum(minimum));
    auto* box = workspace.add<ImageItem>(0, QPointF(10.0, 10.0));
    // The file stores the picture and returns the hash by which the box refers to it. An empty
    // hash would leave the labels without a picture to describe.
    const QString hash = workspace.project->dbFile()->addImage(pngBytes(QSize(3000, 2000)), DbFile::ImageTypeImage,
                                                               QString());
    QVERIFY(!hash.isEmpty());
    workspace.quietly([&] {
        box->setImageHash(hash);
        // 254 mm are 10 inches, so 3000 pixels across give 300 dpi; 2000 pixels over 169.33 mm
        // come to the same.
        box->setImageSize(QSizeF(254.0, 169.33));
    });
    workspace.choose({box});
    QCOMPARE(workspace.panel->resolutionLabel()->text(), QStringLiteral("300 dpi"));
    QCOMPARE(workspace.panel->sizeLabel()->text(), QStringLiteral("3000x2000 px"));
    QCOMPARE(workspace.panel->resolutionLabel()->property("resolutionError").toBool(), error);
    QCOMPARE(box->hasLowResolution(), error);
    // The picture enlarged in its box prints with fewer dots.
    box->setImageSize(QSizeF(508.0, 338.66));
    QCOMPARE(workspace.panel->resolutionLabel()->text(), QStringLiteral("150 dpi"));
    QVERIFY(workspace.panel->resolutionLabel()->property("resolutionError").toBool());
}

void TestLinePanels::informationKeepsLabelsOfADestroyedBox()
{
    InformationWorkspace workspace(productWithMinimum(300));
    auto* box = workspace.add<ImageItem>(0, QPointF(10.0, 10.0));
    const QString hash = workspace.project->dbFile()->addImage(pngBytes(QSize(600, 400)), DbFile::ImageTypeImage,
                                                               QString());
    workspace.quietly([&] {
        box->setImageHash(hash);
        // 50.8 mm are 2 inches, and 600 / 2 = 300 dpi.
        box->setImageSize(QSizeF(50.8, 33.866));
    });
    workspace.choose({box});
    QCOMPARE(workspace.panel->resolutionLabel()->text(), QStringLiteral("300 dpi"));
    // The box is taken out of its layer before the delete, so the layer does not keep a pointer to
    // it. The refresh that follows must leave the old texts alone instead of reading the box.
    workspace.quietly([&] { box->layer()->removeItem(box); });
    delete box;
    workspace.panel->refresh();
    QCOMPARE(workspace.panel->resolutionLabel()->text(), QStringLiteral("300 dpi"));
    QCOMPARE(workspace.panel->sizeLabel()->text(), QStringLiteral("600x400 px"));
}

void TestLinePanels::popoverConversions_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("input");
    QTest::addColumn<double>("output");
    // The slider's 0 to 100 covers scales from 0.5 to 3.0, and scales outside that range stop at
    // the ends. Inside it, 1.75 gives (1.75 - 0.5) / 2.5 * 100 = 50.
    QTest::newRow("scale below the range") << "scale to slider" << 0.3 << 0.0;
    QTest::newRow("scale above the range") << "scale to slider" << 3.5 << 100.0;
    QTest::newRow("scale 1.75 is the middle") << "scale to slider" << 1.75 << 50.0;
    // The way back is 0.5 + 40 / 100 * 2.5 = 1.5.
    QTest::newRow("slider 40") << "slider to scale" << 40.0 << 1.5;
    // Rotations are brought to the half turn on either side of zero by adding or taking off 360:
    // 270 - 360 = -90, and -450 + 360 = -90.
    QTest::newRow("rotation 270") << "rotation to slider" << 270.0 << -90.0;
    QTest::newRow("rotation -450") << "rotation to slider" << -450.0 << -90.0;
    // The upper end belongs to the range, so 180 is kept and does not become -180.
    QTest::newRow("rotation 180 stays") << "rotation to slider" << 180.0 << 180.0;
    // The model side gets no negative angle: -90 + 360 = 270, and -180 + 360 = 180.
    QTest::newRow("slider -90") << "slider to rotation" << -90.0 << 270.0;
    QTest::newRow("slider -180") << "slider to rotation" << -180.0 << 180.0;
}

void TestLinePanels::popoverConversions()
{
    QFETCH(QString, kind);
    QFETCH(double, input);
    QFETCH(double, output);
    double result = 0.0;
    if (kind == QLatin1String("scale to slider"))
        result = ImageItemPopoverWidget::convertScaleToSliderValue(input);
    else if (kind == QLatin1String("slider to scale"))
        result = ImageItemPopoverWidget::convertSliderValueToScale(input);
    else if (kind == QLatin1String("rotation to slider"))
        result = ImageItemPopoverWidget::convertRotationToSliderValue(input);
    else
        result = ImageItemPopoverWidget::convertSliderValueToRotation(input);
    QCOMPARE(result, output);
}

void TestLinePanels::scaleDragIsOneStepAndUndoMovesTheSlider()
{
    LineWorkspace workspace;
    auto* box = workspace.add<ImageItem>(0, QPointF(10.0, 10.0));
    workspace.quietly([&] {
        box->setImageSize(QSizeF(80.0, 60.0));
        box->setImageScale(1.0);
    });
    auto* view = qobject_cast<ImageItemGraphics*>(workspace.viewOf(box));
    QVERIFY(view);
    // The popover has the workspace's widget as parent but lives on the stack. Being declared
    // after the workspace, it is destroyed first and leaves its parent, so the widget never tries
    // to delete it.
    ImageItemPopoverWidget popover(view, workspace.widget.get());
    SliderValueWidget* slider = popover.scaleSlider();
    // Scale 1.0 stands at (1.0 - 0.5) / 2.5 * 100 = 20.
    QCOMPARE(slider->value(), 20.0);
    Q_EMIT slider->valueChangedStarted();
    for (double value : {30.0, 40.0, 60.0})
        slider->setValueWithSignal(value);
    // The box is marked as scaling for the length of the drag, and the finished signal must clear
    // the mark again.
    QVERIFY(box->isImageScaling());
    Q_EMIT slider->valueChangedFinished();
    QVERIFY(!box->isImageScaling());
    // The last value counts: 0.5 + 60 / 100 * 2.5 = 2.0.
    QCOMPARE(box->imageScale(), 2.0);
    QCOMPARE(workspace.undo()->count(), 1);
    QCOMPARE(workspace.undo()->text(0), QStringLiteral("Image scale changed"));
    workspace.undo()->undo();
    QCOMPARE(box->imageScale(), 1.0);
    QCOMPARE(slider->value(), 20.0);
    // Showing the undone value wrote nothing.
    QCOMPARE(workspace.undo()->index(), 0);
    // A write during the undo would have pushed a new command, and QUndoStack drops the undone
    // ones when that happens.
    QVERIFY(workspace.undo()->canRedo());
}

void TestLinePanels::rotationEnlargesUntilTheFrameIsCovered_data()
{
    QTest::addColumn<QSizeF>("picture");
    QTest::addColumn<bool>("grows");
    QTest::newRow("tight fit") << QSizeF(80.0, 60.0) << true;
    // No scale makes a picture of 0 x 0 cover the frame, so the enlargement has to give up and
    // leave the scale at 1.0.
    QTest::newRow("picture of no size") << QSizeF(0.0, 0.0) << false;
}

void TestLinePanels::rotationEnlargesUntilTheFrameIsCovered()
{
    QFETCH(QSizeF, picture);
    QFETCH(bool, grows);
    LineWorkspace workspace;
    auto* box = workspace.add<ImageItem>(0, QPointF(10.0, 10.0));
    workspace.quietly([&] {
        box->setImageSize(picture);
        box->setImageScale(1.0);
    });
    auto* view = qobject_cast<ImageItemGraphics*>(workspace.viewOf(box));
    QVERIFY(view);
    ImageItemPopoverWidget popover(view, workspace.widget.get());
    SliderValueWidget* rotation = popover.rotationSlider();
    Q_EMIT rotation->valueChangedStarted();
    // The rotation slider carries degrees, so 10 is stored as it is; angles below zero would come
    // out 360 higher.
    rotation->setValueWithSignal(10.0);
    Q_EMIT rotation->valueChangedFinished();
    QCOMPARE(box->imageRotation(), 10.0);
    if (grows) {
        // Turning a picture that just fits leaves corners of the frame bare, which the panel makes
        // up for by raising the scale.
        QVERIFY(box->imageScale() > 1.0);
        // The slider stands on whole percent.
        QVERIFY(qAbs(popover.scaleSlider()->value()
                     - ImageItemPopoverWidget::convertScaleToSliderValue(box->imageScale()))
                < 1.0);
    } else {
        QCOMPARE(box->imageScale(), 1.0);
    }
    // The rotation and its enlargement are one step.
    QCOMPARE(workspace.undo()->count(), 1);
    QCOMPARE(workspace.undo()->text(0), QStringLiteral("Image rotation changed"));
}

void TestLinePanels::closeButtonLeavesEditMode()
{
    LineWorkspace workspace;
    auto* box = workspace.add<ImageItem>(0, QPointF(10.0, 10.0));
    auto* view = qobject_cast<ImageItemGraphics*>(workspace.viewOf(box));
    QVERIFY(view);
    // The scene must already be editing this view, as leaving that state is what the button is
    // tested for.
    workspace.scene()->setEditingItemGraphics(view, QPointF(0.0, 0.0), false);
    QCOMPARE(workspace.scene()->editingItemGraphics(), view);
    ImageItemPopoverWidget popover(view, workspace.widget.get());
    popover.closeButton()->click();
    QVERIFY(!workspace.scene()->editingItemGraphics());

    // A view outside any scene: the click does nothing.
    ImageItem loose;
    // The item belongs to no project or layer and its view to no scene. Item, view and popover are
    // declared in this order so that each is destroyed before the one it refers to.
    loose.init(QPointF(0.0, 0.0), QSizeF(40.0, 30.0));
    ImageItemGraphics lone(&loose, false, nullptr);
    ImageItemPopoverWidget orphan(&lone, nullptr);
    orphan.closeButton()->click();
    QVERIFY(!lone.scene());
}

int main(int argc, char* argv[])
{
    // The application object comes first because widgets need it. The names are set before any
    // test runs, since QSettings and QStandardPaths build their locations from them.
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    TestLinePanels test;
    // The number of failed tests becomes the exit code, so 0 means that all passed.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_linepanels.moc"
