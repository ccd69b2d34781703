/*
 * Tests what the view of one sheet paints and the hint item it carries: page colours, barcode,
 * bleed ring, paper, and the hint's life from first paint to removal. Most pixel tests paint one
 * step of the view and a plain path version of the same thing onto equal gradient grounds, under
 * the same painter state, and demand identical images. A bare project with one sheet serves the
 * render scenes, a DrawingView on a single sheet serves the editor, and a file-backed book of
 * three spreads serves the hint. Preview drawing mode and the clipboard's animation flag are
 * process-wide and reset around the tests. The file has its own main(), because application
 * version and meta types must be set before the tests run.
 */
#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/AttributeValue.h"
#include "model/catalogue/Product.h"
#include "model/page/DoublePageSheet.h"
#include "model/page/Sheet.h"
#include "model/persistence/DbFile.h"
#include "model/project/Project.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "view/scene/SheetOrbit.h"
#include "view/sheets/FirstPageHintItem.h"
#include "view/sheets/SheetGraphics.h"

#include <QApplication>
#include <QDomDocument>
#include <QGraphicsEllipseItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QLinearGradient>
#include <QPaintEngine>
#include <QPainter>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Compares alpha too, unlike a plain colour check: backgroundByMode() has to tell white paper from
// a transparent pixel that was not painted.
bool near(const QColor& a, const QColor& b, int tolerance = 3)
{
    return qAbs(a.red() - b.red()) <= tolerance && qAbs(a.green() - b.green()) <= tolerance
           && qAbs(a.blue() - b.blue()) <= tolerance && qAbs(a.alpha() - b.alpha()) <= tolerance;
}

// A sheet of a bare project, as the render scenes get it.
struct Fixture {
    std::unique_ptr<Project> project;
    // Tied to the project by setProject() but not put into its list of sheets; barcode() does that
    // itself when it needs an editor.
    Sheet* sheet = nullptr;

    Fixture(Sheet::Type type, const QSizeF& size, const QRectF& cropBox)
        : project(std::make_unique<Project>())
    {
        sheet = new Sheet();
        sheet->init(type, size, cropBox);
        sheet->setProject(project.get());
        project->setupCustomObservations();
    }

    // An empty string leaves its key out of the value altogether, so "" in the test tables means
    // an absent entry, not an entry with empty text.
    void setBarcode(const QString& id, const QString& texture)
    {
        AttributeValue value(AttributeName::Barcode);
        if (!id.isEmpty())
            value.insert(AttributeValue::kIdKey, id);
        if (!texture.isEmpty())
            value.insert(AttributeValue::kTextureKey, texture);
        // The attribute is set with the undo stack locked; lock and unlock must stay paired.
        project->lockUndoStack();
        project->setAttribute(AttributeName::Barcode, value);
        project->unlockUndoStack();
    }
};

// Paints one step of a sheet view at pixelsPerMillimetre onto a ground of the given colour.
QImage render(SheetGraphics* view, double pixelsPerMillimetre, const QColor& ground,
              void (SheetGraphics::*step)(QPainter*, const QStyleOptionGraphicsItem*, QWidget*))
{
    // The image takes its size from the view: a sheet of 303 by 216 at 2 pixels per millimetre
    // gives 606 by 432 pixels.
    const QSizeF size = view->boundingRect().size() * pixelsPerMillimetre;
    QImage image(size.toSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(ground);
    QPainter painter(&image);
    // The painter is scaled, so the step paints in sheet millimetres and a test finds a point by
    // multiplying it with the same factor. Option and widget are null, and the painted steps have
    // to do without them.
    painter.scale(pixelsPerMillimetre, pixelsPerMillimetre);
    (view->*step)(&painter, nullptr, nullptr);
    // Ends painting before the image is returned, while the painter still refers to it.
    painter.end();
    return image;
}

// Dark pixels inside and outside a rectangle (millimetres), outside with a margin of a pixel.
void countInk(const QImage& image, const QRectF& rect, double scale, int* inside, int* outside)
{
    // A rectangle of (10, 198, 30, 11) at scale 4 becomes (40, 792, 120, 44) in pixels.
    const QRectF in(rect.topLeft() * scale, rect.size() * scale);
    // Pixels in this rim count for neither side, so smoothing at the edge does no harm: with the
    // rectangle starting at 40, the pixel with centre 39.5 is ignored. For a null rectangle
    // nothing counts as inside, and dark pixels count as outside except the one at (0, 0).
    const QRectF around = in.adjusted(-1.0, -1.0, 1.0, 1.0);
    *inside = 0;
    *outside = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Judged by grey value alone, which suits the white ground that the barcode tests
            // render on.
            if (qGray(image.pixel(x, y)) > 128)
                continue;
            const QPointF centre(x + 0.5, y + 0.5);
            if (in.contains(centre))
                ++*inside;
            else if (!around.contains(centre))
                ++*outside;
        }
    }
}

// Builds the product description in memory. The single arg() call replaces both %1 marks, so
// "flatbook" gives the id "p-flatbook" and the type "flatbook".
std::unique_ptr<Product> makeProduct(const QString& type)
{
    QDomDocument document;
    document.setContent(QStringLiteral("<product id=\"p-%1\" type=\"%1\" productgroup=\"book\"><sheets>"
                                       "<sheet type=\"page\"><dimensions><width>216</width><height>303</height>"
                                       "<cropbox><top>3</top><left>3</left><width>210</width><height>297</height>"
                                       "</cropbox></dimensions></sheet></sheets></product>")
                            .arg(type));
    // The page of 216 by 303 with a crop box of 210 by 297 matches the spreads of HintFixture: 2 *
    // 210 + 2 * 3 = 426 wide and 303 high.
    return std::make_unique<Product>(document.firstChildElement(), QStringLiteral("test"));
}

// A double-page view with a hint text, as the double-page kinds have it.
class HintSheetGraphics : public SheetGraphics
{
public:
    using SheetGraphics::SheetGraphics;
    // Supplies the text alone; making, placing and fading the hint is left to the base class under
    // test.
    QString firstPageHint() const override { return QStringLiteral("This page can be printed too."); }
};

// A new lay-flat book of three spreads in an editor, with a hint view of its second spread.
struct HintFixture {
    // Declared first so that it is destroyed last: the directory must outlive the project whose
    // file lies in it.
    QTemporaryDir folder;
    // Must outlive the project, which receives a raw pointer to it.
    std::unique_ptr<Product> product = makeProduct(QStringLiteral("flatbook"));
    std::unique_ptr<Project> project;
    QList<Sheet*> sheets;
    std::unique_ptr<DrawingView> editor;
    // Owned by the editor's scene once it has been added there, so the fixture does not delete it.
    HintSheetGraphics* view = nullptr;
    // A target for look paints; the tests read the state of the hint and not these pixels.
    QImage canvas{200, 200, QImage::Format_ARGB32_Premultiplied};

    HintFixture()
    {
        auto* file = new DbFile();
        QString error;
        // The checks run in this order and stop at the first failure: folder, new file, then the
        // copy opened in the folder. Without a container no hint test can run, so the process is
        // ended with the error text.
        if (!folder.isValid() || !file->create(DbFile::DocumentTypeProject, &error)
            || !file->copyOpen(folder.filePath(QStringLiteral("hint.project")), &error))
            qFatal("no container: %s", qPrintable(error));
        project = std::make_unique<Project>(file);
        // The product is set before sheets are inserted, so the project already has it when they
        // arrive.
        project->setProduct(product.get());
        for (int i = 0; i < 3; ++i) {
            auto* sheet = new DoublePageSheet();
            sheet->init(Sheet::DoublePage, QSizeF(426.0, 303.0), QRectF(3.0, 3.0, 420.0, 297.0));
            sheets.append(sheet);
        }
        project->lockUndoStack();
        project->insertSheets(0, sheets);
        // The second spread is made current, and the hint view below is made for the same spread.
        project->setCurrentSheet(sheets.at(1));
        project->unlockUndoStack();
        project->setupCustomObservations();
        editor = std::make_unique<DrawingView>(project.get());
        // The flag is shared by the whole process, so it is put down once the editor has been
        // built.
        ApplicationClipboard::instance()->setAnimationIsRunning(false);
        // An additional view of the second spread, next to whatever the editor made for it; the
        // tests talk to this one.
        view = new HintSheetGraphics(sheets.at(1), editor->graphicsScene());
        editor->graphicsScene()->addItem(view);
    }

    // A precondition checked at the start of the hint tests, so that a sheet that wants no hint
    // fails there and not later on a missing item.
    bool ready() const { return sheets.at(1)->shouldShowFirstPageHint(); }
    GraphicsScene* scene() const { return editor->graphicsScene(); }
    // Plays the part of a paint event. Look paints are what moves the hint on: the tests use them
    // to make it, to start its fade-in and to start a requested fade-out.
    void paintLook()
    {
        QPainter painter(&canvas);
        view->paintLookAndFeel(&painter, nullptr, nullptr);
    }
};

// A ground on which every pixel differs from its neighbours, partly translucent: whatever is
// drawn over it, or left out, shows.
QImage gradientGround(const QSize& size, QImage::Format format)
{
    // QImage leaves its pixels uninitialised here; the fill below has to set every one of them,
    // because tests build the ground anew for each image and compare the results exactly.
    QImage image(size, format);
    QPainter painter(&image);
    QLinearGradient gradient(0.0, 0.0, size.width(), size.height());
    gradient.setColorAt(0.0, QColor(200, 30, 90));
    gradient.setColorAt(1.0, QColor(20, 180, 240, 160));
    // Source mode replaces the old pixels, alpha included. With the usual blending the translucent
    // end of the gradient would mix with uninitialised memory, and two grounds would differ.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(image.rect(), gradient);
    return image;
}

// Paints on the image as a view does: its viewport shifted by whole pixels, smoothed or not, at
// an opacity, under a world transform.
template <typename Draw>
void paintOn(QImage& image, const QPoint& viewport, bool smooth, double opacity, const QTransform& world,
             const Draw& draw)
{
    // The painter is local and ends on return, so the caller can read the image at once.
    QPainter painter(&image);
    // Window and viewport of equal size give a pure shift outside the world transform: (5, -7)
    // moves the drawing 5 pixels right and 7 up. A null point leaves the painter's defaults alone.
    if (!viewport.isNull()) {
        painter.setWindow(image.rect());
        painter.setViewport(image.rect().translated(viewport));
    }
    painter.setRenderHint(QPainter::Antialiasing, smooth);
    painter.setOpacity(opacity);
    painter.setWorldTransform(world);
    draw(painter);
}

// The ring as a path: the translucent ring between the sheet's edge and its crop box, outlined.
void paintRingAsPath(QPainter& painter, const Sheet* sheet)
{
    // Two nested rectangles in one path under the default odd-even rule leave the crop box
    // unfilled. For a sheet of 303 by 216 with its crop box at (3, 3, 297, 210) the fill is a band
    // 3 wide.
    QPainterPath path;
    path.addRect(sheet->boundingRect());
    path.addRect(sheet->cropBox());
    // The pen outlines both rectangles of the path, the sheet's edge and the crop box. Pen and
    // colour come from ApplicationDefault, so a changed default does not break the comparison by
    // itself.
    painter.setPen(ApplicationDefault::cropBoxBleedPen());
    painter.setBrush(ApplicationDefault::cropBoxBleedFillColor());
    painter.drawPath(path);
}

// The paper and its page colours as the view painted them before anything was drawn faster: the
// paper filled as its path.
void paintPaperAsPath(QPainter& painter, const SheetGraphics* view)
{
    const Sheet* sheet = view->sheet();
    // The shape, not the bounding rectangle, decides where the paper is: in preview drawing mode
    // it shrinks to the crop box.
    painter.fillPath(view->shape(), Qt::white);
    // One colour for the whole sheet excludes colours per page, hence the early return.
    if (sheet->backgroundColorMode() == Sheet::SingleBackgroundMode) {
        painter.fillRect(sheet->backgroundRect(DataTypes::FullPage), sheet->backgroundColor(DataTypes::FullPage));
        return;
    }
    // Right before left: where both pages touch the same pixel the left colour lies on top, and
    // with translucent colours the order changes the result.
    for (DataTypes::BackgroundPosition position : {DataTypes::RightPage, DataTypes::LeftPage}) {
        if (sheet->hasBackground(position))
            painter.fillRect(sheet->backgroundRect(position), sheet->backgroundColor(position));
    }
}

// Stands for a sheet view in a plain scene: its shape and clip, its paper filled as a path.
class PathPaper : public QGraphicsItem
{
public:
    PathPaper(const SheetGraphics* view, QGraphicsItem* parent)
        : QGraphicsItem(parent)
        , mView(view)
    {
        // Clips the item to the paper's shape, so page colours reaching beyond it are cut.
        setFlag(ItemClipsToShape, true);
    }
    QRectF boundingRect() const override { return mView->boundingRect(); }
    QPainterPath shape() const override { return mView->shape(); }
    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        paintPaperAsPath(*painter, mView);
    }

private:
    // Not owned; the view must outlive this item, which asks it for shape and bounds.
    const SheetGraphics* mView;
};

// The current sheet of a project in the single-sheet editor.
struct EditorSheet {
    // Member order matters on destruction: the editor is declared last and goes first, while the
    // project it was built on still exists.
    std::unique_ptr<Project> project = std::make_unique<Project>();
    Sheet* sheet = new Sheet();
    std::unique_ptr<DrawingView> editor;

    // The defaults describe a spread with a bleed of 3 on all sides; paperAcrossPixels() passes a
    // single page instead.
    explicit EditorSheet(Sheet::Type type = Sheet::DoublePage, const QSizeF& size = QSizeF(303.0, 216.0),
                         const QRectF& cropBox = QRectF(3.0, 3.0, 297.0, 210.0))
    {
        project->setupCustomObservations();
        sheet->init(type, size, cropBox);
        project->lockUndoStack();
        project->appendSheets({sheet});
        project->setCurrentSheet(sheet);
        project->unlockUndoStack();
        // Made after the sheet is current, so the editor opens on it; a project with this one
        // sheet opens in the single-sheet mode, as editorScaleAndBleed() checks.
        editor = std::make_unique<DrawingView>(project.get());
        ApplicationClipboard::instance()->setAnimationIsRunning(false);
    }
};

} // namespace

// The slots run in the order of declaration, a data function supplying the rows of the test that
// bears its name.
class TestSheetView : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void backgroundByMode_data();
    void backgroundByMode();
    void barcode_data();
    void barcode();
    void emptyTextureIsTheNormalBarcode();
    void editorScaleAndBleed();
    void bleedRingPixels_data();
    void bleedRingPixels();
    void bleedRingUnderSystemClip();
    void paperPixels_data();
    void paperPixels();
    void backgroundUnderPaperPixels_data();
    void backgroundUnderPaperPixels();
    void paperAcrossPixels_data();
    void paperAcrossPixels();
    void paperAcrossPixelsOneAfterAnother();
    void paperAcrossPixelsUnderClippingParent_data();
    void paperAcrossPixelsUnderClippingParent();
    void firstPageHint();
    void hintFadesOutOnChanges_data();
    void hintFadesOutOnChanges();
    void hintBubble();
};

void TestSheetView::init()
{
    UserDefault::instance()->_setPreviewDrawingMode(false);
}

void TestSheetView::cleanup()
{
    // Repeated here since a failing check returns early from a test and would leave preview mode
    // on for the next.
    UserDefault::instance()->_setPreviewDrawingMode(false);
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
}

void TestSheetView::backgroundByMode_data()
{
    // Passed as int and turned back into a paint context in the test.
    QTest::addColumn<int>("context");
    QTest::addColumn<bool>("single");
    QTest::addColumn<QColor>("expected");

    QTest::newRow("thumbnail, single colour") << int(PaintContextThumbnail) << true << QColor(200, 30, 40);
    QTest::newRow("print, single colour") << int(PaintContextPrintPdf) << true << QColor(200, 30, 40);
    // Without page colours a thumbnail still shows white paper, while print leaves the ground
    // untouched: the expected value there is fully transparent.
    QTest::newRow("thumbnail, no page colours") << int(PaintContextThumbnail) << false << QColor(Qt::white);
    QTest::newRow("print, no page colours") << int(PaintContextPrintPdf) << false << QColor(Qt::transparent);
}

void TestSheetView::backgroundByMode()
{
    QFETCH(int, context);
    QFETCH(bool, single);
    QFETCH(QColor, expected);

    Fixture fixture(Sheet::DoublePage, QSizeF(303.0, 216.0), QRectF(3.0, 3.0, 297.0, 210.0));
    // Setting a full-page colour is expected to switch the sheet to the single mode as well; the
    // comparison below confirms it before any pixel is read.
    if (single)
        fixture.sheet->setBackgroundColor(DataTypes::FullPage, QColor(200, 30, 40), true);
    else
        fixture.sheet->setBackgroundColorMode(Sheet::MultipleBackgroundMode);
    QCOMPARE(fixture.sheet->backgroundColorMode(), single ? int(Sheet::SingleBackgroundMode)
                                                          : int(Sheet::MultipleBackgroundMode));
    // Braces are needed: with parentheses this line would declare a function taking a parameter
    // named context.
    GraphicsScene scene{PaintContextType(context)};
    SheetGraphics* view = fixture.sheet->sheetGraphics(&scene);
    QVERIFY(view);
    // The scene owns the view from here on. It is declared after the fixture and so goes first,
    // taking the view with it while the sheet still exists.
    scene.addItem(view);
    // A transparent ground keeps unpainted pixels at alpha 0. At scale 2 the probe (150, 108) is
    // read at pixel (300, 216).
    const QImage image = render(view, 2.0, Qt::transparent, &SheetGraphics::paintBackground);
    // Inside the crop box and in the middle of either page.
    for (const QPointF& at : {QPointF(150.0, 108.0), QPointF(60.0, 60.0), QPointF(250.0, 180.0)})
        QVERIFY2(near(image.pixelColor((at * 2.0).toPoint()), expected),
                 qPrintable(image.pixelColor((at * 2.0).toPoint()).name(QColor::HexArgb)));
}

void TestSheetView::barcode_data()
{
    QTest::addColumn<int>("context");
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("width");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("texture");
    QTest::addColumn<QRectF>("expected");

    // Where the code belongs, in sheet millimetres, on a single page 303 wide: 10 from the left
    // edge, ending at y = 198 + 11 = 209, above the crop box's lower edge at 213.
    const QRectF page(10.0, 198.0, 30.0, 11.0);
    // The same place counted from the right edge of a sheet 600 wide: 600 - 10 - 30 = 560.
    const QRectF mirrored(560.0, 198.0, 30.0, 11.0);
    // A null rectangle stands for "no barcode at all".
    const QRectF none;
    const int single = int(Sheet::LastPage);
    const int spread = int(Sheet::DoublePage);
    QTest::newRow("editor") << int(PaintContextEditor) << single << 303.0 << "" << "" << page;
    QTest::newRow("preview pdf") << int(PaintContextPreviewPdf) << single << 303.0 << "std" << "" << page;
    QTest::newRow("thumbnail, card code") << int(PaintContextThumbnail) << single << 303.0 << "" << "card_barcode"
                                          << page;
    // The context is given as the bare number 5 and behaves here like a thumbnail.
    QTest::newRow("unused five, logo code") << 5 << single << 303.0 << "" << "logo_barcode" << page;
    QTest::newRow("double page, mirrored") << int(PaintContextThumbnail) << spread << 600.0 << "" << "" << mirrored;
    QTest::newRow("print") << int(PaintContextPrintPdf) << single << 303.0 << "" << "" << none;
    QTest::newRow("grid") << int(PaintContextGrid) << single << 303.0 << "" << "" << none;
    QTest::newRow("theme pack") << int(PaintContextThemePackThumbnail) << single << 303.0 << "" << "" << none;
    // Two ids suppress the code although the context would draw one.
    QTest::newRow("no barcode") << int(PaintContextThumbnail) << single << 303.0 << "no-barcode" << "" << none;
    QTest::newRow("no card barcode") << int(PaintContextThumbnail) << single << 303.0 << "no-card-barcode" << ""
                                     << none;
    // A texture name without an image draws nothing, not a substitute code.
    QTest::newRow("missing image") << int(PaintContextThumbnail) << single << 303.0 << "" << "lost_barcode"
                                   << none;
}

void TestSheetView::barcode()
{
    QFETCH(int, context);
    QFETCH(int, type);
    QFETCH(double, width);
    QFETCH(QString, id);
    QFETCH(QString, texture);
    QFETCH(QRectF, expected);

    // The crop box keeps a bleed of 3 left and right whatever the width: for 600 it is 594 wide.
    Fixture fixture(Sheet::Type(type), QSizeF(width, 216.0), QRectF(3.0, 3.0, width - 6.0, 210.0));
    fixture.setBarcode(id, texture);
    // Declared after the fixture, so scene or editor is destroyed before the project and its
    // sheet.
    std::unique_ptr<GraphicsScene> scene;
    std::unique_ptr<DrawingView> editor;
    // An editor scene comes with a DrawingView, and that shows sheets of the project's list. The
    // sheet is therefore first released from its direct tie to the project and then appended
    // properly.
    if (context == PaintContextEditor) {
        fixture.sheet->setProject(nullptr);
        fixture.project->lockUndoStack();
        fixture.project->appendSheets({fixture.sheet});
        fixture.project->unlockUndoStack();
        editor = std::make_unique<DrawingView>(fixture.project.get());
    } else {
        scene = std::make_unique<GraphicsScene>(PaintContextType(context));
    }
    GraphicsScene* into = editor ? editor->graphicsScene() : scene.get();
    SheetGraphics* view = fixture.sheet->sheetGraphics(into);
    QVERIFY(view);
    // A view that already has a scene must not be added a second time; one made for a bare scene
    // is added here and owned by it.
    if (!view->scene())
        into->addItem(view);

    // At 4 pixels per millimetre the place of 30 by 11 covers 120 by 44 pixels.
    const double scale = 4.0;
    const QImage image = render(view, scale, Qt::white, &SheetGraphics::paintBarcode);
    int inside = 0;
    int outside = 0;
    countInk(image, expected.isNull() ? QRectF() : expected, scale, &inside, &outside);
    QCOMPARE(outside, 0);
    // With a barcode expected, more than 100 of the 5280 pixels in its place must be dark; the
    // count proves that something is drawn there, not that the code is readable.
    if (expected.isNull())
        QCOMPARE(inside, 0);
    else
        QVERIFY(inside > 100);
}

void TestSheetView::emptyTextureIsTheNormalBarcode()
{
    // Builds project, scene and view afresh for each texture, so the images cannot influence each
    // other through anything a view keeps.
    auto barcodeImage = [](const QString& texture) {
        Fixture fixture(Sheet::LastPage, QSizeF(303.0, 216.0), QRectF(3.0, 3.0, 297.0, 210.0));
        fixture.setBarcode(QStringLiteral("std"), texture);
        GraphicsScene scene(PaintContextThumbnail);
        SheetGraphics* view = fixture.sheet->sheetGraphics(&scene);
        scene.addItem(view);
        return render(view, 4.0, Qt::white, &SheetGraphics::paintBarcode);
    };
    const QImage empty = barcodeImage(QString());
    QCOMPARE(empty, barcodeImage(QStringLiteral("normal_barcode")));
    // Without these two checks the equality above would also hold if the texture had no effect at
    // all.
    QVERIFY(empty != barcodeImage(QStringLiteral("card_barcode")));
    QVERIFY(empty != barcodeImage(QStringLiteral("logo_barcode")));
}

void TestSheetView::editorScaleAndBleed()
{
    EditorSheet fixture;
    Sheet* sheet = fixture.sheet;
    GraphicsScene* scene = fixture.editor->graphicsScene();
    // A precondition for the scale and bleed checks below: the project has one sheet and opens in
    // the single-sheet mode.
    QCOMPARE(scene->displayMode(), DisplayModeSheet);
    SheetOrbit* orbit = scene->orbit(sheet);
    SheetGraphics* view = orbit->sheetGraphics();
    QVERIFY(view);
    QCOMPARE(view->orbit(), orbit);

    // The editor's device scale is the orbit's scale, announced as it changes.
    QSignalSpy scaleSpy(view, &SheetGraphics::scaleChanged);
    orbit->setScale(2.5);
    QCOMPARE(view->deviceScale(), 2.5);
    // One change of scale, one signal; the new scale is its first argument.
    QCOMPARE(scaleSpy.count(), 1);
    QCOMPARE(scaleSpy.first().first().toDouble(), 2.5);

    // Paints background and bleed ring in this order, because the translucent ring has to blend
    // with the paper and not the other way round.
    auto paintSheet = [&] {
        const double scale = 2.0;
        QImage image((view->boundingRect().size() * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.scale(scale, scale);
        view->paintBackground(&painter, nullptr, nullptr);
        view->paintCropBoxBleed(&painter, nullptr, nullptr);
        painter.end();
        return image;
    };
    // Grey RGB(77, 77, 77) at half opacity over white.
    const QColor ring(166, 166, 166);
    // The point (1.5, 100) is the middle of the bleed of 3 and lands on pixel (3, 200), clear of
    // both outlines' positions at 0 and 3.
    const QPoint inBleed = (QPointF(1.5, 100.0) * 2.0).toPoint();
    const QPoint inPage = (QPointF(150.0, 100.0) * 2.0).toPoint();
    QVERIFY(view->shouldPaintCropBoxBleed());
    QCOMPARE(view->shape().boundingRect(), sheet->boundingRect());
    // In the sheet mode without preview the ring lies over white paper: (77 + 255) / 2 = 166 in
    // each channel.
    QImage shown = paintSheet();
    QVERIFY2(near(shown.pixelColor(inBleed), ring), qPrintable(shown.pixelColor(inBleed).name()));
    QVERIFY(near(shown.pixelColor(inPage), Qt::white));

    // The view follows the setting at once, without being rebuilt: the ring goes and the shape
    // shrinks from the sheet to its crop box. The bleed pixel then shows the white the image was
    // filled with.
    UserDefault::instance()->_setPreviewDrawingMode(true);
    QVERIFY(!view->shouldPaintCropBoxBleed());
    QCOMPARE(view->shape().boundingRect(), sheet->cropBox());
    shown = paintSheet();
    QVERIFY(near(shown.pixelColor(inBleed), Qt::white));
    UserDefault::instance()->_setPreviewDrawingMode(false);

    // With preview off again the paper reaches the sheet's edge, but outside the sheet mode no
    // ring is drawn, so the bleed is plain white.
    scene->setDisplayMode(DisplayModeOverview, true);
    QVERIFY(!view->shouldPaintCropBoxBleed());
    shown = paintSheet();
    QVERIFY(near(shown.pixelColor(inBleed), Qt::white));
}

void TestSheetView::bleedRingPixels_data()
{
    // The transform and smoothing of an earlier paint by the same view. Its image is thrown away;
    // the rows use it to show that a later paint does not reuse what no longer fits.
    QTest::addColumn<QTransform>("before");
    QTest::addColumn<bool>("beforeAntialiased");
    QTest::addColumn<QRectF>("cropBox");
    QTest::addColumn<QTransform>("transform");
    QTest::addColumn<bool>("antialiased");
    QTest::addColumn<double>("opacity");
    QTest::addColumn<QPoint>("viewport");
    QTest::addColumn<QImage::Format>("format");

    const QRectF crop(3.0, 3.0, 297.0, 210.0);
    const QImage::Format translucent = QImage::Format_ARGB32_Premultiplied;
    const QTransform none;
    const QTransform twice = QTransform::fromScale(2.0, 2.0);
    // Scaled first, then moved: the crop box corner (3, 3) lands at (3 * 1.37 + 3.3, 3 * 1.37 -
    // 2.6) = (7.41, 1.51), off whole pixels in both directions.
    const QTransform zoomed = QTransform::fromScale(1.37, 1.37) * QTransform::fromTranslate(3.3, -2.6);
    const QImage::Format opaque = QImage::Format_RGB32;
    QTest::newRow("twice the size") << none << false << crop << twice << false << 1.0 << QPoint() << translucent;
    QTest::newRow("fractional zoom and offset")
        << none << false << crop << zoomed << false << 1.0 << QPoint() << translucent;
    QTest::newRow("antialiased fractional zoom")
        << none << false << crop << zoomed << true << 1.0 << QPoint() << translucent;
    QTest::newRow("zoomed after a paint")
        << twice << false << crop << zoomed << false << 1.0 << QPoint() << translucent;
    // Same zoom as the earlier paint, moved by part of a pixel, so the edges cover their pixels
    // differently.
    QTest::newRow("scrolled by a fraction after a paint")
        << twice << false << crop << (twice * QTransform::fromTranslate(0.5, 0.25)) << false << 1.0 << QPoint()
        << translucent;
    QTest::newRow("antialiased after a plain paint")
        << zoomed << false << crop << zoomed << true << 1.0 << QPoint() << translucent;
    // Both paints use one transform and one smoothing, so the crop box is the sole difference
    // between them.
    QTest::newRow("crop box changed after a paint")
        << zoomed << true << QRectF(5.5, 4.25, 290.0, 205.0) << zoomed << true << 1.0 << QPoint() << translucent;
    QTest::newRow("viewport shifted by whole pixels")
        << none << false << crop << zoomed << true << 1.0 << QPoint(5, -7) << translucent;
    QTest::newRow("half opacity") << none << false << crop << zoomed << false << 0.5 << QPoint() << translucent;
    // A turned ring has no edge along the pixel grid and cannot be drawn from upright rectangles.
    QTest::newRow("turned") << none << false << crop << (QTransform().rotate(30.0) * zoomed) << true << 1.0
                            << QPoint() << translucent;
    QTest::newRow("opaque device, antialiased") << none << false << crop << zoomed << true << 1.0 << QPoint() << opaque;
    QTest::newRow("opaque device, plain") << none << false << crop << zoomed << false << 1.0 << QPoint() << opaque;
    // The sheet's corner lands at (-3.3, -2.6), so the image cuts the ring at the left and top,
    // while right and bottom end inside at 663.3 and 472.6.
    const QTransform cut = QTransform::fromScale(2.2, 2.2) * QTransform::fromTranslate(-3.3, -2.6);
    QTest::newRow("cut by the device's edges, plain") << none << false << crop << cut << false << 1.0 << QPoint()
                                                       << translucent;
    QTest::newRow("cut by the device's edges, antialiased")
        << none << false << crop << cut << true << 1.0 << QPoint() << translucent;
    QTest::newRow("cut by the device's edges, opaque device")
        << none << false << crop << cut << true << 1.0 << QPoint() << opaque;
    // Drawn plain inside the device, the outline is kept with the fill; cut by an edge it is not.
    const QTransform filling = QTransform::fromScale(700.0 / 303.0, 500.0 / 216.0);
    // The sheet is stretched onto exactly 700 by 500, the size of the test image, so its edges
    // coincide with the device's.
    QTest::newRow("plain, reaching the device's edges") << none << false << crop << filling << false << 1.0
                                                         << QPoint() << translucent;
    QTest::newRow("plain, reaching the device's edges, opaque device")
        << none << false << crop << filling << false << 1.0 << QPoint() << opaque;
    // Only the smoothing differs between the two paints.
    QTest::newRow("plain after an antialiased paint") << twice << true << crop << twice << false << 1.0 << QPoint()
                                                      << translucent;
    // The viewport shift and the fractional offset add up; with (5, 7) the ring still starts
    // inside the device.
    QTest::newRow("plain, viewport shifted inside the device")
        << none << false << crop << (twice * QTransform::fromTranslate(0.25, 0.75)) << false << 1.0 << QPoint(5, 7)
        << translucent;
    // The left edge is 0.4 of a pixel outside, the smallest kind of cut, right after an uncut
    // paint at the same zoom.
    QTest::newRow("plain, a fraction past the device's left edge")
        << twice << false << crop << (twice * QTransform::fromTranslate(-0.4, 3.0)) << false << 1.0 << QPoint()
        << translucent;
    // Cut by an edge, the corner of the inner outline is placed otherwise than drawn uncut.
    QTest::newRow("plain, cut by the device's top and left edges")
        << none << false << crop << (QTransform::fromScale(2.25, 2.25) * QTransform::fromTranslate(-4.46, -6.95))
        << false << 1.0 << QPoint() << translucent;
    QTest::newRow("plain, crop box changed after a paint")
        << twice << false << QRectF(5.5, 4.25, 290.0, 205.0) << (twice * QTransform::fromTranslate(0.5, 0.5))
        << false << 1.0 << QPoint() << opaque;
}

void TestSheetView::bleedRingPixels()
{
    QFETCH(QTransform, before);
    QFETCH(bool, beforeAntialiased);
    QFETCH(QRectF, cropBox);
    QFETCH(QTransform, transform);
    QFETCH(bool, antialiased);
    QFETCH(double, opacity);
    QFETCH(QPoint, viewport);
    QFETCH(QImage::Format, format);

    EditorSheet fixture;
    Sheet* sheet = fixture.sheet;
    SheetGraphics* view = fixture.editor->graphicsScene()->orbit(sheet)->sheetGraphics();
    // Without this the view would paint no ring, and the comparison would test nothing.
    QVERIFY(view->shouldPaintCropBoxBleed());

    const QSize size(700, 500);
    const auto ground = [&size, format] { return gradientGround(size, format); };
    // The view and the reference go through the same lambda, so viewport, opacity and smoothing
    // cannot differ between them.
    const auto paint = [&](QImage& image, const QTransform& world, bool smooth, const auto& draw) {
        paintOn(image, viewport, smooth, opacity, world, draw);
    };
    const auto ring = [&](QPainter& painter) { view->paintCropBoxBleed(&painter, nullptr, nullptr); };

    // Painted for its effect on the view alone; the image is not compared.
    QImage first = ground();
    paint(first, before, beforeAntialiased, ring);
    // Must come after the first paint and before the reference: paintRingAsPath() reads the
    // sheet's crop box at the time it draws.
    sheet->setCropBox(cropBox);
    QImage shown = ground();
    paint(shown, transform, antialiased, ring);

    QImage expected = ground();
    paint(expected, transform, antialiased, [sheet](QPainter& painter) { paintRingAsPath(painter, sheet); });
    // Rules out that both images match merely because nothing was painted.
    QVERIFY(shown != ground());
    QCOMPARE(shown, expected);
}

// A view paints its exposed part only, under the engine's system clip: the ring cut by it, drawn
// plain, shows the pixels of the ring drawn as a path under the same clip.
void TestSheetView::bleedRingUnderSystemClip()
{
    EditorSheet fixture;
    Sheet* sheet = fixture.sheet;
    SheetGraphics* view = fixture.editor->graphicsScene()->orbit(sheet)->sheetGraphics();
    QVERIFY(view->shouldPaintCropBoxBleed());

    const QSize size(700, 500);
    // The sheet spans 3.5 to 685.25 across and 2.75 to 488.75 down, wholly inside the image, so
    // cuts come from the clip and not from the device's edges.
    const QTransform world = QTransform::fromScale(2.25, 2.25) * QTransform::fromTranslate(3.5, 2.75);
    // Two separate parts, so the clip is no single rectangle. The first starts at x = 4, just
    // inside the ring's outer edge at 3.5.
    const QRegion exposed = QRegion(QRect(4, 3, 300, 200)) + QRegion(QRect(350, 260, 340, 230));
    const auto paint = [&](const auto& draw) {
        QImage image = gradientGround(size, QImage::Format_ARGB32_Premultiplied);
        // The clip is set on the paint engine, below the painter, so the painter's own clip state
        // does not reveal it to the code being tested. It is set before the painter is created on
        // the image.
        image.paintEngine()->setSystemClip(exposed);
        QPainter painter(&image);
        painter.setWorldTransform(world);
        draw(painter);
        return image;
    };
    const QImage shown = paint([&](QPainter& painter) { view->paintCropBoxBleed(&painter, nullptr, nullptr); });
    const QImage expected = paint([sheet](QPainter& painter) { paintRingAsPath(painter, sheet); });
    QVERIFY(shown != gradientGround(size, QImage::Format_ARGB32_Premultiplied));
    QCOMPARE(shown, expected);
    // Nothing lands outside the exposed part.
    QCOMPARE(shown.pixel(320, 100), gradientGround(size, QImage::Format_ARGB32_Premultiplied).pixel(320, 100));
}

void TestSheetView::paperPixels_data()
{
    QTest::addColumn<QTransform>("transform");
    QTest::addColumn<bool>("antialiased");
    QTest::addColumn<QPoint>("viewport");
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<double>("opacity");

    const QImage::Format translucent = QImage::Format_ARGB32_Premultiplied;
    const QImage::Format opaque = QImage::Format_RGB32;
    // Edges fall on whole pixels: the sheet spans 7 to 613 across and -3 to 429 down. The crop box
    // starts at (13, 3), so it does as well.
    const QTransform twice = QTransform::fromScale(2.0, 2.0) * QTransform::fromTranslate(7.0, -3.0);
    const QTransform zoomed = QTransform::fromScale(1.37, 1.37) * QTransform::fromTranslate(3.3, -2.6);
    // On whole pixels the paper is filled as a rectangle; elsewhere as its path.
    QTest::newRow("whole pixels") << twice << false << QPoint() << translucent << false << 1.0;
    QTest::newRow("whole pixels, antialiased") << twice << true << QPoint() << translucent << false << 1.0;
    QTest::newRow("whole pixels, opaque device") << twice << true << QPoint() << opaque << false << 1.0;
    QTest::newRow("whole pixels, viewport shifted") << twice << false << QPoint(5, -7) << translucent << false << 1.0;
    QTest::newRow("crop box on whole pixels") << twice << true << QPoint() << translucent << true << 1.0;
    // Half a pixel sideways: left and right edges now cut pixels, while top and bottom stay on the
    // grid.
    QTest::newRow("half-pixel offset") << (twice * QTransform::fromTranslate(0.5, 0.0)) << false << QPoint()
                                       << translucent << false << 1.0;
    QTest::newRow("fractional zoom") << zoomed << false << QPoint() << translucent << false << 1.0;
    QTest::newRow("fractional zoom, antialiased") << zoomed << true << QPoint() << opaque << false << 1.0;
    // At half opacity the ground shines through the paper, so painting any part of it twice would
    // show.
    QTest::newRow("whole pixels, half opacity") << twice << false << QPoint() << translucent << false << 0.5;
    // Turned by 90 degrees the sheet still fills whole pixels, x 384 to 600 and y 0 to 303, but
    // its transform is no longer a plain scaling.
    QTest::newRow("turned") << (QTransform().rotate(90.0) * QTransform::fromTranslate(600.0, 0.0)) << true
                            << QPoint() << translucent << false << 1.0;
}

void TestSheetView::paperPixels()
{
    QFETCH(QTransform, transform);
    QFETCH(bool, antialiased);
    QFETCH(QPoint, viewport);
    QFETCH(QImage::Format, format);
    QFETCH(bool, preview);
    QFETCH(double, opacity);

    EditorSheet fixture;
    // Set after the fixture was built; the view's shape follows the setting whenever it is asked.
    UserDefault::instance()->_setPreviewDrawingMode(preview);
    Sheet* sheet = fixture.sheet;
    SheetGraphics* view = fixture.editor->graphicsScene()->orbit(sheet)->sheetGraphics();
    // A translucent page colour shows whether the paper under it is right.
    sheet->setBackgroundColor(DataTypes::FullPage, QColor(30, 160, 60, 90), true);
    QCOMPARE(sheet->backgroundColorMode(), int(Sheet::SingleBackgroundMode));

    const QSize size(700, 500);
    const auto ground = [&size, format] { return gradientGround(size, format); };
    // Each call starts from a new ground, so the second image does not build on the first.
    const auto paint = [&](const auto& draw) {
        QImage image = ground();
        paintOn(image, viewport, antialiased, opacity, transform, draw);
        return image;
    };
    const QImage shown = paint([&](QPainter& painter) { view->paintBackground(&painter, nullptr, nullptr); });
    // The paper as a path, then the page colour as a rectangle; the order matters because the
    // colour is translucent.
    const QImage expected = paint([&](QPainter& painter) {
        painter.fillPath(view->shape(), Qt::white);
        painter.fillRect(sheet->backgroundRect(DataTypes::FullPage), sheet->backgroundColor(DataTypes::FullPage));
    });
    QVERIFY(shown != ground());
    QCOMPARE(shown, expected);
}

void TestSheetView::backgroundUnderPaperPixels_data()
{
    // Margins added around the sheet to get the rendered part of the scene; negative ones take a
    // part inside the sheet.
    QTest::addColumn<QMarginsF>("grown");
    QTest::addColumn<QRectF>("target");
    QTest::addColumn<QTransform>("world");
    QTest::addColumn<bool>("antialiased");
    QTest::addColumn<double>("opacity");
    QTest::addColumn<bool>("preview");

    const QMarginsF none;
    // Four times 303 by 216, so the full sheet fills whole pixels.
    const QRectF fourTimes(0.0, 0.0, 1212.0, 864.0);
    const QRectF fractional(0.4, 0.7, 415.1, 295.9);
    // Stays 20 and 15 inside the sheet, so the paper covers the target completely and its edges do
    // not appear.
    const QMarginsF inside(-20.0, -15.0, -20.0, -15.0);
    const QTransform plain;
    // Under the paper: the sheet on whole pixels, and a part inside it at any zoom.
    QTest::newRow("whole sheet on whole pixels") << none << fourTimes << plain << false << 1.0 << false;
    QTest::newRow("whole sheet on whole pixels, antialiased") << none << fourTimes << plain << true << 1.0 << false;
    QTest::newRow("inside the sheet, fractional zoom") << inside << fractional << plain << true << 1.0 << false;
    QTest::newRow("inside the crop box in the preview mode")
        << QMarginsF(-5.0, -5.0, -5.0, -5.0) << fractional << plain << false << 1.0 << true;
    // Some of the ground shows.
    QTest::newRow("sheet edge across pixels") << none << fractional << plain << true << 1.0 << false;
    // Renders more than the sheet, so a strip of the scene's background is visible on all four
    // sides.
    QTest::newRow("around the sheet") << QMarginsF(10.0, 5.0, 10.0, 5.0) << fourTimes << plain << true << 1.0 << false;
    // The paper now ends at the crop box, and the bleed within the source shows the scene's
    // background.
    QTest::newRow("bleed outside the paper in the preview mode") << none << fourTimes << plain << false << 1.0 << true;
    QTest::newRow("turned") << inside << fractional << QTransform().rotate(20.0) << true << 1.0 << false;
    // A half transparent paper lets what lies under it through, so the background below it has to
    // be there.
    QTest::newRow("half opacity") << inside << fourTimes << plain << false << 0.5 << false;
}

void TestSheetView::backgroundUnderPaperPixels()
{
    QFETCH(QMarginsF, grown);
    QFETCH(QRectF, target);
    QFETCH(QTransform, world);
    QFETCH(bool, antialiased);
    QFETCH(double, opacity);
    QFETCH(bool, preview);

    EditorSheet fixture;
    UserDefault::instance()->_setPreviewDrawingMode(preview);
    GraphicsScene* scene = fixture.editor->graphicsScene();
    SheetOrbit* orbit = scene->orbit(fixture.sheet);
    // The orbit is rendered as part of the scene and must be in it; it is added just when it has
    // no scene yet.
    if (!orbit->scene())
        scene->addItem(orbit);
    // Kept, because the render below takes the brush away for one pass and has to put it back.
    const QBrush background = scene->backgroundBrush();
    // Without a background brush both passes would be the same and the test would prove nothing.
    QVERIFY(background.style() != Qt::NoBrush);
    const QRectF source = orbit->mapRectToScene(orbit->boundingRect()) + grown;

    const QSize size(1240, 900);
    const auto ground = [&size] { return gradientGround(size, QImage::Format_ARGB32_Premultiplied); };
    // With fillFirst the background is painted in full by hand and the scene renders without one;
    // otherwise the scene does both. The two must agree even if the scene leaves out background
    // hidden under paper.
    const auto render = [&](QImage& image, bool fillFirst) {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, antialiased);
        painter.setOpacity(opacity);
        painter.setWorldTransform(world);
        if (fillFirst) {
            // The scene's own background fill inside its render, done here before a render without one.
            painter.save();
            // The clip is set before the transform changes, since the target is given in the
            // coordinates of the outer transform.
            painter.setClipRect(target, Qt::IntersectClip);
            // Maps source onto target as the scene's render does: move the source corner to the
            // origin, scale, move to the target corner. A source 303 wide in a target 1212 wide
            // gives the factor 4. The last argument combines this with the world transform instead
            // of replacing it.
            painter.setWorldTransform(QTransform::fromTranslate(-source.left(), -source.top())
                                          * QTransform::fromScale(target.width() / source.width(),
                                                                  target.height() / source.height())
                                          * QTransform::fromTranslate(target.left(), target.top()),
                                      true);
            painter.setBrushOrigin(0.0, 0.0);
            painter.fillRect(source, background);
            painter.restore();
            // Takes the scene's own fill away for this pass; painted a second time it would show
            // at half opacity.
            scene->setBackgroundBrush(Qt::NoBrush);
        }
        scene->render(&painter, target, source, Qt::IgnoreAspectRatio);
        // Puts the brush back after each pass, so the order of the passes does not matter.
        scene->setBackgroundBrush(background);
    };

    QImage shown = ground();
    render(shown, false);
    QImage expected = ground();
    render(expected, true);
    QVERIFY(shown != ground());
    QCOMPARE(shown, expected);
}

void TestSheetView::paperAcrossPixels_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QTransform>("transform");
    QTest::addColumn<bool>("antialiased");
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<bool>("twoColours");
    QTest::addColumn<QPoint>("viewport");
    // Given in sheet millimetres, as it is set under the world transform; a null rectangle means
    // no clip.
    QTest::addColumn<QRectF>("clip");

    const QImage::Format translucent = QImage::Format_ARGB32_Premultiplied;
    const QImage::Format opaque = QImage::Format_RGB32;
    const int spread = Sheet::DoublePage;
    // The test gives this kind a sheet 153 wide, half a spread with a bleed of its own.
    const int page = Sheet::FirstPage;
    // The overview's scale and places of its sheets.
    const QTransform overview = QTransform::fromScale(0.365045, 0.365045) * QTransform::fromTranslate(37.9865, 48.9049);
    const QTransform zoomed = QTransform::fromScale(1.37, 1.37) * QTransform::fromTranslate(3.3, -2.6);
    // Offsets of a quarter and three quarters: a page 153 wide spans 6.25 to 312.25 across.
    const QTransform quarter = QTransform::fromScale(2.0, 2.0) * QTransform::fromTranslate(6.25, 4.75);
    // Edges on halves of the engine's finest steps.
    const QTransform steps = QTransform::fromScale(1.0 / 128.0 + 1.0, 1.0 + 3.0 / 128.0)
                             * QTransform::fromTranslate(1.0 / 128.0, 5.0 / 128.0);
    // Over the image's left and top edges, and past its right and bottom ones.
    const QTransform overEdges = QTransform::fromScale(2.41, 2.41) * QTransform::fromTranslate(-31.7, -22.35);
    // The whole spread is about 1.85 by 1.23 pixels, so opposite edges fall into the same or
    // neighbouring pixels.
    const QTransform small = QTransform::fromScale(0.0061, 0.0057) * QTransform::fromTranslate(10.4, 10.6);
    // The negative factor swaps left and right: the sheet's left edge lands at 650.3 and its right
    // edge at 438.2.
    const QTransform mirrored = QTransform::fromScale(-0.7, 0.7) * QTransform::fromTranslate(650.3, 10.2);
    const QRectF none;
    // Cuts the paper on all sides: it ends at 174.9 and 119.6, well inside the spread, and starts
    // at y = 22.7. On the left it begins outside the paper, so there the paper's own edge shows.
    const QRectF clip(-5.3, 22.7, 180.2, 96.9);

    QTest::newRow("spread, overview") << spread << overview << true << opaque << false << false << QPoint() << none;
    QTest::newRow("spread, overview, translucent device")
        << spread << overview << true << translucent << false << false << QPoint() << none;
    QTest::newRow("spread, overview, unsmoothed")
        << spread << overview << false << opaque << false << false << QPoint() << none;
    QTest::newRow("spread, overview, bleed cut off")
        << spread << overview << true << opaque << true << false << QPoint() << none;
    QTest::newRow("spread, a colour per page") << spread << zoomed << true << opaque << false << true << QPoint() << none;
    QTest::newRow("spread, a colour per page, bleed cut off, unsmoothed")
        << spread << zoomed << false << translucent << true << true << QPoint() << none;
    QTest::newRow("page, zoomed") << page << zoomed << true << translucent << false << false << QPoint() << none;
    QTest::newRow("page, quarter pixels, viewport shifted")
        << page << quarter << true << opaque << true << false << QPoint(5, -7) << none;
    QTest::newRow("page, halves of the finest steps")
        << page << steps << true << translucent << false << false << QPoint() << none;
    QTest::newRow("page, halves of the finest steps, unsmoothed")
        << page << steps << false << opaque << false << false << QPoint() << none;
    QTest::newRow("spread, over the device's edges")
        << spread << overEdges << true << opaque << false << true << QPoint() << none;
    QTest::newRow("spread, over the device's edges, unsmoothed")
        << spread << overEdges << false << translucent << true << false << QPoint() << none;
    QTest::newRow("spread, clipped across pixels") << spread << zoomed << true << opaque << false << true << QPoint()
                                                   << clip;
    QTest::newRow("spread, smaller than three pixels")
        << spread << small << true << opaque << false << false << QPoint() << none;
    QTest::newRow("spread, mirrored") << spread << mirrored << true << opaque << false << false << QPoint() << none;
    // A device with fewer bits per channel, where rounding differs from the 32-bit formats.
    QTest::newRow("spread, 16-bit device") << spread << zoomed << true << QImage::Format_RGB16 << false << false
                                           << QPoint() << none;
}

// Off whole pixels, at any scale and place, the paper shows the pixels of filling it as a path.
void TestSheetView::paperAcrossPixels()
{
    QFETCH(int, kind);
    QFETCH(QTransform, transform);
    QFETCH(bool, antialiased);
    QFETCH(QImage::Format, format);
    QFETCH(bool, preview);
    QFETCH(bool, twoColours);
    QFETCH(QPoint, viewport);
    QFETCH(QRectF, clip);

    const bool spread = kind == Sheet::DoublePage;
    // Both kinds keep a bleed of 3: 303 - 6 = 297 for the spread and 153 - 6 = 147 for the page.
    EditorSheet fixture(Sheet::Type(kind), spread ? QSizeF(303.0, 216.0) : QSizeF(153.0, 216.0),
                        spread ? QRectF(3.0, 3.0, 297.0, 210.0) : QRectF(3.0, 3.0, 147.0, 210.0));
    UserDefault::instance()->_setPreviewDrawingMode(preview);
    Sheet* sheet = fixture.sheet;
    SheetGraphics* view = fixture.editor->graphicsScene()->orbit(sheet)->sheetGraphics();
    // Translucent page colours show whether the paper under them is right.
    if (twoColours) {
        sheet->setBackgroundColor(DataTypes::LeftPage, QColor(30, 160, 60, 90), true);
        sheet->setBackgroundColor(DataTypes::RightPage, QColor(160, 40, 200, 120), true);
        // Set after the two colours, so the sheet is in the mode with a colour per page whatever
        // setting the colours did to it.
        sheet->setBackgroundColorMode(Sheet::MultipleBackgroundMode);
    }
    // The system clip of a paint event: two parts of the device.
    const QSize size(700, 500);
    // The right part is lower at the top and shorter at the bottom than the left, so the exposed
    // region is not a rectangle and changes at x = 430.
    const QRegion exposed = QRegion(QRect(0, 0, 430, 500)) + QRegion(QRect(430, 37, 270, 400));
    const auto ground = [&size, format] { return gradientGround(size, format); };
    // Again moved by whole pixels, as the next sheet of an overview's row, then within pixels.
    for (const QPointF& moved : {QPointF(), QPointF(3.0, 0.0), QPointF(0.0, 0.323), QPointF(0.41, 0.0)}) {
        const auto paint = [&](const auto& draw) {
            QImage image = ground();
            // The image's engine carries the exposed region as a paint event's would; the
            // painter's own clip, if the row has one, comes on top of it.
            image.paintEngine()->setSystemClip(exposed);
            // The shift is multiplied in last and thus counts in device pixels, whatever the zoom.
            // The same view paints all four places, so whatever it keeps from one is put to the
            // test by the next.
            paintOn(image, viewport, antialiased, 1.0, transform * QTransform::fromTranslate(moved.x(), moved.y()),
                    [&](QPainter& painter) {
                        // Set inside the drawing step, after the world transform, so it is read in
                        // sheet coordinates and may cut across pixels.
                        if (!clip.isNull())
                            painter.setClipRect(clip);
                        draw(painter);
                    });
            return image;
        };
        const QImage shown = paint([&](QPainter& painter) { view->paintBackground(&painter, nullptr, nullptr); });
        const QImage expected = paint([&](QPainter& painter) { paintPaperAsPath(painter, view); });
        QVERIFY(shown != ground());
        QCOMPARE(shown, expected);
    }
}

// Papers painted one after another, each differing from the last in one thing only: the
// smoothing, the right edge within its pixel, the bottom one; each shows its own path's pixels.
void TestSheetView::paperAcrossPixelsOneAfterAnother()
{
    EditorSheet fixture;
    SheetGraphics* view = fixture.editor->graphicsScene()->orbit(fixture.sheet)->sheetGraphics();
    // A shape starting at the origin keeps its corner when scaled, so the offset alone places left
    // and top edges, at 7.3 and 5.6 for all steps.
    QCOMPARE(view->shape().boundingRect().topLeft(), QPointF(0.0, 0.0));
    const QTransform place = QTransform::fromTranslate(7.3, 5.6);
    // Two scales and the smoothing for each paint. The sequence matters, since a paint is judged
    // against what the one before it may have left in the view.
    const struct {
        double scaleX;
        double scaleY;
        bool antialiased;
    } steps[] = {{0.365045, 0.365045, true}, {0.365045, 0.365045, false}, {0.365045, 0.365045, true},
                 {0.3671, 0.365045, true},   {0.3671, 0.3623, true},      {0.3671, 0.3623, false}};
    const QSize size(300, 200);
    for (const auto& step : steps) {
        // The paper's left and top edges stay where they are: only its right or bottom moves.
        const QTransform transform = QTransform::fromScale(step.scaleX, step.scaleY) * place;
        const auto paint = [&](const auto& draw) {
            QImage image = gradientGround(size, QImage::Format_RGB32);
            paintOn(image, QPoint(), step.antialiased, 1.0, transform, draw);
            return image;
        };
        // The same view is used throughout; the reference draws directly and keeps nothing between
        // steps.
        const QImage shown = paint([&](QPainter& painter) { view->paintBackground(&painter, nullptr, nullptr); });
        const QImage expected = paint([&](QPainter& painter) { paintPaperAsPath(painter, view); });
        QCOMPARE(shown, expected);
    }
}

void TestSheetView::paperAcrossPixelsUnderClippingParent_data()
{
    QTest::addColumn<bool>("ellipse");
    QTest::addColumn<bool>("antialiased");

    QTest::newRow("rectangle") << false << true;
    QTest::newRow("smoothed ellipse") << true << true;
    QTest::newRow("ellipse") << true << false;
}

// A parent clipping its children, drawn by a plain scene: the paper's pixels are those of its
// path under the same clips, even where a smoothed clip weighs its edge pixels.
void TestSheetView::paperAcrossPixelsUnderClippingParent()
{
    QFETCH(bool, ellipse);
    QFETCH(bool, antialiased);

    Fixture fixture(Sheet::DoublePage, QSizeF(303.0, 216.0), QRectF(3.0, 3.0, 297.0, 210.0));
    // Lives on the stack, outside a scene at first. Each render that borrows it must give it back
    // before its own scene ends.
    SheetGraphics view(fixture.sheet, nullptr);
    // Reaches from -10 to 190 down, so the parent cuts off the lower part of a sheet 216 high;
    // left and right edges at 0 and 303 lie inside its bounds.
    const QRectF bounds(-20.0, -10.0, 330.0, 200.0);
    const auto render = [&](bool asPath) {
        QGraphicsScene scene;
        QAbstractGraphicsShapeItem* parent = nullptr;
        if (ellipse)
            parent = new QGraphicsEllipseItem(bounds);
        else
            parent = new QGraphicsRectItem(bounds);
        // Without a pen the parent draws no outline, and its shape, which is the clip, is not
        // widened by one.
        parent->setPen(Qt::NoPen);
        parent->setFlag(QGraphicsItem::ItemClipsChildrenToShape, true);
        scene.addItem(parent);
        // Made in both cases, but kept for the reference alone.
        auto* paper = new PathPaper(&view, parent);
        if (!asPath) {
            // Setting the parent also brings the view into the parent's scene. The path version is
            // then deleted, so that just one paper is drawn.
            view.setParentItem(parent);
            delete paper;
        }
        QImage image = gradientGround(QSize(300, 200), QImage::Format_RGB32);
        {
            // The painter lives in a block of its own, so it has ended before the image is
            // returned.
            QPainter painter(&image);
            painter.setRenderHint(QPainter::Antialiasing, antialiased);
            // The factors are 287.5 / 340 and 183.1 / 216, about 0.846 and 0.848, so the paper's
            // edges fall across pixels.
            scene.render(&painter, QRectF(3.7, 2.3, 287.5, 183.1), QRectF(-25.0, -12.0, 340.0, 216.0),
                         Qt::IgnoreAspectRatio);
        }
        // The scene would delete its items at the end of the lambda. The view is a local of the
        // test, so it is detached from the parent and taken out of the scene first.
        if (!asPath) {
            view.setParentItem(nullptr);
            scene.removeItem(&view);
        }
        return image;
    };
    const QImage shown = render(false);
    const QImage expected = render(true);
    QVERIFY(shown != gradientGround(QSize(300, 200), QImage::Format_RGB32));
    QCOMPARE(shown, expected);
}

void TestSheetView::firstPageHint()
{
    HintFixture fixture;
    QVERIFY(fixture.ready());
    GraphicsScene* scene = fixture.scene();
    // With three spreads the editor starts in the overview, which the first part of the test
    // needs.
    QCOMPARE(scene->displayMode(), DisplayModeOverview);
    HintSheetGraphics* view = fixture.view;
    QVERIFY(!view->isFirstPageHintDismissed());
    auto paintLook = [&] { fixture.paintLook(); };

    // In the overview the hint is made, placed and left invisible.
    paintLook();
    // The look paint makes the item; before the first one there is no hint to ask for.
    FirstPageHintItem* hint = view->firstPageHintItem();
    QVERIFY(hint);
    QCOMPARE(hint->parentItem(), view);
    QCOMPARE(hint->opacity(), 0.0);
    const QRectF placed = hint->mapRectToParent(hint->boundingRect());
    // The hint is 426 / 2.5 = 170.4 wide and centred at (106.5, 151.5), the middle of the left
    // page.
    QVERIFY(qAbs(placed.width() - 426.0 / 2.5) < 1e-6);
    QVERIFY(qAbs(placed.center().x() - 426.0 / 4.0) < 1e-6);
    QVERIFY(qAbs(placed.center().y() - 303.0 / 2.0) < 1e-6);
    QApplication::processEvents();
    // No animation in the overview, even after events had a chance to start one, so the hint stays
    // invisible.
    QVERIFY(!view->findChild<QPropertyAnimation*>());
    QCOMPARE(hint->opacity(), 0.0);

    // Shown in the single-sheet mode it fades in over 1.5 s.
    scene->setDisplayMode(DisplayModeSheet, true);
    // Changing the mode is followed by a look paint, and events are run before the animation is
    // looked up.
    paintLook();
    QApplication::processEvents();
    // The animation is a child of the view, so finding it there tells whether a fade is under way.
    auto* animation = view->findChild<QPropertyAnimation*>();
    QVERIFY(animation);
    QCOMPARE(animation->duration(), 1500);
    QCOMPARE(animation->easingCurve().type(), QEasingCurve::OutCubic);
    // The name is the property's actual spelling; the animation finds its property by this string.
    QCOMPARE(animation->propertyName(), QByteArray("mPixmapOpacy"));
    QTRY_COMPARE_WITH_TIMEOUT(hint->opacity(), 1.0, 5000);
    // The finished animation has to disappear, because its absence is how the tests recognise the
    // end of a fade.
    QTRY_VERIFY(!view->findChild<QPropertyAnimation*>());
    QCOMPARE(hint->zValue(), 9999999.0);

    // A press on it fades it out at the next look paint and deletes it for good.
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    // button() names the one that caused the event and buttons() those held down; a real left
    // press has both.
    press.setButton(Qt::LeftButton);
    press.setButtons(Qt::LeftButton);
    // Sent straight to the item, so the test needs no mouse position and no hit test.
    scene->sendEvent(hint, &press);
    // The press leaves just a request on the item. The fade-out itself waits for the next look
    // paint.
    QVERIFY(hint->fadeOutRequested());
    QVERIFY(hint->removeWhenTransparent());
    paintLook();
    QTRY_VERIFY_WITH_TIMEOUT(!view->firstPageHintItem(), 5000);
    QVERIFY(view->isFirstPageHintDismissed());
    // After the dismissal a further paint must not make a new hint.
    paintLook();
    QVERIFY(!view->firstPageHintItem());
}

void TestSheetView::hintFadesOutOnChanges_data()
{
    QTest::addColumn<bool>("previewToggle");

    QTest::newRow("preview drawing mode") << true;
    QTest::newRow("page numbers") << false;
}

void TestSheetView::hintFadesOutOnChanges()
{
    QFETCH(bool, previewToggle);

    HintFixture fixture;
    QVERIFY(fixture.ready());
    // The mode comes first: a look paint in the overview would make the hint but start no fade-in.
    fixture.scene()->setDisplayMode(DisplayModeSheet, true);
    fixture.paintLook();
    FirstPageHintItem* hint = fixture.view->firstPageHintItem();
    QVERIFY(hint);
    QApplication::processEvents();
    // Makes sure that the change below arrives in the middle of the fade-in.
    QVERIFY(fixture.view->findChild<QPropertyAnimation*>());

    if (previewToggle)
        UserDefault::instance()->_setPreviewDrawingMode(true);
    else
        Q_EMIT fixture.project->pageNumberStringsChanged();
    // The request is noted at once, while the fade-in is still running, and includes removal at
    // the end of the fade-out.
    QVERIFY(hint->fadeOutRequested());
    QVERIFY(hint->removeWhenTransparent());
    // The fade-in runs out; the next look paint fades the hint out and it goes for good.
    QTRY_VERIFY_WITH_TIMEOUT(!fixture.view->findChild<QPropertyAnimation*>(), 5000);
    fixture.paintLook();
    QTRY_VERIFY_WITH_TIMEOUT(!fixture.view->firstPageHintItem(), 5000);
    QVERIFY(fixture.view->isFirstPageHintDismissed());
    // Back to the setting the hint was first made under, so the last paint shows that it is the
    // dismissal that keeps the hint away and not the preview mode.
    UserDefault::instance()->_setPreviewDrawingMode(false);
    fixture.paintLook();
    QVERIFY(!fixture.view->firstPageHintItem());
}

void TestSheetView::hintBubble()
{
    // Braces again: with parentheses this would declare a function.
    FirstPageHintItem hint{QString()};
    // Painted at half scale, 486 by 107 pixels cover 972 by 214 units of the item.
    QImage image(486, 107, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.scale(0.5, 0.5);
    hint.paint(&painter, nullptr, nullptr);
    painter.end();
    const QColor bubble(74, 74, 74);
    // The body, the tip below its middle, and the ground beside the tip.
    QVERIFY(near(image.pixelColor(20, 40), bubble));
    // The tip sits at half the width, 486 / 2 = 243. The next check looks at the same row beside
    // it, where nothing may be painted.
    QVERIFY(near(image.pixelColor(243, 100), bubble));
    QCOMPARE(image.pixelColor(100, 100).alpha(), 0);
}

int main(int argc, char** argv)
{
    // Comes before all else, since widgets, pixmaps and the event loop depend on an application
    // object.
    QApplication application(argc, argv);
    // Containers record the version that wrote them.
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    // Done once for the process, before a test builds a project that might deliver such types
    // through signals.
    PropertyObserver::registerMetaTypes();
    TestSheetView test;
    // Records where the source lies, as QTEST_MAIN does, so that Qt Test can locate data files
    // relative to it.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_sheetview.moc"
