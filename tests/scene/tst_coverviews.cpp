/*
 * Paints covers into images or a PDF and checks what appears where, with positions in sheet
 * millimetres and a scale in pixels per millimetre. Most tests make a sheet with cover(), put it
 * into a Book with two inner pages, fetch the view for a paint context and display mode, and paint
 * only the steps under test. Data tables pair those conditions with the expected result. The
 * preview drawing mode is shared by the whole application, so it is reset around each test. The
 * coating texture is copied once at the start, and the coating tests rely on it.
 */
#include "BookViewFixtures.h"

#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"
#include "app/Utilities.h"
#include "model/catalogue/AttributeName.h"
#include "model/page/CoverSheet.h"
#include "model/page/DoublePageSheet.h"
#include "model/page/EmbossingTextItem.h"
#include "model/page/Layer.h"
#include "model/page/MaterialCoverSheet.h"
#include "view/sheets/CoverSheetGraphics.h"
#include "view/sheets/MaterialCoverSheetGraphics.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace bookviews;

namespace {

// The spine is not part of these widths, 420 + 2 x 15 = 450. Tests that need the middle or the
// right edge therefore ask the sheet for its size and crop box.
const QSizeF kCoverWithoutSpine(450.0, 327.0);
const QRectF kCoverCropWithoutSpine(15.0, 15.0, 420.0, 297.0);
const QColor kDesign(200, 100, 50);
// Taken as the colour of the texture when expected values are computed. Multiplied with kDesign it
// gives (100, 50, 25), far outside the tolerance of 6 around the uncoated colour.
const QColor kCoatingGrey(128, 128, 128);
const QString kCoatingTexture = QStringLiteral("test-linen");

// T picks the sheet class, and type turns a full cover into a back or single cover. The sheet
// comes back as a raw pointer, which the tests pass on to a Book through withPages.
template<typename T = CoverSheet>
T* cover(Sheet::Type type = Sheet::CoverSheet, double spine = 10.0)
{
    auto* sheet = new T();
    sheet->init(kCoverWithoutSpine, kCoverCropWithoutSpine, spine);
    // init takes no type, so another type is set once the sheet has its size and spine.
    if (type != Sheet::CoverSheet)
        sheet->setType(type);
    return sheet;
}

// The cover goes first, followed by two double pages, so that the book under test has inner pages
// as well.
QList<Sheet*> withPages(Sheet* first)
{
    QList<Sheet*> sheets{first};
    for (int i = 0; i < 2; ++i) {
        auto* page = new DoublePageSheet();
        page->init(Sheet::DoublePage, QSizeF(426.0, 303.0), QRectF(3.0, 3.0, 420.0, 297.0));
        sheets << page;
    }
    return sheets;
}

bool isInk(const QColor& c)
{
    return qGray(c.rgb()) < 200;
}

// The columns (pixels) that hold ink in rect.
int inkWidth(const QImage& image, const QRectF& rect, double scale)
{
    // Start values that the first ink pixel replaces. If right is still -1 at the end there was no
    // ink and the result is 0.
    int left = INT_MAX;
    int right = -1;
    // Millimetres become pixels and are rounded outwards, so a pixel only partly inside the
    // rectangle counts too. Clipping to the image keeps the loops within valid pixels.
    const QRect pixels = QRectF(rect.topLeft() * scale, rect.size() * scale).toAlignedRect().intersected(image.rect());
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            if (isInk(image.pixelColor(x, y))) {
                left = qMin(left, x);
                right = qMax(right, x);
            }
        }
    }
    // The width runs from the first to the last ink column, blank columns between them included.
    // Both ends count: columns 10 to 14 give 5.
    return right < 0 ? 0 : right - left + 1;
}

// Channel by channel with integer division, which rounds down: 200 and 128 give 25600 / 255 = 100.
// White leaves the other colour unchanged, black gives black.
QColor multiplied(const QColor& a, const QColor& b)
{
    return QColor(a.red() * b.red() / 255, a.green() * b.green() / 255, a.blue() * b.blue() / 255);
}

} // namespace

class TestCoverViews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void hingeGrooves_data();
    void hingeGrooves();
    void edgeWarning_data();
    void edgeWarning();
    void edgeWarningSmallerOnSoftCovers();
    void coating_data();
    void coating();
    void thumbnailCoatedOnce();
    void unprintableHalf_data();
    void unprintableHalf();
    void materialCoverProductionDrawing();
    void materialCoverOnScreenLikeAnyCover();

private:
    // Full path of the copied texture, file extension included. The coating attribute holds only
    // the bare name.
    QString mCoatingFile;
};

void TestCoverViews::initTestCase()
{
    // The coating's texture, where downloaded product updates keep theirs.
    const QString folder = QDir(ApplicationDefault::productUpdateDirectory(false)).filePath(QStringLiteral("coatings"));
    QVERIFY(QDir().mkpath(folder));
    mCoatingFile = QDir(folder).filePath(kCoatingTexture + QStringLiteral(".jpg"));
    // QFile::copy does not overwrite, so a copy from an earlier run has to go first or the check
    // below would fail.
    QFile::remove(mCoatingFile);
    QVERIFY(QFile::copy(QStringLiteral(TESSARAVOND_TEST_DATA "/coatings/") + kCoatingTexture + QStringLiteral(".jpg"),
                        mCoatingFile));
}

void TestCoverViews::init()
{
    // Runs before each data row, not just before each function, so a row that turns the preview on
    // can't affect the next one.
    UserDefault::instance()->_setPreviewDrawingMode(false);
}

void TestCoverViews::cleanup()
{
    // Runs even when a check has failed and left the test function early, so the setting does not
    // leak out of a failed row.
    UserDefault::instance()->_setPreviewDrawingMode(false);
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
}

void TestCoverViews::hingeGrooves_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<double>("opacity");
    QTest::addColumn<double>("groove");

    // The soft cover paints its groove pictures at a fifth of their strength, the hard cover at
    // full strength and 2 millimetres wider.
    QTest::newRow("soft cover") << "softcoverbook" << 0.2 << 7.0;
    QTest::newRow("hard cover") << "book" << 1.0 << 9.0;
}

void TestCoverViews::hingeGrooves()
{
    QFETCH(QString, product);
    QFETCH(double, opacity);
    QFETCH(double, groove);

    CoverSheet* sheet = cover();
    Book book(product, withPages(sheet));
    // The same cover is used for both rows, so the groove width has to follow from the product. It
    // is read only once the sheet is in the Book.
    QCOMPARE(sheet->additionalSpineWidth(), groove);
    RenderScene render(sheet, PaintContextThumbnail);
    const double scale = 4.0;
    const QImage image = paintSteps(render.view, scale, LookAndFeel);

    const double middle = sheet->size().width() / 2.0;
    const double spine = sheet->spineWidth();
    const double crop = sheet->cropBox().height();
    const double y = sheet->cropBox().y() + crop / 2.0;
    // Scaled to one pixel per millimetre, so that the column index in the loop below addresses the
    // picture and the sheet alike.
    const QImage left =
        cachedPixmapFromFile(QStringLiteral(":/images/SplineGapLeft.png")).toImage().scaled(int(groove), int(crop));
    const QImage right =
        cachedPixmapFromFile(QStringLiteral(":/images/SplineGapRight.png")).toImage().scaled(int(groove), int(crop));
    // Expected colour of a picture painted over white, rounded to the nearest value. At opacity
    // 0.2 a channel of 100 becomes 204 + 20 = 224, at 1.0 it stays 100.
    auto over = [opacity](const QColor& picture) {
        const auto mix = [opacity](int c) { return int(255.0 * (1.0 - opacity) + c * opacity + 0.5); };
        return QColor(mix(picture.red()), mix(picture.green()), mix(picture.blue()));
    };
    // The middle column of each groove, directly beside the spine.
    const double leftX = std::trunc(middle - groove - spine / 2.0);
    // Groove positions are cut to whole millimetres: an edge at 225.5 counts as 225. Without this
    // the columns would be compared half a millimetre off.
    const double rightX = std::trunc(middle + spine / 2.0);
    for (int column = 0; column < int(groove); ++column) {
        // Half a millimetre further lies the centre of the column, 2 pixels from either side at
        // scale 4, where neighbouring columns mix in least.
        const QColor shownLeft = colourAt(image, QPointF(leftX + column + 0.5, y), scale);
        const QColor shownRight = colourAt(image, QPointF(rightX + column + 0.5, y), scale);
        QVERIFY2(near(shownLeft, over(left.pixelColor(column, int(crop / 2.0))), 6), qPrintable(shownLeft.name()));
        QVERIFY2(near(shownRight, over(right.pixelColor(column, int(crop / 2.0))), 6), qPrintable(shownRight.name()));
    }
    // One millimetre outside each groove must still be white, which catches a groove that is too
    // wide or shifted outwards.
    QVERIFY(near(colourAt(image, QPointF(leftX - 1.0, y), scale), Qt::white));
    QVERIFY(near(colourAt(image, QPointF(rightX + groove + 1.0, y), scale), Qt::white));
    // The pictures are not plain white: at full opacity the grooves are plainly darker.
    if (opacity == 1.0)
        QVERIFY(qGray(colourAt(image, QPointF(leftX + groove - 0.5, y), scale).rgb()) < 160);
}

void TestCoverViews::edgeWarning_data()
{
    QTest::addColumn<int>("context");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<bool>("shown");

    // Only this row expects the warning. The others each take away one condition: sheet mode,
    // preview drawing off, or the editor context. Rows outside the editor pass 0 as mode.
    QTest::newRow("editor, sheet mode") << int(PaintContextEditor) << int(DisplayModeSheet) << false << true;
    QTest::newRow("editor, overview") << int(PaintContextEditor) << int(DisplayModeOverview) << false << false;
    QTest::newRow("preview drawing mode") << int(PaintContextEditor) << int(DisplayModeSheet) << true << false;
    QTest::newRow("thumbnail") << int(PaintContextThumbnail) << 0 << false << false;
    QTest::newRow("preview pdf") << int(PaintContextPreviewPdf) << 0 << false << false;
}

void TestCoverViews::edgeWarning()
{
    QFETCH(int, context);
    QFETCH(int, mode);
    QFETCH(bool, preview);
    QFETCH(bool, shown);

    CoverSheet* sheet = cover();
    Book book(QStringLiteral("book"), withPages(sheet));
    SheetGraphics* view = book.viewIn(sheet, PaintContextType(context), DisplayMode(mode));
    QVERIFY(view);
    // Set after the view exists and before it paints, so the view has to respect the setting at
    // paint time.
    UserDefault::instance()->_setPreviewDrawingMode(preview);
    const double scale = 3.0;
    const QImage image = paintSteps(view, scale, LookAndFeel);
    const QRectF crop = sheet->cropBox();
    const QSizeF size = sheet->size();
    // The bleed around the crop box in the order top, bottom, left, right. The side bands leave
    // out the corners, so no pixel is meant to count for two bands. The left one is fetched by its
    // index further down.
    const QList<QRectF> bands{QRectF(0.0, 0.0, size.width(), crop.y()),
                              QRectF(0.0, size.height() - crop.y(), size.width(), crop.y()),
                              QRectF(0.0, crop.y(), crop.x(), crop.height()),
                              QRectF(size.width() - crop.x(), crop.y(), crop.x(), crop.height())};
    for (const QRectF& band : bands) {
        // isInk takes in the soft edges of the letters, up to grey 199. The stricter limit of 140
        // below asks for their dark core as well.
        const int ink = countPixels(image, band, scale, isInk);
        if (shown) {
            QVERIFY2(ink > 50, qPrintable(QString::number(ink)));
            // The grey of the warning, centred in its band.
            QVERIFY(countPixels(image, band, scale, [](const QColor& c) { return qGray(c.rgb()) < 140; }) > 0);
        } else {
            QCOMPARE(ink, 0);
        }
    }
    if (shown) {
        // The side bands read along the edge: their ink is taller than wide.
        const QRectF left = bands.at(2);
        // The text has to stay inside the band: a bleed of 15 at scale 3 is 45 pixels, and the ink
        // must span fewer.
        QVERIFY(inkWidth(image, left, scale) < crop.x() * scale);
        // No ink in the first 60 millimetres but some within 10 of the sheet's middle: the text is
        // centred along the edge and does not start at its top.
        QVERIFY(countPixels(image, QRectF(0.0, crop.y(), crop.x(), 60.0), scale, isInk) == 0);
        QVERIFY(countPixels(image, QRectF(0.0, size.height() / 2.0 - 10.0, crop.x(), 20.0), scale, isInk) > 0);
    }
}

void TestCoverViews::edgeWarningSmallerOnSoftCovers()
{
    // Each call builds and drops its own book and hands back just a number, so the two products
    // share no sheet or view.
    auto widthFor = [](const QString& product) {
        CoverSheet* sheet = cover();
        Book book(product, withPages(sheet));
        SheetGraphics* view = book.editorView(sheet, DisplayModeSheet);
        const QImage image = paintSteps(view, 3.0, LookAndFeel);
        // The top band is measured because its text runs horizontally, so the ink width is the
        // text length and grows with the font size.
        return inkWidth(image, QRectF(0.0, 0.0, sheet->size().width(), sheet->cropBox().y()), 3.0);
    };
    const int soft = widthFor(QStringLiteral("softcoverbook"));
    const int hard = widthFor(QStringLiteral("book"));
    // Without ink on the soft cover the ratio would mean nothing. A hard width of 0 needs no check
    // of its own: the division is done in double, gives infinity and misses the limit.
    QVERIFY(soft > 0);
    // 3 against 5 points.
    QVERIFY2(qAbs(double(soft) / hard - 0.6) < 0.1, qPrintable(QStringLiteral("%1 %2").arg(soft).arg(hard)));
}

void TestCoverViews::coating_data()
{
    QTest::addColumn<int>("context");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("texture");
    QTest::addColumn<bool>("onCrop");
    QTest::addColumn<bool>("onBleed");

    const int editor = int(PaintContextEditor);
    const int overview = int(DisplayModeOverview);
    const int sheetMode = int(DisplayModeSheet);
    // In the overview only the crop box is coated and the bleed keeps the plain design colour. In
    // sheet mode both are coated.
    QTest::newRow("overview: the crop box") << editor << overview << "gloss" << kCoatingTexture << true << false;
    QTest::newRow("sheet mode: the whole sheet") << editor << sheetMode << "gloss" << kCoatingTexture << true
                                                 << true;
    QTest::newRow("empty id") << editor << sheetMode << "" << kCoatingTexture << false << false;
    QTest::newRow("empty texture") << editor << sheetMode << "gloss" << "" << false << false;
    // Joined to the folder, this path would lead back to the real texture. The row passes only if
    // a name with a slash is refused, not because a file is absent.
    QTest::newRow("texture is a path") << editor << sheetMode << "gloss" << "../coatings/" + kCoatingTexture << false
                                       << false;
    QTest::newRow("texture with a backslash") << editor << sheetMode << "gloss" << "x\\" + kCoatingTexture << false
                                              << false;
    QTest::newRow("no such texture") << editor << sheetMode << "gloss" << "missing" << false << false;
    // The view in a thumbnail scene paints no coating itself. thumbnailCoatedOnce covers the
    // finished thumbnail, where it is expected.
    QTest::newRow("thumbnail scene") << int(PaintContextThumbnail) << 0 << "gloss" << kCoatingTexture << false
                                     << false;
}

void TestCoverViews::coating()
{
    QFETCH(int, context);
    QFETCH(int, mode);
    QFETCH(QString, id);
    QFETCH(QString, texture);
    QFETCH(bool, onCrop);
    QFETCH(bool, onBleed);

    CoverSheet* sheet = cover();
    Book book(QStringLiteral("book"), withPages(sheet));
    sheet->setBackgroundColor(DataTypes::FullPage, kDesign, true);
    // The attribute carries the coating's id and, under the texture key, the name of the picture.
    // The rows with an empty id or texture expect that one without the other has no effect.
    book.setAttribute(attributeValue(AttributeName::Coating, id, AttributeValue::kTextureKey, texture));
    SheetGraphics* view = book.viewIn(sheet, PaintContextType(context), DisplayMode(mode));
    QVERIFY(view);
    const double scale = 2.0;
    // The background has to be among the steps, since the coating is multiplied with what lies
    // beneath it.
    const QImage image = paintSteps(view, scale, Background | LookAndFeel);
    // Multiplied: the design shows through, darkened by the texture.
    const QColor coated = multiplied(kDesign, kCoatingGrey);
    // This point lies inside the crop box, which starts at 15, and on the left part of the cover,
    // away from the spine.
    const QColor inCrop = colourAt(image, QPointF(80.0, 100.0), scale);
    // With x = 5 the point is in the left bleed. Its height of 40 falls in the stretch that
    // edgeWarning expects to be free of text, so the warning in sheet mode does not disturb the
    // colour.
    const QColor inBleed = colourAt(image, QPointF(5.0, 40.0), scale);
    QVERIFY2(near(inCrop, onCrop ? coated : kDesign, 6), qPrintable(inCrop.name()));
    QVERIFY2(near(inBleed, onBleed ? coated : kDesign, 6), qPrintable(inBleed.name()));
}

void TestCoverViews::thumbnailCoatedOnce()
{
    CoverSheet* sheet = cover();
    Book book(QStringLiteral("book"), withPages(sheet));
    sheet->setBackgroundColor(DataTypes::FullPage, kDesign, true);
    book.setAttribute(attributeValue(AttributeName::Coating, QStringLiteral("gloss"), AttributeValue::kTextureKey,
                                     kCoatingTexture));
    // An editor exists too: its view must not add its coating to the thumbnail.
    QVERIFY(book.editorView(sheet, DisplayModeSheet));
    // The thumbnail comes from the sheet and not from a view picked by the test, so this covers
    // the whole path that produces it.
    const QImage thumbnail = sheet->createThumbnail(QSizeF(300.0, 300.0), PaintContextThumbnail);
    QVERIFY(!thumbnail.isNull());
    // Three quarters across and a third down: on the right half, clear of the spine and of the
    // image's edges.
    const QColor front = thumbnail.pixelColor(thumbnail.width() * 3 / 4, thumbnail.height() / 3);
    // One coating gives (100, 50, 25). A second one would give about (50, 25, 12), well outside
    // the tolerance of 6.
    QVERIFY2(near(front, multiplied(kDesign, kCoatingGrey), 6), qPrintable(front.name()));
}

void TestCoverViews::unprintableHalf_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("context");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("preview");
    QTest::addColumn<bool>("black");
    QTest::addColumn<bool>("marked");

    // black says whether the right half is filled, marked whether hatching and text lie on top. A
    // full cover is never filled, and marks are expected only in the editor with preview drawing
    // off.
    const int back = int(Sheet::BackCoverSheet);
    const int single = int(Sheet::SingleCoverSheet);
    const int editor = int(PaintContextEditor);
    const int sheetMode = int(DisplayModeSheet);
    const int overview = int(DisplayModeOverview);
    QTest::newRow("full cover, editor") << int(Sheet::CoverSheet) << editor << sheetMode << false << false << false;
    QTest::newRow("full cover, thumbnail") << int(Sheet::CoverSheet) << int(PaintContextThumbnail) << 0 << false
                                           << false << false;
    QTest::newRow("back cover, thumbnail") << back << int(PaintContextThumbnail) << 0 << false << true << false;
    QTest::newRow("back cover, preview pdf") << back << int(PaintContextPreviewPdf) << 0 << false << true << false;
    QTest::newRow("back cover, theme pack") << back << int(PaintContextThemePackThumbnail) << 0 << false << true
                                            << false;
    QTest::newRow("back cover, editor overview") << back << editor << overview << false << true << true;
    QTest::newRow("back cover, editor with bleed") << back << editor << sheetMode << false << true << true;
    // The one row with the preview on: the half stays black in the editor, but its marks go.
    QTest::newRow("single cover, preview drawing mode") << single << editor << sheetMode << true << true << false;
    QTest::newRow("single cover, editor") << single << editor << sheetMode << false << true << true;
}

void TestCoverViews::unprintableHalf()
{
    QFETCH(int, type);
    QFETCH(int, context);
    QFETCH(int, mode);
    QFETCH(bool, preview);
    QFETCH(bool, black);
    QFETCH(bool, marked);

    CoverSheet* sheet = cover(Sheet::Type(type));
    Book book(QStringLiteral("book"), withPages(sheet));
    SheetGraphics* view = book.viewIn(sheet, PaintContextType(context), DisplayMode(mode));
    QVERIFY(view);
    UserDefault::instance()->_setPreviewDrawingMode(preview);
    const double scale = 3.0;
    // The ground is blue, which is neither black, light grey nor close to white. Pixels that
    // nothing was painted on therefore fall into none of the counts below.
    const QImage image = paintSteps(view, scale, CropBoxBleed, QColor(0, 0, 255));
    const QRectF crop = sheet->cropBox();
    const double half = sheet->size().width() / 2.0;
    // Where the bleed is painted, the filled part starts later by the width of the bleed: 15 to
    // the right of the middle for a crop box at 15. Otherwise it starts at the middle itself.
    const double start = view->shouldPaintCropBoxBleed() ? half + crop.x() : half;
    const QRectF unprintable(start, crop.y(), crop.right() - start, crop.height());
    // One millimetre less on each side, 3 pixels at this scale, keeps blended edge pixels out of
    // the exact comparisons.
    const QRectF inner = unprintable.adjusted(1.0, 1.0, -1.0, -1.0);
    // The area is counted with the same function as the colours, so both round the rectangle alike
    // and dark can equal area exactly.
    const int area = countPixels(image, inner, scale, [](const QColor&) { return true; });
    const int dark = countPixels(image, inner, scale, [](const QColor& c) { return near(c, Qt::black); });
    const int hatch = countPixels(image, inner, scale, [](const QColor& c) { return near(c, Qt::lightGray, 6); });
    const int text = countPixels(image, inner, scale, [](const QColor& c) { return qGray(c.rgb()) > 240; });
    // The front half is never touched.
    QCOMPARE(countPixels(image, QRectF(crop.x() + 1.0, crop.y() + 1.0, half - crop.x() - 30.0, crop.height() - 2.0),
                         scale, [](const QColor& c) { return near(c, Qt::black) || near(c, Qt::lightGray, 6); }),
             0);
    if (!black) {
        QCOMPARE(dark, 0);
        return;
    }
    // Without marks each pixel of the inset half must be black, so a single stray line or letter
    // fails the row.
    if (!marked) {
        QCOMPARE(dark, area);
        return;
    }
    // With marks black still has to prevail, while hatching must cover more than a fiftieth of the
    // area. Light grey and near white are counted apart, so text can't pass for hatching.
    QVERIFY(dark > area / 2);
    QVERIFY2(hatch > area / 50, qPrintable(QString::number(hatch)));
    QVERIFY2(text > 30, qPrintable(QString::number(text)));
    // The text stands in the middle half.
    const QRectF outerQuarter(unprintable.x(), unprintable.y(), unprintable.width() / 4.0 - 1.0, unprintable.height());
    QCOMPARE(countPixels(image, outerQuarter, scale, [](const QColor& c) { return qGray(c.rgb()) > 240; }), 0);
}

void TestCoverViews::materialCoverProductionDrawing()
{
    // The drawing is checked through the text in the PDF, which needs an external tool. Where it
    // isn't installed the test is skipped.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    auto* sheet = cover<MaterialCoverSheet>();
    Book book(QStringLiteral("materialcoverbook"), withPages(sheet));
    book.setAttribute(attributeValue(AttributeName::CoverMaterial, QStringLiteral("linen-blue")));
    book.setAttribute(attributeValue(AttributeName::Endleaf, QStringLiteral("endleaf-grey")));
    book.setAttribute(attributeValue(AttributeName::EmbossingColor, QStringLiteral("emboss-gold")));
    const QRectF crop = sheet->cropBox();
    // Adds an embossing text with the given box and font to the sheet's current layer. The undo
    // stack is locked only while the item is appended, and the font is set beforehand by a call
    // without undo.
    auto addText = [&](const QRectF& rect, const QString& font) {
        auto* text = new EmbossingTextItem();
        text->init(rect.topLeft(), rect.size());
        text->setEmbossingFontNoUndo(attributeValue(AttributeName::EmbossingFont, font));
        book.project->lockUndoStack();
        sheet->currentLayer()->appendItem(text);
        book.project->unlockUndoStack();
        return text;
    };
    // One box with room beside it, one over the whole height at the right crop edge, with no room anywhere.
    addText(QRectF(300.0, 100.0, 60.0, 20.0), QStringLiteral("serif28"));
    const QRectF tight(crop.right() - 40.0, crop.y(), 40.0, crop.height());
    addText(tight, QStringLiteral("script20"));

    // The print PDF context is the one that brings the production drawing.
    // materialCoverOnScreenLikeAnyCover checks two contexts that must not show it.
    RenderScene render(sheet, PaintContextPrintPdf);
    QVERIFY(qobject_cast<MaterialCoverSheetGraphics*>(render.view));
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("cover.pdf"));
    {
        // The block ends the painter first and then the writer, in reverse order of their
        // declaration. The file is complete only after that, and pdftotext must not read it
        // earlier.
        QPdfWriter writer(pdf);
        writer.setResolution(300);
        writer.setPageSize(QPageSize(sheet->size(), QPageSize::Millimeter));
        // Without margins the page's origin is the sheet's origin, so the word positions read back
        // below can be compared with sheet coordinates directly.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        // 300 dots per inch are 300 / 25.4 dots per millimetre, so a width of 450 becomes about
        // 5315 dots and the sheet is drawn at its true size.
        const QRectF target(QPointF(0.0, 0.0), sheet->size() * 300.0 / 25.4);
        render.scene.render(&painter, target, QRectF(QPointF(0.0, 0.0), sheet->size()), Qt::IgnoreAspectRatio);
    }
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(30000));
    // Line breaks and runs of spaces become single spaces, so the long label is found even if it
    // is spread over several lines.
    const QString content = QString::fromUtf8(text.readAllStandardOutput()).simplified();
    QVERIFY2(content.contains(QStringLiteral("Material: linen-blue Vorsatzpapier: endleaf-grey Praegefarbe: "
                                             "emboss-gold")),
             qPrintable(content));
    QVERIFY(content.contains(QStringLiteral("serif28")));
    QVERIFY(content.contains(QStringLiteral("script20")));

    // The label that fits nowhere stands right of its box, on its top edge.
    QProcess boxes;
    // In this mode pdftotext writes each word with its bounding box, measured in points from the
    // top left of the page.
    boxes.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    QVERIFY(boxes.waitForFinished(30000));
    const QString html = QString::fromUtf8(boxes.readAllStandardOutput());
    // Captures 1 to 4 are left, top, right and bottom of the word. The left and bottom edges are
    // used below.
    const QRegularExpression word(QStringLiteral("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                                                 "yMax=\"([0-9.]+)\">script20<"));
    const QRegularExpressionMatch match = word.match(html);
    QVERIFY2(match.hasMatch(), qPrintable(html));
    // A point is 1/72 inch, so a millimetre has about 2.83 points. Dividing by this brings the
    // word's box back to sheet millimetres.
    const double pointsPerMillimetre = 72.0 / 25.4;
    QVERIFY2(qAbs(match.captured(1).toDouble() / pointsPerMillimetre - tight.right()) < 1.5,
             qPrintable(match.captured(1)));
    // Its baseline is the box's top edge: the word ends there.
    QVERIFY(qAbs(match.captured(4).toDouble() / pointsPerMillimetre - tight.top()) < 2.0);
}

void TestCoverViews::materialCoverOnScreenLikeAnyCover()
{
    auto* sheet = cover<MaterialCoverSheet>();
    Book book(QStringLiteral("materialcoverbook"), withPages(sheet));
    book.setAttribute(attributeValue(AttributeName::CoverMaterial, QStringLiteral("linen-blue")));
    // In these contexts the material cover must look just like a plain cover of the same sheet,
    // although a cover material is set.
    for (PaintContextType context : {PaintContextThumbnail, PaintContextPreviewPdf}) {
        RenderScene render(sheet, context);
        QVERIFY(qobject_cast<MaterialCoverSheetGraphics*>(render.view));
        // Declared after render, so it is destroyed before the scene it was given.
        CoverSheetGraphics plain(sheet, &render.scene);
        // Both images are compared pixel by pixel without tolerance, using the same steps and
        // scale, so the view class is the only difference.
        QCOMPARE(paintSteps(render.view, 1.0, Background | CropBoxBleed | LookAndFeel),
                 paintSteps(&plain, 1.0, Background | CropBoxBleed | LookAndFeel));
    }
}

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    // Registered before the first test builds a Book. The application object has to exist by then
    // as well, since the tests load pixmaps.
    PropertyObserver::registerMetaTypes();
    TestCoverViews test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_coverviews.moc"
