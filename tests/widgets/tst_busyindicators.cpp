/*
 * Checks what the busy indicators look like and how they run: the progress overlay, the bar
 * indicator, the button with a spinner, and also the warning message box. Most tests draw a widget
 * into an image and measure pixels, using font metrics and panel geometry worked out here
 * independently of the widgets. Time is not waited for: tick() sends timer events by hand, and the
 * button's animation is set to a chosen moment. The tests therefore read exact angles, as long as
 * no event loop runs in between.
 */
#include "WidgetTestSupport.h"

#include "app/UserDefault.h"
#include "app/Utilities.h"
#include "images/ImageManager.h"
#include "widgets/toolkit/ApplicationStyleLoader.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/toolkit/MessageBox.h"
#include "widgets/toolkit/ProgressOverlayWidget.h"
#include "widgets/toolkit/QProgressIndicator.h"
#include "widgets/toolkit/RedShapedProgressButton.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QMessageBox>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

#include <functional>
#include <memory>

using WidgetTestSupport::near;

namespace {

// Grey 51. It serves both as the expected colour and as the mark by which panelRows() recognises
// the panel.
const QColor kPanel(QStringLiteral("#333"));
// White behind the backdrop of "#333" at half opacity.
const QColor kBackdrop(153, 153, 153);
// kBackdrop is worked out from this white, (255 + 51) / 2 = 153, so the two have to change
// together.
const QColor kBehind(Qt::white);

// Delivers count ticks of the one timer the object runs, as its event loop would.
bool tick(QObject* owner, int count)
{
    // Asks the dispatcher for the real timer id, because a receiver such as QTimer ignores a timer
    // event with a foreign id. A QTimer is registered under itself, so for the overlay the owner
    // is the timer object, while the bar indicator is its own owner.
    const QList<QAbstractEventDispatcher::TimerInfo> timers =
        QAbstractEventDispatcher::instance()->registeredTimers(owner);
    // With no timer or several it would be unclear which one to tick; the false makes the caller's
    // QVERIFY fail.
    if (timers.size() != 1)
        return false;
    for (int i = 0; i < count; ++i) {
        QTimerEvent event(timers.first().timerId);
        QCoreApplication::sendEvent(owner, &event);
    }
    return true;
}

int timerInterval(QObject* owner)
{
    const QList<QAbstractEventDispatcher::TimerInfo> timers =
        QAbstractEventDispatcher::instance()->registeredTimers(owner);
    // -1 equals no real interval, so a stopped timer and a doubled one both fail a comparison.
    return timers.size() == 1 ? timers.first().interval : -1;
}

// The expected panel heights are built on these metrics, so family and size have to match the font
// the overlay paints with. _platformFontSize() keeps the size in step with the platform.
QFontMetrics overlayMetrics(const QWidget* overlay)
{
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(_platformFontSize(14));
    return QFontMetrics(font, overlay);
}

int brightness(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y));
}

// A white window with a progress overlay over all of it.
struct OverlayWindow {
    QWidget window;
    // A child of window, which deletes it; window is declared first so that it exists when the
    // overlay is created.
    ProgressOverlayWidget* overlay;

    OverlayWindow()
        : overlay(new ProgressOverlayWidget(&window))
    {
        // The white ground has to be really painted, since the backdrop is half transparent and
        // its expected colour is mixed with it.
        window.setAutoFillBackground(true);
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, kBehind);
        window.setPalette(palette);
        window.resize(800, 600);
        overlay->setGeometry(window.rect());
        window.show();
    }

    QImage shot() { return window.grab().toImage(); }
    // Where a panel 400 wide lies when centred in the window. In 800 x 600 a height of 106 gives x
    // = 200 and y = (600 - 106) / 2 = 247.
    QRect panel(int panelHeight) const
    {
        return QRect((window.width() - 400) / 2, (window.height() - panelHeight) / 2, 400, panelHeight);
    }
};

// The rows of the column that show the panel's colour.
int panelRows(const QImage& shot, int x)
{
    // A row where text or the spinner covers the column is not counted, so the result equals the
    // panel's height only in a column that is free of both.
    int rows = 0;
    for (int y = 0; y < shot.height(); ++y)
        rows += near(shot.pixelColor(x, y), kPanel, 2) ? 1 : 0;
    return rows;
}

// The longest text of whole words that wraps into three lines in the panel's text width.
QString threeLineText(const QFontMetrics& metrics)
{
    QString text;
    const QStringList words = {QStringLiteral("Your"), QStringLiteral("project"), QStringLiteral("is"),
                               QStringLiteral("being"), QStringLiteral("optimised.")};
    // Adds one word at a time and returns the text as it was before a fourth line began. The width
    // 360 is the panel's 400 less 20 on both sides.
    for (int i = 0; i < 200; ++i) {
        const QString longer = text.isEmpty() ? words[0] : text + QLatin1Char(' ') + words[i % words.size()];
        const int height =
            metrics.boundingRect(QRect(0, 0, 360, 0), Qt::AlignHCenter | Qt::TextWordWrap, longer).height();
        // Rounded, because the measured height need not be an exact multiple of the line spacing:
        // the last line may come without its leading.
        const int lines = qRound(double(height) / metrics.lineSpacing());
        if (lines > 3)
            return text;
        text = longer;
    }
    // Reached only if 200 words never fill a fourth line; the caller treats the empty text as a
    // failure.
    return QString();
}

} // namespace

class tst_BusyIndicators : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void overlayPanel_data();
    void overlayPanel();
    void overlaySpinnerTurns();
    void overlayTakesTheClicks();
    void overlayHideStopsTheSpinner();

    void indicatorBars_data();
    void indicatorBars();
    void indicatorCoversItsParent();
    void indicatorDelay();
    void indicatorStoppedPaintsNothing();

    void buttonShowsTheSpinner();
    void buttonEnabledAgainEndsTheSpinner();

    void messageBoxWarning_data();
    void messageBoxWarning();

    // Last: takes the pictures out of the resources for a while.
    void unreadableSpinnerPicture();
};

void tst_BusyIndicators::initTestCase()
{
    // The button tests apply the current application style through showStyled(), so it is chosen
    // once before any test. If the style sheet is empty, the failure here keeps Qt Test from
    // running the test functions at all.
    UserDefault::setApplicationStyle(2);
    QVERIFY(!ApplicationStyleLoader::instance()->currentApplicationStyle().styleSheet.isEmpty());
}

void tst_BusyIndicators::overlayPanel_data()
{
    QTest::addColumn<bool>("withText");
    QTest::newRow("empty text: spinner and title only") << false;
    QTest::newRow("a text of three wrapped lines") << true;
}

void tst_BusyIndicators::overlayPanel()
{
    QFETCH(bool, withText);
    OverlayWindow view;
    const QFontMetrics metrics = overlayMetrics(view.overlay);
    const QString text = withText ? threeLineText(metrics) : QString();
    const int h = metrics.height();
    // The fixed 86 pixels are 66 above the title line and 20 below the last line. A title 20 high
    // gives 106; a text 60 high adds its 10 pixels of spacing and makes 176.
    int expected = h + 86;
    if (withText) {
        QVERIFY(!text.isEmpty());
        const int d = metrics.boundingRect(QRect(0, 0, 360, 0), Qt::AlignHCenter | Qt::TextWordWrap, text).height();
        // Guards the case itself: a shorter text would leave the wrapping untested. Two pixels of
        // slack allow for the rounding in threeLineText().
        QVERIFY(d >= 3 * metrics.lineSpacing() - 2);
        expected += 10 + d;
    }

    view.overlay->showWithText(QStringLiteral("Optimize Project"), text);
    QVERIFY(view.overlay->isVisible());
    const QImage shot = view.shot();
    const QRect panel = view.panel(expected);
    // Beside the rounded corners and left of every text.
    QCOMPARE(panelRows(shot, panel.left() + 12), expected);
    QCOMPARE(panelRows(shot, panel.right() - 12), expected);
    // The row count alone would also fit a panel that sits too high or too low; the colour change
    // between these two rows pins its upper edge.
    QVERIFY(near(shot.pixelColor(panel.left() + 12, panel.top()), kPanel, 2));
    QVERIFY(near(shot.pixelColor(panel.left() + 12, panel.top() - 1), kBackdrop, 2));
    QVERIFY(near(shot.pixelColor(5, 5), kBackdrop, 2));
    QVERIFY(near(shot.pixelColor(shot.width() - 5, shot.height() - 5), kBackdrop, 2));
    // Outside the panel's width the backdrop reaches from top to bottom.
    QCOMPARE(panelRows(shot, panel.left() - 2), 0);

    // The title in white on its line, the text below it.
    auto brightestIn = [&shot](const QRect& area) {
        // Looks for the brightest pixel instead of a fixed one, as the position of the glyphs
        // depends on the font. bottom() and right() of a QRect are still inside it, hence the <=
        // in both loops.
        int brightest = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                brightest = qMax(brightest, brightness(shot, x, y));
        return brightest;
    };
    const QRect titleLine(panel.left() + 20, panel.top() + 66, 360, h);
    QVERIFY(brightestIn(titleLine) > 200);
    // With a text the height comes out as d, the measured text height. Without one it is -10, an
    // empty area, which is why the check below is conditional.
    const QRect textArea(panel.left() + 20, panel.top() + 66 + h + 10, 360, expected - 86 - h - 10);
    if (withText)
        QVERIFY(brightestIn(textArea) > 200);
    // Above the spinner only the panel.
    QVERIFY(brightestIn(QRect(panel.left() + 20, panel.top() + 2, 360, 10)) <= qGray(kPanel.rgb()) + 2);
}

void tst_BusyIndicators::overlaySpinnerTurns()
{
    OverlayWindow view;
    view.overlay->showWithText(QStringLiteral("Busy"), QString());
    // The overlay turns its picture with a child QTimer, and that object is what tick() needs as
    // owner.
    auto* timer = view.overlay->findChild<QTimer*>();
    QVERIFY(timer);
    QVERIFY(timer->isActive());
    QCOMPARE(timerInterval(timer), 25);
    QCOMPARE(view.overlay->rotation(), 0.0);

    // The text is empty, so the panel has the short height of title and spinner.
    const QRect panel = view.panel(overlayMetrics(view.overlay).height() + 86);
    const QPoint centre(panel.left() + 200, panel.top() + 36);
    // The picture's opaque arc lies top right, its faint ring all round.
    const QPoint topRight = centre + QPoint(9, -9);
    // Both points lie 9 * 1.414, about 12.7 pixels, from the centre on opposite sides, so half a
    // turn swaps their brightness.
    const QPoint bottomLeft = centre + QPoint(-9, 9);
    QImage shot = view.shot();
    QVERIFY(brightness(shot, topRight.x(), topRight.y()) > 200);
    // The ring has to stand out from the panel's 51 yet stay clearly darker than the arc: values
    // from 72 to 149 pass.
    const int faint = brightness(shot, bottomLeft.x(), bottomLeft.y());
    QVERIFY(faint > qGray(kPanel.rgb()) + 20 && faint < 150);

    // One tick turns by 12 degrees, so 1 + 14 ticks reach 15 * 12 = 180, and the 15 further down
    // complete 360, which reads as 0 again.
    QVERIFY(tick(timer, 1));
    QCOMPARE(view.overlay->rotation(), 12.0);
    QVERIFY(tick(timer, 14));
    QCOMPARE(view.overlay->rotation(), 180.0);
    shot = view.shot();
    QVERIFY(brightness(shot, bottomLeft.x(), bottomLeft.y()) > 200);
    QVERIFY(brightness(shot, topRight.x(), topRight.y()) < 150);

    // 30 ticks of 25 ms make one whole turn.
    QVERIFY(tick(timer, 15));
    QCOMPARE(view.overlay->rotation(), 0.0);

    // A new show starts from 0 again.
    QVERIFY(tick(timer, 4));
    view.overlay->showWithText(QStringLiteral("Busy"), QString());
    QCOMPARE(view.overlay->rotation(), 0.0);
}

void tst_BusyIndicators::overlayTakesTheClicks()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* button = new QPushButton(QStringLiteral("Behind"));
    button->setMinimumHeight(300);
    layout->addWidget(button);
    window.resize(500, 400);
    // Created after the button, so it lies above it in the stacking order of the window's
    // children.
    auto* overlay = new ProgressOverlayWidget(&window);
    overlay->setGeometry(window.rect());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicks(button, &QPushButton::clicked);
    // The button is a direct child of window, so its geometry is already in window coordinates, as
    // childAt() and the clicks need.
    const QPoint onButton = button->geometry().center();

    // The window is shown by now, and a child shows with its parent unless it was hidden
    // explicitly, so the overlay has to start hidden by itself.
    QVERIFY(!overlay->isVisible());
    overlay->showWithText(QStringLiteral("Busy"), QStringLiteral("Please wait"));
    QCOMPARE(window.childAt(onButton), overlay);
    // The click goes to the native window, so that Qt looks up the widget under the point. Sent to
    // the button directly, it would arrive no matter what covers it.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, onButton);
    QCOMPARE(clicks.count(), 0);

    overlay->hide();
    // The same click at the same point now arrives, which shows that the overlay had stopped the
    // first one and not a wrong position.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, onButton);
    QCOMPARE(clicks.count(), 1);
}

void tst_BusyIndicators::overlayHideStopsTheSpinner()
{
    OverlayWindow view;
    auto* timer = view.overlay->findChild<QTimer*>();
    QVERIFY(timer);
    // The timer exists from construction but must not run before the first show.
    QVERIFY(!timer->isActive());
    view.overlay->showWithText(QStringLiteral("Busy"), QString());
    QVERIFY(timer->isActive());
    view.overlay->hide();
    QVERIFY(!timer->isActive());
    QVERIFY(!view.overlay->isVisible());

    // Hidden with its window, it stops as well.
    view.overlay->showWithText(QStringLiteral("Busy"), QString());
    // Here hide() is not called on the overlay; it only receives the hide event Qt sends to the
    // visible children of a hidden window.
    view.window.hide();
    QVERIFY(!timer->isActive());
}

void tst_BusyIndicators::indicatorBars_data()
{
    // s is a fifth of the parent's narrow side, at most 50. Bar widths are cut down to whole
    // pixels: 6 * 0.35 = 2.1 gives 2, 15 * 0.23 = 3.45 gives 3, 10 * 0.35 = 3.5 gives 3.
    QTest::addColumn<QSize>("parentSize");
    QTest::addColumn<int>("outerRadius");
    QTest::addColumn<int>("barHeight");
    QTest::addColumn<int>("barWidth");

    // s = 20: R 9, inner 3, bars 6 high and 6 * 0.35 wide.
    QTest::newRow("100 x 300: s 20 from the narrow side") << QSize(100, 300) << 9 << 6 << 2;
    // s = 80 limited to 50: R 24, inner 9, bars 15 high and 15 * 0.23 wide.
    QTest::newRow("400 x 400: s at its limit 50") << QSize(400, 400) << 24 << 15 << 3;
    // s = 32: R 15, inner 5, bars 10 high and 10 * 0.35 wide (0.23 would give 2).
    QTest::newRow("160 x 160: s 32, relatively wider bars") << QSize(160, 160) << 15 << 10 << 3;
}

void tst_BusyIndicators::indicatorBars()
{
    QFETCH(QSize, parentSize);
    QFETCH(int, outerRadius);
    QFETCH(int, barHeight);
    QFETCH(int, barWidth);

    QWidget parent;
    parent.resize(parentSize);
    auto* indicator = new QProgressIndicator(&parent);
    // The animation is not started here, and a stopped indicator paints nothing without this
    // setting.
    indicator->setDisplayedWhenStopped(true);
    indicator->setGeometry(parent.rect());
    QCOMPARE(indicator->color(), QColor(Qt::white));

    QImage image(parentSize, QImage::Format_ARGB32_Premultiplied);
    // Black gives unpainted pixels the brightness 0. DrawChildren alone leaves out the widget's
    // background, which would otherwise cover the black.
    image.fill(Qt::black);
    indicator->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    const QPoint centre((parentSize.width() - 1) / 2, (parentSize.height() - 1) / 2);
    auto lit = [&image](int x, int y) { return brightness(image, x, y) > 160; };

    // The first bar points up from the centre, at full colour.
    int inner = centre.y();
    while (inner > 0 && !lit(centre.x(), inner))
        --inner;
    int outer = inner;
    while (outer > 0 && lit(centre.x(), outer - 1))
        --outer;
    QCOMPARE(outer, centre.y() - outerRadius);
    QCOMPARE(inner - outer + 1, barHeight);

    int left = centre.x();
    const int middle = outer + barHeight / 2;
    // The walk to both sides starts here; from an unlit pixel it could report a width of 1 for a
    // missing bar.
    QVERIFY(lit(centre.x(), middle));
    while (lit(left - 1, middle))
        --left;
    int right = centre.x();
    while (lit(right + 1, middle))
        ++right;
    QCOMPARE(right - left + 1, barWidth);

    // Twelve bars fading round the circle: the bar below the centre is at half strength.
    const int opposite = brightness(image, centre.x(), centre.y() + outerRadius - barHeight / 2);
    QVERIFY2(qAbs(opposite - 128) < 20, qPrintable(QString::number(opposite)));
    // Nothing outside the circle.
    QCOMPARE(brightness(image, centre.x(), centre.y() - outerRadius - 2), 0);
    QCOMPARE(brightness(image, centre.x() + outerRadius + 2, centre.y()), 0);
}

void tst_BusyIndicators::indicatorCoversItsParent()
{
    QWidget parent;
    parent.resize(160, 120);
    auto* indicator = new QProgressIndicator(&parent);
    QCOMPARE(indicator->sizeHint(), QSize(20, 20));
    QCOMPARE(indicator->heightForWidth(33), 33);
    QCOMPARE(indicator->focusPolicy(), Qt::NoFocus);
    QVERIFY(indicator->testAttribute(Qt::WA_NoSystemBackground));
    // Small, off the corner and hidden on purpose: the checks below can then pass only if the
    // indicator shows itself and takes over the parent's size.
    indicator->setGeometry(10, 10, 20, 20);
    indicator->hide();
    parent.show();

    indicator->startAnimation();
    QVERIFY(indicator->isVisible());
    QVERIFY(indicator->isAnimated());
    QCOMPARE(indicator->angle(), 0);
    QVERIFY(tick(indicator, 1));
    QCOMPARE(indicator->angle(), 30);
    QCOMPARE(indicator->geometry(), parent.rect());

    parent.resize(300, 200);
    // With the tick before, this makes 12 * 30 = 360 degrees, back at 0. The ticks also have to
    // pick up the parent's new size, since no layout resizes the indicator.
    QVERIFY(tick(indicator, 11));
    QCOMPARE(indicator->angle(), 0);
    QCOMPARE(indicator->geometry(), QRect(0, 0, 300, 200));

    // A new start turns from 0 with the timer it has.
    QVERIFY(tick(indicator, 3));
    indicator->startAnimation();
    QCOMPARE(indicator->angle(), 0);
    // A second timer would turn the indicator at double speed.
    QCOMPARE(QAbstractEventDispatcher::instance()->registeredTimers(indicator).size(), 1);
}

void tst_BusyIndicators::indicatorDelay()
{
    QWidget parent;
    parent.resize(100, 100);
    auto* indicator = new QProgressIndicator(&parent);
    QCOMPARE(indicator->animationDelay(), 40);
    QCOMPARE(indicator->property("delay").toInt(), 40);

    indicator->setAnimationDelay(70);
    QCOMPARE(indicator->animationDelay(), 70);
    // Setting a delay while stopped only stores it; no timer may start.
    QVERIFY(!indicator->isAnimated());
    QVERIFY(QAbstractEventDispatcher::instance()->registeredTimers(indicator).isEmpty());
    indicator->startAnimation();
    QCOMPARE(timerInterval(indicator), 70);

    // Set through the property during the animation, the delay has to reach the timer that is
    // already running, not just the next start.
    indicator->setProperty("delay", 90);
    QVERIFY(indicator->isAnimated());
    QCOMPARE(timerInterval(indicator), 90);

    indicator->stopAnimation();
    QVERIFY(!indicator->isAnimated());
    QVERIFY(QAbstractEventDispatcher::instance()->registeredTimers(indicator).isEmpty());
}

void tst_BusyIndicators::indicatorStoppedPaintsNothing()
{
    QWidget parent;
    parent.resize(200, 200);
    auto* indicator = new QProgressIndicator(&parent);
    indicator->setGeometry(parent.rect());
    indicator->setColor(QColor(Qt::red));
    parent.show();
    // Counts the pixels with any red in them on a black ground, so even the faintest bar of the
    // red indicator is found.
    auto litPixels = [indicator]() {
        QImage image(indicator->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        indicator->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += qRed(image.pixel(x, y)) > 0 ? 1 : 0;
        return count;
    };

    indicator->startAnimation();
    QVERIFY(litPixels() > 0);
    indicator->stopAnimation();
    // Stopping does not hide the widget; it stays in place and merely paints nothing.
    QVERIFY(indicator->isVisible());
    QCOMPARE(litPixels(), 0);

    indicator->setProperty("displayedWhenStopped", true);
    QVERIFY(indicator->isDisplayedWhenStopped());
    QVERIFY(litPixels() > 0);
}

void tst_BusyIndicators::buttonShowsTheSpinner()
{
    std::unique_ptr<QWidget> window;
    auto* button = new RedShapedProgressButton(HighlightArrowButton::ArrowRight, QStringLiteral("Next"));
    // Wider than high, so the spinner leaves room at both sides where leftover text or an arrow
    // would be noticed.
    button->setFixedWidth(160);
    QVERIFY(WidgetTestSupport::showStyled(window, button, QSize(300, 100)));
    auto* arrow = button->findChild<QWidget*>(QStringLiteral("HighlightArrowButtonIndicator"));
    QVERIFY(arrow);
    QVERIFY(arrow->isVisible());
    auto* animation = button->findChild<QPropertyAnimation*>();
    QVERIFY(animation);
    QCOMPARE(animation->propertyName(), QByteArray("rotation"));
    QCOMPARE(animation->duration(), 600);
    QCOMPARE(animation->loopCount(), -1);
    QCOMPARE(animation->startValue().toInt(), 0);
    QCOMPARE(animation->endValue().toInt(), 360);

    const QImage normal = button->grab().toImage();
    // A pixel near the corner, away from the text, taken before the start: the running button has
    // to keep this background.
    const QColor background = normal.pixelColor(3, 3);
    button->setProgressRunning(true);
    QVERIFY(button->isProgressRunning());
    QCOMPARE(animation->state(), QAbstractAnimation::Running);
    QVERIFY(!arrow->isVisible());

    // A quarter of the 600 ms turn.
    animation->setCurrentTime(150);
    QCOMPARE(button->rotation(), 90.0);
    // Back to 0 degrees, because the picture taken next is checked against the unturned spinner.
    animation->setCurrentTime(0);
    QCOMPARE(button->rotation(), 0.0);

    // Only the spinner in the middle, s = height - 12; no text and no arrow.
    const QImage running = button->grab().toImage();
    const int s = qMin(button->width(), button->height()) - 12;
    // For a button 160 x 40 s is 28, and the square starts at 80 - 14 = 66 and 20 - 14 = 6.
    const QRect spinner(button->width() / 2 - s / 2, button->height() / 2 - s / 2, s, s);
    int others = 0;
    int bright = 0;
    for (int y = 0; y < running.height(); ++y) {
        for (int x = 0; x < running.width(); ++x) {
            const QColor colour = running.pixelColor(x, y);
            // One pixel more on each side leaves the smoothed edge of the spinner out of the count
            // of foreign pixels.
            if (spinner.adjusted(-1, -1, 1, 1).contains(x, y))
                bright += qGray(colour.rgb()) > 220 ? 1 : 0;
            else
                others += near(colour, background, 2) ? 0 : 1;
        }
    }
    QCOMPARE(others, 0);
    QVERIFY(bright > 10);
    // At 0 degrees the opaque arc is top right.
    // On the arc's circle, half way between its ends.
    const QPoint centre = spinner.center();
    // The same offset on both axes gives a radius of 0.287 * 1.414, about 0.41 of s. With s = 28
    // the offset is 8 pixels.
    const int onArc = qRound(s * 0.287);
    QVERIFY(qGray(running.pixel(centre + QPoint(onArc, -onArc))) > 220);
    QVERIFY(qGray(running.pixel(centre + QPoint(-onArc, onArc))) < 220);
    // Half of the 600 ms is half a turn, so bright and faint point change places.
    animation->setCurrentTime(300);
    QCOMPARE(button->rotation(), 180.0);
    const QImage turned = button->grab().toImage();
    QVERIFY(qGray(turned.pixel(centre + QPoint(-onArc, onArc))) > 220);
    QVERIFY(qGray(turned.pixel(centre + QPoint(onArc, -onArc))) < 220);
}

void tst_BusyIndicators::buttonEnabledAgainEndsTheSpinner()
{
    std::unique_ptr<QWidget> window;
    auto* button = new RedShapedProgressButton(HighlightArrowButton::ArrowRight, QStringLiteral("Next"));
    button->setFixedWidth(160);
    QVERIFY(WidgetTestSupport::showStyled(window, button, QSize(300, 100)));
    auto* animation = button->findChild<QPropertyAnimation*>();
    auto* arrow = button->findChild<QWidget*>(QStringLiteral("HighlightArrowButtonIndicator"));
    QVERIFY(animation && arrow);
    const QImage normal = button->grab().toImage();

    // The wizard starts the spinner and disables the button while its step works.
    button->setProgressRunning(true);
    // 200 of 600 ms stand for 120 degrees, so that the 0 after the end shows a real reset.
    animation->setCurrentTime(200);
    button->setEnabled(false);
    QVERIFY(button->isProgressRunning());
    QCOMPARE(animation->state(), QAbstractAnimation::Running);

    // Enabling alone ends the spinner; there is no call of setProgressRunning(false) here.
    button->setEnabled(true);
    QVERIFY(!button->isProgressRunning());
    QCOMPARE(animation->state(), QAbstractAnimation::Stopped);
    QVERIFY(arrow->isVisible());
    QCOMPARE(button->rotation(), 0.0);
    const QImage after = button->grab().toImage();
    // The loop below reads both images at the same coordinates, which needs equal sizes.
    QCOMPARE(after.size(), normal.size());
    int different = 0;
    for (int y = 0; y < after.height(); ++y)
        for (int x = 0; x < after.width(); ++x)
            different += near(after.pixelColor(x, y), normal.pixelColor(x, y), 2) ? 0 : 1;
    QCOMPARE(different, 0);

    // Enabling a button that does not spin changes nothing; ending twice keeps the arrow.
    button->setEnabled(false);
    button->setEnabled(true);
    button->setProgressRunning(false);
    QVERIFY(!button->isProgressRunning());
    QVERIFY(arrow->isVisible());

    // An arrow its user hid stays hidden after the spinner.
    arrow->hide();
    button->setProgressRunning(true);
    button->setProgressRunning(false);
    // Asks for the arrow's own hidden state. Ending the spinner must restore the arrow as it was
    // before the start, not simply show it.
    QVERIFY(arrow->isHidden());
}

void tst_BusyIndicators::messageBoxWarning_data()
{
    QTest::addColumn<int>("answer");   // the button clicked, or NoButton for the Return key
    QTest::addColumn<int>("expected");
    QTest::newRow("Yes pressed") << int(QMessageBox::Yes) << int(QMessageBox::Yes);
    QTest::newRow("No pressed") << int(QMessageBox::No) << int(QMessageBox::No);
    QTest::newRow("Return takes the default No") << int(QMessageBox::NoButton) << int(QMessageBox::No);
}

void tst_BusyIndicators::messageBoxWarning()
{
    QFETCH(int, answer);
    QFETCH(int, expected);
    QWidget parent;
    parent.show();

    // Turns null by itself when the box is deleted, which the end of the test relies on.
    QPointer<QMessageBox> seen;
    bool defaultIsNo = false;
    QString title;
    QString text;
    // Queued before the call that blocks: the box runs its own event loop, and this runs inside
    // that loop while the box is open. The captured locals stay alive because the test function is
    // still waiting in the call.
    QTimer::singleShot(0, this, [&]() {
        seen = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!seen)
            return;
        // Read now, since the box no longer exists when the call returns. If it was not found,
        // defaultIsNo stays false and the test fails.
        defaultIsNo = seen->defaultButton() == seen->button(QMessageBox::No);
        title = seen->windowTitle();
        text = seen->text();
        if (answer == QMessageBox::NoButton)
            QTest::keyClick(seen.data(), Qt::Key_Return);
        else
            seen->button(QMessageBox::StandardButton(answer))->click();
    });
    // Should the box not be found, it must not hang the run.
    QTimer guard;
    // Over 100 attempts at 100 ms each: the box is rejected after about 10 seconds.
    guard.setInterval(100);
    int attempts = 0;
    connect(&guard, &QTimer::timeout, this, [&]() {
        if (++attempts > 100)
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->reject();
    });
    guard.start();

    const int result = MessageBox::warning(&parent, QStringLiteral("Delete"), QStringLiteral("Really?"),
                                           QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    guard.stop();
    QCOMPARE(result, expected);
    QVERIFY(defaultIsNo);
    QCOMPARE(title, QStringLiteral("Delete"));
    QCOMPARE(text, QStringLiteral("Really?"));
    // The box is gone once answered.
    QVERIFY(seen.isNull());
    QVERIFY(parent.findChildren<QMessageBox*>().isEmpty());
}

void tst_BusyIndicators::unreadableSpinnerPicture()
{
    const QString picture = QStringLiteral(":/images/progress_indicator.svg");
    // Shows that the path is right; with a mistyped one the opposite check further down would pass
    // without testing anything.
    QVERIFY(QFile::exists(picture));
    Q_CLEANUP_RESOURCE(images);
    // Renderers read before stay in the cache; start without them.
    ImageManager::cleanup();
    // A failing QVERIFY returns from the function at once, so the resources are registered again
    // by a guard and not by a last statement. Being older than the widgets below, it runs after
    // they are destroyed.
    const auto restore = qScopeGuard([]() { Q_INIT_RESOURCE(images); });
    QVERIFY(!QFile::exists(picture));

    // The overlay shows title and text only.
    OverlayWindow view;
    view.overlay->showWithText(QStringLiteral("Optimize Project"), QString());
    const QRect panel = view.panel(overlayMetrics(view.overlay).height() + 86);
    const QImage shot = view.shot();
    // The place where the spinner would be, around the point 200 right and 36 below the panel's
    // corner, has to show bare panel.
    for (int y = panel.top() + 18; y < panel.top() + 56; ++y)
        for (int x = panel.left() + 182; x < panel.left() + 218; ++x)
            QVERIFY(near(shot.pixelColor(x, y), kPanel, 2));
    int bright = 0;
    // Scans one row through the middle of the title line, to make sure that the missing picture
    // does not stop the rest from being painted.
    for (int x = panel.left() + 20; x < panel.right() - 20; ++x)
        bright = qMax(bright, brightness(shot, x, panel.top() + 66 + overlayMetrics(view.overlay).height() / 2));
    QVERIFY(bright > 200);

    // The running button shows its background only.
    std::unique_ptr<QWidget> window;
    auto* button = new RedShapedProgressButton(HighlightArrowButton::NoArrow, QStringLiteral("Next"));
    button->setFixedWidth(160);
    QVERIFY(WidgetTestSupport::showStyled(window, button, QSize(300, 100)));
    button->setProgressRunning(true);
    const QImage running = button->grab().toImage();
    // Taken from the running picture itself: if all pixels match this one, neither spinner nor
    // text was drawn.
    const QColor background = running.pixelColor(2, 2);
    for (int y = 0; y < running.height(); ++y)
        for (int x = 0; x < running.width(); ++x)
            QVERIFY(near(running.pixelColor(x, y), background, 2));
}

QTEST_MAIN(tst_BusyIndicators)
#include "tst_busyindicators.moc"
