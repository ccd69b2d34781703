/*
 * Builds a three-cell grid of generated red photos, moves and clicks the X pointer over the middle
 * cell, and checks what is painted by sampling pixels from viewport grabs. Each stage relies on
 * the one before: the plain photo gives the baseline, hovering adds the icons, the click records
 * the favourite, and leaving must remove only the search icon.
 */
#include "GridCellsSupport.h"

#include "controller/DocumentManager.h"
#include "widgets/toolkit/LinkPixmapGridItem.h"

#include "model/persistence/PropertyObserver.h"

#include <QApplication>
#include <QGuiApplication>
#include <QtTest>

namespace {

const QColor kPhoto(200, 20, 20);
const QColor kYellowStar(QStringLiteral("#ffd600"));

// Both loops include the far edge because QRect::right() and bottom() name the last pixel inside,
// so a 14 by 14 area tests 196 pixels. The area is in image pixels and must lie within the image.
int whitePixels(const QImage &image, const QRect &area)
{
    int white = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            white += nearColour(image.pixelColor(x, y), Qt::white, 60) ? 1 : 0;
    return white;
}

} // namespace

// Link cells of local files in a shown grid with the detail view, driven by the pointer on a
// real X server.
class TestGridCellsX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hoverShowsTheSearchIconAndTheStarMarksTheFavourite();
};

void TestGridCellsX::hoverShowsTheSearchIconAndTheStarMarksTheFavourite()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    QVERIFY(DocumentManager::instance());
    CellsFixture f;
    QList<LinkInformation> links;
    for (int i = 0; i < 3; ++i) {
        LinkInformation link;
        link.highRes = f.writeFile(QStringLiteral("photo%1.png").arg(i), pngBytes(kPhoto, QSize(120, 120)));
        link.thumb = link.highRes;
        links << link;
    }
    f.build(3, 100, [&](int index, GridGraphics *grid) {
        auto *cell = new LinkPixmapGridItem(index, grid, f.project.get(), false, PixmapGridItem::RatingNone,
                                            links.value(index));
        cell->setUseDetailView(true);
        return cell;
    });
    f.grid->setPolicy(100, 3, 3, 1.0, 100);
    f.view.resize(420, 200);
    f.view.show();
    // Cell positions are mapped only once the window is exposed, so they reflect the shown layout.
    QVERIFY(QTest::qWaitForWindowExposed(&f.view));
    auto *cell = f.cell<LinkPixmapGridItem>(1);
    const QRect onView = f.view.mapFromScene(cell->sceneBoundingRect()).boundingRect();
    QTRY_VERIFY(nearColour(f.view.viewport()->grab().toImage().pixelColor(onView.center()), kPhoto));

    // Spans x from right - 19 to right - 6, a 14 pixel square near the top right corner.
    const QRect search(onView.right() - 19, onView.top() + 5, 14, 14);
    const QPoint star = onView.topLeft() + QPoint(12, 12);
    // A zero count before hovering proves that white found here later comes from the icon, not the
    // photo.
    QCOMPARE(whitePixels(f.view.viewport()->grab().toImage(), search), 0);

    // Over the cell: the search icon at its top right, the white star at its top left.
    QTest::mouseMove(f.view.viewport(), onView.center());
    QTRY_VERIFY(cell->gridContainer()->isGridHovered());
    QTRY_VERIFY(whitePixels(f.view.viewport()->grab().toImage(), search) > 10);
    // The tight tolerance of 4 keeps white apart from the yellow star, whose blue channel is 0.
    QVERIFY(nearColour(f.view.viewport()->grab().toImage().pixelColor(star), Qt::white, 4));

    QTest::mouseMove(f.view.viewport(), star);
    QTest::mouseClick(f.view.viewport(), Qt::LeftButton, {}, star);
    // The whole list is compared, so a click that also marked a neighbour would fail.
    QCOMPARE(f.project->favoriteImageIds(), QStringList{links.at(1).uniqueId()});
    cell->triggerRatingUpdate();
    QTRY_VERIFY(nearColour(f.view.viewport()->grab().toImage().pixelColor(star), kYellowStar, 4));

    // Away from it: the favourite keeps its yellow star, the search icon goes.
    QTest::mouseMove(f.view.viewport(), QPoint(f.view.width() - 2, f.view.height() - 2));
    // Wait for the hover state to clear before judging the pixels, as events and repaints arrive
    // asynchronously.
    QTRY_VERIFY(!cell->gridContainer()->isGridHovered());
    QTRY_COMPARE(whitePixels(f.view.viewport()->grab().toImage(), search), 0);
    QVERIFY(nearColour(f.view.viewport()->grab().toImage().pixelColor(star), kYellowStar, 4));
}

int main(int argc, char **argv)
{
    // Must exist before any widget is created and before the test asks for the platform name.
    QApplication application(argc, argv);
    // Containers record the version that wrote them.
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    PropertyObserver::registerMetaTypes();
    TestGridCellsX test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_gridcells_x.moc"
