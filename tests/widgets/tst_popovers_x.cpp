/*
 * Opens a popover by a button click, closes it by a press beside it, then lays the busy overlay
 * over the same window, judging both by what the X server has on screen. The expected rectangles
 * are worked out here and compared with the pixels, and for the popover with its reported geometry
 * too. The order matters: the popover has to be gone before the overlay's turn, as an open popup
 * would take the later click.
 */
#include "WidgetTestSupport.h"

#include "app/Utilities.h"
#include "widgets/toolkit/PopOverNew.h"
#include "widgets/toolkit/PopoverWatcher.h"
#include "widgets/toolkit/ProgressOverlayWidget.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>
#include <QtTest>

using WidgetTestSupport::near;

namespace {

const QColor kContent(30, 160, 60);
const QColor kPanel(QStringLiteral("#333"));

class ColourWidget : public QWidget
{
public:
    explicit ColourWidget(const QColor& colour)
        : mColour(colour)
    {
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), mColour); }

private:
    QColor mColour;
};

// What the X server shows at a global point.
QColor onScreen(const QPoint& global)
{
    // Window id 0 stands for the whole screen, so this reads the composed picture and not a
    // widget's own painting.
    QScreen* screen = QGuiApplication::primaryScreen();
    return screen->grabWindow(0, global.x(), global.y(), 1, 1).toImage().pixelColor(0, 0);
}

} // namespace

// A popover opened by a button and closed by a click beside it, then the busy overlay over the
// same window, on a real X server.
class tst_PopoversX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void popoverAndOverlay();
};

void tst_PopoversX::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
}

void tst_PopoversX::popoverAndOverlay()
{
    QWidget window;
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::white);
    window.setPalette(palette);
    auto* layout = new QVBoxLayout(&window);
    layout->addStretch();
    auto* button = new QPushButton(QStringLiteral("Layouts"));
    layout->addWidget(button, 0, Qt::AlignHCenter);
    window.resize(700, 500);
    window.move(100, 80);

    QPointer<PopOverNew> popover;
    connect(button, &QPushButton::clicked, &window, [&]() {
        auto* content = new ColourWidget(kContent);
        popover = new PopOverNew(content, true, false, &window);
        popover->setFixedSize(240, 160);
        popover->setBoundsWidget(&window);
        popover->moveBottomPos(button->mapToGlobal(QPoint(button->width() / 2, 0)));
        popover->show();
    });
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_VERIFY(popover && popover->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(popover.data()));
    const QPoint anchor = button->mapToGlobal(QPoint(button->width() / 2, 0));
    // Half of 240 to the left of the button's middle and 160 above its top edge. No clamping is
    // allowed for: above a centred button in a window of 700 by 500 the popover stays clear of the
    // bounds.
    const QRect expected(anchor.x() - 120, anchor.y() - 160, 240, 160);
    QTRY_COMPARE(popover->geometry(), expected);
    QTRY_COMPARE(popover->windowHandle()->geometry(), expected);
    QTRY_VERIFY(near(onScreen(expected.center()), kContent, 2));
    QTRY_VERIFY(near(onScreen(expected.topLeft() + QPoint(2, 2)), kContent, 2));
    // Just above it the window shows.
    QVERIFY(near(onScreen(expected.topLeft() + QPoint(2, -3)), Qt::white, 2));

    // A press beside the popover closes it; it deletes itself.
    const QPoint beside = window.mapFromGlobal(expected.topLeft()) + QPoint(-40, 20);
    // Sent to the window handle, not to a widget, so that Qt routes the press itself and the open
    // popup gets it first.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, beside);
    QTRY_VERIFY(popover.isNull());
    QVERIFY(PopoverWatcher::instance()->popovers().isEmpty());

    // The busy overlay over the whole window.
    auto* overlay = new ProgressOverlayWidget(&window);
    overlay->setGeometry(window.rect());
    overlay->showWithText(QStringLiteral("Optimize Project"), QStringLiteral("Please wait."));
    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(_platformFontSize(14));
    const QFontMetrics metrics(font, overlay);
    // Wraps at 360 and passes a height of 0, as the text decides the height. The panel rectangle
    // follows from the result, so a changed font, wrap width or spacing in the overlay has to be
    // changed here too.
    const int d = metrics.boundingRect(QRect(0, 0, 360, 0), Qt::AlignHCenter | Qt::TextWordWrap,
                                       QStringLiteral("Please wait."))
                      .height();
    const int panelHeight = metrics.height() + 86 + 10 + d;
    const QRect panel((window.width() - 400) / 2, (window.height() - panelHeight) / 2, 400, panelHeight);

    QImage shot;
    // Takes a new picture on each call and leaves the last one in shot for the checks that follow.
    // A grab whose size differs from the window's is rejected.
    auto shown = [&]() {
        shot = window.screen()->grabWindow(window.winId()).toImage();
        return shot.size() == window.size();
    };
    // The colour "#333" is 51 in each channel, so half of it over white gives (51 + 255) / 2 =
    // 153.
    QTRY_VERIFY2(shown() && near(shot.pixelColor(5, 5), QColor(153, 153, 153), 2), qPrintable(shot.pixelColor(5, 5).name()));
    // Half of "#333" over white around the panel.
    QVERIFY2(near(shot.pixelColor(5, 5), QColor(153, 153, 153), 2), qPrintable(shot.pixelColor(5, 5).name()));
    QVERIFY(near(shot.pixelColor(panel.left() - 3, panel.center().y()), QColor(153, 153, 153), 2));
    QVERIFY(near(shot.pixelColor(panel.left() + 12, panel.top()), kPanel, 2));
    QVERIFY(near(shot.pixelColor(panel.left() + 12, panel.bottom()), kPanel, 2));
    QVERIFY(near(shot.pixelColor(panel.left() + 12, panel.top() - 2), QColor(153, 153, 153), 2));
    QVERIFY(near(shot.pixelColor(panel.left() + 12, panel.bottom() + 2), QColor(153, 153, 153), 2));
    // The spinner's opaque arc where the spinner sits, turned only by whole steps of 12 degrees.
    const QPoint spinner(panel.left() + 200, panel.top() + 36);
    // The angle of the arc at the time of the grab is not known, so the brightest pixel of a 33 by
    // 33 square counts. The panel's own grey of 51 cannot pass the limit of 220.
    int brightest = 0;
    for (int y = spinner.y() - 16; y <= spinner.y() + 16; ++y)
        for (int x = spinner.x() - 16; x <= spinner.x() + 16; ++x)
            brightest = qMax(brightest, qGray(shot.pixel(x, y)));
    QVERIFY(brightest > 220);
    QVERIFY(near(shot.pixelColor(spinner.x(), spinner.y()), kPanel, 2));

    // The overlay takes the click meant for the button under it.
    QSignalSpy clicks(button, &QPushButton::clicked);
    // The button is a direct child of the window, so its geometry is already in window
    // coordinates. The spy was set up after the first click and counts from 0.
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, button->geometry().center());
    QCOMPARE(clicks.count(), 0);
    overlay->hide();
}

QTEST_MAIN(tst_PopoversX)
#include "tst_popovers_x.moc"
