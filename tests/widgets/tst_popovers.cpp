/*
 * Checks how popovers are placed, closed and tracked, and how the separator line, the blur overlay
 * and the opacity effect draw. PopoverWatcher is state shared by the whole run: constructing a
 * popover enters it there, destroying it takes it out, and cleanup() demands an empty list after
 * every test function. Deletion on close is deferred, so the tests flush the queued deletions
 * before they look for the result. Drawing is judged by single pixels of widgets in flat colours.
 * The last test creates the document manager, which changes the default parent of later popovers,
 * so it has to stay last.
 */
#include "WidgetTestSupport.h"

#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "widgets/toolkit/ApplicationStyleLoader.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/toolkit/FolvaneBlurEffect.h"
#include "widgets/toolkit/FolvaneOpacityEffect.h"
#include "widgets/toolkit/PixelWidget.h"
#include "widgets/toolkit/PopOverNew.h"
#include "widgets/toolkit/PopoverWatcher.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using WidgetTestSupport::near;

namespace {

const QColor kRed(220, 20, 20);
const QColor kBlue(20, 20, 220);

// A plain widget painted in one colour, or in two halves.
class ColourWidget : public QWidget
{
public:
    explicit ColourWidget(const QColor& colour, QWidget* parent = nullptr)
        : QWidget(parent)
        , mLeft(colour)
        , mRight(colour)
    {
    }

    void setColours(const QColor& left, const QColor& right)
    {
        mLeft = left;
        mRight = right;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(QRect(0, 0, width() / 2, height()), mLeft);
        // The right part takes what the left one leaves, so an odd width has no gap: 301 splits
        // into 150 and 151.
        painter.fillRect(QRect(width() / 2, 0, width() - width() / 2, height()), mRight);
    }

private:
    QColor mLeft;
    QColor mRight;
};

// Counts the close requests a widget receives.
class CloseCounter : public QObject
{
public:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Close)
            ++closes[watched];
        return false;
    }
    // Keyed by address and never dereferenced, so the counts can still be read after the popovers
    // are gone.
    QHash<QObject*, int> closes;
};

// A popover that takes another one with it when it closes.
class TakingPopover : public PopOverNew
{
public:
    TakingPopover(QWidget* content, QPointer<PopOverNew>* taken)
        : PopOverNew(content, false, false, nullptr)
        , mTaken(taken)
    {
    }

protected:
    void closeEvent(QCloseEvent* event) override
    {
        // Runs before the base class handles the event, so the other popover vanishes in the
        // middle of a closeAll() walk. The QPointer turns null with it, and a second close would
        // delete null, which does nothing.
        delete mTaken->data();
        PopOverNew::closeEvent(event);
    }

private:
    // Points at the caller's QPointer, not at a popover, because the popover to take is created
    // after this object and filled in later.
    QPointer<PopOverNew>* mTaken;
};

void processDeferredDeletes()
{
    // Deferred deletions wait for control to return to an event loop, which a test function does
    // not do by itself. A null receiver with this event type delivers them at once for all objects
    // of the thread.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Qt Test runs the slots in the order declared here, calls cleanup() after each function and each
// data row, and feeds a _data slot to the function it is named for.
class tst_Popovers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void pixelWidgetThickness_data();
    void pixelWidgetThickness();

    void placement_data();
    void placement();
    void keepsItsPlaceOnResize();
    void mouseMoves();
    void closePopover();
    void closeAll();
    void closeAllWhenOneTakesAnother();
    void watcherForgetsDestroyedPopovers();

    void blurOfAnImage();
    void blurSnapshotTakenOnShowOnly();
    void opacityEffect_data();
    void opacityEffect();

    // Last: creates the document manager and its main window.
    void defaultParentIsTheCentralWidget();
};

void tst_Popovers::cleanup()
{
    // A popover closed just before the test ended may still wait for deletion, and without this
    // flush it would be reported as left over.
    processDeferredDeletes();
    QVERIFY(PopoverWatcher::instance()->popovers().isEmpty());
}

void tst_Popovers::initTestCase()
{
    UserDefault::setApplicationStyle(2);
    QVERIFY(!ApplicationStyleLoader::instance()->currentApplicationStyle().styleSheet.isEmpty());
}

void tst_Popovers::pixelWidgetThickness_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("colourVariable");
    QTest::newRow("horizontal in a vertical layout, wizard separator")
        << int(Qt::Horizontal) << QStringLiteral("wizardSeperator") << QStringLiteral("$wizardBarBorderColor");
    QTest::newRow("horizontal, data protection separator")
        << int(Qt::Horizontal) << QStringLiteral("DataProtectionSeparator") << QStringLiteral("$wizardBarBorderColor");
    QTest::newRow("vertical in a horizontal layout, side bar border")
        << int(Qt::Vertical) << QStringLiteral("sideBarLeftBorder") << QStringLiteral("$sideBarBorderColor");
}

void tst_Popovers::pixelWidgetThickness()
{
    QFETCH(int, orientation);
    QFETCH(QString, name);
    QFETCH(QString, colourVariable);
    const bool horizontal = orientation == Qt::Horizontal;
    QWidget window;
    GuiBase::applyStyleSheet(&window);
    // A red window, so that a line without its rule would show red.
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::red);
    window.setPalette(palette);
    QBoxLayout* layout = horizontal ? static_cast<QBoxLayout*>(new QVBoxLayout(&window))
                                    : static_cast<QBoxLayout*>(new QHBoxLayout(&window));
    layout->setContentsMargins(0, 0, 0, 0);
    auto* line = new PixelWidget(Qt::Orientation(orientation));
    line->setObjectName(name);
    // The line between stretching neighbours in a large window.
    layout->addWidget(new QWidget, 1);
    // The line gets the same stretch as its neighbours, so its 3 pixels have to hold against the
    // layout. Shared out equally, a height of 300 would give it about 100.
    layout->addWidget(line, 1);
    layout->addWidget(new QWidget, 1);
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    if (horizontal) {
        QCOMPARE(line->height(), 3);
        QCOMPARE(line->width(), 400);
    } else {
        QCOMPARE(line->width(), 3);
        QCOMPARE(line->height(), 300);
    }
    // Growing the window may only lengthen the line. The new size can arrive late from the window
    // system, hence the retry on the length before the thickness is compared.
    window.resize(700, 500);
    QTRY_COMPARE(horizontal ? line->width() : line->height(), horizontal ? 700 : 500);
    QCOMPARE(horizontal ? line->height() : line->width(), 3);

    // Its colour is the style's for its name.
    const QColor expected(ApplicationStyleLoader::instance()->currentApplicationStyle().variables.value(colourVariable));
    QVERIFY(expected.isValid());
    const QImage shot = window.grab().toImage();
    const QPoint middle = line->geometry().center();
    QVERIFY2(near(shot.pixelColor(middle), expected, 2), qPrintable(shot.pixelColor(middle).name()));
}

void tst_Popovers::placement_data()
{
    QTest::addColumn<QRect>("bounds");   // global area of the bounds widget; null for none
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QPoint>("topLeft");

    const QSize size(300, 200);
    const QRect bounds(0, 0, 800, 600);   // bottom-right pixel (799, 599)
    // The point is the middle of the popover's lower edge, so a size of 300 by 200 at (1000, 500)
    // starts at (1000 - 150, 500 - 200) = (850, 300).
    QTest::newRow("no bounds: lower edge centred on the point") << QRect() << size << QPoint(1000, 500)
                                                                << QPoint(850, 300);
    QTest::newRow("no bounds: far outside any screen") << QRect() << size << QPoint(-4000, 10) << QPoint(-4150, -190);
    QTest::newRow("inside the bounds: not moved") << bounds << size << QPoint(400, 300) << QPoint(250, 100);
    QTest::newRow("left edge would be -20") << bounds << size << QPoint(130, 400) << QPoint(5, 200);
    QTest::newRow("top would be 2") << bounds << size << QPoint(400, 202) << QPoint(250, 5);
    QTest::newRow("top exactly 5 stays") << bounds << size << QPoint(400, 205) << QPoint(250, 5);
    // The popover keeps 5 pixels from the last pixel of the bounds. That is 599 at the bottom, so
    // the top moves from 500 to 599 - 5 - 200 = 394. On the right, 799 - 5 - 300 gives the 494 of
    // the next row.
    QTest::newRow("lower edge below the bounds") << bounds << size << QPoint(400, 700) << QPoint(250, 394);
    QTest::newRow("right edge beyond the bounds") << bounds << size << QPoint(750, 400) << QPoint(494, 200);
    // The right and lower limits alone would give 199 - 5 - 300 = -106 and 149 - 5 - 200 = -56.
    // The left and top margins have the last word, which gives 5 and 5.
    QTest::newRow("bounds too small: top and left win") << QRect(0, 0, 200, 150) << size << QPoint(300, 400)
                                                       << QPoint(5, 5);
    QTest::newRow("bounds elsewhere on the screen") << QRect(100, 50, 400, 300) << size << QPoint(200, 100)
                                                    << QPoint(105, 55);
}

void tst_Popovers::placement()
{
    QFETCH(QRect, bounds);
    QFETCH(QSize, size);
    QFETCH(QPoint, point);
    QFETCH(QPoint, topLeft);

    // Never shown, so that no window frame pushes it off the requested place.
    QWidget boundsWidget;
    // A null rectangle means that no bounds widget is set at all. Otherwise the unshown widget has
    // to sit exactly at the requested place, as the expected corners are global.
    if (!bounds.isNull()) {
        boundsWidget.setGeometry(bounds);
        QCOMPARE(boundsWidget.mapToGlobal(QPoint(0, 0)), bounds.topLeft());
    }
    // The second argument is deletion on close. It has to be false for a popover on the stack,
    // which must not be deleted a second time.
    PopOverNew popover(new QLabel(QStringLiteral("content")), false, false, nullptr);
    popover.setFixedSize(size);
    if (!bounds.isNull())
        popover.setBoundsWidget(&boundsWidget);
    popover.moveBottomPos(point);
    QCOMPARE(popover.geometry(), QRect(topLeft, size));
}

void tst_Popovers::keepsItsPlaceOnResize()
{
    auto* content = new QLabel(QStringLiteral("content"));
    PopOverNew placed(content, false, false, nullptr);
    QVERIFY(placed.windowFlags().testFlag(Qt::Popup));
    QVERIFY(placed.windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(content->parentWidget(), &placed);
    QCOMPARE(placed.layout()->contentsMargins(), QMargins(0, 0, 0, 0));
    QCOMPARE(placed.layout()->spacing(), 0);

    placed.resize(300, 200);
    placed.moveBottomPos(QPoint(600, 500));
    placed.show();
    QVERIFY(QTest::qWaitForWindowExposed(&placed));
    QCOMPARE(placed.geometry(), QRect(450, 300, 300, 200));
    placed.resize(200, 120);
    QTRY_COMPARE(placed.size(), QSize(200, 120));
    // The anchor (600, 500) is kept and the corner worked out anew: 600 - 100 = 500 and 500 - 120
    // = 380. Before the resize it was (450, 300).
    QTRY_COMPARE(placed.geometry(), QRect(500, 380, 200, 120));
    placed.close();

    // Never placed: a resize leaves it where it was put.
    PopOverNew unplaced(new QLabel(QStringLiteral("content")), false, false, nullptr);
    unplaced.setGeometry(100, 100, 300, 200);
    unplaced.show();
    QVERIFY(QTest::qWaitForWindowExposed(&unplaced));
    unplaced.resize(150, 90);
    QTRY_COMPARE(unplaced.size(), QSize(150, 90));
    QCOMPARE(unplaced.geometry(), QRect(100, 100, 150, 90));
    unplaced.close();
}

void tst_Popovers::mouseMoves()
{
    PopOverNew tracking(new QLabel(QStringLiteral("content")), false, true, nullptr);
    PopOverNew plain(new QLabel(QStringLiteral("content")), false, false, nullptr);
    QVERIFY(tracking.hasMouseTracking());
    QVERIFY(!plain.hasMouseTracking());

    auto sendMove = [](QWidget* target) {
        // The left button is held because Qt delivers such moves even to widgets without mouse
        // tracking. Both popovers thus get the event, and the answer shows what their handlers do
        // with it.
        QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        // Mouse events start out accepted, so the flag is cleared to make sure that a true result
        // comes from the receiver.
        move.setAccepted(false);
        QCoreApplication::sendEvent(target, &move);
        return move.isAccepted();
    };
    QVERIFY(sendMove(&tracking));
    QVERIFY(!sendMove(&plain));
}

void tst_Popovers::closePopover()
{
    auto* content = new QWidget;
    auto* inner = new QLabel(QStringLiteral("inner"), content);
    PopOverNew popover(content, false, false, nullptr);
    popover.resize(200, 100);
    popover.show();
    QVERIFY(QTest::qWaitForWindowExposed(&popover));

    // Widgets in no popover: nothing happens.
    QWidget outside;
    auto* outsideChild = new QLabel(QStringLiteral("outside"), &outside);
    PopOverNew::closePopover(outsideChild);
    PopOverNew::closePopover(&outside);
    PopOverNew::closePopover(nullptr);
    QVERIFY(popover.isVisible());

    // From deep inside its content; without delete-on-close it is only hidden.
    PopOverNew::closePopover(inner);
    QVERIFY(!popover.isVisible());
    // Nothing may be queued for deletion here. The flush would carry it out and break the parent
    // checks and the second show().
    processDeferredDeletes();
    QCOMPARE(inner->parentWidget(), content);
    QCOMPARE(content->parentWidget(), &popover);
    popover.show();
    QVERIFY(QTest::qWaitForWindowExposed(&popover));
    QVERIFY(inner->isVisible());

    // The popover itself counts as inside.
    PopOverNew::closePopover(&popover);
    QVERIFY(!popover.isVisible());
}

void tst_Popovers::closeAll()
{
    CloseCounter counter;
    QList<QPointer<PopOverNew>> popovers;
    // Two of the three stay hidden, so closeAll() has to send its close request to popovers that
    // were never shown as well.
    for (int i = 0; i < 3; ++i) {
        auto* popover = new PopOverNew(new QLabel(QStringLiteral("content")), true, false, nullptr);
        QVERIFY(popover->testAttribute(Qt::WA_DeleteOnClose));
        popover->installEventFilter(&counter);
        popover->resize(100, 50);
        if (i == 1) {
            popover->show();
            QVERIFY(QTest::qWaitForWindowExposed(popover));
        }
        popovers.append(popover);
    }
    // One kept for reuse is only hidden.
    PopOverNew kept(new QLabel(QStringLiteral("kept")), false, false, nullptr);
    kept.installEventFilter(&counter);
    QCOMPARE(PopoverWatcher::instance()->popovers().size(), 4);

    PopoverWatcher::instance()->closeAll();
    processDeferredDeletes();
    for (const QPointer<PopOverNew>& popover : std::as_const(popovers))
        QVERIFY(popover.isNull());
    QCOMPARE(counter.closes.size(), 4);
    for (int count : std::as_const(counter.closes))
        QCOMPARE(count, 1);
    // Closing does not take a popover off the list, destruction does, so the hidden one is still
    // there.
    QCOMPARE(PopoverWatcher::instance()->popovers(), QList<PopOverNew*>{&kept});
}

void tst_Popovers::closeAllWhenOneTakesAnother()
{
    QPointer<PopOverNew> taken;
    CloseCounter counter;
    auto* first = new TakingPopover(new QLabel(QStringLiteral("first")), &taken);
    first->setAttribute(Qt::WA_DeleteOnClose);
    taken = new PopOverNew(new QLabel(QStringLiteral("taken")), false, false, nullptr);
    QPointer<PopOverNew> last = new PopOverNew(new QLabel(QStringLiteral("last")), true, false, nullptr);
    for (QWidget* popover : {static_cast<QWidget*>(first), static_cast<QWidget*>(taken.data()),
                             static_cast<QWidget*>(last.data())})
        popover->installEventFilter(&counter);

    // The walk skips the popover the first one deleted and still reaches the last.
    PopoverWatcher::instance()->closeAll();
    QVERIFY(taken.isNull());
    // Read before the flush, while the last popover still exists. Afterwards the QPointer is null
    // and the lookup would use a null key.
    QCOMPARE(counter.closes.value(last.data()), 1);
    processDeferredDeletes();
    QVERIFY(last.isNull());
    QVERIFY(PopoverWatcher::instance()->popovers().isEmpty());
}

void tst_Popovers::watcherForgetsDestroyedPopovers()
{
    auto* popover = new PopOverNew(new QLabel(QStringLiteral("content")), false, false, nullptr);
    // The constructor has entered it already and the list keeps duplicates, so the count is 2.
    // Destruction has to remove both entries, or the list would hold a dangling pointer.
    PopoverWatcher::instance()->addPopover(popover);
    QCOMPARE(PopoverWatcher::instance()->popovers().count(popover), 2);
    delete popover;
    QVERIFY(PopoverWatcher::instance()->popovers().isEmpty());
    // Closing all when there is none does nothing.
    PopoverWatcher::instance()->closeAll();
    QCOMPARE(PopoverWatcher::instance(), PopoverWatcher::instance());
}

void tst_Popovers::blurOfAnImage()
{
    FolvaneBlurEffect blur(nullptr, nullptr);
    QVERIFY(blur.applyEffectToImage(QPixmap(), 0).isNull());
    QVERIFY(blur.applyEffectToImage(QPixmap(), 10).isNull());

    QPixmap small(100, 50);
    small.fill(kRed);
    // The second argument is added once to each dimension, not once per side: 100 + 10 by 50 + 10.
    QCOMPARE(blur.applyEffectToImage(small, 10).size(), QSize(110, 60));
    QCOMPARE(blur.applyEffectToImage(small, 0).size(), QSize(100, 50));

    QPixmap halves(400, 200);
    {
        QPainter painter(&halves);
        painter.fillRect(0, 0, 200, 200, kRed);
        painter.fillRect(200, 0, 200, 200, kBlue);
    }
    const QImage blurred = blur.applyEffectToImage(halves, 0).toImage();
    QCOMPARE(blurred.size(), halves.size());
    // Far from the edge each half keeps its colour; at the edge the two run together.
    QVERIFY(near(blurred.pixelColor(120, 100), kRed, 12));
    QVERIFY(near(blurred.pixelColor(280, 100), kBlue, 12));
    // An even mix of the two colours has about (220 + 20) / 2 = 120 in red and in blue. The limits
    // allow an uneven mix, but not one pure half, where the two channels differ by 200.
    const QColor edge = blurred.pixelColor(200, 100);
    QVERIFY(edge.red() > 60 && edge.blue() > 60);
    QVERIFY(qAbs(edge.red() - edge.blue()) < 60);
}

void tst_Popovers::blurSnapshotTakenOnShowOnly()
{
    QWidget window;
    GuiBase::applyStyleSheet(&window);
    window.resize(300, 200);
    auto* covered = new ColourWidget(kRed, &window);
    covered->setObjectName(QStringLiteral("content"));
    covered->setGeometry(window.rect());
    auto* blur = new FolvaneBlurEffect(covered, &window);
    blur->setObjectName(QStringLiteral("MainWindowmStartBlurEffect"));
    blur->setGeometry(window.rect());
    // Hidden explicitly, or showing the window would show the overlay too and the checks of its
    // hidden state could not be made.
    blur->hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Draws the overlay by itself, hidden or not, onto green. Green that survives means the
    // overlay had no picture to draw, so the checks for green use a tolerance of 0.
    auto blurShows = [blur](const QPoint& at) {
        QImage image(blur->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::green);
        blur->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image.pixelColor(at);
    };
    const QPoint middle(150, 100);

    // While hidden nothing is taken.
    blur->resetCacheImage();
    QVERIFY(near(blurShows(middle), QColor(Qt::green), 0));

    blur->show();
    QVERIFY(near(blurShows(middle), kRed, 6));

    // The content changes behind the open overlay: the old picture stays until asked.
    covered->setColours(kBlue, kBlue);
    QVERIFY(near(blurShows(middle), kRed, 6));
    blur->resetCacheImage();
    QVERIFY(near(blurShows(middle), kBlue, 6));

    // A larger window: the old picture scaled until the owner asks again, then the new layout.
    window.resize(600, 200);
    covered->setGeometry(window.rect());
    blur->setGeometry(window.rect());
    covered->setColours(kRed, kBlue);
    // x = 200 lies in the left half of the 600 pixels, which is red by now, yet the old picture is
    // blue throughout. After the reset it turns red while x = 400 stays blue.
    QVERIFY(near(blurShows(QPoint(200, 100)), kBlue, 6));
    blur->resetCacheImage();
    QVERIFY(near(blurShows(QPoint(200, 100)), kRed, 6));
    QVERIFY(near(blurShows(QPoint(400, 100)), kBlue, 6));

    // Hidden it keeps its picture; the next show takes a new one.
    blur->hide();
    covered->setColours(kRed, kRed);
    QVERIFY(near(blurShows(QPoint(400, 100)), kBlue, 6));
    blur->setVisible(true);
    QVERIFY(near(blurShows(QPoint(400, 100)), kRed, 6));

    // Without its covered widget there is nothing to take.
    delete covered;
    // The old red picture has to go as well, so that the green shows through again.
    blur->resetCacheImage();
    QVERIFY(near(blurShows(middle), QColor(Qt::green), 0));
}

void tst_Popovers::opacityEffect_data()
{
    QTest::addColumn<double>("opacity");
    QTest::newRow("opaque at first") << 1.0;
    QTest::newRow("half faded") << 0.5;
    QTest::newRow("invisible") << 0.0;
}

void tst_Popovers::opacityEffect()
{
    QFETCH(double, opacity);
    QWidget window;
    window.setAutoFillBackground(true);
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, Qt::white);
    window.setPalette(palette);
    window.resize(200, 100);
    auto* content = new ColourWidget(kRed, &window);
    content->setGeometry(0, 0, 200, 100);
    auto* child = new ColourWidget(kBlue, content);
    // Covers the right half of the content. The effect is set on the content alone, so the pixel
    // at x = 150 shows whether it reaches children too.
    child->setGeometry(100, 0, 100, 100);
    auto* effect = new FolvaneOpacityEffect(content, content);
    effect->setOpacity(opacity);
    content->setGraphicsEffect(effect);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // What a colour gives over the white window. At 0.5 the 220 of kRed becomes 255 - 17.5,
    // rounded to 238, and its 20 becomes 138. At 0 the result is white.
    auto blended = [opacity](const QColor& colour) {
        return QColor(qRound(255 + (colour.red() - 255) * opacity), qRound(255 + (colour.green() - 255) * opacity),
                      qRound(255 + (colour.blue() - 255) * opacity));
    };
    const QImage shot = window.grab().toImage();
    QVERIFY(near(shot.pixelColor(50, 50), blended(kRed), 2));
    QVERIFY(near(shot.pixelColor(150, 50), blended(kBlue), 2));
}

void tst_Popovers::defaultParentIsTheCentralWidget()
{
    PopOverNew withoutManager(new QLabel(QStringLiteral("content")), false, false, nullptr);
    // A manager that already exists could supply a parent, so null is expected only without one.
    if (!DocumentManager::isInitialized())
        QCOMPARE(withoutManager.parentWidget(), nullptr);

    auto* window = qobject_cast<QMainWindow*>(DocumentManager::instance()->mainWindow());
    QVERIFY(window);
    PopOverNew popover(new QLabel(QStringLiteral("content")), false, false, nullptr);
    QCOMPARE(popover.parentWidget(), window->centralWidget());
    QVERIFY(popover.isWindow());
    // Declared before the popover and so destroyed after it. The other way round, the parent would
    // delete a child that lives on the stack.
    QWidget own;
    PopOverNew withParent(new QLabel(QStringLiteral("content")), false, false, &own);
    QCOMPARE(withParent.parentWidget(), &own);
}

QTEST_MAIN(tst_Popovers)
#include "tst_popovers.moc"
