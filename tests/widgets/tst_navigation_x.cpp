/*
 * Drives a NavigationWidget through three pushes and two clicks on its back button, and after each
 * step compares a grab of the window with what should be on show. Each page paints itself in one
 * flat colour, so single pixels tell which page is in front and whether it covers its area. The
 * steps build on one another: the stack holds three pages after the pushes, then two and one after
 * the clicks. Pixels are read only once the stack reports that its animation has ended.
 */
#include "app/UserDefault.h"
#include "widgets/toolkit/ApplicationStyleLoader.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/toolkit/HeadLineLabel.h"
#include "widgets/toolkit/HighlightArrowButton.h"
#include "widgets/toolkit/NavigationPage.h"
#include "widgets/toolkit/NavigationTitleBar.h"
#include "widgets/toolkit/NavigationWidget.h"

#include <QPainter>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace {

// A page filled with one colour, so that a grab shows which page is where.
class ColourPage : public NavigationPage
{
    Q_OBJECT

public:
    ColourPage(NavigationWidget* stack, const QString& title, const QColor& colour)
        : NavigationPage(stack)
        , mTitle(title)
        , mColour(colour)
    {
    }

    QString title() const override { return mTitle; }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        // The base class paints first and the fill goes over it, so nothing the base draws shows
        // in a grab.
        NavigationPage::paintEvent(event);
        QPainter(this).fillRect(rect(), mColour);
    }

private:
    QString mTitle;
    QColor mColour;
};

// Compares each channel on its own and ignores alpha. With the default tolerance of 3, a red of
// 192 matches 189 to 195.
bool closeTo(const QColor& actual, const QColor& expected, int tolerance = 3)
{
    return qAbs(actual.red() - expected.red()) <= tolerance && qAbs(actual.green() - expected.green()) <= tolerance
           && qAbs(actual.blue() - expected.blue()) <= tolerance;
}

} // namespace

// A page stack in a shown window on a real X server: two pages pushed, then back clicked.
class tst_NavigationX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void pushAndGoBack();

private:
    // The page below the title bar fills the whole area, the bar shows the style's colour.
    static void checkShown(QWidget* window, NavigationWidget* stack, const QColor& page, const QColor& bar);
};

void tst_NavigationX::initTestCase()
{
    // A failure here keeps Qt Test from running the test function, so pixels are not judged on
    // another platform plugin or without a loaded style.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    UserDefault::setApplicationStyle(2);
    QVERIFY(!ApplicationStyleLoader::instance()->currentApplicationStyle().styleSheet.isEmpty());
}

void tst_NavigationX::checkShown(QWidget* window, NavigationWidget* stack, const QColor& page, const QColor& bar)
{
    const QImage shot = window->grab().toImage();
    const QPoint origin = stack->mapTo(window, QPoint(0, 0));
    const int w = stack->width();
    const int h = stack->height();
    // With the stack at 480 by 360 the columns are 1, 120, 240 and 478 and the rows 35, 180 and
    // 358. Row 35 is the first under the bar, whose last row, 34, is checked further down.
    const int xs[] = {1, w / 4, w / 2, w - 2};
    const int ys[] = {35, h / 2, h - 2};
    for (int x : xs) {
        for (int y : ys)
            QVERIFY2(closeTo(shot.pixelColor(origin + QPoint(x, y)), page),
                     qPrintable(QStringLiteral("page at %1,%2: %3").arg(x).arg(y).arg(shot.pixelColor(origin + QPoint(x, y)).name())));
    }
    // The bar's background, right of the headline, down to its last row.
    QVERIFY(closeTo(shot.pixelColor(origin + QPoint(w - 3, 2)), bar));
    QVERIFY(closeTo(shot.pixelColor(origin + QPoint(w - 3, 34)), bar));
}

void tst_NavigationX::pushAndGoBack()
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* stack = new NavigationWidget(&window);
    layout->addWidget(stack);
    window.resize(480, 360);
    GuiBase::applyStyleSheet(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const QColor bar(ApplicationStyleLoader::instance()->currentApplicationStyle().variables.value(
        QStringLiteral("$titleBarBackgroundColor")));
    // A style without this variable would give an invalid colour. Stopping here keeps that from
    // looking like a wrongly painted bar.
    QVERIFY(bar.isValid());
    const QColor red("#C03020");
    const QColor green("#20A040");
    const QColor blue("#2040C0");

    auto headline = [stack] { return stack->titleBar()->findChild<HeadLineLabel*>()->text(); };
    HighlightArrowButton* back = stack->titleBar()->backButton();

    stack->push(new ColourPage(stack, QStringLiteral("Albums"), red));
    QTRY_VERIFY(!stack->animationIsRunning());
    checkShown(&window, stack, red, bar);
    QCOMPARE(headline(), QStringLiteral("Albums"));
    QVERIFY(!back->isVisible());

    stack->push(new ColourPage(stack, QStringLiteral("Holidays"), green));
    // Asked straight after the push, with no event handling between, so the push itself must have
    // started the animation.
    QVERIFY(stack->animationIsRunning());
    QTRY_VERIFY(!stack->animationIsRunning());
    checkShown(&window, stack, green, bar);
    QCOMPARE(headline(), QStringLiteral("Holidays"));
    QVERIFY(back->isVisible());
    QCOMPARE(back->text(), QStringLiteral("Back"));

    stack->push(new ColourPage(stack, QStringLiteral("Beach"), blue));
    QTRY_VERIFY(!stack->animationIsRunning());
    checkShown(&window, stack, blue, bar);
    QCOMPARE(headline(), QStringLiteral("Beach"));

    // Going back removes the top page, so the count falls from 3 to 2. The button stays visible
    // because there is still a page underneath.
    QTest::mouseClick(back, Qt::LeftButton, Qt::NoModifier, back->rect().center());
    QTRY_VERIFY(!stack->animationIsRunning());
    QCOMPARE(stack->count(), 2);
    checkShown(&window, stack, green, bar);
    QCOMPARE(headline(), QStringLiteral("Holidays"));
    QVERIFY(back->isVisible());

    QTest::mouseClick(back, Qt::LeftButton, Qt::NoModifier, back->rect().center());
    QTRY_VERIFY(!stack->animationIsRunning());
    QCOMPARE(stack->count(), 1);
    checkShown(&window, stack, red, bar);
    QCOMPARE(headline(), QStringLiteral("Albums"));
    QVERIFY(!back->isVisible());
}

QTEST_MAIN(tst_NavigationX)
#include "tst_navigation_x.moc"
