/*
 * Lays out the previews of a project's sheets in a real view and checks their places, selection,
 * dragging, captions, tool widgets and the sheet views inside them. Most tests build an Overview
 * fixture, call show() and then read positions from the scene, since the grid is unknown until it
 * is laid out. Expected numbers follow from sheets with a 400 by 200 crop box in a 1000-pixel
 * layout unless a test chooses others. Colours are read from images rendered from the scene or
 * grabbed from the window. The last tests compare a fixture whose sheet views come on demand with
 * one that had all of them made beforehand.
 */
#include "app/UserDefault.h"
#include "edit/SelectionInfo.h"
#include "dragdrop/DropFixture.h"
#include "model/page/ImageItem.h"
#include "view/dragdrop/ApplicationMime.h"
#include "view/dragdrop/DragManager.h"
#include "view/items/ImageItemGraphics.h"
#include "model/catalogue/Product.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "view/actors/AutoLayoutButtonGraphicsItem.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/scene/AddPageGraphicsPathItem.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/OverviewDisplayGraphics.h"
#include "view/scene/PreviewSheetCaptionGraphics.h"
#include "view/scene/PreviewSheetGapGraphics.h"
#include "view/scene/PreviewSheetGraphics.h"
#include "view/scene/PreviewSheetThumbGraphics.h"
#include "view/scene/SheetDragIndicatorGraphics.h"
#include "view/scene/SheetOrbit.h"
#include "view/scene/SheetWidget.h"
#include "widgets/toolkit/SvgImageButton.h"

#include <QApplication>
#include <QDomDocument>
#include <QDrag>
#include <QMimeData>
#include <QFile>
#include <QFontMetrics>
#include <QGraphicsPathItem>
#include <QGraphicsSceneMouseEvent>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <cmath>
#include <memory>
#include <typeinfo>

namespace {

// The frame's bounds as the toolkit measures them: its path stroked with its pen.
bool boundsOfStrokedFrame(const PreviewSheetGraphics* preview)
{
    // A plain path item with the same path and pen serves as the yardstick. An empty expectation
    // is refused, so two empty rectangles do not count as a match, and each edge may differ by
    // rounding only.
    QGraphicsPathItem measured(preview->path());
    measured.setPen(preview->pen());
    const QRectF expected = measured.boundingRect();
    const QRectF actual = preview->boundingRect();
    const auto near = [](double a, double b) { return std::abs(a - b) < 1e-9; };
    return !expected.isEmpty() && near(actual.left(), expected.left()) && near(actual.top(), expected.top())
           && near(actual.right(), expected.right()) && near(actual.bottom(), expected.bottom());
}

// A catalogue product whose kind the test chooses.
class KindProduct : public Product
{
public:
    // The element supplies the catalogue data, while productType() answers with the kind given
    // here. This way one catalogue file serves tests for several kinds.
    KindProduct(const QDomElement& element, ProductType kind)
        : Product(element, QStringLiteral("test"))
        , mKind(kind)
    {
    }
    ProductType productType() const override { return mKind; }

private:
    ProductType mKind;
};

// Loads a catalogue file from the resources, so book_a4 is read from :/products/book_a4.xml. A
// missing or unreadable file ends the whole run, as no test could go on without its product.
QDomElement catalogueElement(const QString& name)
{
    // Static, so that the document outlives the call and the returned element still has its owner.
    // Each call loads new content into this same document.
    static QDomDocument document;
    QFile file(QStringLiteral(":/products/%1.xml").arg(name));
    if (!file.open(QIODevice::ReadOnly) || !document.setContent(file.readAll()))
        qFatal("no catalogue file %s", qPrintable(name));
    return document.documentElement();
}

bool onX()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Sheets with a crop box twice as wide as high, shown in the overview of a real view.
struct Overview {
    // Members are destroyed in reverse order: the view first, then the project, then the product.
    // The project holds only a raw pointer to the product, which therefore has to live longer.
    std::unique_ptr<Product> product;
    std::unique_ptr<Project> project;
    std::unique_ptr<DrawingView> view;

    // Builds the project and the view but shows nothing yet, so a test can still change the
    // project before the first layout. At least one sheet is needed, because the first one becomes
    // the current sheet.
    explicit Overview(int sheetCount, Product::ProductType kind = Product::Book, bool withProduct = true,
                      QSizeF crop = QSizeF(400.0, 200.0))
        : project(std::make_unique<Project>())
    {
        if (withProduct) {
            // The product is set before the sheets are added. Without it the project stays without
            // a product, which addSheetGaps and sheetWidget use to check what is then forbidden.
            product = std::make_unique<KindProduct>(catalogueElement(QStringLiteral("book_a4")), kind);
            project->setProduct(product.get());
        }
        project->setupCustomObservations();
        project->lockUndoStack();
        QList<Sheet*> sheets;
        for (int i = 0; i < sheetCount; ++i) {
            auto* made = new Sheet();
            // The sheet is 10 larger than its crop box in each direction, which leaves 5 on every
            // side. A crop of 400 by 200 gives a sheet of 410 by 210 with the box at (5, 5).
            made->init(Sheet::DoublePage, crop + QSizeF(10.0, 10.0), QRectF(QPointF(5.0, 5.0), crop));
            sheets.append(made);
        }
        project->appendSheets(sheets);
        project->setCurrentSheet(sheets.first());
        project->unlockUndoStack();
        view = std::make_unique<DrawingView>(project.get());
    }

    // The view goes while the project is still there. The clipboard object is shared by all tests,
    // so its animation flag is put back for the next fixture. A test that has already reset the
    // view does no harm, as resetting an empty pointer does nothing.
    ~Overview()
    {
        view.reset();
        ApplicationClipboard::instance()->setAnimationIsRunning(false);
    }

    // Shows the view and lays the grid out for a 1000-pixel width at the zoom.
    void show(double zoom = 1.0, QSize size = QSize(1100, 800))
    {
        view->resize(size);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        view->setAnimationState(false, false);
        scene()->setDisplayMode(DisplayModeOverview, true);
        view->adjustGeometry(false);
        // Last of the layout calls, so the grid stands as for exactly 1000 pixels, whatever the
        // frame or a scroll bar takes from the window. The fixed coordinates in the tests depend
        // on it.
        overview()->adjustGeometry(QSize(1000, 800), zoom);
        QApplication::processEvents();
    }

    GraphicsScene* scene() const { return view->graphicsScene(); }
    OverviewDisplayGraphics* overview() const { return scene()->overviewDisplayGraphics(); }
    QList<PreviewSheetGraphics*> previews() const
    {
        // The list is a copy, so sorting it leaves the overview's own order alone. Tests take
        // position i here as sheet i of the project.
        QList<PreviewSheetGraphics*> list = overview()->previewSheetGraphics();
        OverviewDisplayGraphics::sortPreviewSheets(list);
        return list;
    }
    // Looks the preview up anew on each call, so after sheets are added or removed the same index
    // can give another preview. A test that needs to stay with one keeps the pointer.
    PreviewSheetGraphics* preview(int index) const { return previews().at(index); }
    QPoint viewPoint(const QPointF& scenePos) const { return view->mapFromScene(scenePos); }

    // Source and target have the same size and the area starts at the scene's origin, so pixel (x,
    // y) is scene point (x, y) and tests can read colours at scene coordinates. The height of 320
    // holds two rows of the standard grid, which end at 304. Black shows where nothing was
    // painted.
    QImage render() const
    {
        const QRectF area(0.0, 0.0, 1000.0, 320.0);
        QImage image(area.size().toSize(), QImage::Format_ARGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        scene()->render(&painter, QRectF(QPointF(0.0, 0.0), area.size()), area);
        return image;
    }
};

// Both ends are included: range(1, 6) gives six numbers. A start beyond the end gives an empty
// list.
QList<int> range(int from, int to)
{
    QList<int> list;
    for (int i = from; i <= to; ++i)
        list << i;
    return list;
}

// Every sheet its own paper colour, so that a thumbnail shows whose view it carries.
void colourSheets(Project* project)
{
    project->lockUndoStack();
    const QList<Sheet*> sheets = project->sheets();
    // The hue steps by 37 degrees and wraps at 360, so sheet 9 gets 333 and sheet 10 gets 10. As
    // 37 and 360 share no factor, no hue comes twice within 360 sheets.
    for (int i = 0; i < sheets.size(); ++i)
        sheets.at(i)->setBackgroundColor(DataTypes::FullPage, QColor::fromHsv(i * 37 % 360, 160, 200), true);
    project->unlockUndoStack();
}

// The items under the root, one line each: kind, place, scale, stacking and visibility.
QStringList itemTree(const QGraphicsItem* root, int depth = 0)
{
    // typeid gives the real class only for a dereferenced object; applied to the pointer it would
    // name the same pointer type for every item.
    const QGraphicsItem& item = *root;
    // The first arg call fills the indentation and the class name together, so a percent sign in
    // the name could not be taken for a placeholder. Class names differ between compilers, which
    // does not matter as trees are compared only with trees from the same run.
    QStringList lines{QStringLiteral("%1%2 (%3, %4) x%5 z%6 %7")
                          .arg(QString(depth, QLatin1Char(' ')), QLatin1String(typeid(item).name()))
                          .arg(root->pos().x())
                          .arg(root->pos().y())
                          .arg(root->scale())
                          .arg(root->zValue())
                          .arg(root->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"))};
    // childItems() returns the children in stacking order, so two trees also differ when the same
    // items are stacked differently.
    for (const QGraphicsItem* child : root->childItems())
        lines << itemTree(child, depth + 1);
    return lines;
}

// What the view shows, rendered from the scene.
QImage renderShown(const Overview& fixture)
{
    // Takes the part of the scene behind the viewport at its present scroll position. It is
    // painted from the scene itself, so scroll bars and widgets lying over the view are not in the
    // image.
    const QRectF shown = fixture.view->mapToScene(fixture.view->viewport()->rect()).boundingRect();
    QImage image(shown.size().toSize(), QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    fixture.scene()->render(&painter, QRectF(QPointF(0.0, 0.0), shown.size()), shown);
    return image;
}

const SheetOrbit* existingOrbit(const Overview& fixture, int index)
{
    // The const overload only looks an orbit up and gives null where there is none. The other
    // overload makes a missing one, so asking through it would spoil the tests on which sheet
    // views exist.
    return std::as_const(*fixture.scene()).orbit(fixture.project->sheets().at(index));
}

} // namespace

// Qt Test runs each slot as a test and feeds it the rows of the slot with the same name and the
// suffix _data. Each test builds its own fixture, so selection, hover and scroll position do not
// carry over.
class TestOverview : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void gridLayout();
    void columnCounts_data();
    void columnCounts();
    void framesFollowEveryLayout();
    void thumbnailStandsOnTheBottom();
    void insertionIndex_data();
    void insertionIndex();
    void insertionMarker();
    void keys_data();
    void keys();
    void clicksInAWindow();
    void selectionWinsOverHover_data();
    void selectionWinsOverHover();
    void dragStrip_data();
    void dragStrip();
    void automaticLayoutRowsMadeWhenShown();
    void dragOnAPhotoMovesThePhoto();
    void captionPills_data();
    void captionPills();
    void hoverStripLeavesCaptionsAboveReadable();
    void captionTextLooksAsPlainText();
    void addSheetGaps();
    void sheetWidget();
    void removedSheetsLeaveNoPreview();
    void scenesDieInEveryMode_data();
    void scenesDieInEveryMode();
    void activateScrollsToTheCurrentSheet();
    void sheetViewsComeIntoViewWithTheirPreviews_data();
    void sheetViewsComeIntoViewWithTheirPreviews();
    void selectionOutOfViewHasSheetViews();
};

// Runs before every test and every data row, so the shared setting is the same for all of them.
void TestOverview::init()
{
    UserDefault::instance()->_setPreviewDrawingMode(false);
}

void TestOverview::gridLayout()
{
    Overview fixture(8);
    fixture.show();
    OverviewDisplayGraphics* overview = fixture.overview();
    QCOMPARE(overview->columnCount(), 4);
    QCOMPARE(overview->rowCount(), 2);
    // Four frames 214 wide with 28 between them take 4 * 214 + 3 * 28 = 940. Two rows, each 137
    // high and followed by 10, take 294.
    QCOMPARE(overview->rect(), QRectF(30.0, 10.0, 940.0, 294.0));
    const QList<double> xs = {30.0, 272.0, 514.0, 756.0};
    for (int i = 0; i < 8; ++i) {
        const QRectF frame = fixture.preview(i)->path().boundingRect();
        // The remainder picks the column and the whole division the row. Preview 5 stands in
        // column 1 of row 1, at x 272 and y 10 + 147 = 157.
        QCOMPARE(frame.x(), xs.at(i % 4));
        QCOMPARE(frame.y(), 10.0 + (i / 4) * 147.0);
        QCOMPARE(frame.size(), QSizeF(214.0, 137.0));
        // The right gap only closes a row.
        QCOMPARE(fixture.preview(i)->gapGraphics(DataTypes::LocationRight)->isVisible(), i % 4 == 3);
        QCOMPARE(fixture.preview(i)->isInFirstRow(), i < 4);
    }
}

void TestOverview::columnCounts_data()
{
    QTest::addColumn<int>("sheets");
    // The kind travels as an int and is cast back to Product::ProductType in the test, so the
    // enumeration needs no registration as a table type.
    QTest::addColumn<int>("kind");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QSizeF>("crop");
    QTest::addColumn<int>("columns");

    // Twice as wide as high, like the fixture's default. The strip row uses 600 by 100 instead: at
    // a height of 80 it is 480 wide, while half of a 940-wide grid is only 470, so two do not fit
    // side by side.
    const QSizeF wide(400.0, 200.0);
    QTest::newRow("book") << 8 << int(Product::Book) << 1.0 << wide << 4;
    QTest::newRow("fixed 2") << 2 << int(Product::Canvas) << 1.0 << wide << 2;
    QTest::newRow("fixed 3") << 3 << int(Product::Canvas) << 1.0 << wide << 3;
    // More fixed sheets than fit into a row wrap as those of a book do: five stand in four
    // columns. The next row shows the lower bound, where a single sheet still gets a grid of two
    // columns.
    QTest::newRow("fixed 5") << 5 << int(Product::Canvas) << 1.0 << wide << 4;
    QTest::newRow("fixed 1 keeps two") << 1 << int(Product::Canvas) << 1.0 << wide << 2;
    // Zoom 2 and zoom 3 both end at two columns: with this crop a higher zoom does not bring the
    // count down to one.
    QTest::newRow("zoom 2, half the grid") << 8 << int(Product::Book) << 2.0 << wide << 2;
    QTest::newRow("zoom 3, half the grid") << 8 << int(Product::Book) << 3.0 << wide << 2;
    // 80 high is wider than half the grid: one preview fills a row.
    QTest::newRow("zoom 2, a long strip") << 8 << int(Product::Book) << 2.0 << QSizeF(600.0, 100.0) << 1;
    QTest::newRow("zoom 1.2, centred") << 8 << int(Product::Book) << 1.2 << wide << 3;
}

void TestOverview::columnCounts()
{
    QFETCH(int, sheets);
    QFETCH(int, kind);
    QFETCH(double, zoom);
    QFETCH(QSizeF, crop);
    QFETCH(int, columns);
    Overview fixture(sheets, Product::ProductType(kind), true, crop);
    fixture.show(zoom);
    QCOMPARE(fixture.overview()->columnCount(), columns);
    // Every preview stays inside the grid and previews never overlap.
    const QList<PreviewSheetGraphics*> previews = fixture.previews();
    const QRectF grid = fixture.overview()->rect();
    for (int i = 0; i < previews.size(); ++i) {
        const QRectF frame = previews.at(i)->path().boundingRect();
        // The hundredth of a pixel allows for rounding in the computed positions.
        QVERIFY2(frame.left() >= grid.left() - 0.01 && frame.right() <= grid.right() + 0.01, qPrintable(QString::number(i)));
        // Only neighbours in the same row are compared. With four columns preview 4 starts a new
        // row and is passed over; with one column no pair is compared at all.
        if (i > 0 && i % columns != 0)
            QVERIFY(previews.at(i - 1)->path().boundingRect().right() < frame.left());
    }
}

void TestOverview::framesFollowEveryLayout()
{
    Overview fixture(4);
    fixture.show();
    // The pointer is kept through the layouts below, which must move and resize this same item.
    // The last of the four is taken because a change of width shifts it most clearly.
    PreviewSheetGraphics* preview = fixture.preview(3);
    fixture.overview()->adjustGeometry(QSize(1000, 800), 1.0);
    const QRectF wide = preview->path().boundingRect();
    fixture.overview()->adjustGeometry(QSize(700, 800), 1.0);
    const QRectF narrow = preview->path().boundingRect();
    // Guards the checks that follow: if both widths gave the same frame, returning to the first
    // one would prove nothing.
    QVERIFY(narrow != wide);
    QVERIFY(narrow.contains(preview->thumbGraphics()->rect()));
    // The same size a second time must leave the frame where it is, and going back to 1000 must
    // restore it exactly. The result depends on the given size and not on the layouts before it.
    fixture.overview()->adjustGeometry(QSize(700, 800), 1.0);
    QCOMPARE(preview->path().boundingRect(), narrow);
    fixture.overview()->adjustGeometry(QSize(1000, 800), 1.0);
    QCOMPARE(preview->path().boundingRect(), wide);

    // The item's bounds hold its stroked frame wherever it stands, whatever its size and
    // border, or its edge would be clipped and left behind on repaints.
    for (const QSize area : {QSize(1000, 800), QSize(700, 800), QSize(400, 800)}) {
        fixture.overview()->adjustGeometry(area, 1.0);
        for (int i = 0; i < 4; ++i) {
            PreviewSheetGraphics* each = fixture.preview(i);
            QVERIFY2(boundsOfStrokedFrame(each), qPrintable(QStringLiteral("preview %1 at width %2").arg(i).arg(area.width())));
            // Selecting changes the pen, so the bounds are measured once more in that state. The
            // selection is taken back before the next preview.
            each->setSelected(true);
            QVERIFY(boundsOfStrokedFrame(each));
            each->setSelected(false);
        }
    }
    // A pen 9 wide reaches 4.5 beyond the path, more than the usual 3-wide one, so bounds kept
    // from the old pen would be too small. Preview 2 is measured as well, since its own pen must
    // not be affected.
    preview->setPen(QPen(Qt::black, 9.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    QVERIFY(boundsOfStrokedFrame(preview));
    QVERIFY(boundsOfStrokedFrame(fixture.preview(2)));
    // A path given from outside is measured as it is.
    QPainterPath other;
    other.addRect(QRectF(0.0, 0.0, 40.0, 30.0));
    preview->setPath(other);
    QVERIFY(boundsOfStrokedFrame(preview));
}

void TestOverview::thumbnailStandsOnTheBottom()
{
    Overview fixture(8);
    fixture.show();
    // One preview from each row and from different columns, so that an offset right only at the
    // grid's corner would be noticed.
    for (int i : {0, 5}) {
        PreviewSheetGraphics* preview = fixture.preview(i);
        const QRectF frame = preview->path().boundingRect();
        const QRectF thumb = preview->thumbGraphics()->rect();
        // The 400 by 200 crop box is scaled by 0.495. The frame's inner area is 214 - 2 * 4 = 206
        // wide, which leaves 4 on each side of the thumbnail and puts it 8 from the frame's edge.
        QCOMPARE(thumb.size(), QSizeF(198.0, 99.0));
        // Centred in the 206-wide inner area and standing on its bottom.
        QCOMPARE(thumb.x(), frame.x() + 8.0);
        // The inner area starts 4 below the frame's top and is 99 high, so in the first row the
        // thumbnail ends at 10 + 4 + 99 = 113.
        QCOMPARE(thumb.bottom(), frame.y() + 4.0 + 99.0);
        SheetOrbit* orbit = fixture.scene()->orbit(preview->sheet());
        QCOMPARE(orbit->parentItem(), static_cast<QGraphicsItem*>(preview->thumbGraphics()));
        // The orbit keeps the sheet's own coordinates and is scaled as a whole, by the thumbnail's
        // width over the crop box's width.
        QCOMPARE(orbit->scale(), 198.0 / 400.0);
        // The crop box's corner lands on the thumbnail's corner.
        QCOMPARE(orbit->mapToScene(QPointF(5.0, 5.0)), thumb.topLeft());
    }

    const QImage image = fixture.render();
    const QRectF thumb = fixture.preview(1)->thumbGraphics()->rect();
    const QColor inside = image.pixelColor(thumb.center().toPoint());
    QCOMPARE(inside, QColor(Qt::white));
    // Two pixels in from the corner, clear of the blended edge. The white here and in the centre
    // shows that the paper fills the thumbnail, and the samples 3 pixels outside show that it
    // stops there.
    QCOMPARE(image.pixelColor(QPoint(int(thumb.left()) + 2, int(thumb.top()) + 2)), QColor(Qt::white));
    // Beside the thumbnail, inside the inner area, no sheet is painted.
    QVERIFY(image.pixelColor(QPoint(int(thumb.left()) - 3, int(thumb.center().y()))) != QColor(Qt::white));
    QVERIFY(image.pixelColor(QPoint(int(thumb.right()) + 3, int(thumb.center().y()))) != QColor(Qt::white));
}

void TestOverview::insertionIndex_data()
{
    QTest::addColumn<int>("sheets");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<int>("index");

    // The first frame runs from 30 to 244 with its centre at 137. A point at 200 is past the
    // centre, so a dropped sheet would go behind it, to index 1.
    QTest::newRow("left half of the second") << 8 << 1.0 << QPointF(200.0, 50.0) << 1;
    QTest::newRow("left edge") << 8 << 1.0 << QPointF(40.0, 50.0) << 0;
    // The fourth frame's centre is at 756 + 107 = 863. A point at 900 lies behind it and gives 4,
    // which is also the index in front of the second row's first sheet.
    QTest::newRow("right of a row's last") << 8 << 1.0 << QPointF(900.0, 50.0) << 4;
    // At y 200 the second row is meant, from 157 to 294. There x 400 is past the centre of preview
    // 5 at 272 + 107 = 379, so the index is 6.
    QTest::newRow("second row") << 8 << 1.0 << QPointF(400.0, 200.0) << 6;
    // Below the last row the end of the list counts, whatever x is: the same x inside the second
    // row gave 6.
    QTest::newRow("below all rows") << 8 << 1.0 << QPointF(400.0, 600.0) << 8;
    // In a grid of one column a point below all rows gives -1 and not the number of sheets.
    QTest::newRow("one column, below") << 3 << 3.0 << QPointF(400.0, 2000.0) << -1;
}

void TestOverview::insertionIndex()
{
    QFETCH(int, sheets);
    QFETCH(double, zoom);
    QFETCH(QPointF, at);
    QFETCH(int, index);
    // The zoom of 3 needs the long strip to come down to one column; with the standard crop two
    // would remain, as in columnCounts.
    Overview fixture(sheets, Product::Book, true, zoom > 2.0 ? QSizeF(600.0, 100.0) : QSizeF(400.0, 200.0));
    // Nothing is known before the grid is laid out.
    QCOMPARE(fixture.overview()->moveSheetIndexForScenePos(at), -1);
    fixture.show(zoom);
    QCOMPARE(fixture.overview()->moveSheetIndexForScenePos(at), index);
}

void TestOverview::insertionMarker()
{
    Overview fixture(8);
    fixture.show();
    OverviewDisplayGraphics* overview = fixture.overview();
    SheetDragIndicatorGraphics* marker = overview->dragIndicator();

    QCOMPARE(overview->moveSheetIndexForScenePos(QPointF(520.0, 50.0)), 2);
    // The call takes no index. The marker goes to the place found by the last
    // moveSheetIndexForScenePos(), so the query has to come first each time.
    overview->showDragDestinationIndication(true);
    QVERIFY(marker->isVisible());
    const QRectF before = fixture.preview(1)->thumbGraphics()->rect();
    const QRectF after = fixture.preview(2)->thumbGraphics()->rect();
    // The thumbnails beside the gap run from 280 to 478 and from 522 to 720, so the marker stands
    // at x 500, level with their tops at y 14.
    QCOMPARE(marker->pos(), QPointF((before.right() + after.left()) / 2.0, before.top()));
    QCOMPARE(marker->length(), 99.0);

    // Index 4 has two places on screen. Asked from the end of the first row, the marker stands 10
    // behind that row's last thumbnail, at 962 + 10 = 972.
    QCOMPARE(overview->moveSheetIndexForScenePos(QPointF(900.0, 50.0)), 4);
    overview->showDragDestinationIndication(true);
    const QRectF last = fixture.preview(3)->thumbGraphics()->rect();
    QCOMPARE(marker->pos(), QPointF(last.right() + 10.0, last.top()));

    // The same index asked from the start of the second row: now the marker stands 10 in front of
    // that row's first thumbnail, at 38 - 10 = 28. So the place is taken from the point and not
    // from the index alone.
    QCOMPARE(overview->moveSheetIndexForScenePos(QPointF(40.0, 200.0)), 4);
    overview->showDragDestinationIndication(true);
    const QRectF first = fixture.preview(4)->thumbGraphics()->rect();
    QCOMPARE(marker->pos(), QPointF(first.left() - 10.0, first.top()));

    overview->showDragDestinationIndication(false);
    QVERIFY(!marker->isVisible());
}

// The grid has four columns and eight sheets, so up and down move the index by 4. An opened value
// of -1 means that no sheet may be opened.
void TestOverview::keys_data()
{
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<int>("key");
    QTest::addColumn<QList<int>>("after");
    QTest::addColumn<int>("opened");

    // With nothing selected, the first key only selects the first preview. That holds for Return
    // and D too, which open nothing here.
    for (int key : {int(Qt::Key_Left), int(Qt::Key_Down), int(Qt::Key_Return), int(Qt::Key_D)})
        QTest::addRow("nothing selected, key %x", key) << QList<int>() << key << QList<int>{0} << -1;
    QTest::newRow("left at 0") << QList<int>{0} << int(Qt::Key_Left) << QList<int>{0} << -1;
    // Left starts from the first of the selected previews and right from the last: from 2 and 3
    // they lead to 1 and to 4. Either way a single preview stays selected.
    QTest::newRow("left") << QList<int>{2, 3} << int(Qt::Key_Left) << QList<int>{1} << -1;
    QTest::newRow("right from the last selected") << QList<int>{2, 3} << int(Qt::Key_Right) << QList<int>{4} << -1;
    QTest::newRow("right at the end") << QList<int>{7} << int(Qt::Key_Right) << QList<int>{7} << -1;
    QTest::newRow("up") << QList<int>{5} << int(Qt::Key_Up) << QList<int>{1} << -1;
    QTest::newRow("up in the first row") << QList<int>{2} << int(Qt::Key_Up) << QList<int>{2} << -1;
    QTest::newRow("down") << QList<int>{1} << int(Qt::Key_Down) << QList<int>{5} << -1;
    // One row further down would be 5 + 4 = 9, past the last index 7, so the selection stays.
    QTest::newRow("down on the last row") << QList<int>{5} << int(Qt::Key_Down) << QList<int>{5} << -1;
    // Opening leaves the selection alone: 1 and 6 stay selected while 6 is opened.
    QTest::newRow("return opens the last") << QList<int>{1, 6} << int(Qt::Key_Return) << QList<int>{1, 6} << 6;
    QTest::newRow("D opens the last") << QList<int>{2} << int(Qt::Key_D) << QList<int>{2} << 2;
}

void TestOverview::keys()
{
    QFETCH(QList<int>, selected);
    QFETCH(int, key);
    QFETCH(QList<int>, after);
    QFETCH(int, opened);
    Overview fixture(8);
    fixture.show();
    for (int index : selected)
        fixture.preview(index)->setSelected(true);
    // Connected after the selection is made, so only signals caused by the key are counted.
    QSignalSpy spy(fixture.overview(), &OverviewDisplayGraphics::displaySheet);
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    // The event goes straight to the overview, so the test needs neither keyboard focus nor an
    // active window.
    fixture.overview()->handleKeyEvent(&event);
    QCOMPARE(fixture.overview()->selectedIndices(), after);
    if (opened < 0) {
        QCOMPARE(spy.count(), 0);
    } else {
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.first().first().value<Sheet*>(), fixture.project->sheets().at(opened));
    }
}

void TestOverview::clicksInAWindow()
{
    Overview fixture(8);
    fixture.show();
    if (!onX())
        QSKIP("needs a real X server (tests/xvfb_session.sh)");
    QWidget* viewport = fixture.view->viewport();
    // Works out the place on each call, in viewport coordinates as the mouse functions expect
    // them.
    const auto centre = [&](int index) {
        return fixture.viewPoint(fixture.preview(index)->thumbGraphics()->rect().center());
    };
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, centre(1));
    QCOMPARE(fixture.overview()->selectedIndices(), (QList<int>{1}));
    // The plain click before made preview 1 the fixed end of the range, so a Shift-click on 6
    // selects 1 to 6.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, centre(6));
    QCOMPARE(fixture.overview()->selectedIndices(), range(1, 6));
    // The last selected one again changes nothing.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, centre(6));
    QCOMPARE(fixture.overview()->selectedIndices(), range(1, 6));
    // Before the first: exactly the range from the clicked one to the first.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::ShiftModifier, centre(0));
    QCOMPARE(fixture.overview()->selectedIndices(), (QList<int>{0, 1}));
    // Pending events are handled before the widgets are counted and the window is grabbed.
    QApplication::processEvents();

    // One widget, above the first selected preview.
    QList<SheetWidget*> widgets = fixture.view->findChildren<SheetWidget*>();
    QCOMPARE(widgets.size(), 1);
    QCOMPARE(widgets.first(), fixture.preview(0)->sheetWidget());
    QCOMPARE(widgets.first()->objectName(), QStringLiteral("ItemWidget"));

    const QImage grab = fixture.view->grab().toImage();
    const QColor selection = UserDefault::selectionColor();
    // Samples the left edge of the frame at half its height. The pen's stroke is centred on the
    // path, so this point lies within the border.
    const auto frameColour = [&](int index) {
        const QRectF frame = fixture.preview(index)->path().boundingRect();
        const QPoint edge = fixture.viewPoint(QPointF(frame.left(), frame.center().y()));
        return grab.pixelColor(edge);
    };
    // Samples 3 pixels inside the pill's left end. The text starts about 10 from the end, so only
    // the fill is hit.
    const auto pillColour = [&](int index) {
        PreviewSheetCaptionGraphics* caption = fixture.preview(index)->captionGraphics();
        const QRectF pill = caption->mapRectToScene(caption->path().boundingRect());
        return grab.pixelColor(fixture.viewPoint(QPointF(pill.left() + 3.0, pill.center().y())));
    };
    for (int index : {0, 1}) {
        QCOMPARE(frameColour(index), selection);
        QCOMPARE(pillColour(index), selection);
    }
    // Preview 2 belonged to the range selected before and dropped out with the last Shift-click,
    // so its highlight must be gone as well.
    QVERIFY(frameColour(2) != selection);
    QVERIFY(pillColour(2) != selection);

    // Connected before the single click, so the count of 1 also shows that the first click of the
    // pair opens nothing.
    QSignalSpy opened(fixture.overview(), &OverviewDisplayGraphics::displaySheet);
    // A real double click: the press and release of the first click come before it.
    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, centre(3));
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, centre(3));
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.first().first().value<Sheet*>(), fixture.project->sheets().at(3));
}

void TestOverview::selectionWinsOverHover_data()
{
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<QColor>("colour");

    // Transparent stands for no highlight; the test tells this case by the alpha value of 0.
    QTest::newRow("plain") << false << false << QColor(Qt::transparent);
    QTest::newRow("hovered") << false << true << QColor(0x80, 0x80, 0x80);
    QTest::newRow("selected") << true << false << UserDefault::selectionColor();
    QTest::newRow("selected and hovered") << true << true << UserDefault::selectionColor();
}

void TestOverview::selectionWinsOverHover()
{
    QFETCH(bool, selected);
    QFETCH(bool, hovered);
    QFETCH(QColor, colour);
    Overview fixture(4);
    fixture.show();
    PreviewSheetGraphics* preview = fixture.preview(1);
    preview->setSelected(selected);
    preview->setHovering(hovered, nullptr);
    QCOMPARE(preview->pen().color(), colour);
    // The border keeps its width in every state, even when transparent. Only the colour changes
    // with selection and hover.
    QCOMPARE(preview->pen().widthF(), 3.0);

    const QImage image = fixture.render();
    PreviewSheetCaptionGraphics* caption = preview->captionGraphics();
    const QRectF pill = caption->mapRectToScene(caption->path().boundingRect());
    const QColor fill = image.pixelColor(QPointF(pill.left() + 3.0, pill.center().y()).toPoint());
    // Without a highlight the pill's own colour is not fixed here, only that it is neither of the
    // two highlight colours. The frame's edge is compared only when the pen has a visible colour.
    if (colour.alpha() == 0)
        QVERIFY(fill != QColor(0x80, 0x80, 0x80) && fill != UserDefault::selectionColor());
    else
        QCOMPARE(fill, colour);
    const QRectF frame = preview->path().boundingRect();
    const QColor edge = image.pixelColor(QPointF(frame.left(), frame.center().y()).toPoint());
    if (colour.alpha() != 0)
        QCOMPARE(edge, colour);
}

// pressX counts from the left edge of a frame 214 wide. With automatic layout on, 75 at each end
// do not start a sheet drag: 60 and 214 - 60 = 154 fall into these ends, while 107 is the middle.
void TestOverview::dragStrip_data()
{
    QTest::addColumn<bool>("autoLayout");
    QTest::addColumn<double>("pressX");
    QTest::addColumn<bool>("moves");

    QTest::newRow("off, near the end") << false << 20.0 << true;
    QTest::newRow("on, within 75 of the end") << true << 60.0 << false;
    QTest::newRow("on, within 75 of the right end") << true << 214.0 - 60.0 << false;
    QTest::newRow("on, in the middle") << true << 107.0 << true;
}

void TestOverview::dragStrip()
{
    QFETCH(bool, autoLayout);
    QFETCH(double, pressX);
    QFETCH(bool, moves);
    Overview fixture(4);
    fixture.project->setAutoLayoutActive(autoLayout);
    fixture.show();
    PreviewSheetGraphics* preview = fixture.preview(0);
    const QRectF frame = preview->path().boundingRect();
    const QRectF strip = preview->rectForSheetDrag();
    // The margin is taken from the item's bounds, which include the border, and not from the
    // frame's path.
    const double margin = autoLayout ? 75.0 : 0.0;
    QCOMPARE(strip.left(), preview->boundingRect().left() + margin);
    QCOMPARE(strip.right(), preview->boundingRect().right() - margin);
    QCOMPARE(strip.top(), preview->boundingRect().top() + preview->thumbGraphics()->boundingRect().height());

    // The point is 10 above the frame's bottom, at y 137 in the first row. The thumbnail ends at
    // 113, so the press is below it and inside the strip.
    const QPointF start(frame.left() + pressX, frame.bottom() - 10.0);
    const QPoint viewStart = fixture.viewPoint(start);
    // Without a workspace to carry it the drag ends at once; that it started is what counts
    // here (the move itself is driven through the main window).
    QSignalSpy started(DragManager::instance(), &DragManager::dragStarted);
    QTest::mousePress(fixture.view->viewport(), Qt::LeftButton, Qt::NoModifier, viewStart);
    // The move covers twice the distance at which a drag starts. It is built by hand to carry the
    // held button: a move has no button of its own, so the left one appears only among the pressed
    // buttons.
    QMouseEvent move(QEvent::MouseMove, QPointF(viewStart + QPoint(0, -2 * QApplication::startDragDistance())),
                     fixture.view->viewport()->mapToGlobal(QPointF(viewStart + QPoint(0, -2 * QApplication::startDragDistance()))),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(fixture.view->viewport(), &move);
    QTest::mouseRelease(fixture.view->viewport(), Qt::LeftButton, Qt::NoModifier, viewStart);
    QCOMPARE(started.size(), moves ? 1 : 0);
    QVERIFY(!DragManager::instance()->currentDrag());
}

void TestOverview::automaticLayoutRowsMadeWhenShown()
{
    Overview fixture(4);
    fixture.project->setAutoLayoutActive(true);
    fixture.show();
    // Searches the child items and does not call autoLayoutButtons(), as that call makes the rows
    // and would hide whether they existed.
    const auto rows = [](const PreviewSheetGraphics* preview) {
        QList<AutoLayoutButtonGraphicsItem*> found;
        for (QGraphicsItem* child : preview->childItems()) {
            if (auto* row = dynamic_cast<AutoLayoutButtonGraphicsItem*>(child))
                found.append(row);
        }
        return found;
    };
    PreviewSheetGraphics* shown = fixture.preview(0);
    PreviewSheetGraphics* asked = fixture.preview(1);
    QVERIFY(rows(shown).isEmpty());
    QVERIFY(rows(asked).isEmpty());

    // Selecting is what makes the two rows of this preview. The other preview is left alone, so
    // that it can be checked below with the rows made on request.
    shown->setSelected(true);
    QCOMPARE(rows(shown).size(), 2);
    for (AutoLayoutButtonGraphicsItem* row : rows(shown))
        QVERIFY(row->isVisible());
    // Stacked under the gaps, as the rows made with the preview were.
    const QList<QGraphicsItem*> order = shown->childItems();
    // The lower position in the child list is painted first, so the later-made rows must be put
    // beneath the gap and not simply on top.
    QVERIFY(order.indexOf(rows(shown).last()) < order.indexOf(shown->gapGraphics(DataTypes::LocationLeft)));
    // Once made the rows are kept: deselecting hides them but they remain children of the preview.
    shown->setSelected(false);
    for (AutoLayoutButtonGraphicsItem* row : rows(shown))
        QVERIFY(!row->isVisible());

    // Asked for, they come as the preview shows them: hidden, as it is neither selected nor hovered.
    QCOMPARE(asked->autoLayoutButtons().size(), 2);
    QCOMPARE(rows(asked).size(), 2);
    for (AutoLayoutButtonGraphicsItem* row : rows(asked))
        QVERIFY(!row->isVisible());
}

void TestOverview::dragOnAPhotoMovesThePhoto()
{
    DropFixture fixture(4, QStringLiteral("book"));
    // The same layout as in Overview::show() follows, so a preview here has the size known from
    // the other tests.
    fixture.show(false);
    OverviewDisplayGraphics* overview = fixture.scene()->overviewDisplayGraphics();
    overview->adjustGeometry(QSize(1000, 800), 1.0);
    ImageItem* photo = fixture.addBox(QRectF(20.0, 20.0, 120.0, 100.0), true);
    QVERIFY(fixture.boxView(photo)->canDoSpecialContentMove());
    // The middle of the photo box, 20 + 60 by 20 + 50, in the sheet's coordinates.
    const QPoint start = fixture.onViewport(QPointF(80.0, 70.0));

    // The drag is taken away as it starts, so no drag loop runs.
    int photoDrags = 0;
    int sheetDrags = 0;
    // The lambda holds references to local counters while DragManager is a shared object that
    // outlives the test. The connection is therefore cut again before the counters are read.
    const QMetaObject::Connection taken = connect(DragManager::instance(), &DragManager::dragStarted, this, [&] {
        // The MIME format tells the two kinds of drag apart. Anything without the photo's format,
        // even a missing drag, counts as a sheet drag and fails the test.
        QDrag* drag = DragManager::instance()->currentDrag();
        if (drag && drag->mimeData()->hasFormat(ApplicationMime::dragImageItemContentMimeType()))
            ++photoDrags;
        else
            ++sheetDrags;
        delete drag;
    });
    QWidget* viewport = fixture.view->viewport();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, start);
    // Three times the start distance, sideways, so the move surely counts as a drag.
    const QPoint end = start + QPoint(3 * QApplication::startDragDistance(), 0);
    QMouseEvent move(QEvent::MouseMove, QPointF(end), viewport->mapToGlobal(QPointF(end)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, end);
    disconnect(taken);
    QCOMPARE(photoDrags, 1);
    QCOMPARE(sheetDrags, 0);
}

// The empty text is the edge case: the pill shrinks to its padding and becomes 20 by 20.
void TestOverview::captionPills_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("one digit") << QStringLiteral("1");
    QTest::newRow("a pair") << QStringLiteral("12 - 13");
    QTest::newRow("words") << QStringLiteral("Cover, back");
}

// The hover tool strip of a sheet in a lower row leaves the page captions of the row above
// readable: on screen it covers none of them.
void TestOverview::hoverStripLeavesCaptionsAboveReadable()
{
    // Six sheets in four columns leave two in the second row. The first preview found outside the
    // first row is the one hovered.
    Overview fixture(6);
    fixture.show();
    const QList<PreviewSheetGraphics*> all = fixture.previews();
    PreviewSheetGraphics* lower = nullptr;
    for (PreviewSheetGraphics* each : all) {
        if (!each->isInFirstRow()) {
            lower = each;
            break;
        }
    }
    QVERIFY(lower);
    const QRectF thumb = lower->mapRectToScene(lower->thumbGraphics()->boundingRect());
    // The real pointer is moved and the hover state is also set directly, so the strip appears
    // even where the platform delivers no hover event.
    QTest::mouseMove(fixture.view->viewport(), fixture.viewPoint(thumb.center()));
    lower->setHovering(true, nullptr);
    QApplication::processEvents();
    QTest::qWait(50);
    // A guarded pointer, because events run while the test waits and may delete the widget; it
    // then turns null instead of dangling.
    QPointer<SheetWidget> strip;
    QTRY_VERIFY((strip = fixture.view->findChild<SheetWidget*>()) && strip->isVisible());
    // The strip stands on the view, beside its viewport: in the viewport's coordinates.
    QWidget* viewport = fixture.view->viewport();
    QVERIFY(strip->parentWidget() == viewport || strip->parentWidget() == fixture.view.get());
    // Captions are measured in viewport coordinates. When the strip is a child of the view, its
    // geometry is shifted back by the viewport's position inside the view.
    const QRect onScreen = strip->parentWidget() == viewport ? strip->geometry()
                                                             : strip->geometry().translated(-viewport->pos());
    int above = 0;
    for (PreviewSheetGraphics* each : all) {
        if (each == lower || each->mapRectToScene(each->boundingRect()).top() >= thumb.top())
            continue;
        ++above;
        const QRect caption = fixture.view->mapFromScene(each->captionGraphics()->sceneBoundingRect()).boundingRect();
        QVERIFY2(!caption.intersects(onScreen), qPrintable(each->sheet()->pageNumberString()));
    }
    QVERIFY(above > 0);
    // The strip is drawn where it stands: its grab is not empty.
    const QImage grab = strip->grab().toImage();
    QVERIFY(!grab.isNull() && grab.width() > 20);
}

void TestOverview::captionPills()
{
    QFETCH(QString, text);
    Overview fixture(2);
    fixture.show();
    PreviewSheetCaptionGraphics* caption = fixture.preview(0)->captionGraphics();
    const QFont font = caption->textFont();
    QCOMPARE(font.family(), QStringLiteral("Verdana"));
    QCOMPARE(font.pixelSize(), 12);
    QCOMPARE(font.weight(), QFont::Bold);
    const QSizeF size = caption->textSize(text, font);
    QCOMPARE(size.width() == 0.0, text.isEmpty());
    // The height is the font's ascent alone, without the part below the baseline, so the text is
    // centred by its upper part.
    QCOMPARE(size.height(), double(QFontMetrics(font).ascent()));
    const QRectF pill = caption->pillForText(text).boundingRect();
    QCOMPARE(pill.height(), 20.0);
    // The pill adds 10 at each side of the text and is centred on x 0 in the caption's own
    // coordinates, so it grows evenly both ways.
    QCOMPARE(pill.width(), size.width() + 20.0);
    QCOMPARE(pill.center().x(), 0.0);
    if (text.isEmpty())
        QCOMPARE(pill.size(), QSizeF(20.0, 20.0));
    // The shown caption carries the pill of its own text, also after its page number changed.
    caption->updateCaption();
    QCOMPARE(caption->path(), caption->pillForText(caption->captionText()));
    const QString before = caption->captionText();
    QList<Sheet*> added;
    // Five double-page sheets go in front of the first one, which pushes its page number up, while
    // the caption under test stays the same object.
    for (int i = 0; i < 5; ++i) {
        auto* made = new Sheet();
        made->init(Sheet::DoublePage, QSizeF(410.0, 210.0), QRectF(5.0, 5.0, 400.0, 200.0));
        added.append(made);
    }
    fixture.project->lockUndoStack();
    fixture.project->insertSheets(0, added);
    fixture.project->unlockUndoStack();
    // Called here by the test itself, so the comparison does not depend on when the overview
    // refreshes its captions.
    fixture.scene()->overviewDisplayGraphics()->updateCaptions();
    QVERIFY(caption->captionText() != before);
    QCOMPARE(caption->path(), caption->pillForText(caption->captionText()));
}

void TestOverview::captionTextLooksAsPlainText()
{
    // The captions' texts are shaped once and kept; painted again, in another caption too,
    // they must look as the text drawn directly, centred on its pill.
    Overview fixture(4);
    fixture.show();
    // Caption 1 comes a second time after caption 2, so a text kept from earlier is painted again
    // after another one.
    for (int index : {0, 1, 2, 1}) {
        PreviewSheetCaptionGraphics* caption = fixture.preview(index)->captionGraphics();
        caption->updateCaption();
        const QString text = caption->captionText();
        QVERIFY(!text.isEmpty());
        // Four pixels are added all round, so that a glyph reaching a little beyond the bounds is
        // still in the image.
        const QRectF area = caption->boundingRect().adjusted(-4.0, -4.0, 4.0, 4.0);
        // Paints the same area in two ways: with true the text is drawn directly as the reference,
        // with false the caption paints itself. The painter is shifted so that the area's corner
        // falls on pixel (0, 0).
        const auto painted = [&](bool plain) {
            QImage image(area.size().toSize(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::white);
            QPainter painter(&image);
            painter.translate(-area.topLeft());
            if (!plain) {
                caption->paint(&painter, nullptr, nullptr);
                return image;
            }
            const QFont font = caption->textFont();
            const QSizeF size = QSizeF(QFontMetrics(font).boundingRect(text).width(), QFontMetrics(font).ascent());
            const QPointF centre = caption->path().boundingRect().center();
            painter.setFont(font);
            painter.setPen(QPen(QColor(QStringLiteral("#b2b2b2")), 1.0));
            // The position is cut to whole pixels, as fractions would blend the glyphs differently
            // and the images could not be equal. With the centre at 0 and a width of 33, x is
            // -16.5 and becomes -16.
            painter.drawText(QPointF(int(centre.x() - size.width() / 2.0), int(centre.y() + size.height() / 2.0)), text);
            return image;
        };
        const QImage reference = painted(true);
        QImage blank(reference.size(), reference.format());
        blank.fill(Qt::white);
        // Two empty images would also be equal, so the reference must show something.
        QVERIFY(reference != blank);
        // Compared twice in a row: the second painting finds the text already kept from the first
        // and must still give the same pixels.
        QCOMPARE(painted(false), reference);
        QCOMPARE(painted(false), reference);
    }
}

void TestOverview::addSheetGaps()
{
    // Without a product no sheet may be added anywhere.
    {
        // This fixture lives in its own block, so its view and project are gone before the next
        // one is built.
        Overview fixture(4, Product::Book, false);
        fixture.show();
        PreviewSheetGapGraphics* gap = fixture.preview(2)->gapGraphics(DataTypes::LocationLeft);
        // Hovering normally brings the button up. Without a product it stays hidden and has no
        // tool tip that would promise an action.
        gap->setHovering(true, nullptr);
        QVERIFY(!gap->addButton()->isVisible());
        QVERIFY(gap->addButton()->toolTip().isEmpty());
    }
    Overview fixture(6);
    fixture.show();
    PreviewSheetGraphics* fourth = fixture.preview(3);
    PreviewSheetGapGraphics* gap = fourth->gapGraphics(DataTypes::LocationLeft);
    QCOMPARE(gap->isVisible(), true);
    const bool allowed = fourth->canAddSheet(DataTypes::LocationLeft);
    // The gap to the left of the fourth preview means inserting at index 3, so the preview must
    // answer as the project does for that place.
    QCOMPARE(allowed, fixture.project->canAddSheets({fourth->sheet()}, 3, false));
    gap->setHovering(true, nullptr);
    // The expectation follows the project's answer, so the test holds whether adding is allowed
    // here or not.
    QCOMPARE(gap->addButton()->isVisible(), allowed);
    QCOMPARE(gap->addButton()->toolTip(), allowed ? QStringLiteral("Add Sheet") : QString());
    gap->setHovering(false, nullptr);
    QVERIFY(!gap->addButton()->isVisible());
    QVERIFY(gap->addButton()->toolTip().isEmpty());

    // The button sits in the middle of its gap, beside the thumbnail.
    const QRectF area = gap->rect();
    QCOMPARE(gap->addButton()->pos(), QPointF(area.center().x(), area.center().y() - 15.0));
    // The button's shape is centred on its own origin, so its position is its middle and not its
    // corner.
    QCOMPARE(gap->addButton()->boundingRect(), QRectF(-12.0, -12.0, 24.0, 24.0));

    // Made when first asked for, a button stands right above its own gap, whichever comes first.
    for (int index : {3, 5}) {
        PreviewSheetGraphics* each = fixture.preview(index);
        QVERIFY(each->gapGraphics(DataTypes::LocationRight)->isVisible());
        // Preview 3 closes the first row and preview 5 the last one, so both show their right gap.
        // One has its left button made first and the other its right one, so the stacking cannot
        // depend on the order of the calls.
        const QList<DataTypes::Location> order = index == 3
            ? QList<DataTypes::Location>{DataTypes::LocationLeft, DataTypes::LocationRight}
            : QList<DataTypes::Location>{DataTypes::LocationRight, DataTypes::LocationLeft};
        for (DataTypes::Location side : order)
            each->gapGraphics(side)->addButton();
        const QList<QGraphicsItem*> children = each->childItems();
        for (DataTypes::Location side : order) {
            PreviewSheetGapGraphics* sideGap = each->gapGraphics(side);
            // The next position in the child list means directly above the gap, with no other item
            // between them.
            QCOMPARE(children.indexOf(sideGap->addButton()), children.indexOf(sideGap) + 1);
            QCOMPARE(sideGap->addButton()->pos(),
                     QPointF(sideGap->rect().center().x(), sideGap->rect().center().y() - 15.0));
        }
    }

    // The left gap gives the index of its own sheet and the right gap the one after it: 3 for the
    // fourth preview, 5 + 1 = 6 for the last.
    QCOMPARE(fourth->addSheetIndex(DataTypes::LocationLeft), 3);
    QCOMPARE(fixture.preview(5)->addSheetIndex(DataTypes::LocationRight), 6);

    // A right press adds nothing and goes no further.
    AddPageGraphicsPathItem* button = fixture.preview(5)->gapGraphics(DataTypes::LocationRight)->addButton();
    // Shown by hand, since nothing hovers over the gap.
    button->show();
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    press.setButton(Qt::RightButton);
    press.setButtons(Qt::RightButton);
    press.setPos(QPointF(0.0, 0.0));
    // The event starts out ignored, so finding it accepted afterwards proves that the button took
    // it. An ignored press could travel on to the preview and select it.
    press.ignore();
    fixture.scene()->sendEvent(button, &press);
    QVERIFY(press.isAccepted());
    QCOMPARE(fixture.project->sheets().size(), 6);
    QVERIFY(!fixture.preview(5)->isSelected());
}

void TestOverview::sheetWidget()
{
    Overview fixture(6, Product::Book, false);
    fixture.show();
    // Hovered with nothing selected: a grey widget whose buttons do nothing.
    PreviewSheetGraphics* hovered = fixture.preview(4);
    hovered->setHovering(true, nullptr);
    SheetWidget* widget = hovered->sheetWidget();
    QVERIFY(widget);
    QCOMPARE(widget->objectName(), QStringLiteral("ItemWidgetDisabled"));
    QCOMPARE(widget->parentWidget(), static_cast<QWidget*>(fixture.view.get()));
    // Sheets of a project without product may not be removed: three buttons.
    QStringList names;
    for (SvgImageButton* button : widget->buttons()) {
        QVERIFY(!button->isEnabled());
        // The buttons take no focus, so a click on one leaves the keyboard with whatever had it.
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        names << button->objectName();
    }
    QCOMPARE(names, (QStringList{"SheetWidgetToolButtonExpand", "SheetWidgetToolButtonShowImages",
                                 "SheetWidgetToolButtonShowDetails"}));
    // In the second row it stands 5 above the preview, centred on it, or, where that would cover
    // the page caption of the row above (hoverStripLeavesCaptionsAboveReadable), over its top.
    const QRectF frame = hovered->path().boundingRect();
    const QPoint top = fixture.viewPoint(QPointF(frame.center().x(), frame.top()));
    // Two heights are allowed: 5 above the preview with the widget's full height, or starting 5
    // above the frame's top and lying over it. One pixel is left for rounding from scene to view.
    QVERIFY(qAbs(widget->y() - (top.y() - widget->sizeHint().height() - 5)) <= 1
            || qAbs(widget->y() - (top.y() - 5)) <= 1);
    QVERIFY(qAbs(widget->x() - (top.x() - widget->sizeHint().width() / 2)) <= 1);
    hovered->setHovering(false, nullptr);
    // The widget exists only as long as there is a reason for it: with nothing selected, the end
    // of the hover removes it.
    QVERIFY(!hovered->sheetWidget());

    // Selected: the widget is enabled and follows the first selected preview; in the first row it
    // overlaps the preview's top.
    fixture.preview(2)->setSelected(true);
    // Preview 1 is selected after 2 and still gets the widget. The position in the grid decides,
    // not the order of selecting.
    fixture.preview(1)->setSelected(true);
    QVERIFY(!fixture.preview(2)->sheetWidget());
    widget = fixture.preview(1)->sheetWidget();
    QVERIFY(widget);
    QCOMPARE(widget->objectName(), QStringLiteral("ItemWidget"));
    for (SvgImageButton* button : widget->buttons())
        QVERIFY(button->isEnabled());
    QVERIFY(qAbs(widget->y() - (fixture.viewPoint(fixture.preview(1)->path().boundingRect().topLeft()).y() - 5)) <= 1);

    // Kept inside the viewport at both edges.
    PreviewSheetGraphics* first = fixture.preview(1);
    // The preview itself is pushed far out to the left and later to the right. The widget is then
    // placed again by hand and must stop at the viewport's edge, at x 0 and with its right side at
    // the viewport's width.
    first->setPos(-400.0, 0.0);
    widget->adjustGeometry();
    QCOMPARE(widget->x(), 0);
    first->setPos(2000.0, 0.0);
    widget->adjustGeometry();
    QCOMPARE(widget->x() + widget->sizeHint().width(), fixture.view->viewport()->width());
}

void TestOverview::removedSheetsLeaveNoPreview()
{
    Overview fixture(6);
    fixture.show();
    PreviewSheetGraphics* doomed = fixture.preview(2);
    doomed->setSelected(true);
    QVERIFY(doomed->sheetWidget());
    // Read before the removal, as the preview is deleted together with its sheet and its pointer
    // must not be used afterwards.
    Sheet* sheet = doomed->sheet();
    fixture.project->removeSheets(QList<Sheet*>{sheet});
    QCOMPARE(fixture.overview()->previewSheetGraphics().size(), 5);
    // The preview was selected and had the widget, so both the widget and the selection must go
    // with it.
    QVERIFY(fixture.view->findChildren<SheetWidget*>().isEmpty());
    QVERIFY(fixture.overview()->selectedIndices().isEmpty());
    // The tables from before the removal hold no deleted preview.
    QCOMPARE(fixture.overview()->moveSheetIndexForScenePos(QPointF(520.0, 50.0)), 2);
    // Runs before the next layout, when the marker still has only the tables from the last one to
    // work with.
    fixture.overview()->showDragDestinationIndication(true);
    fixture.overview()->adjustGeometry(QSize(1000, 800), 1.0);
    // Five sheets in four columns still need two rows.
    QCOMPARE(fixture.overview()->rowCount(), 2);
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    fixture.overview()->handleKeyEvent(&down);
    // As the selection is empty, Down only selects the first preview, the same as in keys.
    QCOMPARE(fixture.overview()->selectedIndices(), (QList<int>{0}));
}

void TestOverview::scenesDieInEveryMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::newRow("overview") << int(DisplayModeOverview);
    QTest::newRow("sheet") << int(DisplayModeSheet);
    // -1 is no display mode but asks for the round trip to the single sheet and back.
    QTest::newRow("sheet, then back") << -1;
}

void TestOverview::scenesDieInEveryMode()
{
    QFETCH(int, mode);
    Overview fixture(4);
    fixture.show();
    // One preview is selected and another hovered, so the scene is torn down with a highlight and
    // a tool widget in use.
    fixture.preview(1)->setSelected(true);
    fixture.preview(2)->setHovering(true, nullptr);
    if (mode == -1) {
        // Each change of mode is followed by a layout, which the check of the orbits' parents
        // relies on.
        fixture.scene()->setDisplayMode(DisplayModeSheet, true);
        fixture.view->adjustGeometry(false);
        fixture.scene()->setDisplayMode(DisplayModeOverview, true);
        fixture.view->adjustGeometry(false);
        // Every orbit is back in a thumbnail.
        for (PreviewSheetGraphics* preview : fixture.previews())
            QCOMPARE(fixture.scene()->orbit(preview->sheet())->parentItem(),
                     static_cast<QGraphicsItem*>(preview->thumbGraphics()));
    } else {
        fixture.scene()->setDisplayMode(DisplayMode(mode), true);
        fixture.view->adjustGeometry(false);
    }
    QApplication::processEvents();
    // The view and its scene go first, under control of the test, while the project lives on and
    // must keep its four sheets.
    fixture.view.reset();
    QVERIFY(fixture.project->sheets().size() == 4);
}

void TestOverview::activateScrollsToTheCurrentSheet()
{
    Overview fixture(24);
    // The window is only 400 high, so 24 sheets do not fit and there is something to scroll.
    fixture.show(1.0, QSize(1100, 400));
    // show() ended with a layout for a fixed 1000 by 800, so the view is laid out again before its
    // scroll range is used.
    fixture.view->adjustGeometry(false);
    QScrollBar* bar = fixture.view->verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    fixture.view->activate(false);
    // The fixture makes the first sheet current, so activating from the very bottom has to scroll
    // back to the top.
    QCOMPARE(bar->value(), 0);
    PreviewSheetGraphics* visible = fixture.view->firstCompleteVisiblePreviewSheet();
    QCOMPARE(visible->sheetIndex(), 0);

    fixture.project->setCurrentSheet(fixture.project->sheets().at(22));
    fixture.view->activate(true);
    QVERIFY(bar->value() > 0);
    const QRectF shown = fixture.view->mapToScene(fixture.view->viewport()->rect()).boundingRect();
    QVERIFY(shown.intersects(fixture.preview(22)->sceneBoundingRect()));
    QVERIFY(fixture.view->firstCompleteVisiblePreviewSheet()->sheetIndex() > 0);
}

void TestOverview::sheetViewsComeIntoViewWithTheirPreviews_data()
{
    // The number selects the case of the switch in the test; the row names say what happens.
    QTest::addColumn<int>("change");
    QTest::newRow("scrolled to the middle") << 0;
    QTest::newRow("view made taller") << 1;
    QTest::newRow("arrow keys down to the middle") << 2;
    // Two columns instead of four: rows never shown before move into view without a scroll.
    QTest::newRow("scrolled to the end, then narrower") << 3;
    // The view keeps its size and the viewport grows by the bar: the grid stands, yet the next
    // row comes near.
    QTest::newRow("horizontal scroll bar gone") << 4;
}

void TestOverview::sheetViewsComeIntoViewWithTheirPreviews()
{
    QFETCH(int, change);
    constexpr int kCount = 40;
    // With 40 sheets the middle is index 20, far enough from both ends to stay out of view at
    // first.
    constexpr int kMiddle = kCount / 2;
    // Against previews whose sheet views all exist before the first layout, as it made them all.
    Overview lazy(kCount);
    Overview eager(kCount);
    colourSheets(lazy.project.get());
    colourSheets(eager.project.get());
    for (Sheet* sheet : eager.project->sheets())
        eager.scene()->orbit(sheet);
    // A view another part made (a selection, the single-sheet display) is taken in anyway.
    lazy.scene()->orbit(lazy.project->sheets().at(kMiddle + 2));
    // Laid out at the top, then shown where the view centres itself (the end of the book).
    for (Overview* fixture : {&lazy, &eager}) {
        fixture->show(1.0, QSize(1100, 400));
        fixture->view->adjustGeometry(false);
    }
    QCOMPARE(renderShown(lazy), renderShown(eager));
    for (Overview* fixture : {&lazy, &eager}) {
        // Scrolling to the top brings the first rows into view as well, so sheet views now exist
        // at both ends and not in between.
        fixture->view->verticalScrollBar()->setValue(0);
        QApplication::processEvents();
    }
    QCOMPARE(renderShown(lazy), renderShown(eager));
    // The rows between were never in view.
    QVERIFY(existingOrbit(lazy, 0));
    QVERIFY(existingOrbit(lazy, kCount - 1));
    QVERIFY(!existingOrbit(lazy, kMiddle));
    QVERIFY(!existingOrbit(lazy, kMiddle + 1));
    // Records which sheet views exist before the change, so that those made by it can be told
    // apart. Index 22 is among them because it was made by hand.
    QList<int> madeFirst;
    for (int index = 0; index < kCount; ++index) {
        if (existingOrbit(lazy, index))
            madeFirst << index;
    }

    // Both fixtures go through the same change, so that their pictures stay comparable.
    for (Overview* fixture : {&lazy, &eager}) {
        QScrollBar* bar = fixture->view->verticalScrollBar();
        switch (change) {
        case 0:
            bar->setValue(bar->maximum() / 2);
            break;
        case 1:
            fixture->view->resize(1100, 1100);
            break;
        case 2:
            // The first key selects the first preview, each further one goes a row down.
            for (int i = 0; i <= kMiddle / fixture->overview()->columnCount(); ++i) {
                // The loop runs once to select the first preview and once for each row down. With
                // four columns that is 20 / 4 = 5 steps down: 4, 8, 12, 16, 20.
                QKeyEvent down(QEvent::KeyPress, i == 0 ? Qt::Key_Right : Qt::Key_Down, Qt::NoModifier);
                fixture->overview()->handleKeyEvent(&down);
            }
            QCOMPARE(fixture->overview()->selectedIndices(), QList<int>{kMiddle});
            break;
        case 3:
            // Goes to the end first, so the narrower window lays the rows out anew around a
            // position that is already far down.
            bar->setValue(bar->maximum());
            fixture->view->resize(600, 400);
            break;
        case 4: {
            fixture->view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            QApplication::processEvents();
            // Scrolled so that the fourth row's top lies within the bar's height below the near area.
            const OverviewDisplayGraphics* overview = fixture->overview();
            // The distance between the tops of two rows, taken from the first preview of each.
            const double step = fixture->preview(overview->columnCount())->sceneBoundingRect().top()
                - fixture->preview(0)->sceneBoundingRect().top();
            const double nextRow = fixture->preview(3 * overview->columnCount())->sceneBoundingRect().top();
            const int extent = fixture->view->horizontalScrollBar()->height();
            // Sheet views are made up to half a row below the viewport, so this is the lower end
            // of the near area while the bar is still there.
            const double nearEnd = fixture->view->viewport()->height() + step / 2.0;
            // Puts the row half the bar's height below the near area. With the bar gone the area
            // grows by the full height and takes the row in by the other half. For a viewport of
            // 380, a step of 147 and a bar of 16, the area ends at 453.5, the row lies at about
            // 461 and the new end is 469.5.
            bar->setValue(int(std::ceil(nextRow - nearEnd - extent / 2.0)));
            // The scrolling is dealt with while the bar is still shown, so that removing the bar
            // is the only change left to bring the row near.
            QApplication::processEvents();
            fixture->view->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            break;
        }
        }
        QApplication::processEvents();
    }
    const QImage shown = renderShown(lazy);
    QCOMPARE(shown, renderShown(eager));
    const QRectF area = lazy.view->mapToScene(lazy.view->viewport()->rect()).boundingRect();
    bool madeLater = false;
    for (int index = 0; index < kCount; ++index) {
        PreviewSheetGraphics* preview = lazy.preview(index);
        const QRectF thumb = preview->thumbGraphics()->sceneBoundingRect();
        const SheetOrbit* orbit = existingOrbit(lazy, index);
        // Previews out of view may or may not have a sheet view; only what touches the visible
        // area must have one.
        if (!thumb.intersects(area))
            continue;
        // Painted, not left blank: the preview shows its sheet's colour.
        QVERIFY2(orbit, qPrintable(QString::number(index)));
        // At least one visible sheet view has to be new, or the change would not have tested
        // anything.
        madeLater = madeLater || !madeFirst.contains(index);
        // The colour is read only where the thumbnail's centre is in view, as the pixel would
        // otherwise lie outside the image.
        if (area.contains(thumb.center())) {
            // The image starts at the area's corner, so subtracting that corner turns the scene
            // point into a pixel.
            const QPointF centre = thumb.center() - area.topLeft();
            QCOMPARE(shown.pixel(centre.toPoint()), QColor::fromHsv(index * 37 % 360, 160, 200).rgb());
        }
    }
    if (change == 4) {
        // Not in view yet, but near enough to have its sheet view before it shows.
        const int next = 3 * lazy.overview()->columnCount();
        QVERIFY(!madeFirst.contains(next));
        QVERIFY(existingOrbit(lazy, next));
    } else {
        QVERIFY(madeLater);
    }
    // Each view there is, made early or late, stands in its preview as the one made at once.
    for (int index = 0; index < kCount; ++index) {
        if (const SheetOrbit* orbit = existingOrbit(lazy, index)) {
            QCOMPARE(orbit->parentItem(), static_cast<QGraphicsItem*>(lazy.preview(index)->thumbGraphics()));
            // Compares place, scale, stacking and visibility of everything below the preview, so a
            // sheet view made late may not differ from an early one in any of these.
            QCOMPARE(itemTree(lazy.preview(index)), itemTree(eager.preview(index)));
        }
    }
}

void TestOverview::selectionOutOfViewHasSheetViews()
{
    constexpr int kCount = 40;
    Overview lazy(kCount);
    Overview eager(kCount);
    for (Sheet* sheet : eager.project->sheets())
        eager.scene()->orbit(sheet);
    for (Overview* fixture : {&lazy, &eager}) {
        fixture->show(1.0, QSize(1100, 400));
        fixture->view->adjustGeometry(false);
    }
    // Confirms the starting point: a sheet in the middle has no view yet.
    QVERIFY(!existingOrbit(lazy, 20));

    // A click in view and a Shift-click further down select previews never shown.
    lazy.preview(1)->setSelected(true);
    QGraphicsSceneMouseEvent shiftClick(QEvent::GraphicsSceneMousePress);
    // The event is built by hand and given to the overview directly, because preview 24 is out of
    // view and no pointer could reach it.
    shiftClick.setScenePos(lazy.preview(24)->sceneBoundingRect().center());
    shiftClick.setModifiers(Qt::ShiftModifier);
    lazy.overview()->handleMouseEvent(&shiftClick);
    QCOMPARE(lazy.overview()->selectedIndices(), range(1, 24));
    SelectionInfo ranged(lazy.scene());
    ranged.refresh();
    // mid() takes a start and a count: 24 sheets from index 1 on are those from 1 to 24. They are
    // all found although most were never shown.
    QCOMPARE(ranged.objectsOfType<Sheet>(), lazy.project->sheets().mid(1, 24));

    // Every sheet selected at once, as the select-all command does.
    eager.scene()->selectItems(eager.project->sheets());
    // The overview gets the whole list in one call, with the earlier range still selected.
    // Afterwards each sheet must be present once, in the project's order and with a view.
    lazy.scene()->selectItems(lazy.project->sheets());
    SelectionInfo all(lazy.scene());
    all.refresh();
    QCOMPARE(all.objectsOfType<Sheet>(), lazy.project->sheets());
    QCOMPARE(all.views.size(), kCount);
    // The trees are compared for all 40 previews, so sheet views made through the selection must
    // look the same as those made before the first layout.
    for (int index = 0; index < kCount; ++index)
        QCOMPARE(itemTree(lazy.preview(index)), itemTree(eager.preview(index)));
}

// The moc output is included after this line because the class with Q_OBJECT is declared in a
// source file and not in a header.
DROP_TEST_MAIN(TestOverview)
#include "tst_overview.moc"
