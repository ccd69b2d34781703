/*
 * Checks how canvas, poster, advent calendar, flyer and photo card sheets are drawn, on bare
 * projects made in code and not from the catalogue. WallProject ties product, project and sheet
 * together and opens an editor on demand, and viewIn fetches the sheet's view for a scene. Most
 * tests paint one layer of that view, its look-and-feel or its barcode, into an image or a PDF and
 * probe colours, white runs or text at places worked out in millimetres. Preview drawing mode, the
 * animation flag and the deployment settings are global, so cleanup resets them after each test.
 */
#include "SheetViewSupport.h"

#include "app/ApplicationDefault.h"
#include "app/DataTypes.h"
#include "app/UserDefault.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/AttributeValue.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductGroup.h"
#include "model/page/CanvasSheet.h"
#include "model/page/PosterSheet.h"
#include "model/project/Project.h"
#include "order/PdfRender.h"
#include "platform/DeploymentSettings.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "view/sheets/CanvasSheetGraphics.h"
#include "view/sheets/PosterSheetGraphics.h"

#include <QApplication>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QPainterPath>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

using namespace sheetviews;

namespace {

// Its red of 150 fails isWhite, so a white box painted on it stands out and whiteRun can measure
// it.
const QColor kGround(150, 200, 255);

// A product of the given group; the catalogue would hand it its group object.
class GroupedProduct : public Product
{
public:
    GroupedProduct(const QDomNode& node, const QString& groupKey)
        : Product(node, QStringLiteral("test"))
        , mGroup(groupKey, QList<Product*>{})
    {
    }
    // The method is const but must return a plain pointer, hence the cast. The group is a member,
    // so the pointer holds as long as the product does.
    ProductGroup* productGroup() const override { return const_cast<ProductGroup*>(&mGroup); }

private:
    ProductGroup mGroup;
};

// Writes the product's XML in memory: a sheet of 216 × 303 with a crop box of 210 × 297 at (3, 3),
// which leaves 3 mm on every side. newPoster uses the same sizes. The type fills two places, the
// id and the type attribute.
std::unique_ptr<Product> makeProduct(const QString& type, const QString& group)
{
    QDomDocument document;
    document.setContent(QStringLiteral("<product id=\"p-%1\" type=\"%1\" productgroup=\"%2\"><sheets>"
                                       "<sheet type=\"page\"><dimensions><width>216</width><height>303</height>"
                                       "<cropbox><top>3</top><left>3</left><width>210</width><height>297</height>"
                                       "</cropbox></dimensions></sheet></sheets></product>")
                            .arg(type, group));
    return std::make_unique<GroupedProduct>(document.firstChildElement(), group);
}

// One wall-art sheet of a bare project, with an editor for the cases that need one.
struct WallProject {
    // The project keeps a plain pointer to the product. Members are destroyed in reverse order, so
    // the editor goes first, then the project, and the product last; keep this order of
    // declaration.
    std::unique_ptr<Product> product;
    std::unique_ptr<Project> project;
    // Handed to the project by appendSheets and kept here for the tests to use; this struct never
    // deletes it.
    Sheet* sheet = nullptr;
    // Null until editorScene is first called.
    std::unique_ptr<DrawingView> editor;

    WallProject(const QString& type, const QString& groupKey, Sheet* made)
        : product(makeProduct(type, groupKey))
        , project(std::make_unique<Project>())
        , sheet(made)
    {
        // The product is set before the sheet comes in, and the observations are set up last, when
        // the project has both.
        project->setProduct(product.get());
        project->lockUndoStack();
        project->appendSheets({sheet});
        project->unlockUndoStack();
        project->setupCustomObservations();
    }

    // Value keys are interned texts: key is one of AttributeValue's key constants.
    void setAttribute(const char* const& kind, const char* key, const QString& value)
    {
        AttributeValue attribute(kind);
        // When key is kIdKey itself, as for the canvas back side, this relies on the second insert
        // replacing the placeholder id with the real one.
        attribute.insert(AttributeValue::kIdKey, QStringLiteral("test"));
        attribute.insert(key, value);
        project->lockUndoStack();
        project->setAttribute(kind, attribute);
        project->unlockUndoStack();
    }

    void setBackground(const QColor& color)
    {
        project->lockUndoStack();
        sheet->setBackgroundColor(DataTypes::FullPage, color, true);
        project->unlockUndoStack();
    }

    // Makes the editor on the first call and reuses it afterwards, so a later call only changes
    // the display mode.
    GraphicsScene* editorScene(DisplayMode mode)
    {
        if (!editor)
            editor = std::make_unique<DrawingView>(project.get());
        editor->graphicsScene()->setDisplayMode(mode, true);
        return editor->graphicsScene();
    }
};

// 406 × 306 with a crop box of (3, 3, 400, 300) once its frame of 2.5 mm is added.
CanvasSheet* newCanvas()
{
    auto* sheet = new CanvasSheet();
    // The frame is added on both sides: 401 + 2 × 2.5 = 406 and 301 + 5 = 306 for the sheet, 395 +
    // 5 = 400 and 295 + 5 = 300 for the crop box, whose corner stays at (3, 3).
    sheet->init(QSizeF(401.0, 301.0), QRectF(3.0, 3.0, 395.0, 295.0), 2.5);
    return sheet;
}

PosterSheet* newPoster(Sheet::Type type = Sheet::Poster)
{
    auto* sheet = new PosterSheet();
    // The qualified name picks Sheet's own init, whatever PosterSheet declares under that name.
    sheet->Sheet::init(type, QSizeF(216.0, 303.0), QRectF(3.0, 3.0, 210.0, 297.0));
    return sheet;
}

// A canvas of 2.5 mm frame thickness.
std::unique_ptr<WallProject> canvasProject(bool backSide)
{
    auto made = std::make_unique<WallProject>(QStringLiteral("canvas"), QStringLiteral("canvas"), newCanvas());
    // The places probed by the canvas tests rest on these sizes, for example the frame's edge at 3
    // + 2.5 = 5.5. qFatal is used because QVERIFY cannot leave a function that returns a value.
    if (made->sheet->size() != QSizeF(406.0, 306.0) || made->sheet->cropBox() != QRectF(3.0, 3.0, 400.0, 300.0))
        qFatal("canvas fixture has the wrong size");
    // The fraction is deliberate: canvasLabels expects the label to show it cut to 2.
    made->setAttribute(AttributeName::FrameThickness, AttributeValue::kFrameWidthKey,
                       QStringLiteral("2.5"));
    made->setAttribute(AttributeName::CanvasBackSide, AttributeValue::kIdKey,
                       backSide ? QStringLiteral("normal") : QStringLiteral("none"));
    return made;
}

template <typename View>
View* viewIn(WallProject& made, GraphicsScene* scene)
{
    // Gives null when the sheet's view is of another class. The view is added only if it has no
    // scene yet, because an editor's scene may hold it already and Qt complains about an item
    // added twice.
    auto* view = qobject_cast<View*>(made.sheet->sheetGraphics(scene));
    if (view && !view->scene())
        scene->addItem(view);
    return view;
}

// Leaves a little room below 255, so pixels slightly tinted by antialiasing or PDF rendering still
// count as white.
bool isWhite(const QColor& color)
{
    return color.red() > 240 && color.green() > 240 && color.blue() > 240;
}

// The white run along the row y (millimetres): its first pixel and its length, in millimetres.
QPair<double, double> whiteRun(const QImage& image, double yMm, double pixelsPerMillimetre)
{
    // Finds the first and the last white pixel of the row; what lies between them is not looked
    // at, so a dark pixel inside does not split the run. At 10 pixels per millimetre, white from
    // pixel 172 to 251 gives a start of 17.2 and a length of 80 / 10 = 8.
    const int y = int(yMm * pixelsPerMillimetre);
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        if (!isWhite(image.pixelColor(x, y)))
            continue;
        if (first < 0)
            first = x;
        last = x;
    }
    // A row without white gives a start of -1, which no box on the sheet can match.
    if (first < 0)
        return {-1.0, 0.0};
    return {first / pixelsPerMillimetre, (last - first + 1) / pixelsPerMillimetre};
}

// The mean x of the ink inside rect, in millimetres; -1 without ink.
double inkCentreX(const QImage& image, const QRectF& rectMm, double pixelsPerMillimetre)
{
    // Rounds outwards to whole pixels and clips to the image, so the loops never read outside it.
    const QRect rect = QRectF(rectMm.topLeft() * pixelsPerMillimetre, rectMm.size() * pixelsPerMillimetre)
                           .toAlignedRect()
                           .intersected(image.rect());
    double sum = 0.0;
    int count = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (isInk(image.pixelColor(x, y))) {
                // Adds pixel centres, not left edges: ink in the columns 10 and 11 has its mean at
                // (10.5 + 11.5) / 2 = 11, which is 1.1 mm at 10 pixels per millimetre.
                sum += x + 0.5;
                ++count;
            }
        }
    }
    return count ? sum / count / pixelsPerMillimetre : -1.0;
}

} // namespace

// The _data slots fill the tables of the tests they are named after; their rows carry enums as
// int, and the tests cast them back.
class TestWallArtViews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void canvasShape_data();
    void canvasShape();
    void canvasThumbnailAndPrintCorners();
    void canvasFrameLine_data();
    void canvasFrameLine();
    void canvasLabels_data();
    void canvasLabels();
    void canvasLabelsStayInTheirBands();

    void adventDoors_data();
    void adventDoors();
    void adventModeChangeRepaints();
    void foldLines_data();
    void foldLines();
    void imprintPlace_data();
    void imprintPlace();
    void imprintIsAnOutlineInThePrintFile();
    void imprintWithoutAddress();
    void photoCardShowsTheBarcode();

private:
    // Collects the PDFs of the label and imprint tests and the settings file of
    // imprintWithoutAddress; it is removed with the test object.
    QTemporaryDir mFolder;
};

void TestWallArtViews::initTestCase()
{
    QVERIFY(mFolder.isValid());
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    // The door pictures of the advent style "testdoors", where downloaded product data lies.
    const QString doors = ApplicationDefault::productUpdateDirectory(false) + QStringLiteral("adventCalendarStyles/");
    QVERIFY(QDir().mkpath(doors));
    for (const QString& name : {QStringLiteral("testdoors_open.png"), QStringLiteral("testdoors_closed.png")}) {
        // QFile::copy does not overwrite, and a copy from an earlier run may still be there. The
        // result is ignored because on a first run there is nothing to remove.
        QFile::remove(doors + name);
        QVERIFY(QFile::copy(QStringLiteral(TESSARAVOND_TEST_DATA "/adventCalendarStyles/") + name, doors + name));
    }
}

void TestWallArtViews::cleanup()
{
    // Several tests switch preview drawing mode on. It hides labels and fold lines, so left on it
    // would change what the next test sees.
    UserDefault::instance()->_setPreviewDrawingMode(false);
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
    // imprintWithoutAddress points the settings to a file of its own, which must not stay in force
    // for the tests after it.
    DeploymentSettings::setSourceFile(QString());
}

void TestWallArtViews::canvasShape_data()
{
    QTest::addColumn<int>("context");
    QTest::addColumn<bool>("cornersCut");
    QTest::newRow("thumbnail") << int(PaintContextThumbnail) << true;
    QTest::newRow("preview file") << int(PaintContextPreviewPdf) << true;
    QTest::newRow("grid") << int(PaintContextGrid) << true;
    QTest::newRow("print file") << int(PaintContextPrintPdf) << false;
}

void TestWallArtViews::canvasShape()
{
    QFETCH(int, context);
    QFETCH(bool, cornersCut);
    auto made = canvasProject(false);
    GraphicsScene scene{PaintContextType(context)};
    auto* view = viewIn<CanvasSheetGraphics>(*made, &scene);
    QVERIFY(view);
    // The frame's edge lies at 2.5 + 3 from each side: (4, 4) is inside the crop box but in a
    // corner square, (6, 4) is on the top border beside it.
    const QPainterPath shape = view->shape();
    QCOMPARE(shape.contains(QPointF(4.0, 4.0)), !cornersCut);
    // The same check in the opposite corner: the crop box ends at (403, 303) and the frame's edge
    // lies at (400.5, 300.5), so this point is in the corner square between them.
    QCOMPARE(shape.contains(QPointF(402.0, 302.0)), !cornersCut);
    QVERIFY(shape.contains(QPointF(6.0, 4.0)));
    // The middle of the picture belongs to the shape in every context.
    QVERIFY(shape.contains(QPointF(203.0, 153.0)));
}

void TestWallArtViews::canvasThumbnailAndPrintCorners()
{
    auto made = canvasProject(false);
    const QColor red(200, 30, 40);
    made->setBackground(red);

    // The size asked for equals the crop box in millimetres, so a pixel is about a millimetre and
    // (1, 1) falls into the corner square of 2.5 mm.
    const QImage thumbnail = made->sheet->createThumbnail(QSizeF(400.0, 300.0), PaintContextThumbnail);
    QVERIFY(!thumbnail.isNull());
    QCOMPARE(thumbnail.pixelColor(1, 1).alpha(), 0);
    QCOMPARE(thumbnail.pixelColor(thumbnail.width() - 2, thumbnail.height() - 2).alpha(), 0);
    // Only the corners are cut away; half-way along the top edge the border keeps its colour.
    QVERIFY(near(thumbnail.pixelColor(thumbnail.width() / 2, 1), red));

    // One pixel per millimetre over the whole sheet. Pixel (1, 1) lies outside the crop box, which
    // begins at 3, so this also proves that the print file is coloured out to the sheet's edge.
    QImage print(406, 306, QImage::Format_ARGB32_Premultiplied);
    print.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image's pixels are read.
        QPainter painter(&print);
        PdfRender::paintSheet(&painter, made->sheet, PaintContextPrintPdf, QRectF(print.rect()),
                              made->sheet->boundingRect(), 1.0, nullptr);
    }
    QVERIFY2(near(print.pixelColor(1, 1), red), qPrintable(print.pixelColor(1, 1).name(QColor::HexArgb)));
    QVERIFY(near(print.pixelColor(404, 304), red));
}

// Every row expects the line. The preview drawing row is there because that mode hides the labels
// and the fold lines, but not this line.
void TestWallArtViews::canvasFrameLine_data()
{
    QTest::addColumn<int>("context");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("preview");
    QTest::newRow("editor sheet") << int(PaintContextEditor) << int(DisplayModeSheet) << false;
    QTest::newRow("editor overview") << int(PaintContextEditor) << int(DisplayModeOverview) << false;
    QTest::newRow("editor preview drawing") << int(PaintContextEditor) << int(DisplayModeSheet) << true;
    QTest::newRow("thumbnail") << int(PaintContextThumbnail) << int(DisplayModeOverview) << false;
    QTest::newRow("preview file") << int(PaintContextPreviewPdf) << int(DisplayModeOverview) << false;
}

void TestWallArtViews::canvasFrameLine()
{
    QFETCH(int, context);
    QFETCH(int, mode);
    QFETCH(bool, preview);
    // Set before the view is made and painted, so the whole test runs in one mode.
    UserDefault::instance()->_setPreviewDrawingMode(preview);
    auto made = canvasProject(true);
    std::unique_ptr<GraphicsScene> own;
    GraphicsScene* scene = nullptr;
    if (context == PaintContextEditor) {
        scene = made->editorScene(DisplayMode(mode));
    } else {
        own = std::make_unique<GraphicsScene>(PaintContextType(context));
        scene = own.get();
    }
    auto* view = viewIn<CanvasSheetGraphics>(*made, scene);
    QVERIFY(view);
    const double k = 10.0;
    const QImage image = paintImage(view->boundingRect().size(), k, Qt::transparent,
                                    [&](QPainter* p) { view->paintLookAndFeel(p, nullptr, nullptr); });
    // At 10 pixels per millimetre a line one pixel wide over 100 mm gives 1000 pixels, and over
    // 200 mm it gives 2000. The limits of 900 and 1800 leave room for small gaps.
    auto drawn = [](const QColor& c) { return c.alpha() > 0; };
    // The frame's edge at 5.5 mm from the left, half-way down; nothing a millimetre beside it.
    QVERIFY(countPixels(image, QRectF(5.3, 100.0, 0.4, 100.0), k, drawn) > 900);
    // Without this check a filled area would pass as a line.
    QCOMPARE(countPixels(image, QRectF(6.5, 100.0, 0.5, 100.0), k, drawn), 0);
    // And the top edge at 5.5 mm.
    QVERIFY(countPixels(image, QRectF(100.0, 5.3, 200.0, 0.4), k, drawn) > 1800);
}

// The frame's labels depend on mode and preview only; those of the back side need a canvas with a
// back side as well.
void TestWallArtViews::canvasLabels_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<bool>("backSide");
    QTest::addColumn<bool>("labels");
    QTest::newRow("sheet mode with back side") << int(DisplayModeSheet) << false << true << true;
    QTest::newRow("sheet mode without back side") << int(DisplayModeSheet) << false << false << true;
    QTest::newRow("overview") << int(DisplayModeOverview) << false << true << false;
    QTest::newRow("preview drawing mode") << int(DisplayModeSheet) << true << true << false;
}

void TestWallArtViews::canvasLabels()
{
    QFETCH(int, mode);
    QFETCH(bool, preview);
    QFETCH(bool, backSide);
    QFETCH(bool, labels);
    UserDefault::instance()->_setPreviewDrawingMode(preview);
    auto made = canvasProject(backSide);
    auto* view = viewIn<CanvasSheetGraphics>(*made, made->editorScene(DisplayMode(mode)));
    QVERIFY(view);
    // The labels go into a PDF, so they can be read back as text and counted, which an image would
    // not allow.
    const QString path = mFolder.filePath(QStringLiteral("labels.pdf"));
    QVERIFY(writePdf(path, view->boundingRect().size(), [&](QPainter* p) {
        QFont font(QStringLiteral("DejaVu Sans"));
        // The painter works in sheet millimetres, so this is a font of 2 mm, small enough for the
        // frame's band of 2.5 mm.
        font.setPixelSize(2);
        p->setFont(font);
        view->paintLookAndFeel(p, nullptr, nullptr);
    }));
    const QString text = pdfText(path);
    // The label truncates the thickness: 2, not 2.5, on each of the four borders.
    QCOMPARE(text.count(QStringLiteral("2mm Canvas Border Frame")), labels ? 4 : 0);
    QVERIFY(!text.contains(QStringLiteral("2.5mm")));
    // Four where they are shown, one for each side of the sheet.
    QCOMPARE(text.count(QStringLiteral("Back Side")), labels && backSide ? 4 : 0);
}

// With the editor's large font the labels still keep to their bands: the back side's in the strip
// outside the crop box, the frame's between it and the picture, none over the other.
void TestWallArtViews::canvasLabelsStayInTheirBands()
{
    UserDefault::instance()->_setPreviewDrawingMode(false);
    auto made = canvasProject(true);
    auto* view = viewIn<CanvasSheetGraphics>(*made, made->editorScene(DisplayModeSheet));
    QVERIFY(view);
    const QString path = mFolder.filePath(QStringLiteral("bands.pdf"));
    QVERIFY(writePdf(path, view->boundingRect().size(), [&](QPainter* p) {
        QFont font(QStringLiteral("DejaVu Sans"));
        // At 8 mm the font is larger than both bands, 3 mm outside the crop box and 2.5 mm for the
        // frame, so the labels stay inside only if the view makes them smaller.
        font.setPixelSize(8);
        p->setFont(font);
        view->paintLookAndFeel(p, nullptr, nullptr);
    }));
    // Word boxes in points; the top band's words are the wide ones nearest the top.
    const QString boxes = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    // Takes the box and the text of each word from the tool's output: captures 1 to 4 are left,
    // top, right and bottom, capture 5 is the word.
    const QRegularExpression word(QStringLiteral(
        "<word xMin=\"(-?[0-9.]+)\" yMin=\"(-?[0-9.]+)\" xMax=\"(-?[0-9.]+)\" yMax=\"(-?[0-9.]+)\">([^<]*)</word>"));
    // PDF lengths are points, 72 to an inch of 25.4 mm: 8.5 points are about 3.0 mm.
    const double mm = 25.4 / 72.0;
    QRectF back;
    QRectF frame;
    for (auto match = word.globalMatch(boxes); match.hasNext();) {
        const QRegularExpressionMatch m = match.next();
        const QRectF box(QPointF(m.captured(1).toDouble() * mm, m.captured(2).toDouble() * mm),
                         QPointF(m.captured(3).toDouble() * mm, m.captured(4).toDouble() * mm));
        const QString text = m.captured(5);
        // Words along the left and right borders run vertically and are taller than wide, so they
        // are dropped. "Back" stands for the back side's label and "Border" for the frame's.
        if (box.width() <= box.height() || (text != QLatin1String("Back") && text != QLatin1String("Border")))
            continue;
        // The reference picks the rectangle to update. The smallest top wins, so words in the
        // bottom band lose to those in the top band; a null rectangle means that no word has been
        // found yet.
        QRectF& top = text == QLatin1String("Back") ? back : frame;
        if (top.isNull() || box.top() < top.top())
            top = box;
    }
    // Without this check a missing label would leave a null rectangle at 0, which the back side's
    // limits would accept.
    QVERIFY2(!back.isNull() && !frame.isNull(), qPrintable(boxes.left(2000)));
    const QRectF crop = made->sheet->cropBox();
    // With the crop box's top at 3, the back side's label may take 0 to 3 mm and the frame's 3 to
    // 5.5 mm, each widened by this slack.
    const double tolerance = 0.35;
    // Back side: the strip above the crop box.
    QVERIFY2(back.top() >= -tolerance && back.bottom() <= crop.top() + tolerance,
             qPrintable(QStringLiteral("back %1..%2 in 0..%3").arg(back.top()).arg(back.bottom()).arg(crop.top())));
    // Frame: the band of the frame's thickness inside the crop box.
    QVERIFY2(frame.top() >= crop.top() - tolerance && frame.bottom() <= crop.top() + 2.5 + tolerance,
             qPrintable(QStringLiteral("frame %1..%2 in %3..%4").arg(frame.top()).arg(frame.bottom()).arg(crop.top()).arg(crop.top() + 2.5)));
}

// The ground colour as expected value means that nothing was painted. The last two rows name a
// style that has no picture and one that holds a path, which must paint nothing although
// "testdoors" itself has pictures.
void TestWallArtViews::adventDoors_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("poster mode: no doors") << int(DataTypes::AdventPoster) << "testdoors" << kGround;
    QTest::newRow("open doors") << int(DataTypes::AdventNormal) << "testdoors" << QColor(0x28, 0x3c, 0xb4);
    QTest::newRow("closed doors") << int(DataTypes::AdventNumbers) << "testdoors" << QColor(0x1e, 0x8c, 0x3c);
    QTest::newRow("missing picture") << int(DataTypes::AdventNumbers) << "nodoors" << kGround;
    QTest::newRow("no plain file name") << int(DataTypes::AdventNumbers) << "../testdoors" << kGround;
}

void TestWallArtViews::adventDoors()
{
    QFETCH(int, mode);
    QFETCH(QString, style);
    QFETCH(QColor, expected);
    WallProject made(QStringLiteral("adventcalendar"), QStringLiteral("adventcalendar"), newPoster());
    // The texture value is the first part of the picture's file name: "testdoors" goes with
    // testdoors_open.png and testdoors_closed.png, which initTestCase copies into place. The mode
    // set next decides between them.
    made.setAttribute(AttributeName::AdventCalendarStyle, AttributeValue::kTextureKey, style);
    made.project->setAdventCalendarDisplayMode(DataTypes::AdventCalendarMode(mode));
    GraphicsScene scene(PaintContextThumbnail);
    auto* view = viewIn<PosterSheetGraphics>(made, &scene);
    QVERIFY(view);
    const double k = 2.0;
    // The image starts in the ground colour, so a picture that was not drawn shows as unchanged
    // ground.
    const QImage image = paintImage(view->boundingRect().size(), k, kGround,
                                    [&](QPainter* p) { view->paintLookAndFeel(p, nullptr, nullptr); });
    // The picture is stretched over the whole sheet: its corners and its middle.
    for (const QPoint& at : {QPoint(2, 2), QPoint(image.width() - 3, image.height() - 3),
                             QPoint(image.width() / 2, image.height() / 2)}) {
        const QColor seen = image.pixelColor(at);
        QVERIFY2(near(seen, expected), qPrintable(seen.name()));
    }
}

void TestWallArtViews::adventModeChangeRepaints()
{
    WallProject made(QStringLiteral("adventcalendar"), QStringLiteral("adventcalendar"), newPoster());
    GraphicsScene scene(PaintContextThumbnail);
    auto* view = viewIn<PosterSheetGraphics>(made, &scene);
    QVERIFY(view);
    // The spy is connected before the mode changes. The signal caused by adding the view has to be
    // used up and cleared first, since it could cover the whole view too and would pass for the
    // repaint.
    QSignalSpy changed(&scene, &QGraphicsScene::changed);
    // The scene first announces the view it was given.
    changed.wait(500);
    changed.clear();
    made.project->setAdventCalendarDisplayMode(DataTypes::AdventNumbers);
    // A graphics scene sends changed() from the event loop and not at once, so the test must wait
    // for it.
    QVERIFY(changed.wait(10000));
    bool whole = false;
    // The scene may send several signals with several rectangles each. One single rectangle has to
    // contain the whole view; smaller ones are not added up.
    for (const QList<QVariant>& emitted : std::as_const(changed)) {
        for (const QRectF& rect : emitted.at(0).value<QList<QRectF>>())
            whole = whole || rect.contains(view->sceneBoundingRect());
    }
    QVERIFY(whole);
}

// Lines need the type "flyer" and the group "foldflyer" together: the third row lacks the group,
// the fourth the type.
void TestWallArtViews::foldLines_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<bool>("lines");
    QTest::newRow("folded flyer") << "flyer" << "foldflyer" << false << true;
    QTest::newRow("preview drawing mode") << "flyer" << "foldflyer" << true << false;
    QTest::newRow("flat flyer") << "flyer" << "flyer" << false << false;
    QTest::newRow("poster of the group") << "poster" << "foldflyer" << false << false;
}

void TestWallArtViews::foldLines()
{
    QFETCH(QString, type);
    QFETCH(QString, group);
    QFETCH(bool, preview);
    QFETCH(bool, lines);
    UserDefault::instance()->_setPreviewDrawingMode(preview);
    WallProject made(type, group, newPoster());
    GraphicsScene scene(PaintContextThumbnail);
    auto* view = viewIn<PosterSheetGraphics>(made, &scene);
    QVERIFY(view);
    const double k = 4.0;
    const QImage image = paintImage(view->boundingRect().size(), k, Qt::white,
                                    [&](QPainter* p) { view->paintLookAndFeel(p, nullptr, nullptr); });
    auto cyan = [](const QColor& c) { return c.red() < 40 && c.green() > 200 && c.blue() > 200; };
    const QRectF crop = made.sheet->cropBox();
    // The folds divide the crop box's width of 210 into thirds, at x = 3 + 70 = 73 and 3 + 140 =
    // 143.
    for (double part : {1.0 / 3.0, 2.0 / 3.0}) {
        const double x = crop.x() + crop.width() * part;
        // A cosmetic line: one pixel wide from the crop box's top to its bottom.
        const int seen = countPixels(image, QRectF(x - 0.5, crop.y() + 1.0, 1.0, crop.height() - 2.0), k, cyan);
        // With a crop height of 297 the strip is 295 mm high, so the line needs 295 × 4 - 2 = 1178
        // pixels; the two pixels allow for rounding at its ends.
        if (lines)
            QVERIFY2(seen >= int((crop.height() - 2.0) * k) - 2, qPrintable(QString::number(seen)));
        else
            QCOMPARE(seen, 0);
    }
    // From 5 to 71 mm, between the box's left edge and the first fold, no other line may appear.
    QCOMPARE(countPixels(image, QRectF(crop.x() + 2.0, crop.y(), crop.width() / 3.0 - 4.0, crop.height()), k, cyan),
             0);
    // Nothing outside the crop box.
    QCOMPARE(countPixels(image, QRectF(0.0, 0.0, made.sheet->size().width(), crop.y() - 0.5), k, cyan), 0);
}

// The offset runs from the crop box's left edge. The wider box of print, preview and grid starts 3
// mm further left but ends at the same place: 14.2 + 11 = 25.2 = 17.2 + 8. The shift moves the
// text from the middle of its box.
void TestWallArtViews::imprintPlace_data()
{
    QTest::addColumn<int>("context");
    QTest::addColumn<double>("offset");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("shift");
    QTest::newRow("editor") << int(PaintContextEditor) << 17.2 << 8.0 << 0.0;
    QTest::newRow("thumbnail") << int(PaintContextThumbnail) << 17.2 << 8.0 << 0.0;
    QTest::newRow("theme-pack thumbnail") << int(PaintContextThemePackThumbnail) << 17.2 << 8.0 << 0.0;
    QTest::newRow("print file") << int(PaintContextPrintPdf) << 14.2 << 11.0 << 2.0;
    QTest::newRow("preview file") << int(PaintContextPreviewPdf) << 14.2 << 11.0 << 2.0;
    QTest::newRow("grid") << int(PaintContextGrid) << 14.2 << 11.0 << 2.0;
}

void TestWallArtViews::imprintPlace()
{
    QFETCH(int, context);
    QFETCH(double, offset);
    QFETCH(double, width);
    QFETCH(double, shift);
    WallProject made(QStringLiteral("poster"), QStringLiteral("poster"), newPoster());
    std::unique_ptr<GraphicsScene> own;
    GraphicsScene* scene = nullptr;
    if (context == PaintContextEditor) {
        scene = made.editorScene(DisplayModeSheet);
    } else {
        own = std::make_unique<GraphicsScene>(PaintContextType(context));
        scene = own.get();
    }
    auto* view = viewIn<PosterSheetGraphics>(made, scene);
    QVERIFY(view);
    const QRectF crop = made.sheet->cropBox();
    // The box stands upright from 50 to 10 mm above the crop box's bottom edge, here y 250 to 290.
    const QRectF box(crop.x() + offset, crop.bottom() - 50.0, width, 40.0);
    QCOMPARE(view->imprintRect(), box);

    const double k = 10.0;
    const QImage image = paintImage(view->boundingRect().size(), k, kGround,
                                    [&](QPainter* p) { view->paintBarcode(p, nullptr, nullptr); });
    // Just below the box's top edge the text has not begun: one white run, the box's width.
    const QPair<double, double> run = whiteRun(image, box.top() + 0.3, k);
    // One pixel is 0.1 mm here, so the tolerance allows for an edge that is one pixel off.
    QVERIFY2(qAbs(run.first - box.x()) <= 0.15, qPrintable(QString::number(run.first)));
    QVERIFY2(qAbs(run.second - width) <= 0.2, qPrintable(QString::number(run.second)));
    // The text stands in the middle of the box, moved 2 mm to the right in print and grid output.
    QVERIFY(countPixels(image, box, k, isInk) > 200);
    // In the print file the box has its middle at 17.2 + 5.5 = 22.7 and the text is expected at
    // 24.7. In the editor it is 20.2 + 4 = 24.2, so the shift keeps the text within half a
    // millimetre of the same place on the sheet.
    const double centre = inkCentreX(image, box, k);
    QVERIFY2(qAbs(centre - (box.x() + width / 2.0 + shift)) <= 0.6, qPrintable(QString::number(centre)));
    // Read upwards: the text runs along the box, taller than wide.
    const QRectF text = view->imprintPath().boundingRect();
    QVERIFY(text.height() > 2.0 * text.width());
}

void TestWallArtViews::imprintIsAnOutlineInThePrintFile()
{
    WallProject made(QStringLiteral("poster"), QStringLiteral("poster"), newPoster());
    GraphicsScene scene(PaintContextPrintPdf);
    auto* view = viewIn<PosterSheetGraphics>(made, &scene);
    QVERIFY(view);
    const QString path = mFolder.filePath(QStringLiteral("imprint.pdf"));
    QVERIFY(writePdf(path, view->boundingRect().size(), [&](QPainter* p) {
        // A PDF page is white by itself; without the coloured ground the white box could not be
        // measured.
        p->fillRect(view->boundingRect(), kGround);
        view->paintBarcode(p, nullptr, nullptr);
    }));
    const QString host = QUrl(ApplicationDefault::websiteAddress()).host();
    // Every string contains the empty one, so an empty host would make the next check fail for the
    // wrong reason.
    QVERIFY(!host.isEmpty());
    QVERIFY2(!pdfText(path).contains(host), qPrintable(pdfText(path)));
    // No text to extract and no font in the file mean that the imprint was drawn as a path. The
    // ink counted below shows that it is there all the same.
    QVERIFY2(pdfFonts(path).isEmpty(), qPrintable(pdfFonts(path).join(QLatin1Char('\n'))));

    const double k = 10.0;
    const QImage page = pdfPage(path, k);
    QVERIFY(!page.isNull());
    const QRectF box = view->imprintRect();
    const QPair<double, double> run = whiteRun(page, box.top() + 0.3, k);
    // The box starts at 3 + 14.2 = 17.2 on the sheet, as in the print row of imprintPlace.
    QVERIFY2(qAbs(run.first - 17.2) <= 0.2, qPrintable(QString::number(run.first)));
    QVERIFY2(qAbs(run.second - 11.0) <= 0.25, qPrintable(QString::number(run.second)));
    QVERIFY(countPixels(page, box, k, isInk) > 200);
}

void TestWallArtViews::imprintWithoutAddress()
{
    const QString ini = mFolder.filePath(QStringLiteral("deployment.ini"));
    QFile file(ini);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[servers]\nwebsite = \"\"\n");
    // Closing writes the buffered text to disk, so it must happen before the settings use the
    // file.
    file.close();
    // cleanup takes this back even when one of the checks below fails and ends the test early.
    DeploymentSettings::setSourceFile(ini);

    WallProject made(QStringLiteral("poster"), QStringLiteral("poster"), newPoster());
    GraphicsScene scene(PaintContextPrintPdf);
    auto* view = viewIn<PosterSheetGraphics>(made, &scene);
    QVERIFY(view);
    QVERIFY(view->imprintPath().isEmpty());
    const double k = 10.0;
    const QImage image = paintImage(view->boundingRect().size(), k, kGround,
                                    [&](QPainter* p) { view->paintBarcode(p, nullptr, nullptr); });
    const QRectF box = view->imprintRect();
    QCOMPARE(countPixels(image, box, k, isInk), 0);
    // The box itself is still painted when it holds no text. At 11 × 40 mm it has 44000 pixels, of
    // which more than 39600 must be white.
    QVERIFY(countPixels(image, box, k, isWhite) > int(box.width() * box.height() * k * k * 0.9));
}

void TestWallArtViews::photoCardShowsTheBarcode()
{
    WallProject made(QStringLiteral("photocard"), QStringLiteral("cards"), newPoster());
    GraphicsScene scene(PaintContextThumbnail);
    auto* view = viewIn<PosterSheetGraphics>(made, &scene);
    QVERIFY(view);
    const double k = 10.0;
    const QImage image = paintImage(view->boundingRect().size(), k, kGround,
                                    [&](QPainter* p) { view->paintBarcode(p, nullptr, nullptr); });
    // The view draws the sheet's barcode through the same paintBarcode call that gives a poster
    // its imprint.
    QVERIFY(countPixels(image, made.sheet->barcodeRect(), k, isInk) > 100);
    // No white imprint box where a poster has it.
    const QRectF imprint = view->imprintRect();
    // imprintRect is asked for the place only. Of the box's 40 mm the upper 30 are checked, and
    // the lowest 10 are left out.
    QCOMPARE(countPixels(image, QRectF(imprint.topLeft(), QSizeF(imprint.width(), 30.0)), k, isWhite), 0);
}

// The test object, and with it the temporary folder, lives until main() ends, so files written by
// one test stay there for the whole run.
QTEST_MAIN(TestWallArtViews)
#include "tst_wallartviews.moc"
