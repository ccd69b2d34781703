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
#include <QRegularExpression>
#include <QTest>
#include <QThreadPool>
#include <QUndoStack>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr double kScale = 4.0;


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
    std::unique_ptr<Product> product;
    std::unique_ptr<Project> project;
    Sheet* sheet = nullptr;

    explicit Fixture(double minimumResolution = 0.0)
        : product(productWithMinimum(minimumResolution))
        , project(std::make_unique<Project>())
    {
        if (!project->createFile(nullptr))
            qFatal("no container");
        if (minimumResolution > 0.0)
            project->setProduct(product.get());
        project->setupCustomObservations();
        project->lockUndoStack();
        sheet = new Sheet();
        sheet->init(Sheet::DoublePage, QSizeF(300.0, 200.0), QRectF(3.0, 3.0, 294.0, 194.0));
        project->appendSheets({sheet});
        project->setCurrentSheet(sheet);
        project->unlockUndoStack();
    }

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
        sheet->currentLayer()->appendItem(box);
        if (!imageId.isEmpty()) {
            box->setImageHash(imageId);
            box->setImageSize(size);
        }
        project->unlockUndoStack();
        return box;
    }
};

ImageItemGraphics* viewOf(Item* item, GraphicsScene* scene)
{
    QGraphicsItem* graphics = item->graphicsItem(scene);
    auto* view = graphics ? qobject_cast<ImageItemGraphics*>(graphics->toGraphicsObject()) : nullptr;
    if (view && !view->scene())
        scene->addItem(view);
    return view;
}

// The view painted at kScale pixels per unit, the view's origin at the image's.
QImage paintedImage(ImageItemGraphics* view, const QSizeF& size, double scale = kScale)
{
    QImage image(QSize(int(std::ceil(size.width() * scale)), int(std::ceil(size.height() * scale))),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(scale, scale);
    view->paint(&painter, nullptr, nullptr);
    painter.end();
    return image;
}

QColor pixelAt(const QImage& image, const QPointF& point, double scale = kScale)
{
    return image.pixelColor(QPoint(int(point.x() * scale), int(point.y() * scale)));
}

bool near(const QColor& a, const QColor& b, int tolerance = 24)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
        && qAbs(a.blue() - b.blue()) <= tolerance;
}

bool isRed(const QColor& colour)
{
    return near(colour, Qt::red, 10);
}

// Separate runs of pure red along one row.
int redRuns(const QImage& image, int row)
{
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

HashPixmapLoadPayload payloadFor(ImageItemGraphics* view, int errors, bool cancelled)
{
    HashPixmapLoadPayload payload(view, SLOT(onDidLoadHiResPixmap(HashPixmapLoadPayload)));
    payload.mErrorCount = errors;
    payload.setCancelled(cancelled);
    return payload;
}

void deliver(ImageItemGraphics* view, const HashPixmapLoadPayload& payload)
{
    QMetaObject::invokeMethod(view, "onDidLoadHiResPixmap", Qt::DirectConnection,
                              Q_ARG(HashPixmapLoadPayload, payload));
}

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
    void toastBoxAndLifetime();
    void toastTextShrinks();

    void thumbnailShowsThePhoto_data();
    void thumbnailShowsThePhoto();
    void unreadablePhotoInPrintIsRecorded();
    void editorLoadsInTheBackground();
    void indicatorMadeWhenFirstShown();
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
    QThreadPool::globalInstance()->waitForDone();
}

void TestImageView::stripeSpacing_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("spacing");
    QTest::newRow("1000 x 400") << QSizeF(1000, 400) << 1.0 << 20;
    QTest::newRow("400 x 1000") << QSizeF(400, 1000) << 1.0 << 20;
    QTest::newRow("100 x 100 keeps the minimum") << QSizeF(100, 100) << 4.0 << 6;
}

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
    view->warningOverlay()->paintWarning(context, QString());
    painter.end();
    // Lines at 45 degrees, `spacing` apart, cross a row every spacing * sqrt(2) units.
    const double expected = size.width() / (spacing * std::sqrt(2.0));
    const int runs = redRuns(image, image.height() / 2);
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
    const double side = 100.0 * std::sqrt(2.0);
    QVERIFY(qAbs(view->warningOverlay()->boundingRect().width() - side) < 1e-9);
    box->setSize(QSizeF(1000, 400));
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

    const QSizeF size = box->size();
    const auto reachesBox = [&](const QPointF& at) {
        const QPointF scenePos = view->mapToScene(at);
        for (QGraphicsItem* hit : scene.items(scenePos, Qt::IntersectsItemShape, Qt::DescendingOrder)) {
            for (QGraphicsItem* walk = hit; walk; walk = walk->parentItem()) {
                if (walk == view)
                    return true;
            }
        }
        return false;
    };
    const double in = 0.5;
    for (const QPointF& at : {QPointF(size.width() / 2, size.height() / 2), QPointF(in, in),
                              QPointF(size.width() - in, in), QPointF(in, size.height() - in),
                              QPointF(size.width() - in, size.height() - in)})
        QVERIFY2(reachesBox(at), qPrintable(QStringLiteral("%1, %2").arg(at.x()).arg(at.y())));
}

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
        for (int x = 0; x < 8; ++x)
            redInBand += isRed(image.pixelColor(x, 100)) ? 1 : 0;
        if (text.isEmpty()) {
            QVERIFY(redInBand < 8);
        } else {
            QCOMPARE(redInBand, 8);
            int white = 0;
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
    QVERIFY2(large > 2 * small, qPrintable(QStringLiteral("%1 against %2").arg(large).arg(small)));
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
    QTest::newRow("enlarged") << QSizeF(100, 50) << 4.0 << QPointF(0.0, 0.0) << 24;
    QTest::newRow("reduced") << QSizeF(300, 120) << 0.5 << QPointF(7.0, 3.0) << 24;
    QTest::newRow("between pixels") << QSizeF(120, 80) << 2.5 << QPointF(0.3, 0.7) << 24;
    QTest::newRow("close up, stripes drawn directly") << QSizeF(400, 300) << 2.0 << QPointF(0.5, 0.0) << 24;
}

void TestImageView::warningMatchesItsVectors()
{
    QFETCH(QSizeF, size);
    QFETCH(double, scale);
    QFETCH(QPointF, origin);
    QFETCH(int, tolerance);
    Fixture fixture;
    ImageItem* box = fixture.addPhoto(QString(), QPointF(0, 0), size);
    GraphicsScene scene(PaintContextEditor);
    ImageItemGraphics* view = viewOf(box, &scene);
    QVERIFY(view && view->warningOverlay());
    const QSize pixels(int(size.width() * scale) + 10, int(size.height() * scale) + 10);
    const QString text = QStringLiteral("Low resolution");
    const auto paint = [&](QPainter* painter) {
        painter->translate(origin);
        painter->scale(scale, scale);
        painter->setRenderHint(QPainter::Antialiasing, true);
        const PaintContext context(view, painter, nullptr, nullptr);
        view->warningOverlay()->paintWarning(context, text);
    };

    QImage painted(pixels, QImage::Format_ARGB32_Premultiplied);
    painted.fill(Qt::white);
    {
        QPainter painter(&painted);
        paint(&painter);
    }
    // A recording keeps the vectors; played back it draws them directly.
    QPicture recording;
    {
        QPainter painter(&recording);
        paint(&painter);
    }
    QImage direct(pixels, QImage::Format_ARGB32_Premultiplied);
    direct.fill(Qt::white);
    {
        QPainter painter(&direct);
        recording.play(&painter);
    }

    const auto difference = [](QRgb a, QRgb b) {
        return std::max({qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))});
    };
    // The label's band, without its antialiased edges, is compared pixel by pixel. Elsewhere a
    // stripe may lie one pixel over: the stroker itself moves a line by one where the device cuts
    // it, so the recorded lines move with the edge of whatever they are drawn on.
    const double band = std::max(7.0, size.height() * 0.07) * scale;
    const double bandTop = origin.y() + size.height() * scale / 2.0 - band / 2.0 + 1.0;
    const double bandBottom = bandTop + band - 2.0;
    int largest = 0;
    int white = 0;
    for (int y = 0; y < direct.height(); ++y) {
        const bool inBand = y >= bandTop && y + 1 <= bandBottom;
        for (int x = 0; x < direct.width(); ++x) {
            const QRgb a = painted.pixel(x, y);
            int nearest = difference(a, direct.pixel(x, y));
            for (int dy = -1; !inBand && dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    if (direct.rect().contains(x + dx, y + dy))
                        nearest = std::min(nearest, difference(a, direct.pixel(x + dx, y + dy)));
                }
            }
            largest = std::max(largest, nearest);
            // White inside the band: the label's letters.
            white += inBand && qGreen(a) > 200 && qRed(a) > 200 ? 1 : 0;
        }
    }
    QVERIFY2(white > 0, "the label is written");
    QVERIFY2(largest <= tolerance, qPrintable(QStringLiteral("differs by %1").arg(largest)));
}

void TestImageView::toastBoxAndLifetime()
{
    Fixture fixture;
    ImageItem* box = fixture.addPhoto(QString(), QPointF(20, 20), QSizeF(80, 60));
    DrawingView drawing(fixture.project.get());
    GraphicsScene* scene = drawing.graphicsScene();
    scene->setDisplayMode(DisplayModeSheet, true);
    SheetOrbit* orbit = scene->orbit(fixture.sheet);
    QVERIFY(orbit);
    if (!orbit->scene())
        scene->addItem(orbit);
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
    ImageItemGraphics* view = viewOf(box, scene);
    QVERIFY(view && view->sheetOrbit());

    QElapsedTimer clock;
    clock.start();
    QPointer<ToastGraphicsItem> toast = ToastGraphicsItem::showToastWithDuration(view, QStringLiteral("No Face"), 1500);
    QVERIFY(toast);
    QCOMPARE(toast->messageBoxRect().size(), QSizeF(51, 15));
    QCOMPARE(toast->messageBoxRect().center(), QPointF(40, 30));
    QCOMPARE(toast->pos(), box->pos());
    QCOMPARE(toast->backgroundOpacity(), 0.3);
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
    QVERIFY(QFontMetricsF(font).horizontalAdvance(longText) <= 0.8 * box.width());
    QCOMPARE(ToastGraphicsItem::messageFontSize(QString(400, QLatin1Char('W')), box), 1);
}

void TestImageView::thumbnailShowsThePhoto_data()
{
    QTest::addColumn<bool>("flipped");
    QTest::newRow("plain") << false;
    QTest::newRow("flipped horizontally") << true;
}

void TestImageView::thumbnailShowsThePhoto()
{
    QFETCH(bool, flipped);
    Fixture fixture;
    const QString id = fixture.store(halvesPng(QSize(400, 200)));
    QVERIFY(!id.isEmpty());
    ImageItem* box = fixture.addPhoto(id, QPointF(10, 10), QSizeF(60, 30));
    box->setImageFlipHorizontal(flipped);
    GraphicsScene scene(PaintContextThumbnail);
    std::unique_ptr<QGraphicsItem> owner(box->graphicsItem(&scene));
    auto* view = qobject_cast<ImageItemGraphics*>(owner->toGraphicsObject());
    QVERIFY(view);

    const QImage image = paintedImage(view, box->size());
    const QColor left = flipped ? QColor(Qt::blue) : QColor(Qt::red);
    const QColor right = flipped ? QColor(Qt::red) : QColor(Qt::blue);
    QVERIFY2(near(pixelAt(image, QPointF(5, 15)), left), qPrintable(pixelAt(image, QPointF(5, 15)).name()));
    QVERIFY2(near(pixelAt(image, QPointF(55, 15)), right), qPrintable(pixelAt(image, QPointF(55, 15)).name()));
    // The flip mirrors within the same rectangle: both edges are still covered.
    QVERIFY(near(pixelAt(image, QPointF(0.5, 0.5)), left));
    QVERIFY(near(pixelAt(image, QPointF(59.5, 29.5)), right));
    QCOMPARE(box->imagePos(), QPointF(0, 0));
}

void TestImageView::unreadablePhotoInPrintIsRecorded()
{
    Fixture fixture;
    const QString id = fixture.store(pngBytes(Qt::green, QSize(300, 300)).left(200));
    QVERIFY(!id.isEmpty());
    ImageItem* box = fixture.addPhoto(id, QPointF(10, 10), QSizeF(30, 30));
    GraphicsScene scene(PaintContextPrintPdf);
    PdfRenderInfo info;
    scene.setPdfRenderInfo(&info);
    std::unique_ptr<QGraphicsItem> owner(box->graphicsItem(&scene));
    auto* view = qobject_cast<ImageItemGraphics*>(owner->toGraphicsObject());
    QVERIFY(view);
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Can not render image with hash: ")));
    const QImage image = paintedImage(view, box->size());
    QVERIFY(info.hasFlag(PdfRenderInfo::ImageRenderFailed));
    QVERIFY(!image.isNull());
}

void TestImageView::editorLoadsInTheBackground()
{
    Fixture fixture;
    const QString id = fixture.store(halvesPng(QSize(600, 300)));
    ImageItem* box = fixture.addPhoto(id, QPointF(10, 10), QSizeF(60, 30));
    GraphicsScene scene(PaintContextEditor);
    ImageItemGraphics* view = viewOf(box, &scene);
    QVERIFY(view);
    ProgressIndicator* indicator = view->loadingIndicator();
    QVERIFY(indicator);
    QCOMPARE(indicator->objectName(), QStringLiteral("progressindicator"));
    ImageManager* manager = box->imageManager();

    // Nothing is cached yet: the first paint asks for the picture and shows the indicator.
    const QImage first = paintedImage(view, box->size());
    QVERIFY(box->mLoading);
    QVERIFY(indicator->isShown() && indicator->isVisible());
    QVERIFY(manager->hashPixmapRequests().contains(view));
    QVERIFY(!near(pixelAt(first, QPointF(5, 15)), Qt::red));

    QVERIFY(QTest::qWaitFor([&] { return !box->mLoading; }, 20000));
    QVERIFY(!indicator->isShown());
    QVERIFY(!box->hasLoadingError());
    const QImage second = paintedImage(view, box->size());
    QVERIFY2(near(pixelAt(second, QPointF(5, 15)), Qt::red), qPrintable(pixelAt(second, QPointF(5, 15)).name()));
    QVERIFY(near(pixelAt(second, QPointF(55, 15)), Qt::blue));
    QVERIFY(!indicator->isShown());
}

void TestImageView::indicatorMadeWhenFirstShown()
{
    Fixture fixture;
    const QString id = fixture.store(halvesPng(QSize(60, 30)));
    ImageItem* box = fixture.addPhoto(id, QPointF(10, 10), QSizeF(60, 30));
    GraphicsScene scene(PaintContextEditor);
    ImageItemGraphics* view = viewOf(box, &scene);
    QVERIFY(view->withIndicator());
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
    auto* later = new QGraphicsRectItem(view);

    view->showLoadingIndicator();
    QCOMPARE(indicators(), 1);
    ProgressIndicator* indicator = view->loadingIndicator();
    QVERIFY(indicator && indicator->isShown());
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
    ImageItemGraphics* plain = viewOf(box, &thumbnails);
    QVERIFY(!plain->withIndicator());
    plain->showLoadingIndicator();
    QVERIFY(!plain->loadingIndicator());
}

void TestImageView::cancelledLoadChangesNothing()
{
    Fixture fixture;
    const QString id = fixture.store(halvesPng(QSize(60, 30)));
    ImageItem* box = fixture.addPhoto(id, QPointF(10, 10), QSizeF(60, 30));
    GraphicsScene scene(PaintContextEditor);
    ImageItemGraphics* view = viewOf(box, &scene);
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

    deliver(view, payloadFor(view, 10, false));
    QVERIFY(!box->hasLoadingError());
    deliver(view, payloadFor(view, 11, false));
    QVERIFY(box->hasLoadingError());

    manager->hashPixmapRequests().remove(view);
    box->mLoading = true;
    const QImage image = paintedImage(view, box->size());
    QVERIFY(!manager->hashPixmapRequests().contains(view));
    QVERIFY(!box->mLoading);
    QVERIFY(!view->loadingIndicator()->isShown());
    // "Loading Error" on the red band across the middle.
    QVERIFY(isRed(pixelAt(image, QPointF(1, 15))));
    QVERIFY(!view->canDoSpecialContentMove());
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
    QCOMPARE(qRound(box->printDpi()), 254);
    GraphicsScene scene(PaintContextEditor);
    ImageItemGraphics* view = viewOf(box, &scene);
    const QImage image = paintedImage(view, box->size(), 2.0);
    QCOMPARE(isRed(pixelAt(image, QPointF(1, 25), 2.0)), warned);
    QCOMPARE(redRuns(image, 10) > 5, warned);
}

void TestImageView::edgeResizeCoversTheFrame()
{
    Fixture fixture;
    const QString id = fixture.store(halvesPng(QSize(200, 100)));
    ImageItem* box = fixture.addPhoto(id, QPointF(10, 10), QSizeF(200, 100));
    box->setImageScaleDirect(1.5);
    box->setImageRotationDirect(10.0);
    GraphicsScene scene(PaintContextEditor);
    ImageItemGraphics* view = viewOf(box, &scene);
    RectPointPicker rightEdge(4, view);
    scene.addItem(&rightEdge);
    auto* changer = new GeometryChanger(view, &rightEdge, QPointF(210, 60));
    QCOMPARE(changer->action(), int(GeometryChangeResize));
    view->applyGeometryChange(changer, QRectF(0, 0, 100, 100), QRectF(0, 0, 200, 100));
    changer->finish();
    scene.removeItem(&rightEdge);

    QCOMPARE(box->size(), QSizeF(100, 100));
    QCOMPARE(box->imageSize(), QSizeF(200, 100));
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
    const auto event = pressAt(QPointF(210, 110), shift ? Qt::ShiftModifier : Qt::NoModifier);
    auto* changer = new GeometryChanger(view, &handle, event.get());
    QCOMPARE(changer->action(), action);
    if (action == GeometryChangeScale) {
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
    box->setImageSize(QSizeF(200, 100));
    box->setImagePos(QPointF(-50, -25));
    GraphicsScene scene(PaintContextEditor);
    ImageItemGraphics* view = viewOf(box, &scene);
    view->setEditing(true);
    QVERIFY(box->isEditing());
    QCOMPARE(view->cursor().shape(), Qt::OpenHandCursor);
    // The whole picture can be grabbed while it is placed.
    QCOMPARE(view->boundingRect(), QRectF(-50, -25, 200, 100));

    const auto event = pressAt(QPointF(60, 35), Qt::NoModifier);
    auto* changer = new GeometryChanger(view, view, event.get());
    QCOMPARE(changer->action(), int(GeometryChangeMove));
    QCOMPARE(view->geometryChangeRect(changer), QRectF(0, 0, 200, 100));
    // The frame, in the picture's coordinates, is what the moved picture must keep covering.
    QCOMPARE(view->geometryChangeConstraints(changer).innerBounds.boundingRect(), QRectF(50, 25, 100, 50));
    QVERIFY(view->geometryChangeConstraints(changer).centerArea.isEmpty());
    view->applyGeometryChange(changer, QRectF(10, 5, 200, 100), QRectF(0, 0, 200, 100));
    changer->finish();
    QCOMPARE(box->imagePos(), QPointF(-40, -20));
    QCOMPARE(box->pos(), QPointF(10, 10));
    QCOMPARE(box->size(), QSizeF(100, 50));
    QCOMPARE(fixture.project->undoStack()->undoText(), QStringLiteral("item part moved"));

    view->setEditing(false);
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
    QPointer<ImageItemGraphics> view = viewOf(box, drawing.graphicsScene());
    QVERIFY(view && view->canDoSpecialContentMove());

    // The drop (automatic layout) removes the very box whose picture is dragged.
    int started = 0;
    const QMetaObject::Connection removal = connect(DragManager::instance(), &DragManager::dragStarted, this, [&] {
        ++started;
        delete view.data();
    });
    const auto event = pressAt(view->mapToScene(QPointF(30, 15)), Qt::NoModifier);
    ImageItemGraphics* raw = view.data();
    QVERIFY(raw->handleMouseMoveGeometryChange(raw, event.get()));
    disconnect(removal);
    QCOMPARE(started, 1);
    QVERIFY(!view);
    QCOMPARE(DragManager::instance()->currentDrag(), nullptr);
}

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    TestImageView test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_imageview.moc"
