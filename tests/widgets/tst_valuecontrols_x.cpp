/*
 * Drives a slider with its spin box, and the preview ribbon in a window's corner, through
 * simulated mouse and keyboard input, then checks values, signals and grabbed pixels. The slider's
 * colours are compared with the variables of the application style that initTestCase() selects, so
 * that step has to come first. Knob positions are asked of the style through knobRect(), which
 * serves both to aim the mouse and to choose the pixel to look at.
 */
#include "app/UserDefault.h"
#include "widgets/toolkit/ApplicationStyleLoader.h"
#include "widgets/toolkit/DoubleSpinBox.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/toolkit/PreviewIndicator.h"
#include "widgets/toolkit/Slider.h"
#include "widgets/toolkit/SliderValueWidget.h"

#include "WidgetTestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QScrollArea>
#include <QStyleOptionSlider>
#include <QVBoxLayout>
#include <QtTest>

#include <cmath>

namespace {

bool near(const QColor& actual, const QColor& expected, int tolerance = 8)
{
    return WidgetTestSupport::near(actual, expected, tolerance);
}

QColor styleColor(const char* name)
{
    // The name is the variable's key with its leading "$".
    return QColor(ApplicationStyleLoader::instance()->currentApplicationStyle().variables.value(QLatin1String(name)));
}

// The knob's rectangle for the slider's current value, from the style.
QRect knobRect(Slider* slider)
{
    // initStyleOption() is protected. Probe derives from Slider to be allowed to name it, and the
    // member pointer it gets can then be called on a plain Slider.
    struct Probe : Slider {
        static void init(Slider* slider, QStyleOptionSlider* option)
        {
            (slider->*(&Probe::initStyleOption))(option);
        }
    };
    QStyleOptionSlider option;
    Probe::init(slider, &option);
    return slider->style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, slider);
}

} // namespace

// The value controls and the preview ribbon on a real X server, driven as a user drives them.
class tst_ValueControlsX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void sliderValueWidgetOnScreen();
    void previewRibbonOnScreen();
};

void tst_ValueControlsX::initTestCase()
{
    // A skip here skips the test functions too, not just this one.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("Needs a real X server (tests/xvfb_session.sh)");
    UserDefault::setApplicationStyle(2);
    QVERIFY(!ApplicationStyleLoader::instance()->currentApplicationStyle().styleSheet.isEmpty());
}

void tst_ValueControlsX::sliderValueWidgetOnScreen()
{
    QWidget window;
    auto* windowLayout = new QVBoxLayout(&window);
    auto* area = new QScrollArea();
    auto* content = new QWidget();
    // The spacings of 100 and 900 pixels make the content taller than the 400-pixel window, so the
    // control sits in an area that really scrolls.
    auto* layout = new QVBoxLayout(content);
    auto* widget = new SliderValueWidget(0, 100, 1, QString(), 10, nullptr, false);
    layout->addSpacing(100);
    layout->addWidget(widget);
    layout->addSpacing(900);
    area->setWidget(content);
    area->setWidgetResizable(true);
    windowLayout->addWidget(area);
    GuiBase::applyStyleSheet(&window);
    window.resize(500, 400);
    window.show();
    window.activateWindow();
    // Typing needs the keyboard focus, which a widget gets only in an active window.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    // The spies start after the window is shown, so they count what the input causes and not the
    // setup.
    QSignalSpy changed(widget, &SliderValueWidget::valueChanged);
    QSignalSpy started(widget, &SliderValueWidget::valueChangedStarted);
    QSignalSpy finished(widget, &SliderValueWidget::valueChangedFinished);

    Slider* slider = widget->slider();
    const QRect before = knobRect(slider);
    // Drag the knob by 120 pixels, in steps as a hand does.
    const QPoint from = before.center();
    const QPoint to = from + QPoint(120, 0);
    QTest::mouseMove(slider, from);
    QTest::mousePress(slider, Qt::LeftButton, {}, from);
    // Twelve moves of 10 pixels; the last lands exactly on the release point.
    for (int x = from.x() + 10; x <= to.x(); x += 10)
        QTest::mouseMove(slider, QPoint(x, from.y()));
    QTest::mouseRelease(slider, Qt::LeftButton, {}, to);
    // However many values the drag passes through, it counts as one change with one start and one
    // finish.
    QCOMPARE(started.count(), 1);
    QCOMPARE(finished.count(), 1);
    QVERIFY(widget->value() > 10);
    QVERIFY(!changed.isEmpty());
    QCOMPARE(changed.last().at(0).toDouble(), widget->value());
    QCOMPARE(widget->spinBox()->value(), widget->value());
    // The knob is where the mouse let it go, and the grab shows it there in the hover colour.
    const QRect after = knobRect(slider);
    // The knob rests on whole values. With 100 steps on less than 500 pixels a step is under 5
    // pixels, so rounding to the nearest shifts the knob by less than 3.
    QVERIFY2(qAbs(after.center().x() - to.x()) <= 3, qPrintable(QString::number(after.center().x())));
    QTRY_VERIFY(near(slider->grab().toImage().pixelColor(after.center()), styleColor("$highlightBackgroundColor")));

    // A value typed into the spin box moves the knob.
    QTest::mouseMove(area->viewport(), QPoint(2, 2));
    DoubleSpinBox* box = widget->spinBox();
    QLineEdit* edit = box->findChild<QLineEdit*>();
    QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
    QTRY_VERIFY(box->hasFocus());
    // With everything selected, the typed digits replace the old text instead of joining it.
    edit->selectAll();
    QTest::keyClicks(box, QStringLiteral("25"));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(widget->value(), 25.0);
    QCOMPARE(slider->value(), 25);
    QCOMPARE(changed.last().at(0).toDouble(), 25.0);
    const QRect typed = knobRect(slider);
    // The drag covered 120 of fewer than 500 pixels, more than 24 of the 100 steps, so 25 lies to
    // the left of where it ended.
    QVERIFY(typed.center().x() < after.center().x());
    // The mouse now rests in the empty space above the control, so the knob is painted in its
    // resting colour.
    QTRY_VERIFY(near(slider->grab().toImage().pixelColor(typed.center()), styleColor("$knobFillColor")));
    QVERIFY(!near(slider->grab().toImage().pixelColor(after.center()), styleColor("$highlightBackgroundColor")));
    // The text is drawn in the field in the control colour.
    QCOMPARE(box->text(), box->textFromValue(25));
    const QImage field = edit->grab().toImage();
    // Smoothed glyph edges blend with the background, hence the wide tolerance of 40 and a count
    // of pixels rather than one chosen point.
    int textPixels = 0;
    for (int y = 0; y < field.height(); ++y)
        for (int x = 0; x < field.width(); ++x)
            textPixels += near(field.pixelColor(x, y), styleColor("$controlForegroundColor"), 40) ? 1 : 0;
    QVERIFY2(textPixels > 10, qPrintable(QString::number(textPixels)));
}

void tst_ValueControlsX::previewRibbonOnScreen()
{
    QWidget window;
    window.resize(600, 400);
    auto* indicator = new PreviewIndicator(&window);
    GuiBase::applyStyleSheet(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Flush with the top right corner: 600 - 215 = 385.
    QCOMPARE(indicator->geometry(), QRect(385, 0, 215, 215));
    UserDefault* settings = UserDefault::instance();
    // Set before the spy exists, so that only the clicks are counted.
    settings->_setPreviewDrawingMode(false);
    QSignalSpy changed(settings, &UserDefault::previewDrawingModeChanged);

    // A point on the band, away from its text.
    const double c = std::cos(M_PI / 4);
    // A point 50 along the square's falling diagonal and 30 off it towards the top right: 80 and
    // 20 times 0.7071 give (57, 14).
    const QPoint band(int(std::lround((50 + 30) * c)), int(std::lround((50 - 30) * c)));
    QVERIFY(near(window.grab().toImage().pixelColor(indicator->mapTo(&window, band)), UserDefault::selectionColor()));
    QTest::mouseClick(indicator, Qt::LeftButton, {}, band);
    QCOMPARE(changed.count(), 1);
    QVERIFY(settings->_previewDrawingMode());
    // Past the double-click interval the next press counts as a new click, not as the second half
    // of a double click.
    QTest::qWait(QApplication::doubleClickInterval() + 20);
    QTest::mouseClick(indicator, Qt::LeftButton, {}, band);
    QCOMPARE(changed.count(), 2);
    QVERIFY(!settings->_previewDrawingMode());
    // Only the ribbon is the indicator's: the corner beside it belongs to the window.
    QCOMPARE(window.childAt(indicator->mapTo(&window, band)), indicator);
    // (205, 5) lies inside the 215-pixel square, so geometry alone would still find the indicator;
    // childAt() also respects a widget's mask.
    QVERIFY(window.childAt(indicator->mapTo(&window, QPoint(205, 5))) != indicator);
}

QTEST_MAIN(tst_ValueControlsX)
#include "tst_valuecontrols_x.moc"
