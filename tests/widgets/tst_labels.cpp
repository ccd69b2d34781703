/*
 * Tests the toolkit's labels, small display widgets and list widget by what they paint, emit and
 * report. Painting is checked by rendering a widget over black and reading single pixels, a little
 * inside the edges where scaling blurs them. Clicks that depend on double-click detection or on a
 * widget's mask are sent through the window system interface to a shown window, while simpler
 * events go straight to the widget. The application style and the preview mode are
 * application-wide settings, so cleanup() puts them back after each test, together with destroying
 * the shared window.
 */
#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "widgets/toolkit/AnimationContentLabel.h"
#include "widgets/toolkit/AnimationLabel.h"
#include "widgets/toolkit/ApplicationStyleLoader.h"
#include "widgets/toolkit/BoldLabel.h"
#include "widgets/toolkit/ClickLabel.h"
#include "widgets/toolkit/EmptyHelpWidget.h"
#include "widgets/toolkit/ErrorWidget.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/toolkit/HeadLineLabel.h"
#include "widgets/toolkit/ListWidget.h"
#include "widgets/toolkit/ListWidgetDescriptionLabel.h"
#include "widgets/toolkit/ListWidgetHeadlineLabel.h"
#include "widgets/toolkit/PixmapLabel.h"
#include "widgets/toolkit/PreviewIndicator.h"
#include "widgets/toolkit/ProjectLabel.h"

#include "WidgetTestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>
#include <qpa/qwindowsysteminterface.h>

#include <cmath>
#include <memory>

using namespace WidgetTestSupport;

namespace {

// The widget drawn over black, as a window would show it.
QImage rendered(QWidget* widget)
{
    QImage image(widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    // DrawWindowBackground is left out of the flags, so pixels the widget does not paint keep the
    // black fill. The tests below read black as nothing drawn there.
    widget->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

// The size is in device pixels: 40 x 20 with a ratio of 2.0 is a picture of 20 x 10 logical
// pixels.
QPixmap filled(const QSize& size, const QColor& color, double ratio = 1.0)
{
    QPixmap pixmap(size);
    pixmap.fill(color);
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

// A parent that counts the double clicks reaching it.
class DoubleClickCounter : public QWidget
{
public:
    int doubleClicks = 0;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        ++doubleClicks;
        // The base class leaves the event to go on as for a plain widget; the counter just
        // observes it. The count stays at 0 as long as the child under the pointer accepts the
        // double click.
        QWidget::mouseDoubleClickEvent(event);
    }
};

// Where the ribbon's band centre line runs: the point at distance along it.
QPoint onBand(double along)
{
    // Drawn in coordinates turned by 45 degrees about the top-left corner; the band's centre is y = -30.
    const double c = std::cos(M_PI / 4);
    // Turns the point (along, -30) back by 45 degrees. For along = 40 that is (70 * 0.7071, 10 *
    // 0.7071), rounded to (49, 7). Below 30 y becomes negative, and above 273 x leaves the 215
    // pixel wide ribbon, so callers stay between the two.
    return QPoint(int(std::lround((along + 30) * c)), int(std::lround((along - 30) * c)));
}

} // namespace

// The labels and small display widgets and the list widget, offscreen.
class tst_Labels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void pulseOpacities_data();
    void pulseOpacities();
    void pulseFill();
    void applyPixmap();
    void emptyHelpPicture_data();
    void emptyHelpPicture();
    void contentLabelCoversWithRoundedCorners();
    void emptyHelpClicks();
    void errorWidget();
    void previewRibbon();
    void previewPressesThroughTheWindow();
    void pixmapLabel_data();
    void pixmapLabel();
    void labelKinds();
    void labelStyles();
    void listRows();

private:
    QWidget* styledWindow(QWidget* content, const QSize& size = QSize(400, 300));
    // Holds the window of the running test. Tests that need its native window call styledWindow()
    // first; cleanup() destroys it with the widgets in it.
    std::unique_ptr<QWidget> mWindow;
};

void tst_Labels::initTestCase()
{
    UserDefault::setApplicationStyle(2);
    // The expected values of the default rows rest on style 2 being the default one, so this is
    // settled before any test runs.
    QVERIFY(ApplicationStyleLoader::instance()->currentApplicationStyle().isDefault);
}

void tst_Labels::cleanup()
{
    // Runs after each test function and data row, failed ones included. The window goes first, so
    // the widgets of the finished test are gone before the settings change.
    mWindow.reset();
    UserDefault::setApplicationStyle(2);
    UserDefault::instance()->_setPreviewDrawingMode(false);
}

QWidget* tst_Labels::styledWindow(QWidget* content, const QSize& size)
{
    return showStyled(mWindow, content, size);
}

// The last column is the opacity at which the third and fifth runs end. The third row builds the
// label in style 2 and expects the value of style 3, so a label that read the style just once, in
// its constructor, would fail.
void tst_Labels::pulseOpacities_data()
{
    QTest::addColumn<int>("style");
    QTest::addColumn<bool>("changedAfterwards");
    QTest::addColumn<double>("later");

    QTest::newRow("default style") << 2 << false << 0.3;
    QTest::newRow("other style") << 3 << false << 0.8;
    QTest::newRow("switched to the other style after construction") << 2 << true << 0.8;
}

void tst_Labels::pulseOpacities()
{
    QFETCH(int, style);
    QFETCH(bool, changedAfterwards);
    QFETCH(double, later);

    UserDefault::setApplicationStyle(style);
    AnimationLabel label;
    if (changedAfterwards) {
        UserDefault::setApplicationStyle(3);
        // Sent after the new style is stored, so a listener that looks up the setting finds style
        // 3.
        Q_EMIT DocumentManager::instance()->applicationStyleChanged();
    }
    auto* animation = label.findChild<QPropertyAnimation*>();
    QVERIFY(animation);
    QCOMPARE(animation->duration(), 900);
    QCOMPARE(animation->easingCurve().type(), QEasingCurve::InOutCubic);
    // With a loop count of 1 the animation ends after one run. The pulse goes on because the label
    // starts it again with new values, which the loop below follows.
    QCOMPARE(animation->loopCount(), 1);
    QCOMPARE(label.opacity(), 1.0);

    label.animateImage();
    QVERIFY(label.isPulsing());
    // Starting a pulse drops the opacity from 1.0 to 0.0 at once, and the first run rises from
    // there.
    QCOMPARE(label.opacity(), 0.0);
    QCOMPARE(animation->state(), QAbstractAnimation::Running);

    // Each run driven to its end: the first rises to 0.8, the later ones to the style's value.
    QList<double> ends;
    for (int run = 0; run < 5; ++run) {
        QCOMPARE(animation->state(), QAbstractAnimation::Running);
        // Has to be read before the run is finished, because finishing it makes the label set the
        // values of the next run.
        ends << animation->endValue().toDouble();
        // Jumping to the full duration ends the run without waiting 900 ms. The next pass then
        // expects the animation to be running again already.
        animation->setCurrentTime(animation->duration());
        QCOMPARE(label.opacity(), ends.last());
    }
    // In the default style the ends are 0.8, 0.0, 0.3, 0.0, 0.3. In the other style the first and
    // later peaks are both 0.8, so the default row is the one that tells them apart.
    QCOMPARE(ends, QList<double>({0.8, 0.0, later, 0.0, later}));

    // Clearing in the middle of a pulse must bring back full opacity, or the label would stay half
    // faded.
    label.clearImageAnimation();
    QVERIFY(!label.isPulsing());
    QCOMPARE(label.opacity(), 1.0);
    QCOMPARE(animation->state(), QAbstractAnimation::Stopped);

    // A new pulse runs with the values the animation holds, and goes on alternating.
    const double from = animation->startValue().toDouble();
    const double to = animation->endValue().toDouble();
    label.animateImage();
    QVERIFY(label.isPulsing());
    QCOMPARE(animation->state(), QAbstractAnimation::Running);
    // Starting again keeps the held values; it does not go back to the first run's rise to 0.8.
    QCOMPARE(animation->startValue().toDouble(), from);
    animation->setCurrentTime(animation->duration());
    QCOMPARE(label.opacity(), to);
    QCOMPARE(animation->state(), QAbstractAnimation::Running);
    // Holds for either direction of the resumed run: after a fall to 0.0 the next one rises to the
    // style's value, after a rise the next one falls.
    QCOMPARE(animation->endValue().toDouble(), to == 0.0 ? later : 0.0);
}

void tst_Labels::pulseFill()
{
    AnimationLabel label;
    label.resize(50, 50);
    const QImage still = rendered(&label);
    QVERIFY(near(still.pixelColor(25, 25), Qt::black));

    label.animateImage();
    // Stops the timer but not the pulse: the label still counts as pulsing and paints its fill,
    // while no animation step can overwrite the opacity set on the next line.
    label.findChild<QPropertyAnimation*>()->stop();
    label.setOpacity(0.5);
    // 0xE4 is 228, and half of it over black gives 114 in each channel.
    const QImage pulsing = rendered(&label);
    // #E4E4E4 at half opacity over black.
    QVERIFY2(near(pulsing.pixelColor(25, 25), QColor(114, 114, 114), 4), qPrintable(pulsing.pixelColor(25, 25).name()));
    // One pixel below the top edge, halfway along it: the fill reaches the sides, and just the
    // corners are cut.
    QVERIFY(near(pulsing.pixelColor(25, 1), QColor(114, 114, 114), 4));
    // The corners are rounded away.
    QVERIFY(near(pulsing.pixelColor(0, 0), Qt::black));
    QVERIFY(near(pulsing.pixelColor(49, 49), Qt::black));
}

void tst_Labels::applyPixmap()
{
    AnimationLabel label;
    AnimationContentLabel* content = label.contentLabel();
    QCOMPARE(content->objectName(), QStringLiteral("AnimationContentLabel"));

    const QPixmap photo = filled(QSize(20, 20), Qt::red);
    label.animateImage();
    label.applyPixmap(photo);
    QVERIFY(!label.isPulsing());
    QCOMPARE(label.opacity(), 1.0);
    // The cache key identifies the pixmap's shared data, so equal keys mean the content label
    // holds this very picture and not a scaled or redrawn one.
    QCOMPARE(content->pixmap().cacheKey(), photo.cacheKey());

    // The same picture again: the pulse stops and the content stays as it is.
    label.animateImage();
    // A copy shares the data and so the key, which makes it the same picture for these checks. A
    // second pixmap filled with the same red would have another key.
    const QPixmap same = photo;
    label.applyPixmap(same);
    QVERIFY(!label.isPulsing());
    QCOMPARE(content->pixmap().cacheKey(), photo.cacheKey());

    // Another picture replaces it.
    const QPixmap other = filled(QSize(20, 20), Qt::blue);
    // No pulse is running at this point, so a picture must also be replaced outside an animation.
    label.applyPixmap(other);
    QCOMPARE(content->pixmap().cacheKey(), other.cacheKey());

    // A null picture clears it.
    label.animateImage();
    // The pulse has to stop here too; otherwise a label whose picture is cleared would go on
    // blinking.
    label.applyPixmap(QPixmap());
    QVERIFY(!label.isPulsing());
    QVERIFY(content->pixmap().isNull());
    QCOMPARE(label.findChild<QPropertyAnimation*>()->state(), QAbstractAnimation::Stopped);
}

void tst_Labels::emptyHelpPicture_data()
{
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QPixmap>("pixmap");
    QTest::addColumn<QRect>("expected");

    // 200 x 100 widget: a 2 : 1 picture fills the contents rectangle's height, centred.
    QTest::newRow("smaller, enlarged") << QString() << filled(QSize(20, 10), Qt::red) << QRect(0, 0, 200, 100);
    // 800 x 200 is 4 : 1, so the width is the limit: a scale of 1/4 gives 200 x 50, and (100 - 50)
    // / 2 puts the top at 25.
    QTest::newRow("larger, reduced") << QString() << filled(QSize(800, 200), Qt::red) << QRect(0, 25, 200, 50);
    QTest::newRow("square, centred") << QString() << filled(QSize(10, 10), Qt::red) << QRect(50, 0, 100, 100);
    // Padding of 10 leaves 180 x 80. The height is the limit, so the picture becomes 160 x 80,
    // with its left edge at 10 + (180 - 160) / 2 = 20.
    QTest::newRow("padding counts") << QStringLiteral("EmptyHelpWidget { padding: 10px; }")
                                    << filled(QSize(20, 10), Qt::red) << QRect(20, 10, 160, 80);
    // 40 x 20 device pixels at a ratio of 2.0 are 20 x 10 logical ones, so the expected rectangle
    // is that of the row before.
    QTest::newRow("high-resolution picture at its logical size")
        << QStringLiteral("EmptyHelpWidget { padding: 10px; }") << filled(QSize(40, 20), Qt::red, 2.0)
        << QRect(20, 10, 160, 80);
}

void tst_Labels::emptyHelpPicture()
{
    QFETCH(QString, sheet);
    QFETCH(QPixmap, pixmap);
    QFETCH(QRect, expected);

    EmptyHelpWidget widget;
    widget.setStyleSheet(sheet);
    widget.resize(200, 100);
    QVERIFY(widget.pixmap().isNull());
    // Through the property, as the style sheets set it.
    QVERIFY(widget.setProperty("pixmap", pixmap));
    QCOMPARE(widget.pixmap().cacheKey(), pixmap.cacheKey());
    const QImage image = rendered(&widget);
    const QColor red(Qt::red);
    // Smooth scaling softens the picture's edges over a few pixels.
    QVERIFY(near(image.pixelColor(expected.center()), red));
    QVERIFY(near(image.pixelColor(expected.left() + 6, expected.top() + 6), red));
    QVERIFY(near(image.pixelColor(expected.right() - 6, expected.bottom() - 6), red));
    // Where the picture touches the widget's edge there is no pixel outside it to read, so each
    // side is checked just when there is room. For the square picture, left is 50 and the pixel
    // read lies at x = 48.
    if (expected.left() > 1)
        QVERIFY(!near(image.pixelColor(expected.left() - 2, expected.center().y()), red));
    if (expected.top() > 1)
        QVERIFY(!near(image.pixelColor(expected.center().x(), expected.top() - 2), red));
    // QRect::right() is left + width - 1: 149 for the square picture, so the pixel at 151 must not
    // be red. A full-width picture ends at 199 and is skipped.
    if (expected.right() < 197)
        QVERIFY(!near(image.pixelColor(expected.right() + 2, expected.center().y()), red));
}

void tst_Labels::contentLabelCoversWithRoundedCorners()
{
    AnimationContentLabel label;
    label.resize(50, 50);
    // Covering 50 x 50 scales 20 x 10 by 5 to 100 x 50 and shows the middle 50 pixels, which are
    // source columns 5 to 14. Those are the red ones; any blue inside would mean that the picture
    // was squeezed or shifted.
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // Its left and right quarters blue: covering cuts them off.
    for (int y = 0; y < 10; ++y)
        for (int x : {0, 1, 2, 3, 4, 15, 16, 17, 18, 19})
            picture.setPixelColor(x, y, Qt::blue);
    label.setPixmap(QPixmap::fromImage(picture));
    const QImage image = rendered(&label);
    QVERIFY(near(image.pixelColor(25, 25), Qt::red));
    // The blue quarters lie outside; smooth scaling softens the edges over a few pixels.
    QVERIFY(near(image.pixelColor(25, 4), Qt::red));
    QVERIFY(near(image.pixelColor(6, 25), Qt::red));
    QVERIFY(near(image.pixelColor(43, 25), Qt::red));
    // The picture covers the whole square, so black in a corner can come just from the rounding.
    QVERIFY(near(image.pixelColor(0, 0), Qt::black));
    QVERIFY(near(image.pixelColor(49, 0), Qt::black));
}

void tst_Labels::emptyHelpClicks()
{
    auto* parent = new DoubleClickCounter();
    parent->setMinimumSize(300, 150);
    auto* help = new EmptyHelpWidget(parent);
    // The two children lie side by side without overlapping, so the point (50, 50) used below is
    // the middle of whichever one is the target.
    help->setGeometry(10, 10, 100, 100);
    auto* plain = new QWidget(parent);
    plain->setGeometry(150, 10, 100, 100);
    QVERIFY(styledWindow(parent));
    QSignalSpy clicked(help, &EmptyHelpWidget::clicked);

    // Through the window system, which turns a second press in time into a double click.
    QWindow* window = mWindow->windowHandle();
    // Sends two presses and releases with no pause between them, then waits longer than the
    // double-click interval. Without the wait, the first press of the next call could pair up with
    // the last one of this call and upset the counts.
    const auto clickTwice = [this, window](QWidget* target, Qt::MouseButton button) {
        const QPoint local = target->mapTo(mWindow.get(), QPoint(50, 50));
        const QPoint global = mWindow->mapToGlobal(local);
        for (int i = 0; i < 2; ++i) {
            // The fourth argument is the set of buttons down after the event: the button itself on
            // the press, none on the release.
            QWindowSystemInterface::handleMouseEvent(window, local, global, button, button,
                                                     QEvent::MouseButtonPress);
            QWindowSystemInterface::handleMouseEvent(window, local, global, Qt::NoButton, button,
                                                     QEvent::MouseButtonRelease);
        }
        QWindowSystemInterface::flushWindowSystemEvents();
        QCoreApplication::processEvents();
        QTest::qWait(QApplication::doubleClickInterval() + 50);
    };
    clickTwice(help, Qt::LeftButton);
    // Qt delivers the second press as a double click, and it must still count as a click of its
    // own.
    QCOMPARE(clicked.count(), 2);
    QCOMPARE(parent->doubleClicks, 0);
    clickTwice(help, Qt::RightButton);
    // The right button adds no click, yet its double click is kept from the parent as well.
    QCOMPARE(clicked.count(), 2);
    QCOMPARE(parent->doubleClicks, 0);

    // The toolkit's own widget lets the double click through to the parent: the events were one.
    clickTwice(plain, Qt::LeftButton);
    QCOMPARE(parent->doubleClicks, 1);
}

void tst_Labels::errorWidget()
{
    ErrorWidget widget;
    QCOMPARE(widget.minimumWidth(), 400);
    QCOMPARE(widget.maximumWidth(), 400);
    // The labels come in child order, and the indexes below depend on it: 0 is the icon, 1 the
    // title, 2 the text. Another label in the widget would fail the size check and may shift them.
    const QList<QLabel*> labels = widget.findChildren<QLabel*>();
    QCOMPARE(labels.size(), 3);
    QLabel* icon = labels.at(0);
    QVERIFY(!icon->pixmap().isNull());
    QCOMPARE(icon->size(), QSize(24, 24));
    // Equal minimum and maximum sizes mean that the icon's size is fixed and the layout cannot
    // stretch it.
    QCOMPARE(icon->minimumSize(), icon->maximumSize());

    widget.setError(QStringLiteral("Upload failed"), QStringLiteral("The connection was lost."));
    QCOMPARE(labels.at(1)->text(), QStringLiteral("Upload failed"));
    QCOMPARE(labels.at(1)->maximumHeight(), 24);
    QLabel* text = labels.at(2);
    QCOMPARE(text->text(), QStringLiteral("The connection was lost."));
    QVERIFY(text->wordWrap());
    QCOMPARE(text->alignment(), Qt::AlignLeft | Qt::AlignTop);
    QCOMPARE(text->maximumSize(), QSize(400, 50));
    // Together with the equal maximum this keeps the text area at 400 x 50 whatever the length of
    // the message, so long messages wrap inside it.
    QCOMPARE(text->minimumSize(), QSize(400, 50));

    // The positions below are given by the layout, so the widget has to be on screen before they
    // are read.
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    // The icon first, the title beside it, the text below.
    QVERIFY(labels.at(1)->x() >= icon->geometry().right() + 10);
    QVERIFY(text->y() >= icon->geometry().bottom());
}

void tst_Labels::previewRibbon()
{
    QWidget parent;
    parent.resize(600, 400);
    auto* indicator = new PreviewIndicator(&parent);
    QCOMPARE(indicator->size(), QSize(215, 215));
    // The ribbon sits in the top-right corner: 600 - 215 = 385, and after the resize further down
    // 800 - 215 = 585.
    QCOMPARE(indicator->pos(), QPoint(385, 0));
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    parent.resize(800, 500);
    QTRY_COMPARE(indicator->pos(), QPoint(585, 0));
    // One made for a view already on screen shows itself.
    PreviewIndicator late(&parent);
    // A child created under a visible parent normally stays hidden until show() is called, so the
    // indicator must do that itself. Being declared after the parent, it is destroyed first, and
    // the parent does not delete it a second time.
    QVERIFY(late.isVisible());
    QCOMPARE(late.pos(), QPoint(585, 0));

    // The pixels are read from the pixmap itself and not from a grab, because the transparent
    // corners would show the parent's background there.
    const QImage ribbon = indicator->pixmap().toImage();
    const QColor selection = UserDefault::selectionColor();
    // Along the band, away from the text.
    for (double along : {40.0, 60.0, 250.0, 270.0}) {
        const QPoint point = onBand(along);
        QVERIFY2(near(ribbon.pixelColor(point), selection, 6), qPrintable(ribbon.pixelColor(point).name()));
        QVERIFY(indicator->mask().contains(point));
    }
    // The text is white in the middle of the band.
    int white = 0;
    for (double along = 110; along < 200; along += 1)
        white += near(ribbon.pixelColor(onBand(along)), Qt::white, 40) ? 1 : 0;
    // The centre line crosses the letters' strokes just here and there, so a few white samples out
    // of the 90 are enough.
    QVERIFY(white > 3);
    // The corners beside the band are transparent and outside the mask.
    for (const QPoint corner : {QPoint(214, 0), QPoint(200, 10), QPoint(0, 214), QPoint(10, 200)}) {
        // Both are needed: the transparency hides the corner, and the mask lets presses there
        // reach the view below.
        QCOMPARE(ribbon.pixelColor(corner).alpha(), 0);
        QVERIFY(!indicator->mask().contains(corner));
    }
}

void tst_Labels::previewPressesThroughTheWindow()
{
    auto* view = new QWidget();
    view->setMinimumSize(500, 300);
    auto* indicator = new PreviewIndicator(view);
    QVERIFY(styledWindow(view, QSize(520, 320)));
    indicator->updatePosition();
    // QRect's right edge is inclusive, hence width - 1.
    QCOMPARE(indicator->geometry().topRight(), QPoint(view->width() - 1, 0));
    UserDefault* settings = UserDefault::instance();
    // The test counts on starting with the mode off. cleanup() switches it off again, even when
    // the test fails between the two presses that toggle it.
    QVERIFY(!settings->_previewDrawingMode());
    QSignalSpy changed(settings, &UserDefault::previewDrawingModeChanged);

    QWindow* window = mWindow->windowHandle();
    // Maps a point of the ribbon to the window and clicks there, so the window's own hit testing
    // decides which widget gets the press. The wait at the end keeps two calls from being joined
    // into a double click.
    const auto press = [this, window, indicator](const QPoint& point) {
        const QPoint local = indicator->mapTo(mWindow.get(), point);
        const QPoint global = mWindow->mapToGlobal(local);
        QWindowSystemInterface::handleMouseEvent(window, local, global, Qt::LeftButton, Qt::LeftButton,
                                                 QEvent::MouseButtonPress);
        QWindowSystemInterface::handleMouseEvent(window, local, global, Qt::NoButton, Qt::LeftButton,
                                                 QEvent::MouseButtonRelease);
        QWindowSystemInterface::flushWindowSystemEvents();
        QCoreApplication::processEvents();
        QTest::qWait(QApplication::doubleClickInterval() + 20);
    };
    press(onBand(50));
    QCOMPARE(changed.count(), 1);
    // The signal carries the new state of the mode.
    QCOMPARE(changed.at(0).at(0).toBool(), true);
    QVERIFY(settings->_previewDrawingMode());
    // The transparent corner beside the band is not the indicator's.
    press(QPoint(205, 5));
    QCOMPARE(changed.count(), 1);
    // A second press on the band, near its other end, switches the mode off again, so the whole
    // length of the ribbon takes presses and not just the text.
    press(onBand(260));
    QCOMPARE(changed.count(), 2);
    QVERIFY(!settings->_previewDrawingMode());
}

// The second column says whether the label reports the given size as its size hint. A size with a
// zero or negative side does not count, and the hint is then that of a plain QLabel.
void tst_Labels::pixmapLabel_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("ownHint");

    QTest::newRow("given size") << QSize(40, 30) << true;
    QTest::newRow("zero width") << QSize(0, 20) << false;
    QTest::newRow("zero height") << QSize(20, 0) << false;
    QTest::newRow("negative") << QSize(-1, -1) << false;
}

void tst_Labels::pixmapLabel()
{
    QFETCH(QSize, size);
    QFETCH(bool, ownHint);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("picture.png"));
    QVERIFY(filled(QSize(20, 10), Qt::red).save(path));

    PixmapLabel label(path, size);
    QLabel reference;
    QCOMPARE(label.sizeHint(), ownHint ? size : reference.sizeHint());
    // The rows without a usable size end here, since there is no area to render.
    if (!ownHint)
        return;

    label.resize(size);
    label.setHoverColor(Qt::green);
    // 20 x 10 into 40 x 30: 40 x 20, centred at y = 5.
    QImage image = rendered(&label);
    QVERIFY(near(image.pixelColor(20, 15), Qt::red));
    QVERIFY(near(image.pixelColor(1, 6), Qt::red));
    // The strips above and below the picture, y 0 to 4 and 25 to 29, stay unpainted: the hover
    // colour has been set but must not show before the pointer enters.
    QVERIFY(near(image.pixelColor(20, 2), Qt::black));
    QVERIFY(near(image.pixelColor(20, 27), Qt::black));
    QVERIFY(near(image.pixelColor(0, 0), Qt::black));

    // The label is never shown, so no real pointer can enter it; the enter and leave events are
    // sent by hand.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(&label, &enter);
    image = rendered(&label);
    QVERIFY(near(image.pixelColor(0, 0), Qt::green));
    QVERIFY(near(image.pixelColor(39, 29), Qt::green));
    QVERIFY(near(image.pixelColor(20, 0), Qt::green));
    // The hover colour fills the area behind the picture and does not tint it.
    QVERIFY(near(image.pixelColor(20, 15), Qt::red));
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&label, &leave);
    image = rendered(&label);
    QVERIFY(near(image.pixelColor(0, 0), Qt::black));

    // A file that does not load leaves the label empty.
    PixmapLabel missing(folder.filePath(QStringLiteral("none.png")), size);
    missing.resize(size);
    QVERIFY(near(rendered(&missing).pixelColor(20, 15), Qt::black));
}

void tst_Labels::labelKinds()
{
    // The object name must be set by the default constructor as well as by the one that takes a
    // text.
    QCOMPARE(HeadLineLabel().objectName(), QStringLiteral("headLineLabel"));
    HeadLineLabel headline(QStringLiteral("Pages"));
    QCOMPARE(headline.objectName(), QStringLiteral("headLineLabel"));
    QCOMPARE(headline.text(), QStringLiteral("Pages"));
    QCOMPARE(BoldLabel(QStringLiteral("b")).text(), QStringLiteral("b"));
    QCOMPARE(ListWidgetHeadlineLabel(QStringLiteral("h")).text(), QStringLiteral("h"));
    QCOMPARE(ListWidgetDescriptionLabel(QStringLiteral("d")).text(), QStringLiteral("d"));
    QCOMPARE(ProjectLabel(QStringLiteral("p")).text(), QStringLiteral("p"));

    ClickLabel click(QStringLiteral("More"));
    QSignalSpy clicked(&click, &ClickLabel::clicked);
    QTest::mousePress(&click, Qt::LeftButton);
    // The signal comes with the press; no release has been sent.
    QCOMPARE(clicked.count(), 1);
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(&click, &enter);
    QCOMPARE(click.cursor().shape(), Qt::PointingHandCursor);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&click, &leave);
    QCOMPARE(click.cursor().shape(), Qt::ArrowCursor);

    ProjectLabel project;
    QSignalSpy hover(&project, &ProjectLabel::hover);
    QApplication::sendEvent(&project, &enter);
    QApplication::sendEvent(&project, &leave);
    // One signal reports both directions, with true for entering and false for leaving.
    QCOMPARE(hover.count(), 2);
    QCOMPARE(hover.at(0).at(0).toBool(), true);
    QCOMPARE(hover.at(1).at(0).toBool(), false);
}

void tst_Labels::labelStyles()
{
    auto* content = new QWidget();
    auto* layout = new QVBoxLayout(content);
    auto* bold = new BoldLabel(QStringLiteral("Bold"));
    auto* headline = new HeadLineLabel(QStringLiteral("Headline"));
    auto* caption = new ListWidgetHeadlineLabel(QStringLiteral("Caption"));
    auto* description = new ListWidgetDescriptionLabel(QStringLiteral("Description"));
    auto* project = new ProjectLabel(QStringLiteral("Project"));
    auto* help = new EmptyHelpWidget();
    auto* animation = new AnimationLabel();
    // Adding the widgets to the layout makes them children of the content widget, so they are
    // deleted with it.
    for (QWidget* widget : std::initializer_list<QWidget*>{bold, headline, caption, description, project, help, animation})
        layout->addWidget(widget);
    QVERIFY(styledWindow(content, QSize(400, 500)));

    // The expected colours are looked up in the current application style and not written out
    // here, so a changed colour in the style needs no change in this test.
    const auto variable = [](const char* name) {
        return QColor(
            ApplicationStyleLoader::instance()->currentApplicationStyle().variables.value(QLatin1String(name)));
    };
    QVERIFY(bold->font().bold());
    QCOMPARE(bold->font().pixelSize(), 14);
    QCOMPARE(bold->palette().color(QPalette::WindowText), variable("$mainForegroundColor"));
    QCOMPARE(headline->font().pixelSize(), 14);
    QCOMPARE(project->font().pixelSize(), 14);
    QCOMPARE(caption->font().pixelSize(), 12);
    QCOMPARE(caption->palette().color(QPalette::WindowText), variable("$listItemCaptionColor"));
    QCOMPARE(description->palette().color(QPalette::WindowText), variable("$listItemDescrColor"));
    QCOMPARE(description->contentsRect().left(), 2);
    // The style caps the label at 50 x 50, and the content label fills that exactly, so the pulse
    // and the picture cover the same square.
    QVERIFY(animation->maximumWidth() <= 50);
    QVERIFY(animation->maximumHeight() <= 50);
    QCOMPARE(animation->contentLabel()->size(), QSize(50, 50));
}

void tst_Labels::listRows()
{
    ListWidget list;
    QVERIFY(!list.testAttribute(Qt::WA_MacShowFocusRect));
    auto* first = new QLabel(QStringLiteral("first"));
    auto* second = new QWidget(); // no layout and no hint of its own: invalid
    auto* third = new QLabel(QStringLiteral("third row"));
    QVERIFY(!second->sizeHint().isValid());
    // Becomes null when the label is deleted, which is how the end of the test sees that the list
    // has destroyed its rows.
    QPointer<QWidget> watched = third;
    list.addContentWidget(first);
    list.addContentWidget(second);
    list.addContentWidget(third);

    QCOMPARE(list.count(), 3);
    QCOMPARE(list.itemWidget(list.item(0)), first);
    QCOMPARE(list.itemWidget(list.item(1)), second);
    QCOMPARE(list.itemWidget(list.item(2)), third);
    QCOMPARE(list.item(0)->sizeHint(), first->sizeHint());
    // An invalid hint must not be stored in the item. With the role unset, the view works out the
    // row's height itself.
    QVERIFY(!list.item(1)->data(Qt::SizeHintRole).isValid());
    QCOMPARE(list.item(2)->sizeHint(), third->sizeHint());
    // The items carry no text of their own, so nothing is painted behind the row widgets.
    for (int row = 0; row < list.count(); ++row)
        QVERIFY(!list.item(row)->data(Qt::DisplayRole).isValid());

    // The list owns its row widgets.
    list.clear();
    QCoreApplication::processEvents();
    // A view may dispose of its row widgets with deleteLater(), and outside a running event loop
    // processEvents() does not carry out such deletions. They are therefore delivered explicitly
    // before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(watched.isNull());
}

QTEST_MAIN(tst_Labels)
#include "tst_labels.moc"
