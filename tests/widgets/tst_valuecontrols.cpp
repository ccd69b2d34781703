/*
 * Drives spin boxes, sliders and the widget that pairs the two with synthetic input, then compares
 * their values, signals, geometry and painted pixels with what is expected. The application style
 * is chosen once before the first test, because the colour checks look their expected values up in
 * the current style. Tests that need a visible widget hand it to styledWindow, which keeps the
 * window in mWindow, and cleanup destroys what is left there; the other tests build unshown
 * widgets on the stack. A slot ending in _data fills the table that QFETCH reads in the slot of
 * the same name, which runs once per row.
 */
#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "model/project/Project.h"
#include "widgets/toolkit/ApplicationStyleLoader.h"
#include "widgets/toolkit/DoubleSpinBox.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/toolkit/QuantitySpinBox.h"
#include "widgets/toolkit/Slider.h"
#include "widgets/toolkit/SliderValueWidget.h"
#include "widgets/toolkit/SpinBox.h"
#include "widgets/toolkit/SvgImageButton.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include "WidgetTestSupport.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QStyleOptionSpinBox>
#include <QUndoCommand>
#include <QUndoStack>
#include <QVBoxLayout>
#include <QtTest>
#include <qpa/qwindowsysteminterface.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace WidgetTestSupport;

namespace {

// The line edit is a child of the spin box and stays owned by it, so callers must not delete it or
// keep it longer than the box.
QLineEdit* editOf(QAbstractSpinBox* box)
{
    return box->findChild<QLineEdit*>();
}

// The keys go to the box itself, so they pass through its own key handling. They arrive one at a
// time, so the box sees each partial text: "1.3" goes through "1" and "1." first.
void typeInto(QAbstractSpinBox* box, const QString& text)
{
    box->setFocus();
    // With everything selected, the first key replaces the old text; otherwise it would be
    // inserted into it.
    editOf(box)->selectAll();
    QTest::keyClicks(box, text);
}

// The name keeps its leading dollar sign, as in "$grooveColor". The lookup is made on each call,
// so the expected colour follows the style that is current at that moment.
QColor styleColor(const QString& name)
{
    return QColor(ApplicationStyleLoader::instance()->currentApplicationStyle().variables.value(name));
}

// Asks the style for a part of the slider with the slider's own style option.
QRect sliderPart(Slider* slider, QStyle::SubControl part)
{
    // initStyleOption is protected in Qt's slider. A derived struct may name it through
    // &Probe::initStyleOption, and that pointer has the type of the declaring class, so it can be
    // called on a Slider that is no Probe. No Probe is ever created.
    struct Probe : Slider {
        static void init(Slider* slider, QStyleOptionSlider* option)
        {
            (slider->*(&Probe::initStyleOption))(option);
        }
    };
    QStyleOptionSlider option;
    Probe::init(slider, &option);
    // The rectangle is in the slider's own coordinates, as are the mouse positions sent to it.
    return slider->style()->subControlRect(QStyle::CC_Slider, &option, part, slider);
}

} // namespace

// The styled value controls, offscreen, in the dark application style.
class tst_ValueControls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest runs this once, ahead of the tests.
    void initTestCase();
    // QtTest runs this after each test and after each data row, also when a check has failed and
    // returned early.
    void cleanup();

    void sliderPaintsBarAndKnob_data();
    void sliderPaintsBarAndKnob();
    void spinBoxArrows_data();
    void spinBoxArrows();
    void spinBoxShowsNoContextMenu();
    void wheelOverControls();
    void undoKeyGoesToTheDocument_data();
    void undoKeyGoesToTheDocument();
    void decimalPointInEveryLocale_data();
    void decimalPointInEveryLocale();
    void doubleSpinBoxRange();
    void quantityValidation_data();
    void quantityValidation();

    void defaults();
    void positions_data();
    void positions();
    void typedValueMovesSlider();
    void sliderMoveReportsValue();
    void delayedReportsOnceTheSliderRests();
    void signalFromInsideOwnUpdate();
    void refusedSteps_data();
    void refusedSteps();
    void knobPressAndRelease();

private:
    QWidget* styledWindow(QWidget* content, const QSize& size = QSize(400, 300));
    // Owns the window of the running test, and with it the content placed inside.
    std::unique_ptr<QWidget> mWindow;
};

// If this fails, QtTest runs none of the tests, so a style that did not load shows up as one clear
// failure instead of many wrong colours.
void tst_ValueControls::initTestCase()
{
    UserDefault::setApplicationStyle(2);
    QVERIFY(!ApplicationStyleLoader::instance()->currentApplicationStyle().styleSheet.isEmpty());
}

void tst_ValueControls::cleanup()
{
    mWindow.reset();
    // A test may change the default locale for the whole process, and this keeps the change from
    // reaching the next one. From the first cleanup on, tests start in the C locale, whatever the
    // machine uses.
    QLocale::setDefault(QLocale::c());
}

// The tests create the content with new and without a parent, since the window takes it over.
// Every caller verifies the returned pointer before going on.
QWidget* tst_ValueControls::styledWindow(QWidget* content, const QSize& size)
{
    return showStyled(mWindow, content, size);
}

// The colours are given as variable names, which the test resolves through styleColor. In the
// disabled row bar and knob share one variable.
void tst_ValueControls::sliderPaintsBarAndKnob_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("barColor");
    QTest::addColumn<QString>("knobColor");

    QTest::newRow("enabled") << true << "$grooveColor" << "$knobFillColor";
    QTest::newRow("disabled") << false << "$sidebarSvgDisabledColor" << "$sidebarSvgDisabledColor";
}

// Checks first which colours and image the slider holds, then which pixels it draws, so a failure
// tells a style that did not arrive from wrong painting. The value 75 leaves a long stretch of bar
// to the left of the knob for sampling.
void tst_ValueControls::sliderPaintsBarAndKnob()
{
    QFETCH(bool, enabled);
    QFETCH(QString, barColor);
    QFETCH(QString, knobColor);

    auto* slider = new Slider();
    slider->setOrientation(Qt::Horizontal);
    slider->setRange(0, 100);
    slider->setValue(75);
    slider->setEnabled(enabled);
    QVERIFY(styledWindow(slider));
    QCOMPARE(slider->filePath(), QStringLiteral(":/images/slider_knob.svg"));
    QCOMPARE(slider->grooveColor(), styleColor(QStringLiteral("$grooveColor")));
    QCOMPARE(slider->grooveColorDisabled(), styleColor(QStringLiteral("$sidebarSvgDisabledColor")));
    QCOMPARE(slider->svgHoverColor(), styleColor(QStringLiteral("$highlightBackgroundColor")));

    const QImage image = slider->grab().toImage();
    const QRect groove = sliderPart(slider, QStyle::SC_SliderGroove);
    const QRect handle = sliderPart(slider, QStyle::SC_SliderHandle);
    // The halving rounds down. A groove from row 10 to row 29 gives 19, so the bar is expected on
    // rows 18 to 21. The checks outside it read rows 16 and 23, leaving out the rows that touch
    // the bar.
    const int centreY = (groove.top() + groove.bottom()) / 2;
    QCOMPARE(handle.width(), 14);
    // Left of the knob, inside the bar's 4 pixels and just outside them.
    const int x = groove.left() + 10;
    // Under the knob the sampled column would show the knob's colour instead of the bar's.
    QVERIFY(x < handle.left());
    for (int y = centreY - 1; y <= centreY + 2; ++y)
        QVERIFY2(near(image.pixelColor(x, y), styleColor(barColor)), qPrintable(image.pixelColor(x, y).name()));
    QVERIFY(!near(image.pixelColor(x, centreY - 3), styleColor(barColor)));
    QVERIFY(!near(image.pixelColor(x, centreY + 4), styleColor(barColor)));
    // The knob is drawn at the value's position in its state's colour.
    QVERIFY2(near(image.pixelColor(handle.center()), styleColor(knobColor), 8),
             qPrintable(image.pixelColor(handle.center()).name()));
    // 75 lies in the right half of the range, so a knob left at the minimum would fail here.
    QVERIFY(handle.center().x() > groove.center().x());
}

void tst_ValueControls::spinBoxArrows_data()
{
    QTest::addColumn<bool>("decimal");
    QTest::newRow("SpinBox") << false;
    QTest::newRow("DoubleSpinBox") << true;
}

// Runs the same checks on both spin box classes: the buttons' setup, their place before and after
// a resize, and the effect of clicking them.
void tst_ValueControls::spinBoxArrows()
{
    QFETCH(bool, decimal);

    QAbstractSpinBox* box = nullptr;
    if (decimal) {
        auto* d = new DoubleSpinBox();
        d->setRange(0, 10);
        d->setSingleStep(0.5);
        d->setValue(9.5);
        box = d;
    } else {
        auto* s = new SpinBox();
        s->setRange(0, 10);
        s->setSingleStep(2);
        s->setValue(9);
        box = s;
    }
    QVERIFY(styledWindow(box));
    // QAbstractSpinBox has no value(), so the box is cast back to the class that the same flag
    // chose above. The integer is widened to double so that one set of comparisons serves both.
    const auto value = [box, decimal] {
        return decimal ? static_cast<DoubleSpinBox*>(box)->value() : double(static_cast<SpinBox*>(box)->value());
    };
    auto* up = box->findChild<SvgImageButton*>(QStringLiteral("SpinBoxUpArrowButton"));
    auto* down = box->findChild<SvgImageButton*>(QStringLiteral("SpinBoxDownArrowButton"));
    QVERIFY(up);
    QVERIFY(down);
    // Buttons that take no focus leave it in the text field when an arrow is clicked.
    QCOMPARE(up->focusPolicy(), Qt::NoFocus);
    QCOMPARE(down->focusPolicy(), Qt::NoFocus);
    QCOMPARE(up->filePath(), QStringLiteral(":/images/ic_arrow_drop_up_white_24px_spin.svg"));
    QCOMPARE(down->filePath(), QStringLiteral(":/images/ic_arrow_drop_down_white_24px_spin.svg"));
    QCOMPARE(up->padding(), 0.0);

    // On the style's sub-controls: 18 pixels wide at the top right and bottom right.
    QStyleOptionSpinBox option;
    // The expected rectangles are asked from the style with a separately filled option, so the
    // buttons are held against the style's answer for this box.
    option.initFrom(box);
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxEditField;
    option.frame = box->hasFrame();
    const QRect upRect = box->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxUp, box);
    const QRect downRect = box->style()->subControlRect(QStyle::CC_SpinBox, &option, QStyle::SC_SpinBoxDown, box);
    QCOMPARE(up->geometry(), upRect);
    QCOMPARE(down->geometry(), downRect);
    QCOMPARE(up->width(), 18);
    // QRect::right() is the last column inside the rectangle: a box 100 wide ends at column 99.
    QCOMPARE(up->geometry().right(), box->width() - 1);
    QVERIFY(down->geometry().top() > up->geometry().top());
    // A new size moves them at the next paint.
    box->setFixedWidth(box->width() + 40);
    // The paint needs the event loop, so the first comparison polls. Once the up button has moved,
    // the down button must have moved as well.
    QTRY_COMPARE(up->geometry().right(), box->width() - 1);
    QCOMPARE(down->geometry().right(), box->width() - 1);

    const double start = value();
    const double step = decimal ? 0.5 : 2;
    // SpinBox goes from 9 to 7, back to 9, and then stops at 10 where a full step would give 11.
    // DoubleSpinBox goes from 9.5 to 9 and 9.5, and reaches 10 exactly.
    QTest::mouseClick(down, Qt::LeftButton);
    QCOMPARE(value(), start - step);
    QTest::mouseClick(up, Qt::LeftButton);
    QTest::mouseClick(up, Qt::LeftButton);
    // Clamped at the top of the range.
    QCOMPARE(value(), 10.0);
}

void tst_ValueControls::spinBoxShowsNoContextMenu()
{
    auto* box = new SpinBox();
    QVERIFY(styledWindow(box));
    QContextMenuEvent event(QContextMenuEvent::Mouse, box->rect().center(), box->mapToGlobal(box->rect().center()));
    // Events start out accepted. Ignoring this one first makes the later check prove that it was
    // accepted during delivery.
    event.ignore();
    QApplication::sendEvent(box, &event);
    QVERIFY(event.isAccepted());
    // Gives a menu that opens through the event loop the chance to appear before the popup check.
    QCoreApplication::processEvents();
    QCOMPARE(QApplication::activePopupWidget(), nullptr);
}

// A wheel turn over a spin box must change neither its value nor the scroll position, while one
// over the slider leaves the slider alone and scrolls the area.
void tst_ValueControls::wheelOverControls()
{
    auto* area = new QScrollArea();
    auto* content = new QWidget();
    auto* layout = new QVBoxLayout(content);
    auto* spin = new SpinBox();
    spin->setValue(5);
    auto* decimal = new DoubleSpinBox();
    decimal->setValue(2.5);
    auto* slider = new Slider();
    slider->setOrientation(Qt::Horizontal);
    slider->setRange(0, 100);
    slider->setValue(40);
    // The spacing makes the content at least 1200 pixels high in a window of 600, so the area can
    // scroll both ways from 300 and the controls are in view there.
    layout->addSpacing(400);
    layout->addWidget(spin);
    layout->addWidget(decimal);
    layout->addWidget(slider);
    layout->addSpacing(800);
    area->setWidget(content);
    area->setWidgetResizable(true);
    area->setMinimumHeight(500);
    QWidget* window = styledWindow(area, QSize(400, 600));
    QVERIFY(window);
    QTRY_VERIFY(area->height() >= 500);
    area->verticalScrollBar()->setValue(300);
    QCoreApplication::processEvents();
    const int scrolled = area->verticalScrollBar()->value();
    QCOMPARE(scrolled, 300);

    // Through the window system, so the event travels to the parents as a real one does.
    const auto wheelOver = [window](QWidget* widget, int steps) {
        const QPoint local = widget->mapTo(window, widget->rect().center());
        // A positive step count gives a negative vertical delta, which scrolls down; 120 is one
        // notch of an ordinary wheel.
        QWindowSystemInterface::handleWheelEvent(window->windowHandle(), local, window->mapToGlobal(local),
                                                 QPoint(), QPoint(0, -120 * steps));
        // Delivers the queued event now, so that the caller can compare values right after the
        // call.
        QWindowSystemInterface::flushWindowSystemEvents();
        QCoreApplication::processEvents();
    };
    // Both directions are tried, and the start values lie inside their ranges, so a step either
    // way would show.
    for (int steps : {1, -1}) {
        wheelOver(spin, steps);
        QCOMPARE(spin->value(), 5);
        wheelOver(decimal, steps);
        QCOMPARE(decimal->value(), 2.5);
        QCOMPARE(area->verticalScrollBar()->value(), scrolled);
    }

    wheelOver(slider, 1);
    QCOMPARE(slider->value(), 40);
    QTRY_VERIFY(area->verticalScrollBar()->value() > scrolled);
}

void tst_ValueControls::undoKeyGoesToTheDocument_data()
{
    QTest::addColumn<bool>("decimal");
    QTest::newRow("SpinBox") << false;
    QTest::newRow("DoubleSpinBox") << true;
}

// Ctrl+Z and its counterpart, typed while a spin box has the focus, must reach the project's undo
// stack and leave the typed text as it is.
void tst_ValueControls::undoKeyGoesToTheDocument()
{
    QFETCH(bool, decimal);

    DocumentManager* manager = DocumentManager::instance();
    Project project;
    project.setupUndoStack();
    Steps steps;
    project.undoStack()->push(new CountingCommand(&steps));
    project.undoStack()->push(new CountingCommand(&steps));
    // Pushing a command onto a QUndoStack runs its redo at once, so the counters are cleared to
    // count only what the keys cause.
    steps = Steps();
    manager->setActiveProject(&project);
    // Undo and redo go to the stack of the active project's workspace.
    DrawingProjectWidget workspace(&project, manager->mainWindow());

    // The cast gives both branches of the conditional the same pointer type.
    QAbstractSpinBox* box = decimal ? static_cast<QAbstractSpinBox*>(new DoubleSpinBox()) : new SpinBox();
    QWidget* window = styledWindow(box);
    QVERIFY(window);
    // The Edit menu's actions are window shortcuts.
    auto* undo = new QAction(window);
    undo->setShortcut(QKeySequence::Undo);
    connect(undo, &QAction::triggered, manager, &DocumentManager::onUndo);
    auto* redo = new QAction(window);
    redo->setShortcut(QKeySequence::Redo);
    connect(redo, &QAction::triggered, manager, &DocumentManager::onRedo);
    window->addActions({undo, redo});

    typeInto(box, QStringLiteral("7"));
    // Sent without selecting the text, so the digit is appended to the 7. The line edit now has an
    // edit of its own that it could undo.
    QTest::keyClick(box, Qt::Key_8);
    const QString typed = box->text();
    QCOMPARE(typed, QStringLiteral("78"));

    const QKeyCombination undoKey = firstKey(QKeySequence::Undo);
    QTest::keyClick(box, undoKey.key(), undoKey.keyboardModifiers());
    QCOMPARE(steps.undone, 1);
    QCOMPARE(project.undoStack()->index(), 1);
    // An unchanged text shows that the line edit did not also use the key for its own undo.
    QCOMPARE(box->text(), typed);

    const QKeyCombination redoKey = firstKey(QKeySequence::Redo);
    QTest::keyClick(box, redoKey.key(), redoKey.keyboardModifiers());
    QCOMPARE(steps.redone, 1);
    // Two pushes put the index at 2, undo took it to 1 and redo brings it back.
    QCOMPARE(project.undoStack()->index(), 2);
    QCOMPARE(box->text(), typed);

    // The window goes first, while the project and the workspace still exist. The manager must
    // then let go of the project, which is a local variable and dies on return.
    mWindow.reset();
    manager->setActiveProject(nullptr);
}

// In German the point is the group separator and the comma the decimal one, yet both spellings are
// expected to give 1.5. The English row is the case where typed and local decimal point agree.
void tst_ValueControls::decimalPointInEveryLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("expected");

    QTest::newRow("German, point") << QLocale(QLocale::German, QLocale::Germany) << "1.5" << 1.5;
    QTest::newRow("German, comma") << QLocale(QLocale::German, QLocale::Germany) << "1,5" << 1.5;
    QTest::newRow("German, negative") << QLocale(QLocale::German, QLocale::Germany) << "-12.25" << -12.25;
    QTest::newRow("French, point") << QLocale(QLocale::French, QLocale::France) << "3.75" << 3.75;
    QTest::newRow("English, point") << QLocale(QLocale::English, QLocale::UnitedStates) << "1.5" << 1.5;
}

void tst_ValueControls::decimalPointInEveryLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, typed);
    QFETCH(double, expected);

    // Must come before the box is created, because a widget without a parent takes the default
    // locale when it is constructed.
    QLocale::setDefault(locale);
    auto* box = new DoubleSpinBox();
    QCOMPARE(box->locale().decimalPoint(), locale.decimalPoint());
    QVERIFY(styledWindow(box));
    typeInto(box, typed);
    QCOMPARE(box->value(), expected);
    // The text keeps what was typed until editing ends.
    QCOMPARE(box->text(), typed);
    QCOMPARE(box->valueFromText(typed), expected);
    int position = 0;
    QString text = typed;
    // validate takes the text by reference and may rewrite it, so the text is compared again
    // afterwards to show that the point was not replaced by the locale's character.
    QCOMPARE(box->validate(text, position), QValidator::Acceptable);
    QCOMPARE(text, typed);
}

void tst_ValueControls::doubleSpinBoxRange()
{
    DoubleSpinBox box;
    QCOMPARE(box.minimum(), -1500.0);
    QCOMPARE(box.maximum(), 1500.0);
    box.setValue(-1500);
    QCOMPARE(box.value(), -1500.0);
    box.setValue(1500);
    QCOMPARE(box.value(), 1500.0);
    box.setValue(1500.5);
    QCOMPARE(box.value(), 1500.0);
    SpinBox plain;
    // A plain QSpinBox supplies the expected limits, which states that SpinBox keeps Qt's default
    // range without writing the numbers down.
    QSpinBox reference;
    QCOMPARE(plain.minimum(), reference.minimum());
    QCOMPARE(plain.maximum(), reference.maximum());
}

// The box's range is 1 to 99. Unfit texts are expected to be Invalid, not Intermediate, which
// would mean that more typing could still complete them; this holds for the empty text too.
// 2147483648 is one above the largest signed 32-bit integer.
void tst_ValueControls::quantityValidation_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");

    QTest::newRow("empty") << "" << int(QValidator::Invalid);
    QTest::newRow("decimal") << "1.5" << int(QValidator::Invalid);
    QTest::newRow("letters after digits") << "12a" << int(QValidator::Invalid);
    QTest::newRow("beyond 32 bits") << "2147483648" << int(QValidator::Invalid);
    QTest::newRow("group separator") << "1,000" << int(QValidator::Invalid);
    QTest::newRow("a quantity") << "12" << int(QValidator::Acceptable);
    QTest::newRow("above the box's maximum") << "150" << int(QValidator::Invalid);
}

void tst_ValueControls::quantityValidation()
{
    QFETCH(QString, text);
    QFETCH(int, expected);

    QuantitySpinBox box;
    box.setRange(1, 99);
    // Puts the cursor behind the last character, as it is after typing the text.
    int position = int(text.size());
    QCOMPARE(int(box.validate(text, position)), expected);
}

// Compares a widget built with nothing but a parent with one that has every setting given.
void tst_ValueControls::defaults()
{
    SliderValueWidget widget(nullptr);
    QCOMPARE(widget.step(), 1.0);
    QCOMPARE(widget.minumum(), 0.0);
    QCOMPARE(widget.maximum(), 100.0);
    QCOMPARE(widget.value(), 0.0);
    QCOMPARE(widget.spinBox()->suffix(), QString());
    QCOMPARE(widget.slider()->orientation(), Qt::Horizontal);
    QVERIFY(widget.slider()->hasTracking());
    QCOMPARE(widget.slider()->singleStep(), 1);

    // The zoom control's settings.
    SliderValueWidget zoom(1, 2, 0.01, QStringLiteral(" x"), 1.5, nullptr, false);
    QCOMPARE(zoom.minumum(), 1.0);
    QCOMPARE(zoom.maximum(), 2.0);
    // The slider counts whole steps, so its limits are the real limits divided by the step: 1 /
    // 0.01 is 100 and 2 / 0.01 is 200.
    QCOMPARE(zoom.slider()->minimum(), 100);
    QCOMPARE(zoom.slider()->maximum(), 200);
    QCOMPARE(zoom.value(), 1.5);
    QCOMPARE(zoom.spinBox()->value(), 1.5);
    QCOMPARE(zoom.spinBox()->suffix(), QStringLiteral(" x"));
    QCOMPARE(zoom.spinBox()->singleStep(), 0.01);
    // One position per arrow key.
    QCOMPARE(zoom.slider()->singleStep(), 1);
    zoom.setTextDecimals(3);
    QCOMPARE(zoom.spinBox()->decimals(), 3);
    zoom.setDescription(QStringLiteral(" %"));
    QCOMPARE(zoom.spinBox()->suffix(), QStringLiteral(" %"));
}

// A position is the value divided by the step, cut off toward zero: 1.3 / 0.5 is 2.6, so position
// 2, which stands for 1.0. Rounding down would turn -1.7 into -2 instead of -1. In floating point
// 1.15 / 0.01 and 0.3 / 0.1 fall just below 115 and 3, so the last two rows fail if the quotient
// is simply truncated.
void tst_ValueControls::positions_data()
{
    QTest::addColumn<double>("step");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("position");
    QTest::addColumn<double>("sliderValue");

    QTest::newRow("between two positions, toward zero") << 0.5 << 1.3 << 2 << 1.0;
    QTest::newRow("negative, toward zero") << 1.0 << -0.7 << 0 << 0.0;
    QTest::newRow("negative, below -1") << 1.0 << -1.7 << -1 << -1.0;
    QTest::newRow("on a position") << 0.25 << 2.75 << 11 << 2.75;
    QTest::newRow("a hundredth: 1.15 is position 115") << 0.01 << 1.15 << 115 << 1.15;
    QTest::newRow("a tenth: 0.3 is position 3") << 0.1 << 0.3 << 3 << 0.3;
}

// Tells the three setters apart by what each moves and whether it emits valueChanged.
void tst_ValueControls::positions()
{
    QFETCH(double, step);
    QFETCH(double, value);
    QFETCH(int, position);
    QFETCH(double, sliderValue);

    SliderValueWidget widget(-10, 10, step, QString(), 0, nullptr, false);
    QSignalSpy changed(&widget, &SliderValueWidget::valueChanged);
    // Silent. The spin box shows the exact value while value() answers from the slider's position,
    // so after 1.3 with step 0.5 the two read 1.3 and 1.0.
    widget.setValue(value);
    QCOMPARE(changed.count(), 0);
    QCOMPARE(widget.slider()->value(), position);
    QCOMPARE(widget.value(), sliderValue);
    QCOMPARE(widget.spinBox()->value(), value);

    // Changes the spin box alone; a whole step more would otherwise have moved the slider by one
    // position.
    widget.setValueText(value + step);
    QCOMPARE(widget.slider()->value(), position);
    QCOMPARE(widget.spinBox()->value(), value + step);
    QCOMPARE(changed.count(), 0);

    // The signal carries the value as passed in, not the one cut to a slider position.
    widget.setValueWithSignal(value);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toDouble(), value);
    QCOMPARE(widget.slider()->value(), position);
}

void tst_ValueControls::typedValueMovesSlider()
{
    auto* widget = new SliderValueWidget(0, 10, 0.5, QString(), 0, nullptr, false);
    QVERIFY(styledWindow(widget));
    QSignalSpy changed(widget, &SliderValueWidget::valueChanged);
    // Each key can report a value of its own, so only the last signal is compared.
    typeInto(widget->spinBox(), QStringLiteral("1.3"));
    QVERIFY(!changed.isEmpty());
    QCOMPARE(changed.last().at(0).toDouble(), 1.3);
    QCOMPARE(widget->slider()->value(), 2);
    QCOMPARE(widget->value(), 1.0);
    // The slider's move did not come back into the spin box.
    QCOMPARE(widget->spinBox()->value(), 1.3);
}

// Moving the slider directly stands in for the user. Position 7 with step 0.5 reports 3.5, and the
// next position reports 4.
void tst_ValueControls::sliderMoveReportsValue()
{
    SliderValueWidget widget(0, 10, 0.5, QString(), 0, nullptr, false);
    QSignalSpy changed(&widget, &SliderValueWidget::valueChanged);
    widget.slider()->setValue(7);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.at(0).at(0).toDouble(), 3.5);
    QCOMPARE(widget.spinBox()->value(), 3.5);
    // Keys move one position.
    widget.slider()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(1).at(0).toDouble(), 4.0);
}

// With the last constructor argument true, moves are held back until the slider has rested for a
// while, and then only the final position is reported.
void tst_ValueControls::delayedReportsOnceTheSliderRests()
{
    auto* widget = new SliderValueWidget(0, 100, 1, QString(), 0, nullptr, true);
    QVERIFY(styledWindow(widget));
    QSignalSpy changed(widget, &SliderValueWidget::valueChanged);
    Slider* slider = widget->slider();

    // A drag of about a second, a move every 40 ms.
    slider->setSliderDown(true);
    QElapsedTimer clock;
    clock.start();
    QElapsedTimer sinceMove;
    sinceMove.start();
    qint64 longestGap = 0;
    int position = 0;
    while (clock.elapsed() < 1000) {
        slider->setSliderPosition(++position);
        // restart() returns the time since the previous move and starts counting anew, so the
        // longest pause between two moves is found on the way.
        longestGap = std::max(longestGap, sinceMove.restart());
        QTest::qWait(40);
    }
    longestGap = std::max(longestGap, sinceMove.elapsed());
    slider->setSliderPosition(++position);
    // The rest is measured from the last move, since that is what starts the wait, not the release
    // of the slider.
    sinceMove.restart();
    slider->setSliderDown(false);
    // A machine that stalled for the timer's whole interval during the drag cannot show the rule.
    if (longestGap >= 180)
        QSKIP("The event loop stalled during the drag");
    // During the drag neither the signal nor the spin box may follow the slider.
    QCOMPARE(changed.count(), 0);
    QCOMPARE(widget->spinBox()->value(), 0.0);

    QTRY_COMPARE(changed.count(), 1);
    // QTimer may fire a little early (coarse timers, 5 %).
    QVERIFY(sinceMove.elapsed() >= 190);
    QCOMPARE(changed.at(0).at(0).toDouble(), double(position));
    QCOMPARE(widget->spinBox()->value(), double(position));
    // Waits longer than the delay once more, to catch a second report of the same rest.
    QTest::qWait(300);
    QCOMPARE(changed.count(), 1);
}

// A receiver of valueChanged may call back into the widget. Here the slider's move to 10 emits 10,
// the nested call emits 42, and the widget itself still stands at 10 afterwards.
void tst_ValueControls::signalFromInsideOwnUpdate()
{
    SliderValueWidget widget(0, 100, 1, QString(), 0, nullptr, false);
    QList<double> values;
    connect(&widget, &SliderValueWidget::valueChanged, &widget, [&widget, &values](double value) {
        values << value;
        // Only the first signal calls back; the nested 42 would otherwise call setValueWithSignal
        // again without end.
        if (values.size() == 1) {
            // Inside the widget's own update: the plain setter does nothing, the signal still goes out.
            widget.setValue(90);
            widget.setValueText(91);
            widget.setValueWithSignal(42);
        }
    });
    widget.slider()->setValue(10);
    QCOMPARE(values, QList<double>({10.0, 42.0}));
    QCOMPARE(widget.slider()->value(), 10);
    QCOMPARE(widget.spinBox()->value(), 10.0);
    // The guard is down again afterwards.
    widget.setValue(20);
    QCOMPARE(widget.slider()->value(), 20);
}

// Every ordered comparison with NaN is false, so a check written as step <= 0 would let it
// through. That is why it has a row of its own.
void tst_ValueControls::refusedSteps_data()
{
    QTest::addColumn<double>("step");
    QTest::newRow("zero") << 0.0;
    QTest::newRow("negative") << -0.5;
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN();
}

void tst_ValueControls::refusedSteps()
{
    QFETCH(double, step);

    SliderValueWidget widget(0, 10, 0.5, QString(), 3, nullptr, false);
    widget.setStep(step);
    QCOMPARE(widget.step(), 0.5);
    QCOMPARE(widget.slider()->maximum(), 20);
    QCOMPARE(widget.value(), 3.0);
    // Shows that the earlier step is still the one in use: 20 / 0.5 gives 40 positions, and 7.5
    // lands on position 15.
    widget.setMaximum(20);
    QCOMPARE(widget.slider()->maximum(), 40);
    widget.setValue(7.5);
    QCOMPARE(widget.slider()->value(), 15);

    // Refused at construction too: the default step stays.
    SliderValueWidget built(0, 10, step, QString(), 4, nullptr, false);
    // The limits follow the default step as well: 10 / 1 gives 10 positions, and the start value 4
    // is kept.
    QCOMPARE(built.step(), 1.0);
    QCOMPARE(built.slider()->maximum(), 10);
    QCOMPARE(built.value(), 4.0);
}

// Start and finish are reported for the press itself, even though the value stays at 50.
void tst_ValueControls::knobPressAndRelease()
{
    auto* widget = new SliderValueWidget(0, 100, 1, QString(), 50, nullptr, false);
    QVERIFY(styledWindow(widget));
    QSignalSpy started(widget, &SliderValueWidget::valueChangedStarted);
    QSignalSpy finished(widget, &SliderValueWidget::valueChangedFinished);
    // Read after the window is shown, because the knob's place depends on the slider's final size.
    const QPoint knob = sliderPart(widget->slider(), QStyle::SC_SliderHandle).center();
    QTest::mousePress(widget->slider(), Qt::LeftButton, {}, knob);
    QCOMPARE(started.count(), 1);
    QCOMPARE(finished.count(), 0);
    QTest::mouseRelease(widget->slider(), Qt::LeftButton, {}, knob);
    QCOMPARE(finished.count(), 1);
}

// Supplies main, which creates the application object before the tests build any widget. The moc
// file included after it holds the meta-object code, needed because the Q_OBJECT class is declared
// in a source file.
QTEST_MAIN(tst_ValueControls)
#include "tst_valuecontrols.moc"
