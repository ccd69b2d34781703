/*
 * Checks that a scroll area's frame looks the same, pixel for pixel, with FrameEdgePainter
 * installed as without it. One test grabs a single area before and after the install, over a table
 * of shapes, sizes and style sheets. The other keeps two areas built alike, gives the painter to
 * one of them and puts both through the same changes, comparing them after each. Both compare
 * whole images without tolerance, so one differing pixel fails them.
 */
#include "widgets/toolkit/FrameEdgePainter.h"
#include "widgets/toolkit/GuiBase.h"

#include <QApplication>
#include <QGraphicsView>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <functional>
#include <memory>

// Frames painted from their edges must look exactly like the style's own painting.
class TestFrameEdgesX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void sameAsStyle_data();
    void sameAsStyle();
    void followsPaletteAndState();
};

namespace {

// Both sides of a comparison pass through here, so they share one format. RGB32 carries no alpha,
// which leaves just the visible colours to compare.
QImage grabbed(QWidget* widget)
{
    widget->update();
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The area's picture painted by the style alone and then with the edge painter.
std::pair<QImage, QImage> bothWays(QAbstractScrollArea* area)
{
    // The style's picture has to come first: nothing here takes the painter off again once it is
    // installed.
    const QImage before = grabbed(area);
    FrameEdgePainter::install(area);
    return {before, grabbed(area)};
}

} // namespace

void TestFrameEdgesX::initTestCase()
{
    // A skip in initTestCase() skips the whole test class, so on another platform no comparison
    // runs at all.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
}

void TestFrameEdgesX::sameAsStyle_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<int>("shadow");
    QTest::addColumn<int>("lineWidth");
    QTest::addColumn<bool>("graphicsView");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("styleSheet");

    const QSize large(1090, 803);
    QTest::newRow("view, styled sunken") << int(QFrame::StyledPanel) << int(QFrame::Sunken) << 1 << true << true << large << QString();
    QTest::newRow("view, disabled") << int(QFrame::StyledPanel) << int(QFrame::Sunken) << 1 << true << false << large << QString();
    QTest::newRow("scroll area, side bar") << int(QFrame::StyledPanel) << int(QFrame::Sunken) << 1 << false << true << QSize(310, 768) << QString();
    QTest::newRow("smallest") << int(QFrame::StyledPanel) << int(QFrame::Sunken) << 1 << false << true << QSize(5, 5) << QString();
    QTest::newRow("box plain, wide") << int(QFrame::Box) << int(QFrame::Plain) << 3 << false << true << QSize(200, 120) << QString();
    QTest::newRow("box sunken") << int(QFrame::Box) << int(QFrame::Sunken) << 2 << false << true << QSize(200, 120) << QString();
    QTest::newRow("panel raised") << int(QFrame::Panel) << int(QFrame::Raised) << 2 << true << true << QSize(300, 200) << QString();
    QTest::newRow("win panel") << int(QFrame::WinPanel) << int(QFrame::Sunken) << 1 << false << true << QSize(300, 200) << QString();
    QTest::newRow("style-sheet border") << int(QFrame::StyledPanel) << int(QFrame::Sunken) << 1 << false << true << QSize(300, 200)
                                        << QStringLiteral("QScrollArea { border: 2px solid #3a7; background: white; }");
    QTest::newRow("style-sheet rounded") << int(QFrame::StyledPanel) << int(QFrame::Sunken) << 1 << false << true << QSize(300, 200)
                                         << QStringLiteral("QScrollArea { border: 3px solid #a37; border-radius: 6px; }");
}

void TestFrameEdgesX::sameAsStyle()
{
    QFETCH(int, shape);
    QFETCH(int, shadow);
    QFETCH(int, lineWidth);
    QFETCH(bool, graphicsView);
    QFETCH(bool, enabled);
    QFETCH(QSize, size);
    QFETCH(QString, styleSheet);

    QWidget window;
    GuiBase::applyCustomStyle(&window);
    // Both kinds are children of the window on the stack, which deletes them when the row ends.
    QAbstractScrollArea* area = graphicsView ? static_cast<QAbstractScrollArea*>(new QGraphicsView(&window))
                                             : static_cast<QAbstractScrollArea*>(new QScrollArea(&window));
    area->setFrameShape(QFrame::Shape(shape));
    area->setFrameShadow(QFrame::Shadow(shadow));
    area->setLineWidth(lineWidth);
    area->setStyleSheet(styleSheet);
    area->setEnabled(enabled);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->resize(size);
    // The area sits at the window's origin, so the extra 20 pixels keep its right and bottom edges
    // inside the window: 310 x 768 gives a window of 330 x 788.
    window.resize(size + QSize(20, 20));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const auto [before, after] = bothWays(area);
    QCOMPARE(after, before);
}

// The painter must not go on showing an old frame once the palette, state, frame style, scroll
// bars or direction have changed.
void TestFrameEdgesX::followsPaletteAndState()
{
    QWidget window;
    GuiBase::applyCustomStyle(&window);
    auto* area = new QScrollArea(&window);
    area->setFrameShape(QFrame::StyledPanel);
    auto* content = new QLabel(QStringLiteral("content"));
    content->setMinimumSize(100, 100);
    area->setWidget(content);
    area->resize(300, 200);
    window.resize(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // This twin is created after the window was shown, so it needs its own show(). It covers the
    // first area, which does no harm because grab() renders a widget by itself.
    auto* plain = new QScrollArea(&window);
    plain->setFrameShape(QFrame::StyledPanel);
    plain->setWidget(new QLabel(QStringLiteral("content")));
    plain->widget()->setMinimumSize(100, 100);
    plain->resize(300, 200);
    plain->show();
    FrameEdgePainter::install(area);

    struct Step
    {
        const char* name;
        std::function<void(QAbstractScrollArea*)> change;
    };
    // The changes add up: the new palette stays in force through the last step, and the raised
    // panel is still there when the direction is reversed.
    const Step steps[] = {
        {"first paint", [](QAbstractScrollArea*) {}},
        {"palette changed", [](QAbstractScrollArea* a) {
             QPalette palette = a->palette();
             palette.setColor(QPalette::Window, QColor(40, 90, 160));
             a->setPalette(palette);
         }},
        {"disabled", [](QAbstractScrollArea* a) { a->setEnabled(false); }},
        {"sunken to raised, thicker", [](QAbstractScrollArea* a) {
             // Undoes the previous step, so the new frame is compared in the enabled state.
             a->setEnabled(true);
             a->setFrameStyle(QFrame::Panel | QFrame::Raised);
             a->setLineWidth(3);
         }},
        {"both scroll bars with their corner", [](QAbstractScrollArea* a) {
             a->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
             a->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
         }},
        {"right to left", [](QAbstractScrollArea* a) { a->setLayoutDirection(Qt::RightToLeft); }},
    };
    for (const Step& step : steps) {
        step.change(area);
        step.change(plain);
        // Delivers the events the change has posted before either area is grabbed.
        QCoreApplication::processEvents();
        const QImage expected = grabbed(plain);
        // Two null images compare equal, so without this check the next line could pass with
        // nothing painted.
        QVERIFY2(!expected.isNull(), step.name);
        QVERIFY2(grabbed(area) == expected, step.name);
    }
}

QTEST_MAIN(TestFrameEdgesX)
#include "tst_frameedges_x.moc"
