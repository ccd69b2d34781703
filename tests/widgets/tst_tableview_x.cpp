#include "TableTestSupport.h"

#include <QScreen>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QApplication>
#include <QtTest>

using namespace TableTestSupport;

// The side bar's table on a real X server: thumbnails of local pictures appear batch by batch as
// the scroll bar is dragged, and a click and a double click reach the delegate.
class TestTableViewX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void tableOnScreen();
};

namespace {

bool near(const QColor& a, const QColor& b, int tolerance = 12)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance;
}

// Whether every row fully inside the viewport shows its own picture at the thumbnail's centre.
bool thumbnailsShown(TablePage* page)
{
    TableView* table = page->table();
    QCoreApplication::processEvents();
    const QImage shot = table->viewport()->grab().toImage();
    const qreal scale = shot.devicePixelRatio();
    int checked = 0;
    for (int row = 0; row < table->count(); ++row) {
        const QRect rect = table->visualItemRect(table->item(row));
        if (!table->viewport()->rect().contains(rect))
            continue;
        // The picture is 50 wide and 37.5 high, drawn from (5, 5).
        const QPoint centre = rect.topLeft() + QPoint(30, 20);
        if (!near(shot.pixelColor(centre * scale), colourFor(row)))
            return false;
        ++checked;
    }
    return checked > 0;
}

// Drags the scroll bar's handle to the bottom end of its groove.
void dragHandleToEnd(QScrollBar* bar)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Vertical;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.subControls = QStyle::SC_All;
    const QRect handle = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
    const QPoint start = handle.center();
    QTest::mousePress(bar, Qt::LeftButton, {}, start);
    for (int y = start.y(); y < bar->height() + 40; y += 20)
        QTest::mouseMove(bar, QPoint(start.x(), y));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(start.x(), bar->height() + 40));
}

} // namespace

void TestTableViewX::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
}

void TestTableViewX::tableOnScreen()
{
    Pictures pictures(75);
    QVERIFY(pictures.created);
    TablePage page(75);
    page.urls = pictures.urls;
    page.document = pictures.project.get();
    page.resize(TableViewCell::kDefaultCellSize.width() + 20, 420);
    page.move(40, 40);
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));
    page.fullyShown();
    TableView* table = page.table();
    table->refresh();
    QCOMPARE(table->count(), 30);
    QTRY_VERIFY(thumbnailsShown(&page));

    for (int end : {60, 75}) {
        dragHandleToEnd(table->verticalScrollBar());
        QTRY_COMPARE(table->count(), end);
        QTRY_VERIFY(thumbnailsShown(&page));
    }
    dragHandleToEnd(table->verticalScrollBar());
    QTest::qWait(100);
    QCOMPARE(table->count(), 75);
    QTRY_VERIFY(thumbnailsShown(&page));
    // The last rows were loaded on their way into view.
    QVERIFY(page.record.loaded.contains(74));

    const int lastRow = table->indexAt(table->viewport()->rect().bottomLeft() - QPoint(-5, 5)).row();
    QVERIFY(lastRow > 60);
    const QPoint clickAt = table->visualItemRect(table->item(lastRow)).center();
    const QPoint doubleAt = table->visualItemRect(table->item(lastRow - 2)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, clickAt);
    QTRY_COMPARE(page.record.clicks, QList<int>{lastRow});
    // Through the window, so that the second press is taken as a double click.
    QWidget* viewport = table->viewport();
    QTest::mouseDClick(viewport->window()->windowHandle(), Qt::LeftButton, {}, viewport->mapTo(viewport->window(), doubleAt));
    QTRY_COMPARE(page.record.doubleClicks, QList<int>{lastRow - 2});
    QTest::qWait(250);
    QCOMPARE(page.record.clicks, QList<int>{lastRow});
}

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // As the program's start does; new containers record it.
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    TestTableViewX test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_tableview_x.moc"
