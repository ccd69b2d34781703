/*
 * Works the box style panel through its own controls and checks the outcome in the styles of the
 * selected boxes, on the undo stack and in the controls themselves. The tests build a
 * PanelWorkspace, add boxes, hand them to choose() and only then touch a control, because the
 * panel edits the selection it took last. Undo checks look at the steps above a mark taken after
 * the set-up, so adding boxes and giving them starting values does not count. The display unit and
 * the theme pack edition are shared by the whole process, which is why init() and cleanup() put
 * them back around every test.
 */
#include "BoxStyleSupport.h"

#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"
#include "model/page/TextItem.h"
#include "model/project/ProjectDesignStyle.h"
#include "text/ComboGrid.h"
#include "text/ShapePath.h"
#include "widgets/toolkit/CheckBox.h"
#include "widgets/toolkit/ColorPicker.h"
#include "widgets/toolkit/ColorPickerMenu.h"
#include "widgets/toolkit/DoubleSpinBox.h"
#include "widgets/toolkit/FlatImageButton.h"
#include "widgets/toolkit/SliderValueWidget.h"
#include "widgets/toolkit/SvgImageButton.h"
#include "widgets/toolkit/SwitchCheckBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

using boxstyle::PanelWorkspace;

// Qt Test finds the tests through the private slots and runs them in the order of declaration. No
// test relies on what an earlier one left behind, as each makes its own workspace, so slots can be
// moved or run singly by name.
class TestBoxStyle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    // Qt Test pairs a _data slot with its test by name alone, so the two have to be renamed
    // together.
    void borderWidthSnapsToQuarters_data();
    void borderWidthSnapsToQuarters();
    void borderWidthStaysInsideTheRange_data();
    void borderWidthStaysInsideTheRange();
    void mixedFillShowsTransparentAndOnePickWritesAll();
    void mixedShapesNeverWriteTheMixedId();
    void transparentEmptyBoxHasNoShadow();
    void opacityDragIsOneStepTypingOnePerBox();
    void shadowStepsPerValueAndPerBox();
    void shadowLengthsShowStoredMillimetres();
    void roundCornersSwitchShapeAndSliderRow();
    void cornerSliderFollowsTheControlPoint();
    void textModeShowsNoImageRows();
    void optimizationRowFollowsTheProjectAttribute();
    void optimizationWritesEveryImageBoxInOneStep();
    void projectDesignStyleResetsOwnValues();
    void undoMovesTheControlsWithoutWriting();
    void imageLabelInThemePackEdition();
    void emptySelectionDisablesThePanel();
};

// Runs before every test and every data row. The values have to stand before a PanelWorkspace is
// made, since the panel takes up the unit during its construction.
void TestBoxStyle::init()
{
    UserDefault::setDisplayUnit(DataTypes::UnitMillimeter);
    ApplicationDefault::overrideThemePackEditions(-1, -1);
}

// Runs after a failed test too. A failing QCOMPARE returns from the test at once, so a reset at
// the end of the test body would be passed over and the inch or edition setting would leak on.
void TestBoxStyle::cleanup()
{
    UserDefault::setDisplayUnit(DataTypes::UnitMillimeter);
    ApplicationDefault::overrideThemePackEditions(-1, -1);
}

// The step is 0.25 and the nearest one wins. 0.87 is 3.48 steps and goes down to 3, which is 0.75;
// 0.875 is exactly 3.5 steps and the tie goes up to 4, which is 1.0. Numbers already on a step,
// and the maximum of 10, must come through unchanged.
void TestBoxStyle::borderWidthSnapsToQuarters_data()
{
    QTest::addColumn<double>("typed");
    QTest::addColumn<double>("expected");
    QTest::newRow("0.8 down") << 0.8 << 0.75;
    QTest::newRow("0.87 down") << 0.87 << 0.75;
    QTest::newRow("0.875 tie up") << 0.875 << 1.0;
    QTest::newRow("0.88 up") << 0.88 << 1.0;
    QTest::newRow("0.9 up") << 0.9 << 1.0;
    QTest::newRow("1.3 down") << 1.3 << 1.25;
    QTest::newRow("0.5 on step") << 0.5 << 0.5;
    QTest::newRow("1.25 on step") << 1.25 << 1.25;
    QTest::newRow("maximum") << 10.0 << 10.0;
}

// Checks that the snapped number, not the typed one, ends up in the spin box and in both boxes.
// The own-value flag is expected in every row, also in those that end at the width the boxes had
// before.
void TestBoxStyle::borderWidthSnapsToQuarters()
{
    QFETCH(double, typed);
    QFETCH(double, expected);
    PanelWorkspace ws;
    ImageItem* a = ws.image();
    ImageItem* b = ws.image();
    ws.choose({a, b});
    const int mark = ws.undo()->count();
    ws.panel->borderWidthSpinBox()->setValue(typed);
    QCOMPARE(ws.panel->borderWidthSpinBox()->value(), expected);
    for (ImageItem* item : {a, b}) {
        QCOMPARE(PanelWorkspace::styleOf(item)->borderWidth(), expected);
        QVERIFY(PanelWorkspace::styleOf(item)->getUseOwn(OverrideBorderWidth));
    }
    // Two boxes still give one single step, so one undo takes the width back from both.
    if (expected != 1.0) // 1.0 is the stored width already: nothing to record
        QCOMPARE(ws.stepsSince(mark), QStringList{QStringLiteral("Border width changed")});
}

// The bounds are millimetres, whatever the unit of the typed number. 0.3937 inch times 25.4 is
// 9.99998, a hair under 10, so that row accepts a span; where both bounds are equal the result is
// fixed.
void TestBoxStyle::borderWidthStaysInsideTheRange_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<double>("typed");
    QTest::addColumn<double>("lowest");
    QTest::addColumn<double>("highest");
    QTest::newRow("inch maximum") << int(DataTypes::UnitInch) << 0.3937 << 9.0 << 10.0;
    QTest::newRow("metre 0.01") << int(DataTypes::UnitMeter) << 0.01 << 10.0 << 10.0;
    QTest::newRow("centimetre 0.06") << int(DataTypes::UnitCentimeter) << 0.06 << 5.0 << 5.0;
}

void TestBoxStyle::borderWidthStaysInsideTheRange()
{
    QFETCH(int, unit);
    QFETCH(double, typed);
    QFETCH(double, lowest);
    QFETCH(double, highest);
    // Has to come before the workspace, or the panel would be made with millimetres and the row
    // would test nothing.
    UserDefault::setDisplayUnit(DataTypes::Unit(unit));
    PanelWorkspace ws;
    ImageItem* a = ws.image();
    ws.choose({a});
    // The unit is read once, when the panel is made.
    UserDefault::setDisplayUnit(DataTypes::UnitMillimeter);
    // The number as the spin box parsed it, before its own range applies.
    Q_EMIT ws.panel->borderWidthSpinBox()->valueChanged(typed);
    // The tolerance of 1e-9 absorbs rounding from the unit conversion. On failure the message
    // carries the width that was really written, which a bare QVERIFY would not show.
    const double written = PanelWorkspace::styleOf(a)->borderWidth();
    QVERIFY2(written >= lowest - 1e-9 && written <= highest + 1e-9, qPrintable(QString::number(written)));
}

// Unlike the border width, the shadow offsets ignore the display unit. With inches set, the spin
// boxes still show the stored number with a mm suffix, and an incoming 2.0 is stored as 2.0 and
// not as 50.8.
void TestBoxStyle::shadowLengthsShowStoredMillimetres()
{
    UserDefault::setDisplayUnit(DataTypes::UnitInch);
    PanelWorkspace ws;
    ImageItem* a = ws.image();
    ws.choose({a});
    const double stored = PanelWorkspace::styleOf(a)->shadowOffsetX();
    QCOMPARE(ws.panel->shadowOffsetXSpinBox()->value(), stored);
    for (DoubleSpinBox* box : {ws.panel->shadowOffsetXSpinBox(), ws.panel->shadowOffsetYSpinBox()})
        QCOMPARE(box->suffix(), QStringLiteral(" mm"));
    Q_EMIT ws.panel->shadowOffsetXSpinBox()->valueChanged(2.0);
    QCOMPARE(PanelWorkspace::styleOf(a)->shadowOffsetX(), 2.0);
}

// With differing fills the picker has no common colour to show and falls back to transparent. That
// is display only: the red and blue boxes keep their fills until a colour is picked.
void TestBoxStyle::mixedFillShowsTransparentAndOnePickWritesAll()
{
    PanelWorkspace ws;
    ImageItem* a = ws.image();
    ImageItem* b = ws.image();
    ws.quietly([&] {
        PanelWorkspace::styleOf(a)->setFillColor(Qt::red);
        PanelWorkspace::styleOf(b)->setFillColor(Qt::blue);
    });
    ws.choose({a, b});
    QCOMPARE(ws.panel->fillColorPicker()->color(), QColor(Qt::transparent));
    const int mark = ws.undo()->count();
    Q_EMIT ws.panel->fillColorPicker()->colorChanged(QColor(Qt::green));
    QCOMPARE(PanelWorkspace::styleOf(a)->fillColor(), QColor(Qt::green));
    QCOMPARE(PanelWorkspace::styleOf(b)->fillColor(), QColor(Qt::green));
    QCOMPARE(ws.stepsSince(mark), QStringList{QStringLiteral("fill color changed")});
    // A single undo must give each box its own former colour, so the step has to remember one old
    // value per box and not one for the whole selection.
    ws.undo()->undo();
    QCOMPARE(PanelWorkspace::styleOf(a)->fillColor(), QColor(Qt::red));
    QCOMPARE(PanelWorkspace::styleOf(b)->fillColor(), QColor(Qt::blue));
}

// The picker shows the id "--" when the selected boxes differ in shape. It is a placeholder and no
// shape, so it must never reach a style.
void TestBoxStyle::mixedShapesNeverWriteTheMixedId()
{
    PanelWorkspace ws;
    ImageItem* a = ws.image();
    ImageItem* b = ws.image();
    ws.quietly([&] { PanelWorkspace::styleOf(a)->setShapeId(QStringLiteral("basic_01.svg")); });
    ws.choose({a, b});
    QCOMPARE(ws.panel->shapePicker()->id(), QStringLiteral("--"));
    // One of the two boxes has the rounded shape, which is not enough: the check box is on only if
    // it holds for the selection as a whole.
    QVERIFY(!ws.panel->roundCornersCheckBox()->isChecked());

    const int mark = ws.undo()->count();
    // Makes the picker report its present id without a choice having been made. Neither an undo
    // step nor a changed shape may come of it.
    ws.panel->shapePicker()->emitIdChanged(); // still "--"
    QCOMPARE(ws.undo()->count(), mark);
    QCOMPARE(PanelWorkspace::styleOf(a)->shapeId(), QStringLiteral("basic_01.svg"));

    // A real id after the placeholder is written to both boxes. The mark is still the one from
    // before the "--" signal, so the single step found below also confirms that the signal pushed
    // nothing.
    ws.panel->shapePicker()->setId(QStringLiteral("RectPath"));
    ws.panel->shapePicker()->emitIdChanged();
    QCOMPARE(PanelWorkspace::styleOf(a)->shapeId(), QStringLiteral("RectPath"));
    QCOMPARE(PanelWorkspace::styleOf(b)->shapeId(), QStringLiteral("RectPath"));
    QCOMPARE(ws.stepsSince(mark), QStringList{QStringLiteral("shapePath changed")});
}

// The style says it has a shadow, but the box has neither picture nor fill. The panel then
// disables the check box and hides the details instead of offering settings without visible
// effect.
void TestBoxStyle::transparentEmptyBoxHasNoShadow()
{
    PanelWorkspace ws;
    ImageItem* empty = ws.image();
    ws.quietly([&] { PanelWorkspace::styleOf(empty)->setHasShadow(true); });
    ws.choose({empty});
    QVERIFY(!ws.panel->shadowCheckBox()->isEnabled());
    QVERIFY(ws.panel->shadowDetailsRow()->isHidden());

    // A fill gives the box something to cast a shadow with.
    Q_EMIT ws.panel->fillColorPicker()->colorChanged(QColor(Qt::yellow));
    // Nobody ticks the check box here. It comes back checked because the stored shadow flag was
    // left alone while the control was disabled.
    QVERIFY(ws.panel->shadowCheckBox()->isEnabled());
    QVERIFY(ws.panel->shadowCheckBox()->isChecked());
    QVERIFY(!ws.panel->shadowDetailsRow()->isHidden());
}

// The started and finished signals of the slider bracket a drag, and everything between them
// becomes one undo step for both boxes. A typed number comes without that bracket and pushes a
// step for each box.
void TestBoxStyle::opacityDragIsOneStepTypingOnePerBox()
{
    PanelWorkspace ws;
    ImageItem* a = ws.image();
    ImageItem* b = ws.image();
    ws.choose({a, b});
    SliderValueWidget* slider = ws.panel->opacitySlider();
    QCOMPARE(slider->value(), 100.0);

    int mark = ws.undo()->count();
    // Without this signal the three values would count as separate changes. The finished signal
    // has to follow, as the step is looked for only after it.
    Q_EMIT slider->valueChangedStarted();
    for (double value : {90.0, 70.0, 40.0}) {
        slider->setValueWithSignal(value);
        // Every value shows at once.
        QCOMPARE(PanelWorkspace::styleOf(a)->opacity(), value / 100.0);
    }
    Q_EMIT slider->valueChangedFinished();
    QCOMPARE(ws.stepsSince(mark), QStringList{QStringLiteral("Opacity changed")});
    QCOMPARE(PanelWorkspace::styleOf(b)->opacity(), 0.4);

    mark = ws.undo()->count();
    slider->spinBox()->setValue(50.0);
    // Two boxes, hence two entries with the same text.
    QCOMPARE(ws.stepsSince(mark), QStringList(2, QStringLiteral("Opacity changed")));
    QCOMPARE(PanelWorkspace::styleOf(a)->opacity(), 0.5);
    QCOMPARE(PanelWorkspace::styleOf(b)->opacity(), 0.5);
}

// The shadow settings record differently from the box opacity, and this test holds that difference
// fast. Switching the shadow on pushes one step per box, so three; dragging its opacity pushes one
// step per value, shared by the boxes, so five for five values, neither one nor fifteen.
void TestBoxStyle::shadowStepsPerValueAndPerBox()
{
    PanelWorkspace ws;
    ImageItem* a = ws.image();
    ImageItem* b = ws.image();
    ImageItem* c = ws.image();
    // The boxes need a fill, because the shadow check box stays disabled for an empty transparent
    // box.
    ws.quietly([&] {
        for (ImageItem* item : {a, b, c})
            PanelWorkspace::styleOf(item)->setFillColor(Qt::white);
    });
    ws.choose({a, b, c});
    int mark = ws.undo()->count();
    ws.panel->shadowCheckBox()->setChecked(true);
    QCOMPARE(ws.stepsSince(mark), QStringList(3, QStringLiteral("has Shadow changed")));
    QVERIFY(!ws.panel->shadowDetailsRow()->isHidden());

    mark = ws.undo()->count();
    SliderValueWidget* slider = ws.panel->shadowOpacitySlider();
    // The same bracket as in the opacity drag, yet here it does not merge the values into one
    // step.
    Q_EMIT slider->valueChangedStarted();
    for (double value : {90.0, 80.0, 70.0, 60.0, 50.0})
        slider->setValueWithSignal(value);
    Q_EMIT slider->valueChangedFinished();
    QCOMPARE(ws.stepsSince(mark), QStringList(5, QStringLiteral("Shadow opacity changed")));
    for (ImageItem* item : {a, b, c}) {
        QCOMPARE(PanelWorkspace::styleOf(item)->shadowOpacity(), 0.5);
        QVERIFY(PanelWorkspace::styleOf(item)->getUseOwn(OverrideShadowOpacity));
    }
}

// The check box is a shortcut for two shapes: on writes basic_01.svg, off writes RectPath. The
// shape picker and the slider row have to follow, and the change is recorded under the same text
// as a pick in the shape picker.
void TestBoxStyle::roundCornersSwitchShapeAndSliderRow()
{
    PanelWorkspace ws;
    ImageItem* a = ws.image();
    ws.choose({a});
    QVERIFY(ws.panel->roundCornerSliderRow()->isHidden());
    int mark = ws.undo()->count();
    ws.panel->roundCornersCheckBox()->setChecked(true);
    QCOMPARE(PanelWorkspace::styleOf(a)->shapeId(), QStringLiteral("basic_01.svg"));
    QVERIFY(!ws.panel->roundCornerSliderRow()->isHidden());
    QCOMPARE(ws.panel->shapePicker()->id(), QStringLiteral("basic_01.svg"));
    QCOMPARE(ws.stepsSince(mark), QStringList{QStringLiteral("shapePath changed")});

    ws.panel->roundCornersCheckBox()->setChecked(false);
    QCOMPARE(PanelWorkspace::styleOf(a)->shapeId(), QStringLiteral("RectPath"));
    QVERIFY(ws.panel->roundCornerSliderRow()->isHidden());
}

// The slider is a percentage of half the shorter side. For the box of 100 by 60 that base is 30,
// so a control point at x = 3 shows 10, the value 50 writes x = 15, and x = 6 shows 20.
void TestBoxStyle::cornerSliderFollowsTheControlPoint()
{
    PanelWorkspace ws;
    ImageItem* box = ws.image(QSizeF(100.0, 60.0));
    // Height 0 makes the base 0, and a percentage of it cannot be formed.
    ImageItem* flat = ws.image(QSizeF(100.0, 0.0));
    ws.quietly([&] {
        for (ImageItem* item : {box, flat})
            PanelWorkspace::styleOf(item)->setShapeId(QStringLiteral("basic_01.svg"));
        PanelWorkspace::styleOf(box)->shapePath()->updateControlPoint(0, QPointF(3.0, 0.0));
    });
    ws.choose({box});
    QCOMPARE(ws.panel->roundCornerSlider()->value(), 10.0);

    // The flat box comes first: it has no corner base and is passed over, also by the write.
    ws.choose({flat, box});
    QCOMPARE(ws.panel->roundCornerSlider()->value(), 10.0);
    ws.panel->roundCornerSlider()->setValueWithSignal(50.0);
    QCOMPARE(PanelWorkspace::styleOf(box)->shapePath()->absolutControlPoints().value(0).x(), 15.0);

    // A change from elsewhere moves the slider.
    ws.choose({box});
    // Written straight to the shape path, past the panel, so the slider can only move if the panel
    // listens to the selected box.
    PanelWorkspace::styleOf(box)->shapePath()->updateControlPoint(0, QPointF(6.0, 0.0));
    QCOMPARE(ws.panel->roundCornerSlider()->value(), 20.0);
}

// In text mode the rows for shape, stencil and round corners stay hidden, and the shadow tool tip
// speaks of text. The fill goes the same way as for image boxes and is recorded with the same
// text.
void TestBoxStyle::textModeShowsNoImageRows()
{
    PanelWorkspace ws(true);
    auto* text = ws.add<TextItem>(0, QPointF(30.0, 30.0));
    ws.choose({text});
    QVERIFY(ws.panel->isEnabled());
    QVERIFY(ws.panel->shapeRow()->isHidden());
    QVERIFY(ws.panel->stencilRow()->isHidden());
    QVERIFY(ws.panel->roundCornersRow()->isHidden());
    QVERIFY(ws.panel->roundCornerSliderRow()->isHidden());
    QCOMPARE(ws.panel->shadowCheckBox()->toolTip(), QStringLiteral("add shadow to text"));
    const int mark = ws.undo()->count();
    Q_EMIT ws.panel->fillColorPicker()->colorChanged(QColor(Qt::cyan));
    QCOMPARE(PanelWorkspace::styleOf(text)->fillColor(), QColor(Qt::cyan));
    QCOMPARE(ws.stepsSince(mark), QStringList{QStringLiteral("fill color changed")});
}

// A filled box alone does not bring up the row; the project attribute has to be on as well. The
// second half sends the attribute change without quietly(), so the panel gets to hear of it and
// shows the row without a new selection.
void TestBoxStyle::optimizationRowFollowsTheProjectAttribute()
{
    PanelWorkspace ws;
    ImageItem* filled = ws.image();
    ws.quietly([&] { filled->setImageHash(QStringLiteral("0123456789abcdef")); });
    ws.setEnhancement(false);
    ws.choose({filled});
    QVERIFY(ws.panel->optimizeRow()->isHidden());
    // Switched on while the box stays selected.
    ws.setEnhancement(true, false);
    QVERIFY(!ws.panel->optimizeRow()->isHidden());
    QCOMPARE(ws.panel->optimizeImageInPdfButton()->objectName(), QStringLiteral("OptimizeImageInPdfButton"));
    QCOMPARE(ws.panel->optimizeImageInPdfToggle()->text(), QStringLiteral("Image Optimization"));
}

// One filled box is enough to show the row, but the toggle writes to the empty box too, so a
// picture placed there later finds the same setting.
void TestBoxStyle::optimizationWritesEveryImageBoxInOneStep()
{
    PanelWorkspace ws;
    ImageItem* filled = ws.image();
    ImageItem* empty = ws.image();
    ws.quietly([&] { filled->setImageHash(QStringLiteral("0123456789abcdef")); });
    ws.setEnhancement(true);
    ws.choose({filled, empty});
    QVERIFY(!ws.panel->optimizeRow()->isHidden());
    // The toggle is set to the opposite of what was found, so the test holds whichever default the
    // boxes start with; setting the same value would emit nothing.
    const bool before = filled->optimizeImageInPdf();
    const int mark = ws.undo()->count();
    ws.panel->optimizeImageInPdfToggle()->setChecked(!before);
    QCOMPARE(filled->optimizeImageInPdf(), !before);
    QCOMPARE(empty->optimizeImageInPdf(), !before);
    QCOMPARE(ws.undo()->count(), mark + 1);
    QCOMPARE(ws.undo()->text(mark), QStringLiteral("Optimize image in PDF changed"));
}

// Ticking the border marks the line type as the box's own value. The button must clear that mark
// on both boxes in one step, and must push nothing while the project has no design style.
void TestBoxStyle::projectDesignStyleResetsOwnValues()
{
    PanelWorkspace ws;
    ImageItem* a = ws.image();
    ImageItem* b = ws.image();
    ws.choose({a, b});
    ws.panel->borderCheckBox()->setChecked(true);
    QVERIFY(PanelWorkspace::styleOf(a)->getUseOwn(OverrideBorderLineType));

    // Without a design style the button does nothing.
    int mark = ws.undo()->count();
    // Both the mouse click and the bare signal are tried, so the slot behind the button is reached
    // even if the button itself takes no click.
    QTest::mouseClick(ws.panel->useProjectDesignStyleButton(), Qt::LeftButton);
    Q_EMIT ws.panel->useProjectDesignStyleButton()->clicked();
    QCOMPARE(ws.undo()->count(), mark);

    ws.quietly([&] { ws.project->setDesignStyle(new ProjectDesignStyle()); });
    mark = ws.undo()->count();
    Q_EMIT ws.panel->useProjectDesignStyleButton()->clicked();
    for (ImageItem* item : {a, b})
        QVERIFY(!PanelWorkspace::styleOf(item)->getUseOwn(OverrideBorderLineType));
    QCOMPARE(ws.stepsSince(mark), QStringList{QStringLiteral("Use Project Design Style")});
}

// Undo changes the styles, and the panel moves its controls after them. If such a move were taken
// for user input, the panel would push a new step, and QUndoStack drops the undone steps on a
// push, so redo would be lost.
void TestBoxStyle::undoMovesTheControlsWithoutWriting()
{
    PanelWorkspace ws;
    ImageItem* a = ws.image();
    ImageItem* b = ws.image();
    ws.choose({a, b});
    ws.panel->borderCheckBox()->setChecked(true);
    QVERIFY(!ws.panel->borderDetailsRow()->isHidden());
    ws.panel->borderWidthSpinBox()->setValue(2.5);
    // Taken after both edits, the border and the width of 2.5, to be compared once they are
    // undone.
    const int count = ws.undo()->count();

    ws.undo()->undo();
    QCOMPARE(ws.panel->borderWidthSpinBox()->value(), 1.0);
    ws.undo()->undo();
    QVERIFY(!ws.panel->borderCheckBox()->isChecked());
    QVERIFY(ws.panel->borderDetailsRow()->isHidden());
    // Following the model wrote nothing back: both steps can be redone.
    QCOMPARE(ws.undo()->count(), count);
    // The index counts the steps in force: two undone leaves it two below the count, with both
    // still there to redo.
    QCOMPARE(ws.undo()->index(), count - 2);
    ws.undo()->redo();
    ws.undo()->redo();
    QCOMPARE(PanelWorkspace::styleOf(b)->borderWidth(), 2.5);
    QCOMPARE(ws.panel->borderWidthSpinBox()->value(), 2.5);
}

// The edition has to be set before the panel is made, because it decides whether the label edit
// exists at all. With 0 the getter returns null, so callers have to check it. The row shows for
// one box only; with two selected it is hidden.
void TestBoxStyle::imageLabelInThemePackEdition()
{
    ApplicationDefault::overrideThemePackEditions(1, -1);
    PanelWorkspace ws;
    ImageItem* a = ws.image();
    ImageItem* b = ws.image();
    ws.quietly([&] { a->setImageLabel(QStringLiteral("left")); });
    ws.choose({a});
    QVERIFY(ws.panel->imageLabelEdit());
    QVERIFY(!ws.panel->imageLabelRow()->isHidden());
    QCOMPARE(ws.panel->imageLabelEdit()->text(), QStringLiteral("left"));
    const int mark = ws.undo()->count();
    ws.panel->imageLabelEdit()->setText(QStringLiteral("cover"));
    QCOMPARE(a->imageLabel(), QStringLiteral("cover"));
    QCOMPARE(ws.stepsSince(mark), QStringList{QStringLiteral("Image Label changed")});

    ws.choose({a, b});
    QVERIFY(ws.panel->imageLabelRow()->isHidden());

    // The first workspace keeps its label edit; only a panel made after this call is affected,
    // hence the second workspace.
    ApplicationDefault::overrideThemePackEditions(0, -1);
    PanelWorkspace ordinary;
    QVERIFY(!ordinary.panel->imageLabelEdit());
}

// After an empty selection the panel must also let go of the styles it edited, not just look
// disabled, or a late signal could still write to the box chosen before.
void TestBoxStyle::emptySelectionDisablesThePanel()
{
    PanelWorkspace ws;
    ImageItem* a = ws.image();
    ws.choose({a});
    QVERIFY(ws.panel->isEnabled());
    ws.choose({});
    QVERIFY(!ws.panel->isEnabled());
    QVERIFY(ws.panel->editedStyles().isEmpty());
}

// Written out instead of QTEST_MAIN so that the names and the version are set before any test
// object exists. The result of qExec is the exit code, not zero when a test fails.
int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    TestBoxStyle test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_boxstyle.moc"
