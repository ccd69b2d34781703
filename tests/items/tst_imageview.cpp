/*
 * Puts the view of an image box through painting, background loading, warnings, toasts, resizing,
 * picture placement and drags, and judges the results by painted pixels and by the state left in
 * the model. Most tests run the same way: Fixture builds a project with one sheet, store turns
 * bytes into an image id, addPhoto lays a box on the sheet, and viewOf or the box itself yields
 * the graphics item for a scene. The context given to the scene matters, since a thumbnail shows
 * the photo in its first paint while the editor only asks for it there. Editor tests therefore
 * paint once to start the load, let the event loop deliver it, and paint again to see the picture.
 * Warnings are checked by counting red stripes and white letters, or by comparing the paint with a
 * recording of itself as vectors. Declaration order matters in the tests: the fixture comes first,
 * so the scene and its items are destroyed before the project they show.
 */
#include "edit/GeometryChangeAction.h"
#include "edit/GeometryChanger.h"
#include "images/HashPixmapLoadPayload.h"
#include "images/ImageManager.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "model/ImageEffects/ImageEffectFactory.h"
#include "model/catalogue/Product.h"
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/persistence/DbFile.h"
#include "model/project/Project.h"
#include "model/styles/ItemStyle.h"
#include "order/PdfRenderInfo.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/dragdrop/DragManager.h"
#include "view/actors/RectPointPicker.h"
#include "view/items/ImageItemGraphics.h"
#include "view/items/PaintContext.h"
#include "view/items/ToastGraphicsItem.h"
#include "view/items/WarningOverlayGraphics.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/ProgressIndicator.h"
#include "view/scene/SheetOrbit.h"

#include "TestSupport.h"

#include <QApplication>
#include <QBuffer>
#include <QDomDocument>
#include <QElapsedTimer>
#include <QGraphicsSceneMouseEvent>
#include <QPainter>
#include <QPicture>
#include <QPointer>
#include <QPropertyAnimation>
#include <QRegularExpression>
#include <QTest>
#include <QThreadPool>
#include <QUndoStack>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

namespace {

// Four pixels per unit: a 60 x 30 box becomes an image of 240 x 120, and the point (5, 15) is read
// at pixel (20, 60).
constexpr double kScale = 4.0;


// Product takes its settings from an XML element, so the minimum resolution is written into a
// small document and read back from there. A minimum of 300.9 arrives as the text "300.9".
std::unique_ptr<Product> productWithMinimum(double minimum)
{
    QDomDocument document;
    document.setContent(QStringLiteral("<product id=\"p\" type=\"book\" productgroup=\"book\">"
                                       "<minImageResolution>%1</minImageResolution></product>")
                            .arg(minimum));
    return std::make_unique<Product>(document.firstChildElement(), QStringLiteral("test"));
}

// A project in a real container with one 300 x 200 sheet.
struct Fixture {
    // Declared before the project because setProduct gets a bare pointer to it: members are
    // destroyed in reverse order, so the project goes first and does not outlive its product.
    std::unique_ptr<Product> product;
    std::unique_ptr<Project> project;
    // Made with new and handed over in appendSheets; the fixture itself does not delete it.
    Sheet* sheet = nullptr;

    // With the default minimum of 0 a product is still built but not given to the project, so only
    // tests that pass a minimum work with a resolution limit.
    explicit Fixture(double minimumResolution = 0.0)
        : product(productWithMinimum(minimumResolution))
        , project(std::make_unique<Project>())
    {
        // A failed QVERIFY would only leave the constructor and let the test go on with a
        // half-built fixture, so the whole run is ended here.
        if (!project->createFile(nullptr))
            qFatal("no container");
        if (minimumResolution > 0.0)
            project->setProduct(product.get());
        project->setupCustomObservations();
        // The sheet is put in place between lock and unlock, the bracket these tests use for
        // set-up edits, so that the undo stack is left to the change under test (see the undo text
        // checked in editModeMovesOnlyThePicture).
        project->lockUndoStack();
        sheet = new Sheet();
        // The inner rectangle leaves 3 units on every side of the sheet: 3 + 294 = 297 of 300
        // across, 3 + 194 = 197 of 200 down.
        sheet->init(Sheet::DoublePage, QSizeF(300.0, 200.0), QRectF(3.0, 3.0, 294.0, 194.0));
        project->appendSheets({sheet});
        project->setCurrentSheet(sheet);
        project->unlockUndoStack();
    }

    // Returns the id that a box takes as its image hash. Bytes that cannot be decoded get an id as
    // well: unreadablePhotoInPrintIsRecorded stores the start of a PNG and still expects one, so
    // such a photo fails only when it is read for painting.
    QString store(const QByteArray& bytes) const
    {
        return project->dbFile()->addImage(bytes, DbFile::ImageTypeImage, QString());
    }

    // An image box at pos showing the stored picture over the frame.
    ImageItem* addPhoto(const QString& imageId, const QPointF& pos, const QSizeF& size)
    {
        auto* box = new ImageItem();
        box->init(pos, size);
        project->lockUndoStack();
        // The box joins the layer before it gets its photo, so the hash is set on a box that
        // already belongs to a sheet and its project.
        sheet->currentLayer()->appendItem(box);
        // An empty id leaves an empty frame, which is enough for tests that paint the warning
        // overlay by itself.
        if (!imageId.isEmpty()) {
            box->setImageHash(imageId);
            // The picture gets the size of the frame, whatever the ratio of the photo, so it
            // covers the box exactly until a test moves or enlarges it.
            box->setImageSize(size);
        }
        project->unlockUndoStack();
        return box;
    }
};

// Gives the box's view for that scene; a box has a separate view in another scene, as
// indicatorMadeWhenFirstShown relies on. Returns null when the item has no graphics or graphics of
// another class, so tests check the result before they use it.
ImageItemGraphics* viewOf(Item* item, GraphicsScene* scene)
{
    QGraphicsItem* graphics = item->graphicsItem(scene);
    auto* view = graphics ? qobject_cast<ImageItemGraphics*>(graphics->toGraphicsObject()) : nullptr;
    // Adding an item to the scene it is already in makes Qt print a warning, hence the test. Once
    // added, the view belongs to the scene, which deletes it.
    if (view && !view->scene())
        scene->addItem(view);
    return view;
}

// The view painted at kScale pixels per unit, the view's origin at the image's.
QImage paintedImage(ImageItemGraphics* view, const QSizeF& size, double scale = kScale)
{
    // Rounded up so that a fraction of a pixel at the right or bottom edge still has a pixel to
    // land on.
    QImage image(QSize(int(std::ceil(size.width() * scale)), int(std::ceil(size.height() * scale))),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    // The view is painted directly, not through the scene, so the position of the box plays no
    // part: a box at (10, 10) still starts at pixel (0, 0). Child items are not painted by this
    // call either, only what the view draws itself.
    view->paint(&painter, nullptr, nullptr);
    // The painter has to let go of the image before it is handed back.
    painter.end();
    return image;
}

// Takes a point in box units and cuts it down to a pixel, so the scale must be the one the image
// was painted at. At 4 pixels per unit, (59.5, 29.5) is pixel (238, 118), just inside a 240 x 120
// image.
QColor pixelAt(const QImage& image, const QPointF& point, double scale = kScale)
{
    return image.pixelColor(QPoint(int(point.x() * scale), int(point.y() * scale)));
}

// Compares red, green and blue one by one, with the tolerance included and alpha left out. The
// default of 24 absorbs what scaling does to a colour: (235, 10, 10) still counts as red, being
// off by 20, 10 and 10.
bool near(const QColor& a, const QColor& b, int tolerance = 24)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

// Stricter than the default of near, so that the antialiased edge of a stripe does not count: a
// pixel half covered by red on white is about (255, 128, 128), far outside 10.
bool isRed(const QColor& colour)
{
    return near(colour, Qt::red, 10);
}

// Separate runs of pure red along one row.
int redRuns(const QImage& image, int row)
{
    // A run is counted where a red pixel follows one that is not, so the row red, red, white, red
    // gives 2. Since inside starts as false, a run touching the left edge is counted too, and a
    // row that is red throughout gives 1.
    int runs = 0;
    bool inside = false;
    for (int x = 0; x < image.width(); ++x) {
        const bool red = isRed(image.pixelColor(x, row));
        if (red && !inside)
            ++runs;
        inside = red;
    }
    return runs;
}

// What compareWithVectors measures. A small difference alone proves little, because two blank
// images are equal as well; the two counts tell whether a warning was drawn in the first place.
struct VectorComparison {
    // The largest difference of a channel against the vectors.
    int largest = 0;
    // White pixels in the warning's band (the label's letters) and rows with a red stripe run.
    int whiteInBand = 0;
    int redRows = 0;
};

// A paint of a box of that size, at a scale from an origin, laid on an image and compared with
// the same paint recorded as vectors and played back (which draws everything directly). The
// band across the middle, without its antialiased edges, is compared pixel by pixel. Elsewhere a
// stripe may lie one pixel over: the stroker itself moves a line by one where the device cuts it,
// so the recorded lines move with the edge of whatever they are drawn on.
VectorComparison compareWithVectors(const QSizeF& size, double scale, const QPointF& origin,
                                    const std::function<void(QPainter*)>& paintBox, double pixelRatio = 1.0,
                                    bool underSheetClip = false)
{
    // Ten spare units each way leave room for the origin, which is at most 7 in these tests. For
    // 37.3 x 61.7 at scale 0.5 and pixel ratio 2 the width is (18.65 + 10) * 2 = 57.3, cut to 57
    // pixels, and the height 81.
    const QSize pixels(int((size.width() * scale + 10) * pixelRatio), int((size.height() * scale + 10) * pixelRatio));
    const auto rectPath = [](const QRectF& rect) {
        QPainterPath path;
        path.addRect(rect);
        return path;
    };
    // Run once on the image and once on the recording, so that both get the same transform, hint
    // and clips and any difference comes from how the box paints on the two devices.
    const auto paint = [&](QPainter* painter) {
        // Moved before it is scaled, so the origin counts in units of the image and not of the
        // box.
        painter->translate(origin);
        painter->scale(scale, scale);
        painter->setRenderHint(QPainter::Antialiasing, true);
        // As the scene paints a box: cut to its sheet, then to itself.
        if (underSheetClip) {
            // The sheet's rectangle reaches past the box on every side, by 3.3 on the left and
            // -3.3 + 9.1 = 5.8 on the right, so the second clip is the one that cuts. The first is
            // there to have the box painted under two clips with edges between pixels.
            painter->setClipPath(rectPath(QRectF(QPointF(-3.3, -2.7), size + QSizeF(9.1, 8.3))), Qt::IntersectClip);
            painter->setClipPath(rectPath(QRectF(QPointF(), size)), Qt::IntersectClip);
        }
        paintBox(painter);
    };
    QImage painted(pixels, QImage::Format_ARGB32_Premultiplied);
    // Set before a painter is opened on the image: the painter then multiplies by the ratio
    // itself, and origin and scale stay the same for both ratios.
    painted.setDevicePixelRatio(pixelRatio);
    painted.fill(Qt::white);
    {
        // The inner block ends the painter, so the pixels are complete before they are read; the
        // two blocks below do the same for the recording and its playback.
        QPainter painter(&painted);
        paint(&painter);
    }
    // A QPicture keeps the drawing commands and no pixels, so what the box draws here is stored as
    // such and only turned into pixels when it is played.
    QPicture recording;
    {
        QPainter painter(&recording);
        paint(&painter);
    }
    // Same size, pixel ratio and white ground as the painted image, otherwise the two could not be
    // compared pixel by pixel.
    QImage direct(pixels, QImage::Format_ARGB32_Premultiplied);
    direct.setDevicePixelRatio(pixelRatio);
    direct.fill(Qt::white);
    {
        QPainter painter(&direct);
        recording.play(&painter);
    }

    // The largest of the three colour differences, so one channel that is off cannot be averaged
    // away by the other two.
    const auto difference = [](QRgb a, QRgb b) {
        return std::max({qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))});
    };
    // Height of the label's band in device pixels: 7 units, or 7 percent of the box height once
    // that is more. A box 50 high at scale 4 has 7 * 4 = 28 pixels; one 120 high at scale 0.5 has
    // 8.4 * 0.5 = 4.2.
    const double band = std::max(7.0, size.height() * 0.07) * scale * pixelRatio;
    // One pixel is left out at the top and one at the bottom. For a box 50 high at scale 4 from
    // origin 0 the centre is at 100, so the band covers 86 to 114 and the compared part 87 to 113.
    const double bandTop = (origin.y() + size.height() * scale / 2.0) * pixelRatio - band / 2.0 + 1.0;
    const double bandBottom = bandTop + band - 2.0;
    VectorComparison compared;
    for (int y = 0; y < direct.height(); ++y) {
        // Only rows that lie wholly inside count: between 87 and 113 these are rows 87 to 112.
        const bool inBand = y >= bandTop && y + 1 <= bandBottom;
        for (int x = 0; x < direct.width(); ++x) {
            const QRgb a = painted.pixel(x, y);
            int nearest = difference(a, direct.pixel(x, y));
            // In the band the condition fails at once and the pixel is compared with its exact
            // counterpart. Elsewhere the best match among the pixel and its eight neighbours
            // counts, which allows a stripe to lie one pixel over.
            for (int dy = -1; !inBand && dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    if (direct.rect().contains(x + dx, y + dy))
                        nearest = std::min(nearest, difference(a, direct.pixel(x + dx, y + dy)));
                }
            }
            compared.largest = std::max(compared.largest, nearest);
            // Green is what tells the letters from the band, since red is high in both: white has
            // green 255, the red band 0.
            compared.whiteInBand += inBand && qGreen(a) > 200 && qRed(a) > 200 ? 1 : 0;
        }
        // Rows of the band are left out, because the band is itself one long red run and would
        // pass for stripes.
        compared.redRows += !inBand && redRuns(painted, y) > 0 ? 1 : 0;
    }
    return compared;
}

// Builds the result of a load as the view would receive it, with the error count and the cancelled
// flag chosen by the test. No picture is put in, so it serves for tests of failed and cancelled
// loads.
HashPixmapLoadPayload payloadFor(ImageItemGraphics* view, int errors, bool cancelled)
{
    HashPixmapLoadPayload payload(view, SLOT(onDidLoadHiResPixmap(HashPixmapLoadPayload)));
    payload.mErrorCount = errors;
    payload.setCancelled(cancelled);
    return payload;
}

void deliver(ImageItemGraphics* view, const HashPixmapLoadPayload& payload)
{
    // The direct connection runs the slot inside this call, so a test can check the box on the
    // next line without turning the event loop. The slot is looked up by name, which must agree
    // with the signature given in payloadFor.
    QMetaObject::invokeMethod(view, "onDidLoadHiResPixmap", Qt::DirectConnection,
                              Q_ARG(HashPixmapLoadPayload, payload));
}

// Makes a mouse move with the left button held, not a press. The button went down at the same
// point where the mouse is now, so the drag it describes has not travelled yet.
std::unique_ptr<QGraphicsSceneMouseEvent> pressAt(const QPointF& scenePos, Qt::KeyboardModifiers modifiers)
{
    auto event = std::make_unique<QGraphicsSceneMouseEvent>(QEvent::GraphicsSceneMouseMove);
    event->setScenePos(scenePos);
    event->setButtonDownScenePos(Qt::LeftButton, scenePos);
    event->setButtons(Qt::LeftButton);
    event->setModifiers(modifiers);
    return event;
}

} // namespace

// Qt Test runs the private slots in the order they are declared; a slot ending in _data fills the
// rows for the slot of the same name. The tests share no members, since each builds its own
// fixture and scene, but singletons such as the clipboard and the drag manager live on from one
// test to the next.
class TestImageView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanupTestCase();

    void stripeSpacing_data();
    void stripeSpacing();
    void stripesFollowResizedBox();
    void hitTestsReachTheWholeFrame_data();
    void hitTestsReachTheWholeFrame();
    void labelBandOnlyWithText();
    void labelFollowsEachBoxSize();
    void warningMatchesItsVectors_data();
    void warningMatchesItsVectors();
    void warningFollowsTheBoxThroughItsChanges();
    void toastBoxAndLifetime();
    void toastTextShrinks();

    void thumbnailShowsThePhoto_data();
    void thumbnailShowsThePhoto();
    void unreadablePhotoInPrintIsRecorded();
    void editorLoadsInTheBackground();
    void indicatorMadeWhenFirstShown();
    void indicatorMadeByThePaintMatchesOneMadeBefore_data();
    void indicatorMadeByThePaintMatchesOneMadeBefore();
    void indicatorShownByAPaintIsMadeOnceThePaintIsOver_data();
    void indicatorShownByAPaintIsMadeOnceThePaintIsOver();
    void cancelledLoadChangesNothing();
    void effectChangeAsksForAnotherPixmap();
    void repeatedFailuresStopLoading();
    void lowResolutionWarning_data();
    void lowResolutionWarning();

    void edgeResizeCoversTheFrame();
    void cornerKeepsTheRatio_data();
    void cornerKeepsTheRatio();
    void editModeMovesOnlyThePicture();
    void hoverCursorOnlyInOverview();
    void contentDragSurvivesRemovalOfTheBox();
};

void TestImageView::cleanupTestCase()
{
    // Work the tests left on the global thread pool ends here, while the application object in
    // main still exists.
    QThreadPool::globalInstance()->waitForDone();
}

// Swapping width and height must not change the spacing, hence the first two rows. The small box
// is painted at scale 4, which gives it 400 pixels across, enough to tell its closer stripes
// apart.
void TestImageView::stripeSpacing_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("spacing");
    QTest::newRow("1000 x 400") << QSizeF(1000, 400) << 1.0 << 20;
    QTest::newRow("400 x 1000") << QSizeF(400, 1000) << 1.0 << 20;
    QTest::newRow("100 x 100 keeps the minimum") << QSizeF(100, 100) << 4.0 << 6;
}

// Checks the computed spacing first, then that the stripes really painted have it, so the number
// and the drawing cannot drift apart.
void TestImageView::stripeSpacing()
{
    QFETCH(QSizeF, size);
    QFETCH(double, scale);
    QFETCH(int, spacing);
    QCOMPARE(WarningOverlayGraphics::stripeSpacing(size), spacing);

    Fixture fixture;
    ImageItem* box = fixture.addPhoto(QString(), QPointF(0, 0), size);
    GraphicsScene scene(PaintContextEditor);
    ImageItemGraphics* view = viewOf(box, &scene);
    QVERIFY(view && view->warningOverlay());
    QImage image(QSize(int(size.width() * scale), int(size.height() * scale)), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    const PaintContext context(view, &painter, nullptr, nullptr);
    // The overlay is painted by itself and without a text, so there is no band across the middle
    // row where the stripes are counted.
    view->warningOverlay()->paintWarning(context, QString());
    painter.end();
    // Lines at 45 degrees, `spacing` apart, cross a row every spacing * sqrt(2) units.
    const double expected = size.width() / (spacing * std::sqrt(2.0));
    const int runs = redRuns(image, image.height() / 2);
    // For 1000 units and a spacing of 20 about 35.4 runs are expected, for 100 units and 6 about
    // 11.8. Two either way allow for stripes cut at the ends of the row.
    QVERIFY2(qAbs(runs - expected) <= 2.0, qPrintable(QStringLiteral("%1 runs, %2 expected").arg(runs).arg(expected)));
}

void TestImageView::stripesFollowResizedBox()
{
    // The overlay is asked for its bounds before and after the box changes size.
    Fixture fixture;
    ImageItem* box = fixture.addPhoto(QString(), QPointF(0, 0), QSizeF(100, 100));
    GraphicsScene scene(PaintContextEditor);
    ImageItemGraphics* view = viewOf(box, &scene);
    QVERIFY(view && view->warningOverlay());
    // The bounds are a square turned by 45 degrees that holds the box, with a side of (width +
    // height) / sqrt(2): 200 / sqrt(2) is the same as 100 * sqrt(2), about 141.4.
    const double side = 100.0 * std::sqrt(2.0);
    // Asking before the resize is part of the test: bounds remembered from the 100 x 100 box would
    // show up in the second query.
    QVERIFY(qAbs(view->warningOverlay()->boundingRect().width() - side) < 1e-9);
    box->setSize(QSizeF(1000, 400));
    // The same rule for the new box: (1000 + 400) / sqrt(2), about 989.9, for both sides and
    // centred on the box at (500, 200).
    const double turned = 1400.0 / std::sqrt(2.0);
    const QRectF bounds = view->warningOverlay()->boundingRect();
    QVERIFY2(qAbs(bounds.width() - turned) < 1e-9 && qAbs(bounds.height() - turned) < 1e-9,
             qPrintable(QStringLiteral("%1 x %2").arg(bounds.width()).arg(bounds.height())));
    QVERIFY(qAbs(bounds.center().x() - 500.0) < 1e-9 && qAbs(bounds.center().y() - 200.0) < 1e-9);

    // And the stripes cover the whole new box, every 20 units.
    QImage image(QSize(1000, 400), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    const PaintContext context(view, &painter, nullptr, nullptr);
    view->warningOverlay()->paintWarning(context, QString());
    painter.end();
    const double expected = 1000.0 / (20 * std::sqrt(2.0));
    // Near the top, in the middle and near the bottom: stripes still laid out for the old box, 100
    // high, would leave the lower rows bare.
    for (const int row : {10, 200, 390}) {
        const int runs = redRuns(image, row);
        QVERIFY2(qAbs(runs - expected) <= 2.0, qPrintable(QStringLiteral("row %1: %2 runs").arg(row).arg(runs)));
    }
}

void TestImageView::hitTestsReachTheWholeFrame_data()
{
    QTest::addColumn<bool>("photo");
    QTest::addColumn<QString>("shapeId");
    QTest::addColumn<QSizeF>("resizedTo");
    // A default QSizeF is invalid, which the test reads as no resize; an empty shape id likewise
    // keeps the rectangle.
    QTest::newRow("empty rectangle") << false << QString() << QSizeF();
    QTest::newRow("photo in a rectangle") << true << QString() << QSizeF();
    QTest::newRow("photo in a rectangle, resized") << true << QString() << QSizeF(60, 30);
    QTest::newRow("photo in an ellipse") << true << QStringLiteral("basic_00.svg") << QSizeF();
    QTest::newRow("photo in a rounded rectangle") << true << QStringLiteral("basic_01.svg") << QSizeF();
    QTest::newRow("empty ellipse, resized") << false << QStringLiteral("basic_00.svg") << QSizeF(60, 30);
}

void TestImageView::hitTestsReachTheWholeFrame()
{
    // A hit test that walks up from what it finds (as the sheet lookup does) reaches the box
    // anywhere on its frame, through the warning overlay where the outline leaves the corners
    // out; the outline is changed after the view is made, as a user does.
    QFETCH(bool, photo);
    QFETCH(QString, shapeId);
    QFETCH(QSizeF, resizedTo);
    Fixture fixture;
    const QString id = photo ? fixture.store(pngBytes(Qt::green, QSize(40, 20))) : QString();
    ImageItem* box = fixture.addPhoto(id, QPointF(20, 30), QSizeF(80, 40));
    GraphicsScene scene(PaintContextEditor);
    ImageItemGraphics* view = viewOf(box, &scene);
    QVERIFY(view && view->warningOverlay());
    if (!shapeId.isEmpty())
        box->itemStyle()->setShapeId(shapeId);
    if (resizedTo.isValid())
        box->setSize(resizedTo);

    // Read after the shape and the size were changed, so the points tested lie on the frame as it
    // is now.
    const QSizeF size = box->size();
    const auto reachesBox = [&](const QPointF& at) {
        const QPointF scenePos = view->mapToScene(at);
        // Every item under the point is tried and followed up through its parents, so a hit on a
        // child of the view counts as reaching the box.
        for (QGraphicsItem* hit : scene.items(scenePos, Qt::IntersectsItemShape, Qt::DescendingOrder)) {
            for (QGraphicsItem* walk = hit; walk; walk = walk->parentItem()) {
                if (walk == view)
                    return true;
            }
        }
        return false;
    };
    // Half a unit inside each corner. In an ellipse of 80 x 40 the point (0.5, 0.5) lies well
    // outside the outline, as (39.5 / 40)² + (19.5 / 20)² is about 1.93 and more than 1, so the
    // shape of the picture alone would not be hit there.
    const double in = 0.5;
    for (const QPointF& at : {QPointF(size.width() / 2, size.height() / 2), QPointF(in, in),
                              QPointF(size.width() - in, in), QPointF(in, size.height() - in),
                              QPointF(size.width() - in, size.height() - in)})
        QVERIFY2(reachesBox(at), qPrintable(QStringLiteral("%1, %2").arg(at.x()).arg(at.y())));
}

// Paints the same box without and with a text: the red band belongs to the label and must not
// appear when there is nothing to write.
void TestImageView::labelBandOnlyWithText()
{
    Fixture fixture;
    ImageItem* box = fixture.addPhoto(QString(), QPointF(0, 0), QSizeF(100, 50));
    GraphicsScene scene(PaintContextEditor);
    ImageItemGraphics* view = viewOf(box, &scene);
    for (const QString& text : {QString(), QStringLiteral("Loading Error")}) {
        QImage image(QSize(400, 200), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(kScale, kScale);
        const PaintContext context(view, &painter, nullptr, nullptr);
        view->warningOverlay()->paintWarning(context, text);
        painter.end();
        // The band is 7 units high on the centre line; its left end carries no text.
        int redInBand = 0;
        // Row 100 is the centre of a box 50 high at scale 4. With the band all eight pixels are
        // red; stripes alone leave at least one of them bare.
        for (int x = 0; x < 8; ++x)
            redInBand += isRed(image.pixelColor(x, 100)) ? 1 : 0;
        if (text.isEmpty()) {
            QVERIFY(redInBand < 8);
        } else {
            QCOMPARE(redInBand, 8);
            int white = 0;
            // Looks only at the middle 25 units, where the centred label lies. The wider tolerance
            // of 40 takes in letter pixels slightly tinted by the red around them.
            for (int x = 150; x < 250; ++x)
                white += near(image.pixelColor(x, 100), Qt::white, 40) ? 1 : 0;
            QVERIFY2(white > 3, "the label is written in white over the band");
        }
    }
}

// Boxes painted one after another, of other sizes and texts: each label is sized for its own
// box, whatever the box before it showed.
void TestImageView::labelFollowsEachBoxSize()
{
    Fixture fixture;
    GraphicsScene scene(PaintContextEditor);
    // Measures the label of a new box on each call. The scene and the fixture are shared between
    // the calls, so anything the painting keeps from the box before has a chance to show.
    const auto labelWidth = [&](const QSizeF& size, const QString& text) {
        ImageItem* box = fixture.addPhoto(QString(), QPointF(0, 0), size);
        ImageItemGraphics* view = viewOf(box, &scene);
        QImage image((size * 2.0).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(2.0, 2.0);
        view->warningOverlay()->paintWarning(PaintContext(view, &painter, nullptr, nullptr), text);
        painter.end();
        // The widest white run across the band's rows: the label's letters.
        int left = image.width();
        int right = -1;
        const int centre = image.height() / 2;
        // The rows stay inside the band. For 200 x 100 at scale 2 the band is 14 pixels high
        // around row 100 and rows 94 to 106 are read; for 600 x 300 it is 42 high around row 300
        // and rows 280 to 320 are read.
        for (int y = centre - image.height() / 30; y <= centre + image.height() / 30; ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (near(image.pixelColor(x, y), Qt::white, 60)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
        }
        return right - left;
    };
    const QString low = QStringLiteral("Low resolution");
    const int small = labelWidth(QSizeF(200, 100), low);
    const int large = labelWidth(QSizeF(600, 300), low);
    const int smallAgain = labelWidth(QSizeF(200, 100), low);
    const int shorter = labelWidth(QSizeF(200, 100), QStringLiteral("Low"));
    QVERIFY2(small > 0, "the label is written in white over the band");
    // The box is three times as large; asking for more than twice the width leaves room for font
    // sizes that do not grow evenly.
    QVERIFY2(large > 2 * small, qPrintable(QStringLiteral("%1 against %2").arg(large).arg(small)));
    // The small box after the large one must match the first small one exactly, which fails if the
    // font size of the large label is carried over.
    QCOMPARE(smallAgain, small);
    QVERIFY2(shorter < small * 2 / 3, qPrintable(QStringLiteral("%1 against %2").arg(shorter).arg(small)));
}

void TestImageView::warningMatchesItsVectors_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QPointF>("origin");
    // The largest difference of a channel allowed against the same paint recorded as vectors:
    // the centred label lies between pixels, and its laid pixels at most a sixteenth of one
    // away, which shows only on the antialiased edges of the letters (a tenth of full shade at most,
    // with rounding).
    QTest::addColumn<int>("tolerance");
    // Device pixels per unit of the image painted on, and whether the box is cut to its sheet and
    // itself first, as in the scene.
    QTest::addColumn<double>("pixelRatio");
    QTest::addColumn<bool>("underSheetClip");
    // The rows vary where the edges of the box and the letters fall on the pixel grid, since that
    // is where a warning laid down as pixels can part from one drawn directly.
    QTest::newRow("enlarged") << QSizeF(100, 50) << 4.0 << QPointF(0.0, 0.0) << 24 << 1.0 << false;
    QTest::newRow("reduced") << QSizeF(300, 120) << 0.5 << QPointF(7.0, 3.0) << 24 << 1.0 << false;
    QTest::newRow("between pixels") << QSizeF(120, 80) << 2.5 << QPointF(0.3, 0.7) << 24 << 1.0 << false;
    QTest::newRow("close up, stripes drawn directly") << QSizeF(400, 300) << 2.0 << QPointF(0.5, 0.0) << 24 << 1.0
                                                      << false;
    QTest::newRow("between pixels, under the sheet's clip")
        << QSizeF(120, 80) << 2.5 << QPointF(0.3, 0.7) << 24 << 1.0 << true;
    QTest::newRow("reduced, under the sheet's clip") << QSizeF(300, 120) << 0.5 << QPointF(7.0, 3.0) << 24 << 1.0 << true;
    QTest::newRow("device pixel ratio 2") << QSizeF(100, 50) << 2.0 << QPointF(0.0, 0.0) << 24 << 2.0 << false;
    // With ratio 2 and scale 0.5 a unit is one pixel, so the box runs from 1.94 to 39.24 across
    // and from 1 to 62.7 down: three of its four edges lie inside a pixel.
    QTest::newRow("device pixel ratio 2, edges between pixels, under the sheet's clip")
        << QSizeF(37.3, 61.7) << 0.5 << QPointF(0.97, 0.5) << 24 << 2.0 << true;
}

void TestImageView::warningMatchesItsVectors()
{
    QFETCH(QSizeF, size);
    QFETCH(double, scale);
    QFETCH(QPointF, origin);
    QFETCH(int, tolerance);
    QFETCH(double, pixelRatio);
    QFETCH(bool, underSheetClip);
    Fixture fixture;
    ImageItem* box = fixture.addPhoto(QString(), QPointF(0, 0), size);
    GraphicsScene scene(PaintContextEditor);
    ImageItemGraphics* view = viewOf(box, &scene);
    QVERIFY(view && view->warningOverlay());
    const QString text = QStringLiteral("Low resolution");
    // The function passed in runs twice, on the image and on the recording, so it makes its
    // PaintContext anew for the painter it is given.
    const VectorComparison compared = compareWithVectors(
        size, scale, origin,
        [&](QPainter* painter) {
            const PaintContext context(view, painter, nullptr, nullptr);
            view->warningOverlay()->paintWarning(context, text);
        },
        pixelRatio, underSheetClip);
    // Without this, a warning that draws no label on either device would pass as a perfect match.
    QVERIFY2(compared.whiteInBand > 0, "the label is written");
    QVERIFY2(compared.largest <= tolerance, qPrintable(QStringLiteral("differs by %1").arg(compared.largest)));
}

// One low-resolution box painted again and again as it changes: each paint shows the warning
// for the box as it is now (a rendering kept from an earlier state would differ from the
// vectors), and a photo sharp enough takes the warning away.
void TestImageView::warningFollowsTheBoxThroughItsChanges()
{
    // The photo of 1000 pixels on a box 100 wide comes to 254 dpi, below 300.9; the one of 4000
    // pixels comes to about 1016 at that size and needs no warning.
    Fixture fixture(300.9);
    const QString low = fixture.store(pngBytes(Qt::green, QSize(1000, 500)));
    const QString otherLow = fixture.store(pngBytes(Qt::yellow, QSize(900, 300)));
    const QString sharp = fixture.store(pngBytes(Qt::cyan, QSize(4000, 2000)));
    ImageItem* box = fixture.addPhoto(low, QPointF(10, 10), QSizeF(100, 50));
    GraphicsScene scene(PaintContextEditor);
    ImageItemGraphics* view = viewOf(box, &scene);
    QVERIFY(view && view->warningOverlay());

    // A step holds the full state of box and paint, not just what changes. The order counts, as
    // each step starts from what the one before it left on the same box and view.
    struct Step {
        const char* name;
        QSizeF size;
        QString photo;
        double scale;
        QPointF origin;
        bool warned;
    };
    const Step steps[] = {
        {"first paint", QSizeF(100, 50), low, 2.0, QPointF(0.0, 0.0), true},
        {"painted again", QSizeF(100, 50), low, 2.0, QPointF(0.0, 0.0), true},
        {"resized", QSizeF(160, 70), low, 2.0, QPointF(0.0, 0.0), true},
        {"zoomed in", QSizeF(160, 70), low, 3.5, QPointF(0.25, 0.5), true},
        {"zoomed out", QSizeF(160, 70), low, 0.7, QPointF(3.0, 1.0), true},
        {"another photo", QSizeF(160, 70), otherLow, 0.7, QPointF(3.0, 1.0), true},
        {"resized back", QSizeF(100, 50), otherLow, 2.0, QPointF(0.0, 0.0), true},
        {"a sharp photo", QSizeF(100, 50), sharp, 2.0, QPointF(0.0, 0.0), false},
        {"a low one again", QSizeF(100, 50), low, 2.0, QPointF(0.0, 0.0), true},
    };
    for (const Step& step : steps) {
        fixture.project->lockUndoStack();
        // Values that are already right are not set again, so the step "painted again" touches
        // nothing in the model and repeats the paint on an unchanged box.
        if (box->size() != step.size)
            box->setSize(step.size);
        if (box->imageHash() != step.photo)
            box->setImageHash(step.photo);
        fixture.project->unlockUndoStack();
        QCOMPARE(box->hasLowResolution(fixture.project.get()), step.warned);
        // Both paints are made without turning the event loop between them, so a result still
        // queued for the view cannot change the box halfway through the comparison.
        const VectorComparison compared = compareWithVectors(step.size, step.scale, step.origin, [&](QPainter* painter) {
            view->paint(painter, nullptr, nullptr);
        });
        QVERIFY2(compared.largest <= 24, qPrintable(QStringLiteral("%1: differs by %2").arg(step.name).arg(compared.largest)));
        QVERIFY2((compared.redRows > 0) == step.warned, step.name);
        // Letters are asked for only where a warning is due; the sharp photo has to pass through
        // the missing stripes alone.
        QVERIFY2(!step.warned || compared.whiteInBand > 0, step.name);
    }
}

void TestImageView::toastBoxAndLifetime()
{
    Fixture fixture;
    ImageItem* box = fixture.addPhoto(QString(), QPointF(20, 20), QSizeF(80, 60));
    // The toast needs a view that sits in a sheet orbit, so a whole DrawingView supplies the scene
    // here instead of a plain GraphicsScene.
    DrawingView drawing(fixture.project.get());
    GraphicsScene* scene = drawing.graphicsScene();
    scene->setDisplayMode(DisplayModeSheet, true);
    SheetOrbit* orbit = scene->orbit(fixture.sheet);
    QVERIFY(orbit);
    if (!orbit->scene())
        scene->addItem(orbit);
    // The clipboard is a singleton that outlives a test, so its animation flag is put into a known
    // state first.
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
    ImageItemGraphics* view = viewOf(box, scene);
    QVERIFY(view && view->sheetOrbit());

    QElapsedTimer clock;
    clock.start();
    // Held by a QPointer because the toast deletes itself when its time is over; the pointer then
    // turns null, which is what the wait below looks for.
    QPointer<ToastGraphicsItem> toast = ToastGraphicsItem::showToastWithDuration(view, QStringLiteral("No Face"), 1500);
    QVERIFY(toast);
    QCOMPARE(toast->messageBoxRect().size(), QSizeF(51, 15));
    // (40, 30) is the centre of the 80 x 60 box. The toast sits at the box's own position, so its
    // coordinates and those of the box agree.
    QCOMPARE(toast->messageBoxRect().center(), QPointF(40, 30));
    QCOMPARE(toast->pos(), box->pos());
    QCOMPARE(toast->backgroundOpacity(), 0.3);
    // Read straight after the toast appears, while the fade-in has hardly begun.
    QVERIFY(toast->boxOpacity() < 1.0);
    QVERIFY(QTest::qWaitFor([&] { return !toast; }, 8000));
    const qint64 elapsed = clock.elapsed();
    // 300 ms of fade-in plus the duration; timers may fire a little early.
    QVERIFY2(elapsed >= 1650 && elapsed < 6000, qPrintable(QString::number(elapsed)));
}

void TestImageView::toastTextShrinks()
{
    const QSizeF box(51, 15);
    const int shortSize = ToastGraphicsItem::messageFontSize(QStringLiteral("Hi"), box);
    QCOMPARE(shortSize, 12);
    const QString longText = QStringLiteral("No face was detected in this photo at all");
    const int longSize = ToastGraphicsItem::messageFontSize(longText, box);
    QVERIFY(longSize < shortSize);
    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(longSize);
    // The text may take up four fifths of the box: 0.8 * 51 = 40.8 units.
    QVERIFY(QFontMetricsF(font).horizontalAdvance(longText) <= 0.8 * box.width());
    // Four hundred wide letters fit at no size, so the search has to stop at 1; a pixel size of 0
    // is not valid for a QFont.
    QCOMPARE(ToastGraphicsItem::messageFontSize(QString(400, QLatin1Char('W')), box), 1);
}

void TestImageView::thumbnailShowsThePhoto_data()
{
    QTest::addColumn<bool>("flipped");
    QTest::newRow("plain") << false;
    QTest::newRow("flipped horizontally") << true;
}

// In the thumbnail context the photo must be there in the first paint: the picture is checked at
// once, with no wait for a background load.
void TestImageView::thumbnailShowsThePhoto()
{
    QFETCH(bool, flipped);
    Fixture fixture;
    const QString id = fixture.store(halvesPng(QSize(400, 200)));
    QVERIFY(!id.isEmpty());
    ImageItem* box = fixture.addPhoto(id, QPointF(10, 10), QSizeF(60, 30));
    box->setImageFlipHorizontal(flipped);
    GraphicsScene scene(PaintContextThumbnail);
    // The view is not added to the scene here, so the test owns it. Declared after the scene, it
    // is also deleted before it.
    std::unique_ptr<QGraphicsItem> owner(box->graphicsItem(&scene));
    auto* view = qobject_cast<ImageItemGraphics*>(owner->toGraphicsObject());
    QVERIFY(view);

    const QImage image = paintedImage(view, box->size());
    const QColor left = flipped ? QColor(Qt::blue) : QColor(Qt::red);
    const QColor right = flipped ? QColor(Qt::red) : QColor(Qt::blue);
    // (5, 15) and (55, 15) mirror each other about the middle of a box 60 wide, so a flip has to
    // swap exactly these two colours.
    QVERIFY2(near(pixelAt(image, QPointF(5, 15)), left), qPrintable(pixelAt(image, QPointF(5, 15)).name()));
    QVERIFY2(near(pixelAt(image, QPointF(55, 15)), right), qPrintable(pixelAt(image, QPointF(55, 15)).name()));
    // The flip mirrors within the same rectangle: both edges are still covered.
    QVERIFY(near(pixelAt(image, QPointF(0.5, 0.5)), left));
    QVERIFY(near(pixelAt(image, QPointF(59.5, 29.5)), right));
    // The flip belongs to the painting alone; the stored position of the picture must not move to
    // make up for it.
    QCOMPARE(box->imagePos(), QPointF(0, 0));
}

void TestImageView::unreadablePhotoInPrintIsRecorded()
{
    Fixture fixture;
    // Only the first 200 bytes of the PNG are stored, so the file starts properly but its picture
    // cannot be decoded.
    const QString id = fixture.store(pngBytes(Qt::green, QSize(300, 300)).left(200));
    QVERIFY(!id.isEmpty());
    ImageItem* box = fixture.addPhoto(id, QPointF(10, 10), QSizeF(30, 30));
    GraphicsScene scene(PaintContextPrintPdf);
    PdfRenderInfo info;
    // The failure is reported through this object, since painting has no return value: the flag in
    // it is how an export learns that a picture did not make it onto the page.
    scene.setPdfRenderInfo(&info);
    std::unique_ptr<QGraphicsItem> owner(box->graphicsItem(&scene));
    auto* view = qobject_cast<ImageItemGraphics*>(owner->toGraphicsObject());
    QVERIFY(view);
    // Has to come before the paint. It also acts as a check, because Qt Test fails a test whose
    // announced message does not appear.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Can not render image with hash: ")));
    const QImage image = paintedImage(view, box->size());
    QVERIFY(info.hasFlag(PdfRenderInfo::ImageRenderFailed));
    QVERIFY(!image.isNull());
}

// Follows one load from start to end: the first paint asks, the event loop delivers, the second
// paint shows the picture.
void TestImageView::editorLoadsInTheBackground()
{
    Fixture fixture;
    const QString id = fixture.store(halvesPng(QSize(600, 300)));
    ImageItem* box = fixture.addPhoto(id, QPointF(10, 10), QSizeF(60, 30));
    GraphicsScene scene(PaintContextEditor);
    ImageItemGraphics* view = viewOf(box, &scene);
    QVERIFY(view);
    // Asking for the indicator already creates it, hidden; the case where the paint has to make it
    // is covered further down.
    ProgressIndicator* indicator = view->loadingIndicator();
    QVERIFY(indicator);
    QCOMPARE(indicator->objectName(), QStringLiteral("progressindicator"));
    ImageManager* manager = box->imageManager();

    // Nothing is cached yet: the first paint asks for the picture and shows the indicator.
    const QImage first = paintedImage(view, box->size());
    QVERIFY(box->mLoading);
    QVERIFY(indicator->isShown() && indicator->isVisible());
    // Requests are kept per view, so the view itself is the key that shows its load is pending.
    QVERIFY(manager->hashPixmapRequests().contains(view));
    QVERIFY(!near(pixelAt(first, QPointF(5, 15)), Qt::red));

    // Waiting turns the event loop, and only then can the finished load reach the view and clear
    // the loading state.
    QVERIFY(QTest::qWaitFor([&] { return !box->mLoading; }, 20000));
    QVERIFY(!indicator->isShown());
    QVERIFY(!box->hasLoadingError());
    const QImage second = paintedImage(view, box->size());
    QVERIFY2(near(pixelAt(second, QPointF(5, 15)), Qt::red), qPrintable(pixelAt(second, QPointF(5, 15)).name()));
    QVERIFY(near(pixelAt(second, QPointF(55, 15)), Qt::blue));
    // The second paint finds the picture and must not start another load, which would show the
    // indicator again.
    QVERIFY(!indicator->isShown());
}

void TestImageView::indicatorMadeWhenFirstShown()
{
    Fixture fixture;
    const QString id = fixture.store(halvesPng(QSize(60, 30)));
    ImageItem* box = fixture.addPhoto(id, QPointF(10, 10), QSizeF(60, 30));
    GraphicsScene scene(PaintContextEditor);
    ImageItemGraphics* view = viewOf(box, &scene);
    // True for a view that may have an indicator, not for one that has it already: the count below
    // is still 0.
    QVERIFY(view->withIndicator());
    // Counts among the children, because loadingIndicator() would create the very item whose
    // absence is checked.
    const auto indicators = [view] {
        int count = 0;
        for (QGraphicsItem* child : view->childItems())
            count += dynamic_cast<ProgressIndicator*>(child) ? 1 : 0;
        return count;
    };
    QCOMPARE(indicators(), 0);
    // A hide with nothing shown makes none.
    view->hideLoadingIndicator();
    QCOMPARE(indicators(), 0);
    // A child added after the box's own but before the indicator, to show that the indicator,
    // though made last, is placed below it.
    auto* later = new QGraphicsRectItem(view);

    view->showLoadingIndicator();
    QCOMPARE(indicators(), 1);
    ProgressIndicator* indicator = view->loadingIndicator();
    QVERIFY(indicator && indicator->isShown());
    // The indicator has two parents, as a graphics item and as a QObject, and both must be the
    // view.
    QCOMPARE(indicator->parentItem(), view);
    QCOMPARE(indicator->parent(), view);
    // Stacked as when the box made it: above the warning overlay, below what came after.
    const QList<QGraphicsItem*> order = view->childItems();
    QVERIFY(order.indexOf(view->warningOverlay()) < order.indexOf(indicator));
    QVERIFY(order.indexOf(indicator) < order.indexOf(later));
    view->showLoadingIndicator();
    QCOMPARE(indicators(), 1);
    QCOMPARE(view->loadingIndicator(), indicator);

    // A view made without one never makes one.
    GraphicsScene thumbnails(PaintContextThumbnail);
    // The same box gets a second view here, since this is another scene.
    ImageItemGraphics* plain = viewOf(box, &thumbnails);
    QVERIFY(!plain->withIndicator());
    plain->showLoadingIndicator();
    QVERIFY(!plain->loadingIndicator());
}

void TestImageView::indicatorMadeByThePaintMatchesOneMadeBefore_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QSizeF>("resizedTo");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<bool>("newPhoto");
    // The indicator's own scale: it keeps its size on the screen whatever the zoom.
    QTest::addColumn<double>("scale");
    // The display mode alone decides the scale: 0.25 in the sheet, three quarters of that in the
    // other two modes. The zoomed rows carry the same value as the plain ones.
    QTest::newRow("overview") << int(DisplayModeOverview) << QSizeF() << 1.0 << false << 0.1875;
    QTest::newRow("sheet") << int(DisplayModeSheet) << QSizeF() << 1.0 << false << 0.25;
    QTest::newRow("effect") << int(DisplayModeEffect) << QSizeF() << 1.0 << false << 0.1875;
    QTest::newRow("overview, resized") << int(DisplayModeOverview) << QSizeF(70, 60) << 1.0 << false << 0.1875;
    QTest::newRow("sheet, zoomed in") << int(DisplayModeSheet) << QSizeF() << 2.5 << false << 0.25;
    QTest::newRow("overview, zoomed out") << int(DisplayModeOverview) << QSizeF() << 0.6 << false << 0.1875;
    QTest::newRow("sheet, another photo") << int(DisplayModeSheet) << QSizeF() << 1.0 << true << 0.25;
    QTest::newRow("overview, resized, zoomed, another photo")
        << int(DisplayModeOverview) << QSizeF(40, 90) << 1.7 << true << 0.1875;
}

// A low-resolution box still loading: the indicator its first paint makes (shown at once) and one
// asked for before the paint (made hidden, then shown) look and behave the same, on the first
// frame and after the box, the zoom or the photo change.
void TestImageView::indicatorMadeByThePaintMatchesOneMadeBefore()
{
    QFETCH(int, mode);
    QFETCH(QSizeF, resizedTo);
    QFETCH(double, zoom);
    QFETCH(bool, newPhoto);
    QFETCH(double, scale);

    // Each side has its own project and scene, so that loading or painting one cannot help the
    // other along. The scene is declared after the fixture and goes first.
    struct Side {
        Fixture fixture{300.9};
        GraphicsScene scene{PaintContextEditor};
        ImageItem* box = nullptr;
        ImageItemGraphics* view = nullptr;
        QString otherPhoto;
    };
    const auto makeSide = [mode](Side& side, bool indicatorFirst) {
        const QString id = side.fixture.store(halvesPng(QSize(300, 150)));
        side.otherPhoto = side.fixture.store(halvesPng(QSize(300, 150), Qt::green, Qt::yellow));
        side.scene.setDisplayMode(DisplayMode(mode));
        side.box = side.fixture.addPhoto(id, QPointF(12.3, 7.6), QSizeF(100, 50));
        side.view = viewOf(side.box, &side.scene);
        // A child made after the box's own: the indicator goes below it.
        new QGraphicsRectItem(QRectF(2.0, 2.0, 5.0, 5.0), side.view);
        // Merely asking creates the indicator, and that is the only difference between the two
        // sides.
        if (indicatorFirst)
            side.view->loadingIndicator();
    };
    // The scene's own paint of the box and what it holds, at a zoom, a margin around the box.
    const auto render = [](Side& side, double zoom) {
        // The margin of 6 units brings anything painted outside the box into the comparison too.
        const QRectF area = side.view->mapRectToScene(side.view->boundingRect()).adjusted(-6, -6, 6, 6);
        QImage image((area.size() * zoom).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        // The image size was rounded to whole pixels, so the area is stretched to fill it and no
        // strip of the ground is left at the edge.
        side.scene.render(&painter, QRectF(image.rect()), area, Qt::IgnoreAspectRatio);
        return image;
    };
    // The editor shows no warnings while an effect is edited.
    const bool warned = mode != int(DisplayModeEffect);
    // A failed check returns from this lambda only, not from the test, which is why the caller
    // asks currentTestFailed before it goes on.
    const auto compare = [&render, scale, warned](Side& made, Side& before, double zoom, const char* step) {
        // Both images come before loadingIndicator() is called, so that on the first comparison
        // the indicator is made by the paint and not by the question.
        const QImage madeImage = render(made, zoom);
        const QImage beforeImage = render(before, zoom);
        ProgressIndicator* a = made.view->loadingIndicator();
        ProgressIndicator* b = before.view->loadingIndicator();
        QVERIFY2(a && b, step);
        QVERIFY2(made.box->mLoading && before.box->mLoading, step);
        QVERIFY2(a->isShown() && a->isVisible() && a->isSpinning(), step);
        QCOMPARE(a->isShown(), b->isShown());
        QCOMPARE(a->isVisible(), b->isVisible());
        QCOMPARE(a->isSpinning(), b->isSpinning());
        QCOMPARE(a->pos(), b->pos());
        QCOMPARE(a->scale(), scale);
        QCOMPARE(b->scale(), scale);
        QCOMPARE(a->rotation(), b->rotation());
        QCOMPARE(a->zValue(), b->zValue());
        QCOMPARE(a->flags(), b->flags());
        QCOMPARE(a->objectName(), b->objectName());
        QCOMPARE(a->parent(), static_cast<QObject*>(made.view));
        // The same index among the children means the same place in the stacking order, although
        // the two indicators were made at different times.
        QCOMPARE(made.view->childItems().indexOf(a), before.view->childItems().indexOf(b));
        // One animation even after several paints: showing the indicator again must not add a
        // second one.
        QCOMPARE(a->findChildren<QPropertyAnimation*>().size(), 1);
        QCOMPARE(b->findChildren<QPropertyAnimation*>().size(), 1);
        const auto* spinA = a->findChild<QPropertyAnimation*>();
        const auto* spinB = b->findChild<QPropertyAnimation*>();
        // A whole turn, in the property's own type.
        QCOMPARE(spinA->startValue(), QVariant(0.0));
        QCOMPARE(spinA->endValue(), QVariant(360.0));
        QCOMPARE(spinA->startValue(), spinB->startValue());
        QCOMPARE(spinA->endValue(), spinB->endValue());
        QCOMPARE(spinA->duration(), spinB->duration());
        QCOMPARE(spinA->loopCount(), spinB->loopCount());
        QCOMPARE(spinA->propertyName(), spinB->propertyName());
        QVERIFY2(madeImage == beforeImage, step);
        // A quarter of the way down lies above the label's band, so the runs counted there are
        // stripes.
        QVERIFY2((redRuns(madeImage, madeImage.height() / 4) > 3) == warned, step);
    };

    Side made;
    Side before;
    makeSide(made, false);
    makeSide(before, true);
    // 300 pixels on 100 units come to about 76 dpi, far below 300.9.
    QVERIFY(made.box->hasLowResolution(made.fixture.project.get()));
    // Asking for it would make it: the paint makes this side's.
    const QList<QGraphicsItem*> children = made.view->childItems();
    QVERIFY(std::none_of(children.cbegin(), children.cend(),
                         [](QGraphicsItem* child) { return dynamic_cast<ProgressIndicator*>(child); }));
    compare(made, before, 1.0, "first paint");
    if (QTest::currentTestFailed())
        return;

    // Both sides get the same change, and the event loop is not turned, so the loads are still
    // pending when they are compared again.
    for (Side* side : {&made, &before}) {
        side->fixture.project->lockUndoStack();
        if (resizedTo.isValid())
            side->box->setSize(resizedTo);
        if (newPhoto)
            side->box->setImageHash(side->otherPhoto);
        side->fixture.project->unlockUndoStack();
    }
    compare(made, before, zoom, "after the change");
}

void TestImageView::indicatorShownByAPaintIsMadeOnceThePaintIsOver_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("zoom");
    QTest::addColumn<QString>("before");
    // An empty last column means that nothing happens between the paint and the event loop.
    QTest::newRow("overview") << int(DisplayModeOverview) << 1.0 << QString();
    QTest::newRow("overview, zoomed out") << int(DisplayModeOverview) << 0.6 << QString();
    QTest::newRow("sheet, zoomed in") << int(DisplayModeSheet) << 2.5 << QString();
    QTest::newRow("effect") << int(DisplayModeEffect) << 1.0 << QString();
    QTest::newRow("display mode changed") << int(DisplayModeOverview) << 1.0 << QStringLiteral("mode");
    QTest::newRow("long process started") << int(DisplayModeOverview) << 1.0 << QStringLiteral("process");
    QTest::newRow("box resized") << int(DisplayModeSheet) << 1.0 << QStringLiteral("resize");
}

// A box's first paint that shows its indicator leaves it to the event loop: once the painting
// event is over the box has it, as one asked for before the paint and shown by it, also when the
// scene, the project or the box changed in between.
void TestImageView::indicatorShownByAPaintIsMadeOnceThePaintIsOver()
{
    QFETCH(int, mode);
    QFETCH(double, zoom);
    QFETCH(QString, before);
    struct Side {
        Fixture fixture;
        GraphicsScene scene{PaintContextEditor};
        ImageItem* box = nullptr;
        ImageItemGraphics* view = nullptr;
    };
    // A photo of its own for each row, none in the caches yet, that never decodes: whenever its
    // load ends, the boxes keep loading.
    static int row = 0;
    const QSize photoSize(300 + ++row, 150);
    const auto makeSide = [mode, photoSize](Side& side, bool indicatorFirst) {
        side.scene.setDisplayMode(DisplayMode(mode));
        const QString photo = side.fixture.store(pngBytes(Qt::green, photoSize).left(200));
        side.box = side.fixture.addPhoto(photo, QPointF(12.3, 7.6), QSizeF(100, 50));
        side.view = viewOf(side.box, &side.scene);
        if (indicatorFirst)
            side.view->loadingIndicator();
    };
    // On a dark ground: the indicator is drawn in white.
    const auto render = [zoom](Side& side) {
        const QRectF area = side.view->mapRectToScene(side.view->boundingRect()).adjusted(-6, -6, 6, 6);
        QImage image((area.size() * zoom).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::darkBlue);
        QPainter painter(&image);
        side.scene.render(&painter, QRectF(image.rect()), area, Qt::IgnoreAspectRatio);
        return image;
    };
    // Looks through the children without creating anything. With loadingIndicator() the indicator
    // would exist in any case and finding it would prove nothing.
    const auto indicatorOf = [](const Side& side) -> ProgressIndicator* {
        for (QGraphicsItem* child : side.view->childItems()) {
            if (auto* indicator = dynamic_cast<ProgressIndicator*>(child))
                return indicator;
        }
        return nullptr;
    };

    Side made;
    Side reference;
    makeSide(made, false);
    makeSide(reference, true);
    const QImage madeFirst = render(made);
    // The first frame has to look the same on both sides, even though the indicator of one is only
    // made once painting is over.
    QVERIFY(madeFirst == render(reference));
    QVERIFY(made.box->mLoading && reference.box->mLoading);
    for (Side* side : {&made, &reference}) {
        if (before == QLatin1String("mode")) {
            side->scene.setDisplayMode(DisplayModeEffect);
        } else if (before == QLatin1String("process")) {
            // The signal is emitted by hand, so the view sees a long process begin without one
            // being run; the indicator must then end up hidden.
            Q_EMIT side->fixture.project->longRunningProcessStarted(QString());
        } else if (before == QLatin1String("resize")) {
            side->fixture.project->lockUndoStack();
            side->box->setSize(QSizeF(70, 60));
            side->fixture.project->unlockUndoStack();
        }
    }
    // Delivers what was posted during the paint and returns, without waiting as qWaitFor would.
    QCoreApplication::sendPostedEvents();

    ProgressIndicator* a = indicatorOf(made);
    ProgressIndicator* b = indicatorOf(reference);
    QVERIFY(a && b);
    // Asking now must give the indicator made by the event loop, not a second one.
    QCOMPARE(made.view->loadingIndicator(), a);
    QCOMPARE(a->isShown(), b->isShown());
    QCOMPARE(a->isShown(), before != QLatin1String("process"));
    QCOMPARE(a->isVisible(), b->isVisible());
    QCOMPARE(a->isSpinning(), b->isSpinning());
    QCOMPARE(a->pos(), b->pos());
    QCOMPARE(a->scale(), b->scale());
    QCOMPARE(a->rotation(), b->rotation());
    QCOMPARE(a->parent(), static_cast<QObject*>(made.view));
    QCOMPARE(made.view->childItems().indexOf(a), reference.view->childItems().indexOf(b));
    QVERIFY(render(made) == render(reference));
}

void TestImageView::cancelledLoadChangesNothing()
{
    Fixture fixture;
    const QString id = fixture.store(halvesPng(QSize(60, 30)));
    ImageItem* box = fixture.addPhoto(id, QPointF(10, 10), QSizeF(60, 30));
    GraphicsScene scene(PaintContextEditor);
    ImageItemGraphics* view = viewOf(box, &scene);
    // Showing the indicator also marks the box as loading, which the next check confirms; both
    // must outlast the cancelled result.
    view->showLoadingIndicator();
    QVERIFY(box->mLoading);
    // Cancelled loads report success and may carry any count; the view ignores them.
    deliver(view, payloadFor(view, 11, true));
    QVERIFY(box->mLoading);
    QVERIFY(view->loadingIndicator()->isShown());
    QVERIFY(!box->hasLoadingError());
}

void TestImageView::effectChangeAsksForAnotherPixmap()
{
    Fixture fixture;
    const QString id = fixture.store(halvesPng(QSize(600, 300)));
    ImageItem* box = fixture.addPhoto(id, QPointF(10, 10), QSizeF(60, 30));
    GraphicsScene scene(PaintContextEditor);
    ImageItemGraphics* view = viewOf(box, &scene);
    ImageManager* manager = box->imageManager();
    paintedImage(view, box->size());
    // The list of requests must be empty as well, or the request found after the effect is set
    // could be left over from the first load.
    QVERIFY(QTest::qWaitFor([&] { return !box->mLoading && manager->hashPixmapRequests().isEmpty(); }, 20000));
    const QImage plain = paintedImage(view, box->size());
    QVERIFY(near(pixelAt(plain, QPointF(5, 15)), Qt::red));
    QVERIFY(!manager->hashPixmapRequests().contains(view));

    // The view keeps its pixmap key between repaints; a new effect must not find the old one.
    ImageEffectContainer effects(false, QStringLiteral("Look"));
    effects.appendWithoutUndo(ImageEffectFactory::createEffect(QStringLiteral("NegateEffect")));
    fixture.project->lockUndoStack();
    box->setImageEffects(effects);
    fixture.project->unlockUndoStack();
    paintedImage(view, box->size());
    QVERIFY(manager->hashPixmapRequests().contains(view));
    // The new request has to carry the effect, otherwise the plain picture would be loaded a
    // second time.
    QVERIFY(!manager->hashPixmapRequests().value(view).effectHash().isEmpty());
    QVERIFY(QTest::qWaitFor([&] { return !box->mLoading && manager->hashPixmapRequests().isEmpty(); }, 20000));
    const QImage negated = paintedImage(view, box->size());
    // Red negated is cyan.
    QVERIFY2(near(pixelAt(negated, QPointF(5, 15)), Qt::cyan), qPrintable(pixelAt(negated, QPointF(5, 15)).name()));
}

void TestImageView::repeatedFailuresStopLoading()
{
    Fixture fixture;
    const QString id = fixture.store(halvesPng(QSize(60, 30)));
    const QString other = fixture.store(halvesPng(QSize(60, 30), Qt::green, Qt::yellow));
    ImageItem* box = fixture.addPhoto(id, QPointF(10, 10), QSizeF(60, 30));
    GraphicsScene scene(PaintContextEditor);
    ImageItemGraphics* view = viewOf(box, &scene);
    ImageManager* manager = box->imageManager();

    // The limit lies between these two: with 10 errors the box may go on loading, with 11 it is
    // marked as failed.
    deliver(view, payloadFor(view, 10, false));
    QVERIFY(!box->hasLoadingError());
    deliver(view, payloadFor(view, 11, false));
    QVERIFY(box->hasLoadingError());

    // Puts the box by hand into the state of a load under way with no request behind it. The paint
    // must then clear the loading mark and ask for nothing, or the box would show its indicator
    // for good.
    manager->hashPixmapRequests().remove(view);
    box->mLoading = true;
    const QImage image = paintedImage(view, box->size());
    QVERIFY(!manager->hashPixmapRequests().contains(view));
    QVERIFY(!box->mLoading);
    QVERIFY(!view->loadingIndicator()->isShown());
    // "Loading Error" on the red band across the middle.
    QVERIFY(isRed(pixelAt(image, QPointF(1, 15))));
    QVERIFY(!view->canDoSpecialContentMove());
    // While the error stands, the switch to editing is refused; a new photo clears the error and
    // makes it possible again.
    view->setEditing(true);
    QVERIFY(!box->isEditing());

    fixture.project->lockUndoStack();
    box->setImageHash(other);
    fixture.project->unlockUndoStack();
    QVERIFY(!box->hasLoadingError());
    view->setEditing(true);
    QVERIFY(box->isEditing());
    view->setEditing(false);
}

void TestImageView::lowResolutionWarning_data()
{
    QTest::addColumn<double>("minimum");
    QTest::addColumn<bool>("warned");
    // The same photo on the same box comes to 254 dpi, so the two rows differ only in the side of
    // the limit it falls on.
    QTest::newRow("254 dpi below 300.9") << 300.9 << true;
    QTest::newRow("254 dpi above 250") << 250.0 << false;
}

void TestImageView::lowResolutionWarning()
{
    QFETCH(double, minimum);
    QFETCH(bool, warned);
    Fixture fixture(minimum);
    const QString id = fixture.store(pngBytes(Qt::green, QSize(1000, 500)));
    ImageItem* box = fixture.addPhoto(id, QPointF(10, 10), QSizeF(100, 50));
    // 1000 pixels on 100 mm: 1000 / (100 / 25.4) = 254.
    QCOMPARE(qRound(box->printDpi()), 254);
    GraphicsScene scene(PaintContextEditor);
    ImageItemGraphics* view = viewOf(box, &scene);
    const QImage image = paintedImage(view, box->size(), 2.0);
    // Pixel (2, 50) lies in the band at half height, left of the label. The test does not wait for
    // the photo, as the warning follows from the size of the photo and the box.
    QCOMPARE(isRed(pixelAt(image, QPointF(1, 25), 2.0)), warned);
    // Row 10 is 5 units down, above the band, so only stripes can be counted there.
    QCOMPARE(redRuns(image, 10) > 5, warned);
}

void TestImageView::edgeResizeCoversTheFrame()
{
    Fixture fixture;
    const QString id = fixture.store(halvesPng(QSize(200, 100)));
    ImageItem* box = fixture.addPhoto(id, QPointF(10, 10), QSizeF(200, 100));
    // Scale and rotation are set to something else first, so that the reset to 1 and 0 checked at
    // the end can be seen.
    box->setImageScaleDirect(1.5);
    box->setImageRotationDirect(10.0);
    GraphicsScene scene(PaintContextEditor);
    ImageItemGraphics* view = viewOf(box, &scene);
    RectPointPicker rightEdge(4, view);
    scene.addItem(&rightEdge);
    // (210, 60) is the middle of the right edge in the scene: 10 + 200 across and 10 + 50 down.
    auto* changer = new GeometryChanger(view, &rightEdge, QPointF(210, 60));
    QCOMPARE(changer->action(), int(GeometryChangeResize));
    // The new rectangle comes first, the one at the start of the drag second: the frame goes from
    // 200 x 100 to 100 x 100.
    view->applyGeometryChange(changer, QRectF(0, 0, 100, 100), QRectF(0, 0, 200, 100));
    changer->finish();
    // The picker is a local variable, so the scene gives it up before either of them is destroyed.
    scene.removeItem(&rightEdge);

    QCOMPARE(box->size(), QSizeF(100, 100));
    QCOMPARE(box->imageSize(), QSizeF(200, 100));
    // A picture of ratio 2:1 needs 200 x 100 to cover a frame of 100 x 100. The 100 units too many
    // are shared between left and right, hence -50.
    QCOMPARE(box->imagePos(), QPointF(-50, 0));
    QCOMPARE(box->imageScale(), 1.0);
    QCOMPARE(box->imageRotation(), 0.0);
}

void TestImageView::cornerKeepsTheRatio_data()
{
    QTest::addColumn<unsigned>("pointId");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<int>("action");
    QTest::newRow("bottom right") << 12u << false << int(GeometryChangeScale);
    QTest::newRow("bottom right with Shift") << 12u << true << int(GeometryChangeScale);
    QTest::newRow("top left") << 3u << false << int(GeometryChangeScale);
    QTest::newRow("right edge") << 4u << false << int(GeometryChangeResize);
    // Shift turns the resize of an edge into a scaling, while a corner scales with or without it.
    QTest::newRow("right edge with Shift") << 4u << true << int(GeometryChangeScale);
}

void TestImageView::cornerKeepsTheRatio()
{
    QFETCH(unsigned, pointId);
    QFETCH(bool, shift);
    QFETCH(int, action);
    Fixture fixture;
    const QString id = fixture.store(halvesPng(QSize(200, 100)));
    ImageItem* box = fixture.addPhoto(id, QPointF(10, 10), QSizeF(200, 100));
    box->setImagePos(QPointF(-20, -10));
    box->setImageSize(QSizeF(240, 120));
    GraphicsScene scene(PaintContextEditor);
    ImageItemGraphics* view = viewOf(box, &scene);
    RectPointPicker handle(pointId, view);
    scene.addItem(&handle);
    // The bottom right corner of the box in the scene, 10 + 200 and 10 + 100. The same point
    // serves all handles, since the action follows from the handle and the modifier.
    const auto event = pressAt(QPointF(210, 110), shift ? Qt::ShiftModifier : Qt::NoModifier);
    auto* changer = new GeometryChanger(view, &handle, event.get());
    QCOMPARE(changer->action(), action);
    if (action == GeometryChangeScale) {
        // The frame is halved, and the picture with it: 240 x 120 becomes 120 x 60 and its offset
        // (-20, -10) becomes (-10, -5), so the same part of the photo stays in view.
        view->applyGeometryChange(changer, QRectF(0, 0, 100, 50), QRectF(0, 0, 200, 100));
        QCOMPARE(box->imageSize(), QSizeF(120, 60));
        QCOMPARE(box->imagePos(), QPointF(-10, -5));
    }
    changer->finish();
    scene.removeItem(&handle);
}

void TestImageView::editModeMovesOnlyThePicture()
{
    Fixture fixture;
    const QString id = fixture.store(halvesPng(QSize(200, 100)));
    ImageItem* box = fixture.addPhoto(id, QPointF(10, 10), QSizeF(100, 50));
    // The picture is twice the size of the frame and centred behind it, reaching 50 units past it
    // left and right and 25 above and below.
    box->setImageSize(QSizeF(200, 100));
    box->setImagePos(QPointF(-50, -25));
    GraphicsScene scene(PaintContextEditor);
    ImageItemGraphics* view = viewOf(box, &scene);
    view->setEditing(true);
    QVERIFY(box->isEditing());
    QCOMPARE(view->cursor().shape(), Qt::OpenHandCursor);
    // The whole picture can be grabbed while it is placed.
    QCOMPARE(view->boundingRect(), QRectF(-50, -25, 200, 100));

    // The centre of the box in the scene. With the view as its own handle and editing on, the drag
    // moves the picture.
    const auto event = pressAt(QPointF(60, 35), Qt::NoModifier);
    auto* changer = new GeometryChanger(view, view, event.get());
    QCOMPARE(changer->action(), int(GeometryChangeMove));
    QCOMPARE(view->geometryChangeRect(changer), QRectF(0, 0, 200, 100));
    // The frame, in the picture's coordinates, is what the moved picture must keep covering.
    QCOMPARE(view->geometryChangeConstraints(changer).innerBounds.boundingRect(), QRectF(50, 25, 100, 50));
    QVERIFY(view->geometryChangeConstraints(changer).centerArea.isEmpty());
    // Moved by (10, 5) from (-50, -25) to (-40, -20). The picture then spans -40 to 160 across and
    // -20 to 80 down, and still covers the frame of 100 x 50.
    view->applyGeometryChange(changer, QRectF(10, 5, 200, 100), QRectF(0, 0, 200, 100));
    changer->finish();
    QCOMPARE(box->imagePos(), QPointF(-40, -20));
    QCOMPARE(box->pos(), QPointF(10, 10));
    QCOMPARE(box->size(), QSizeF(100, 50));
    // The undo stack is not locked during the drag, so the move is recorded, under a text of its
    // own for a move of the content.
    QCOMPARE(fixture.project->undoStack()->undoText(), QStringLiteral("item part moved"));

    view->setEditing(false);
    // The cursor is taken away, not set to an arrow, so whatever lies below the view decides
    // again.
    QVERIFY(!view->hasCursor());
}

void TestImageView::hoverCursorOnlyInOverview()
{
    Fixture fixture;
    const QString id = fixture.store(halvesPng(QSize(60, 30)));
    ImageItem* box = fixture.addPhoto(id, QPointF(10, 10), QSizeF(60, 30));
    GraphicsScene scene(PaintContextEditor);
    ImageItemGraphics* view = viewOf(box, &scene);
    QCursor cursor(Qt::ArrowCursor);
    scene.setDisplayMode(DisplayModeSheet, true);
    // The cursor is passed in to be replaced; a return of false means it was left as it was, which
    // the next line confirms.
    QVERIFY(!view->overwriteHoverCursor(cursor));
    QCOMPARE(cursor.shape(), Qt::ArrowCursor);
    scene.setDisplayMode(DisplayModeOverview, true);
    QVERIFY(view->overwriteHoverCursor(cursor));
    QCOMPARE(cursor.shape(), Qt::BitmapCursor);
    QVERIFY(!cursor.pixmap().isNull());
}

void TestImageView::contentDragSurvivesRemovalOfTheBox()
{
    Fixture fixture;
    const QString id = fixture.store(halvesPng(QSize(60, 30)));
    ImageItem* box = fixture.addPhoto(id, QPointF(10, 10), QSizeF(60, 30));
    DrawingView drawing(fixture.project.get());
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
    // Turns null when the view is deleted in the middle of the drag, which the checks at the end
    // rely on.
    QPointer<ImageItemGraphics> view = viewOf(box, drawing.graphicsScene());
    QVERIFY(view && view->canDoSpecialContentMove());

    // The drop (automatic layout) removes the very box whose picture is dragged.
    int started = 0;
    // The slot runs inside the call that starts the drag, so the view is gone by the time its own
    // member function continues.
    const QMetaObject::Connection removal = connect(DragManager::instance(), &DragManager::dragStarted, this, [&] {
        ++started;
        delete view.data();
    });
    const auto event = pressAt(view->mapToScene(QPointF(30, 15)), Qt::NoModifier);
    // The bare pointer is needed to make the call and must not be used after it, as the object no
    // longer exists then.
    ImageItemGraphics* raw = view.data();
    // Must still report the move as handled, which it can only do without touching the view once
    // the drag has started.
    QVERIFY(raw->handleMouseMoveGeometryChange(raw, event.get()));
    // The lambda refers to local variables of this test; left connected, it would run on a later
    // drag after they are gone.
    disconnect(removal);
    QCOMPARE(started, 1);
    QVERIFY(!view);
    // The drag manager is a singleton, so a drag left open here would reach into whatever runs
    // next.
    QCOMPARE(DragManager::instance()->currentDrag(), nullptr);
}

int main(int argc, char* argv[])
{
    // Fonts, pixmaps, cursors and graphics scenes need the application object, so it comes first
    // and is destroyed last.
    QApplication app(argc, argv);
    // The names and the version are set before the first test runs, so code that asks the
    // application for them finds them in place.
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    TestImageView test;
    // Returns the number of failed tests, so the process ends with 0 only when none failed.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_imageview.moc"
