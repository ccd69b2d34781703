/*
 * Checks how the views of book spreads look and measure by painting them into images and sampling
 * pixels, or by asking for shapes, tiles and rings. A test makes sheets with spread(), hands them
 * to a Book, which builds product and project, and then gets the view from a RenderScene or from
 * the Book's editor. paintSteps() paints chosen steps of that view without going through a scene,
 * and colourAt() and countPixels() read the result back in millimetres. Tests share process-wide
 * state: the preview drawing mode, the clipboard's animation flag and the picture cache; init()
 * and cleanup() reset the first two.
 */
#include "BookViewFixtures.h"

#include "app/UserDefault.h"
#include "app/Utilities.h"
#include "images/ImageManager.h"
#include "model/catalogue/AttributeName.h"
#include "model/page/BookEndLeafSheet.h"
#include "model/page/DoublePageSheet.h"
#include "model/page/WiredDoublePageSheet.h"
#include "view/sheets/BookEndLeafSheetGraphics.h"
#include "view/sheets/BookletDoublePageSheetGraphics.h"
#include "view/sheets/DoublePageSheetGraphics.h"
#include "view/sheets/FirstPageHintItem.h"
#include "view/sheets/WiredDoublePageSheetGraphics.h"

#include <QApplication>
#include <QSvgRenderer>
#include <QTest>
#include <QThread>

using namespace bookviews;

namespace {

// In millimetres: a trimmed spread of 420 x 297 with 3 of bleed on each side, so 426 x 303. The
// fold is at x = 213 whether taken as half of kSpread or as the centre of kSpreadCrop; tests use
// both, so the two constants must stay symmetrical.
const QSizeF kSpread(426.0, 303.0);
const QRectF kSpreadCrop(3.0, 3.0, 420.0, 297.0);
// Two entries, so that there is a choice of end leaf. endLeafHalf() compares this with a list of
// one, where the editor writes no text.
const QString kTwoEndLeaves = QStringLiteral("<endleaf id=\"endleaf-white\" color=\"#FFFFFF\"/>"
                                             "<endleaf id=\"endleaf-red\" color=\"#C81E28\"/>");

// Gives back a bare, initialised sheet that belongs to no project yet; it is meant to be passed on
// to a Book. The type comes first so that end-leaf tests can change it and keep the standard size
// and crop.
template<typename T>
T* spread(Sheet::Type type = Sheet::DoublePage, const QSizeF& size = kSpread, const QRectF& crop = kSpreadCrop)
{
    auto* sheet = new T();
    sheet->init(type, size, crop);
    return sheet;
}

QList<Sheet*> threeSpreads()
{
    return {spread<DoublePageSheet>(), spread<DoublePageSheet>(), spread<DoublePageSheet>()};
}

// Qt's light grey is 192 in each channel, so this accepts 186 to 198. White and the end-leaf
// colours used here fall outside that range.
bool isLightGrey(const QColor& c)
{
    return near(c, QColor(Qt::lightGray), 6);
}

} // namespace

// QtTest runs each private slot as a test, feeds it the rows of the slot with the same name plus
// _data, and calls init() and cleanup() around every row.
class TestBookViews : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void viewsByKind_data();
    void viewsByKind();
    void gradientAndFold_data();
    void gradientAndFold();
    void noGradientInPrint();
    void hintTextByProduct_data();
    void hintTextByProduct();
    void endLeafHalf_data();
    void endLeafHalf();
    void endLeafStopsShortOfTheFoldWithBleed();
    void endLeafShapeAndRepaint();
    void threadTiles_data();
    void threadTiles();
    void threadOnlyForThreadBoundBooklets_data();
    void threadOnlyForThreadBoundBooklets();
    void unloadableThreadLeavesTheRest();
    void wiredRings();
    void wiredShowsNoHint();
    void wiredCornersAreRounded();
    void picturesLoadOnTheGuiThreadOnly();
};

void TestBookViews::init()
{
    UserDefault::instance()->_setPreviewDrawingMode(false);
}

// Runs after a failed check too: QVERIFY and QCOMPARE return from the test at once, so resetting
// at the end of a test body would be skipped.
void TestBookViews::cleanup()
{
    UserDefault::instance()->_setPreviewDrawingMode(false);
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
}

void TestBookViews::viewsByKind_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QByteArray>("view");

    // The kind numbers are decoded in viewsByKind(): 0 is a plain double page, 1 an end leaf, 2 a
    // wired double page. The last two rows use the same sheet class and differ only in product
    // type, so they show that the product decides between the wired and the booklet view.
    QTest::newRow("double page") << "book" << 0 << QByteArray("DoublePageSheetGraphics");
    QTest::newRow("end leaf") << "book" << 1 << QByteArray("BookEndLeafSheetGraphics");
    QTest::newRow("wired") << "wired" << 2 << QByteArray("WiredDoublePageSheetGraphics");
    QTest::newRow("booklet") << "booklet" << 2 << QByteArray("BookletDoublePageSheetGraphics");
}

void TestBookViews::viewsByKind()
{
    QFETCH(QString, product);
    QFETCH(int, kind);
    QFETCH(QByteArray, view);

    // The casts give the branches of the conditional one common type, without which it would not
    // compile.
    Sheet* sheet = kind == 0   ? static_cast<Sheet*>(spread<DoublePageSheet>())
                   : kind == 1 ? static_cast<Sheet*>(spread<BookEndLeafSheet>(Sheet::FirstPage))
                               : static_cast<Sheet*>(spread<WiredDoublePageSheet>());
    // The Book has to exist before the scene asks for the view, because the choice of view depends
    // on the product the sheet's project has.
    Book book(product, {sheet});
    RenderScene render(sheet, PaintContextThumbnail);
    QVERIFY(render.view);
    // The class name must match exactly. A qobject_cast would also accept a subclass and so could
    // not tell a special view from its base.
    QCOMPARE(QByteArray(render.view->metaObject()->className()), view);
}

void TestBookViews::gradientAndFold_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<bool>("shadow");

    QTest::newRow("book") << "book" << true;
    QTest::newRow("soft cover book") << "softcoverbook" << true;
    QTest::newRow("booklet") << "booklet" << true;
    for (const char* flat : {"realphoto", "cardfolded", "realphotoplus", "flatbook", "flatbookplus", "signature_flat",
                             "cube_flat"})
        QTest::newRow(flat) << QString::fromLatin1(flat) << false;
}

void TestBookViews::gradientAndFold()
{
    QFETCH(QString, product);
    QFETCH(bool, shadow);

    Sheet* sheet = spread<DoublePageSheet>();
    Book book(product, {sheet});
    RenderScene render(sheet, PaintContextThumbnail);
    // At 2 pixels per millimetre the fold at 213 mm falls on pixel column 426, and the samples 3
    // mm beside it on columns 420 and 432.
    const double scale = 2.0;
    const QImage image = paintSteps(render.view, scale, LookAndFeel);
    const double fold = kSpreadCrop.center().x();
    const double middle = kSpreadCrop.center().y();

    // The fold line, on every product.
    QVERIFY(qGray(colourAt(image, QPointF(fold, middle), scale).rgb()) < 200);
    // Only the look-and-feel step is painted, onto white, so a sample that is still white was not
    // shaded. The outer samples lie 2 mm inside the crop box, at x = 5 and x = 421.
    const QColor outerLeft = colourAt(image, QPointF(kSpreadCrop.left() + 2.0, middle), scale);
    const QColor outerRight = colourAt(image, QPointF(kSpreadCrop.right() - 2.0, middle), scale);
    const QColor besideFoldLeft = colourAt(image, QPointF(fold - 3.0, middle), scale);
    const QColor besideFoldRight = colourAt(image, QPointF(fold + 3.0, middle), scale);
    QVERIFY(near(outerLeft, Qt::white));
    QVERIFY(near(outerRight, Qt::white));
    if (shadow) {
        // With an outer grey value of 255, the sample beside the fold has to be below 215.
        QVERIFY2(qGray(besideFoldLeft.rgb()) < qGray(outerLeft.rgb()) - 40, qPrintable(besideFoldLeft.name()));
        QVERIFY2(qGray(besideFoldRight.rgb()) < qGray(outerRight.rgb()) - 40, qPrintable(besideFoldRight.name()));
        // Darker all the way in towards the fold.
        const QColor quarter = colourAt(image, QPointF(fold - 60.0, middle), scale);
        QVERIFY(qGray(quarter.rgb()) > qGray(besideFoldLeft.rgb()));
    } else {
        // 3 mm is far enough from the fold to miss the fold line, which flat products have as
        // well.
        QVERIFY(near(besideFoldLeft, Qt::white));
        QVERIFY(near(besideFoldRight, Qt::white));
    }
}

void TestBookViews::noGradientInPrint()
{
    // A print scene's view never builds the shadow, even when asked to paint its look.
    Sheet* sheet = spread<DoublePageSheet>();
    Book book(QStringLiteral("book"), {sheet});
    RenderScene render(sheet, PaintContextPrintPdf);
    const QImage image = paintSteps(render.view, 2.0, LookAndFeel);
    const double fold = kSpreadCrop.center().x();
    // For the same product at the same distance from the fold, gradientAndFold() demands a clear
    // shadow in a thumbnail. Only the paint context differs here.
    QVERIFY(near(colourAt(image, QPointF(fold - 3.0, 150.0), 2.0), Qt::white));
}

void TestBookViews::hintTextByProduct_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("name");

    QTest::newRow("flatbook") << "flatbook" << "Velmora";
    QTest::newRow("flatbookplus") << "flatbookplus" << "Velmora";
    QTest::newRow("signature_flat") << "signature_flat" << "Velmora";
    QTest::newRow("realphoto") << "realphoto" << "Quillane";
    QTest::newRow("book") << "book" << "Quillane";
}

void TestBookViews::hintTextByProduct()
{
    QFETCH(QString, product);
    QFETCH(QString, name);

    Sheet* sheet = spread<DoublePageSheet>();
    Book book(product, {sheet});
    RenderScene render(sheet, PaintContextThumbnail);
    // A single arg() call replaces both %1 places, so the name is expected twice. The text is read
    // straight from the view, whether or not a hint is being shown.
    QCOMPARE(render.view->firstPageHint(),
             QStringLiteral("Start your design on this page.\nWith the %1 and %1 Plus photobooks you can print on the "
                            "first page.")
                 .arg(name));
}

void TestBookViews::endLeafHalf_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("context");
    QTest::addColumn<QString>("offered");
    QTest::addColumn<QString>("colour");
    QTest::addColumn<bool>("hatched");
    QTest::addColumn<QColor>("text");

    // An invalid colour marks rows that expect no text; endLeafHalf() tests for it with isValid().
    const QColor none;
    const int first = int(Sheet::FirstPage);
    const int last = int(Sheet::LastPage);
    const int editor = int(PaintContextEditor);
    const int thumbnail = int(PaintContextThumbnail);
    const QString one = QStringLiteral("<endleaf id=\"endleaf-red\" color=\"#C81E28\"/>");
    QTest::newRow("first page, thumbnail") << first << thumbnail << kTwoEndLeaves << "#C81E28" << false << none;
    QTest::newRow("last page, thumbnail") << last << thumbnail << kTwoEndLeaves << "#C81E28" << false << none;
    QTest::newRow("preview pdf") << last << int(PaintContextPreviewPdf) << kTwoEndLeaves << "#C81E28" << false
                                 << none;
    QTest::newRow("theme pack thumbnail") << first << int(PaintContextThemePackThumbnail) << kTwoEndLeaves
                                          << "#C81E28" << false << none;
    QTest::newRow("editor, white text on colour") << first << editor << kTwoEndLeaves << "#C81E28" << true
                                                  << QColor(Qt::white);
    QTest::newRow("editor, black text on white") << last << editor << kTwoEndLeaves << "#FFFFFF" << true
                                                 << QColor(Qt::black);
    // Differs from the row for white text on colour only in offering a single end leaf: the
    // hatching stays and the text goes.
    QTest::newRow("editor, no choice, no text") << first << editor << one << "#C81E28" << true << none;
}

void TestBookViews::endLeafHalf()
{
    QFETCH(int, type);
    QFETCH(int, context);
    QFETCH(QString, offered);
    QFETCH(QString, colour);
    QFETCH(bool, hatched);
    QFETCH(QColor, text);

    auto* leaf = spread<BookEndLeafSheet>(Sheet::Type(type));
    Book book(QStringLiteral("book"), {leaf}, offered);
    book.setAttribute(attributeValue(AttributeName::Endleaf, QStringLiteral("chosen"), AttributeValue::kColorKey,
                                     colour));
    // In the editor: the overview, without bleed, where the glued half reaches the fold.
    SheetGraphics* view = book.viewIn(leaf, PaintContextType(context), DisplayModeOverview);
    QVERIFY(view);
    const double scale = 4.0;
    // The ground is blue because it is neither an end-leaf colour, nor grey, nor a text colour. On
    // a white ground, a white end leaf that was never painted would pass.
    const QImage image = paintSteps(view, scale, CropBoxBleed, QColor(0, 0, 255));
    const bool lastPage = type == Sheet::LastPage;
    const double fold = kSpread.width() / 2.0;
    // On the last page the glued half is the right one, x from 213 to 423; on the first page it is
    // the left one, x from 3 to 213. The printable rectangle below is the opposite half.
    const QRectF glued = lastPage ? QRectF(fold, kSpreadCrop.y(), kSpreadCrop.width() / 2.0, kSpreadCrop.height())
                                  : QRectF(kSpreadCrop.x(), kSpreadCrop.y(), kSpreadCrop.width() / 2.0,
                                           kSpreadCrop.height());
    const QRectF printable = lastPage ? QRectF(kSpreadCrop.x(), 3.0, fold - kSpreadCrop.x(), kSpreadCrop.height())
                                      : QRectF(fold, 3.0, fold - kSpreadCrop.x(), kSpreadCrop.height());
    const QColor chosen(colour);
    // Counting with a test that accepts everything gives the number of pixels after the same
    // rounding and clipping as the coloured count, so the two can be compared exactly. The inset
    // of 1 mm keeps edge pixels out: 208 x 295 mm is 832 x 1180 pixels before clipping to the
    // image.
    const int area = countPixels(image, glued.adjusted(1, 1, -1, -1), scale, [](const QColor&) { return true; });
    const int coloured = countPixels(image, glued.adjusted(1, 1, -1, -1), scale,
                                     [&](const QColor& c) { return near(c, chosen); });
    // The printable page is left alone.
    QCOMPARE(countPixels(image, printable.adjusted(1, 1, -1, -1), scale,
                         [](const QColor& c) { return c != QColor(0, 0, 255); }),
             0);
    const int grey = countPixels(image, glued, scale, isLightGrey);
    if (hatched) {
        // Hatching has to cover more than a fiftieth of the half with light grey, yet leave more
        // than half of it in the chosen colour. Without hatching there may be no grey at all and
        // every pixel must have the chosen colour.
        QVERIFY2(grey > area / 50, qPrintable(QString::number(grey)));
        QVERIFY(coloured > area / 2);
    } else {
        QCOMPARE(grey, 0);
        QCOMPARE(coloured, area);
    }
    // The production text stands in the middle half of the glued half only.
    const QRectF middle(glued.x() + glued.width() / 4.0, glued.y(), glued.width() / 2.0, glued.height());
    // The second condition stops the leaf's own colour from counting as text. Hatching does not
    // count either: its 192 is 63 away from white and 192 from black, both beyond the tolerance of
    // 30.
    auto isText = [&](const QColor& c) { return text.isValid() && near(c, text, 30) && !near(c, chosen, 30); };
    // When no text is expected this counts any foreign colour instead, that is, anything neither
    // close to the chosen colour nor light grey, and the result must be 0.
    const int written = countPixels(image, middle, scale, [&](const QColor& c) {
        return text.isValid() ? isText(c) : (!near(c, chosen, 30) && !isLightGrey(c));
    });
    if (text.isValid()) {
        QVERIFY2(written > 30, qPrintable(QString::number(written)));
        // Checks the quarter to the left of the text, stopping 1 mm early so that rounding cannot
        // reach into the middle half.
        QCOMPARE(countPixels(image, QRectF(glued.x(), glued.y(), glued.width() / 4.0 - 1.0, glued.height()), scale,
                             isText),
                 0);
    } else {
        QCOMPARE(written, 0);
    }
}

void TestBookViews::endLeafStopsShortOfTheFoldWithBleed()
{
    auto* first = spread<BookEndLeafSheet>(Sheet::FirstPage);
    auto* last = spread<BookEndLeafSheet>(Sheet::LastPage);
    Book book(QStringLiteral("book"), {first, spread<DoublePageSheet>(), last}, kTwoEndLeaves);
    const QColor red(0xC8, 0x1E, 0x28);
    book.setAttribute(attributeValue(AttributeName::Endleaf, QStringLiteral("red"), AttributeValue::kColorKey,
                                     red.name()));
    const double scale = 4.0;
    const double bleed = kSpreadCrop.x();
    const double fold = kSpread.width() / 2.0;
    const double y = 40.0;
    // The casts are needed so that the braced list has a single element type.
    for (Sheet* leaf : {static_cast<Sheet*>(first), static_cast<Sheet*>(last)}) {
        SheetGraphics* view = book.editorView(leaf, DisplayModeSheet);
        QVERIFY(view);
        // A precondition for the samples below: in the overview, without bleed, endLeafHalf()
        // expects the colour to run right up to the fold.
        QVERIFY(view->shouldPaintCropBoxBleed());
        const QImage image = paintSteps(view, scale, CropBoxBleed);
        // Points from the fold into the glued half. The first sample is half a bleed width away,
        // at x = 211.5 on the first page and 214.5 on the last.
        const double side = leaf == first ? -1.0 : 1.0;
        // One bleed width beside the fold shows only the bleed's grey over white; just beyond it the colour.
        const QColor besideFold = colourAt(image, QPointF(fold + side * bleed / 2.0, y), scale);
        QVERIFY2(near(besideFold, QColor(166, 166, 166), 10), qPrintable(besideFold.name()));
        // A strip 1 mm wide and 20 mm high, centred 5 mm from the fold. One matching pixel is
        // enough, since the editor may draw hatching over parts of the colour.
        const int beyond = countPixels(image, QRectF(fold + side * (bleed + 2.0) - 0.5, y, 1.0, 20.0), scale,
                                       [&](const QColor& c) { return near(c, red); });
        QVERIFY(beyond > 0);
    }
}

void TestBookViews::endLeafShapeAndRepaint()
{
    auto* first = spread<BookEndLeafSheet>(Sheet::FirstPage);
    Book book(QStringLiteral("book"), {first, spread<DoublePageSheet>()}, kTwoEndLeaves);
    // Render scenes clip the items to the trimmed printable page, the print file to the page with its bleed.
    RenderScene thumbnail(first, PaintContextThumbnail);
    QCOMPARE(thumbnail.view->shape().boundingRect(), first->paintCropBox());
    RenderScene print(first, PaintContextPrintPdf);
    QCOMPARE(print.view->shape().boundingRect(), first->paintBoundingRect());
    SheetGraphics* editor = book.editorView(first, DisplayModeSheet);
    QCOMPARE(editor->shape().boundingRect(), first->paintBoundingRect());

    // A new end-leaf colour repaints the leaf at once.
    const QColor red(0xC8, 0x1E, 0x28);
    // Taken before the colour is set and from the same view that is painted again afterwards, so
    // the change must reach an existing view. The point (100, 100) lies in the glued left half,
    // and the last check shows that it was not red beforehand.
    const QImage before = paintSteps(thumbnail.view, 1.0, CropBoxBleed);
    book.setAttribute(attributeValue(AttributeName::Endleaf, QStringLiteral("red"), AttributeValue::kColorKey,
                                     red.name()));
    QVERIFY(near(colourAt(paintSteps(thumbnail.view, 1.0, CropBoxBleed), QPointF(100.0, 100.0), 1.0), red));
    QVERIFY(!near(colourAt(before, QPointF(100.0, 100.0), 1.0), red));
}

void TestBookViews::threadTiles_data()
{
    QTest::addColumn<QRectF>("crop");
    QTest::addColumn<QList<double>>("tops");

    QList<double> whole;
    // Sixteen tops, from 3 to 183. The crop box ends at 207, so a tile at 195 would end exactly on
    // the edge.
    for (double y = 3.0; y <= 183.0; y += 12.0)
        whole << y;
    QTest::newRow("exact multiple: the tile ending on the edge is left out")
        << QRectF(3.0, 3.0, 420.0, 204.0) << whole;
    // 200 mm: 16 steps, 8 mm over, centred and truncated to 7.
    QList<double> centred;
    // The strict comparison applies the same rule as the row above: a tile has to end before the
    // crop's bottom at 203. The last top is 187, ending at 199.
    for (double y = 7.0; y + 12.0 < 203.0; y += 12.0)
        centred << y;
    QTest::newRow("centred in whole steps") << QRectF(3.0, 3.0, 420.0, 200.0) << centred;
    // 205 mm: 17 steps, the half millimetre over puts the first tile at 4.1, truncated to 4.
    QList<double> truncated;
    // Seventeen tops; the last tile runs from 196 to 208, just inside the crop's bottom at 208.6.
    for (double y = 4.0; y <= 196.0; y += 12.0)
        truncated << y;
    QTest::newRow("top truncated to a millimetre") << QRectF(3.6, 3.6, 418.8, 205.0) << truncated;
}

void TestBookViews::threadTiles()
{
    QFETCH(QRectF, crop);
    QFETCH(QList<double>, tops);

    // The height adds the same bleed above and below, for example 204 + 2 * 3 = 210. The width
    // stays 426 because each row's crop box is centred in it: 3.6 + 418.8 + 3.6 is 426 as well.
    auto* sheet = spread<WiredDoublePageSheet>(Sheet::DoublePage, QSizeF(426.0, crop.height() + 2 * crop.y()), crop);
    Book book(QStringLiteral("booklet"), {sheet});
    RenderScene render(sheet, PaintContextThumbnail);
    auto* booklet = qobject_cast<BookletDoublePageSheetGraphics*>(render.view);
    QVERIFY(booklet);
    const QList<QRectF> tiles = booklet->threadTiles(QSizeF(2.0, 12.0));
    QList<double> got;
    for (const QRectF& tile : tiles) {
        got << tile.y();
        QCOMPARE(tile.size(), QSizeF(2.0, 12.0));
        // A 2 mm tile starts at 212 and so straddles the fold at 213.
        QCOMPARE(tile.x(), (426.0 - 2.0) / 2.0);
    }
    QCOMPARE(got, tops);
}

void TestBookViews::threadOnlyForThreadBoundBooklets_data()
{
    QTest::addColumn<QString>("product");
    QTest::addColumn<QString>("binding");
    QTest::addColumn<bool>("thread");

    // Only the first row meets both conditions. The others each break one: another binding, a
    // binding that differs in case, or another product.
    QTest::newRow("thread-bound booklet") << "booklet" << "thread" << true;
    QTest::newRow("stapled booklet") << "booklet" << "staple" << false;
    QTest::newRow("binding in capitals") << "booklet" << "Thread" << false;
    QTest::newRow("folded card") << "cardfolded" << "thread" << false;
}

void TestBookViews::threadOnlyForThreadBoundBooklets()
{
    QFETCH(QString, product);
    QFETCH(QString, binding);
    QFETCH(bool, thread);

    auto* sheet = spread<WiredDoublePageSheet>();
    Book book(product, {sheet});
    book.setAttribute(attributeValue(AttributeName::Binding, binding));
    RenderScene render(sheet, PaintContextThumbnail);
    const double scale = 4.0;
    const QImage image = paintSteps(render.view, scale, LookAndFeel);
    // The thread's beige, centred on the sheet, where only the grey fold line would be.
    auto beige = [](const QColor& c) { return c.red() - c.blue() > 25; };
    const int tinted = countPixels(image, QRectF(212.0, 3.0, 2.0, 297.0), scale, beige);
    if (thread)
        QVERIFY2(tinted > 100, qPrintable(QString::number(tinted)));
    else
        QCOMPARE(tinted, 0);
}

void TestBookViews::unloadableThreadLeavesTheRest()
{
    // The cache keeps a renderer for the run: a damaged one is seeded in a process of its own.
    if (!QCoreApplication::arguments().contains(QStringLiteral("unloadableThreadLeavesTheRest")))
        QSKIP("runs alone (ctest tst_bookviews_nothread)");
    // This has to be the key under which the view looks for its thread, and it has to be filled
    // before the view paints. Otherwise the intact picture would be drawn and the beige count at
    // the end would not be 0.
    const QString path = QStringLiteral(":/images/bookletthread.svg");
    // A damaged thread picture in the cache stands for one that cannot be loaded.
    QSvgRenderer* broken = ImageManager::_cache.cacheSvgRenderer(path, QByteArray("<svg"));
    // No renderer and an invalid one both stand for a picture that cannot be drawn.
    QVERIFY(!broken || !broken->isValid());
    auto* sheet = spread<WiredDoublePageSheet>();
    Book book(QStringLiteral("booklet"), {sheet});
    book.setAttribute(attributeValue(AttributeName::Binding, QStringLiteral("thread")));
    RenderScene render(sheet, PaintContextThumbnail);
    const double scale = 4.0;
    const QImage image = paintSteps(render.view, scale, LookAndFeel);
    // The fold line at 213 and the shadow 3 mm beside it must still be there, so a missing thread
    // does not end the painting early.
    QVERIFY(qGray(colourAt(image, QPointF(213.0, 150.0), scale).rgb()) < 200);
    QVERIFY(qGray(colourAt(image, QPointF(210.0, 150.0), scale).rgb()) < 230);
    QCOMPARE(countPixels(image, QRectF(212.0, 3.0, 2.0, 297.0), scale,
                         [](const QColor& c) { return c.red() - c.blue() > 25; }),
             0);
}

void TestBookViews::wiredRings()
{
    auto* sheet = spread<WiredDoublePageSheet>();
    Book book(QStringLiteral("wired"), {sheet});
    RenderScene render(sheet, PaintContextThumbnail);
    auto* wired = qobject_cast<WiredDoublePageSheetGraphics*>(render.view);
    QVERIFY(wired);
    QVERIFY(wired->isHookVisible());

    // 10 mm rings from 6 mm below the crop top while they end within the crop box's height.
    const QList<QRectF> rings = wired->ringRects(QSizeF(12.0, 10.0));
    // Measured against the crop bottom (300) a 29th ring would still fit.
    QCOMPARE(rings.size(), 28);
    // Centred on the fold, 213 - 6 = 207, and starting at 3 + 6 = 9. The 28th ring runs from 279
    // to 289; another would end at 299, beyond the height of 297.
    QCOMPARE(rings.first(), QRectF(207.0, 9.0, 12.0, 10.0));
    QCOMPARE(rings.last().bottom(), 289.0);

    const double scale = 4.0;
    QImage image = paintSteps(wired, scale, LookAndFeel);
    auto dark = [](const QColor& c) { return qGray(c.rgb()) < 100; };
    const QRectF ringColumn(207.0, 3.0, 12.0, 297.0);
    QVERIFY(countPixels(image, ringColumn, scale, dark) > 200);
    // The shadow lies over the middle of the sheet; no binding gradient beside the fold.
    QVERIFY(qGray(colourAt(image, QPointF(213.0, 5.0), scale).rgb()) < 250);
    QVERIFY(near(colourAt(image, QPointF(180.0, 150.0), scale), Qt::white));

    // Hiding the hook must take effect on the existing view. No dark pixel may remain, so anything
    // else painted in this column has to keep a grey value of 100 or more.
    wired->setHookInvisible();
    QVERIFY(!wired->isHookVisible());
    image = paintSteps(wired, scale, LookAndFeel);
    QCOMPARE(countPixels(image, ringColumn, scale, dark), 0);
}

void TestBookViews::wiredShowsNoHint()
{
    // A new lay-flat book whose second spread would show the hint.
    Book book(QStringLiteral("flatbook"), threeSpreads(), QString(), true);
    Sheet* second = book.sheets.at(1);
    // Without this precondition the missing hint on the wired view would prove nothing.
    QVERIFY(second->shouldShowFirstPageHint());
    SheetGraphics* plain = book.editorView(second, DisplayModeSheet);
    QVERIFY(plain);
    // Created directly, as a second view of the same sheet in the same scene, so the view class is
    // what differs from the plain view.
    auto* wired = new WiredDoublePageSheetGraphics(second, book.editor->graphicsScene());
    book.editor->graphicsScene()->addItem(wired);
    QVERIFY(!wired->firstPageHint().isEmpty());

    // The pixels are never looked at. Painting serves to let each view put up its hint item, so a
    // small canvas will do.
    QImage canvas(100, 100, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&canvas);
    plain->paintLookAndFeel(&painter, nullptr, nullptr);
    wired->paintLookAndFeel(&painter, nullptr, nullptr);
    painter.end();
    QVERIFY(plain->firstPageHintItem());
    QVERIFY(!wired->firstPageHintItem());
    // Deleting the item takes it out of the scene. If a check above fails, the test returns early
    // and the scene, which owns added items, deletes it.
    delete wired;
}

void TestBookViews::wiredCornersAreRounded()
{
    auto* sheet = spread<WiredDoublePageSheet>();
    Book book(QStringLiteral("wired"), {sheet});
    // At 0.4 mm in from both edges, a point falls outside a rounded corner once the radius exceeds
    // about 1.4 mm. The point 5 mm in serves as the counterpart that must stay inside.
    const QPointF corner = kSpreadCrop.topLeft() + QPointF(0.4, 0.4);
    const QPointF inside = kSpreadCrop.topLeft() + QPointF(5.0, 5.0);
    const QPointF bleed(1.5, 150.0);

    RenderScene render(sheet, PaintContextThumbnail);
    QVERIFY(!render.view->shape().contains(corner));
    QVERIFY(render.view->shape().contains(inside));
    const double scale = 4.0;
    QImage image((kSpread * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    // On a transparent ground, alpha 0 at a corner means that nothing was painted there.
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        // The whole scene is rendered, not single steps. The empty target stands for the full
        // image, which has the spread's proportions, so colourAt() can still convert millimetres
        // with the plain scale.
        render.scene.render(&painter, QRectF(), QRectF(QPointF(0.0, 0.0), kSpread));
    }
    QCOMPARE(colourAt(image, corner, scale).alpha(), 0);
    QCOMPARE(colourAt(image, kSpreadCrop.bottomRight() - QPointF(0.4, 0.4), scale).alpha(), 0);
    QVERIFY(near(colourAt(image, inside, scale), Qt::white));

    // With the bleed shown the bleed stays and only the page corners are cut.
    SheetGraphics* editor = book.editorView(sheet, DisplayModeSheet);
    QVERIFY(editor->shouldPaintCropBoxBleed());
    QVERIFY(editor->shape().contains(bleed));
    // The outer corner of the bleed stays square, while the page corner inside it is cut out.
    QVERIFY(editor->shape().contains(QPointF(1.0, 1.0)));
    QVERIFY(!editor->shape().contains(corner));
    QVERIFY(editor->shape().contains(inside));
    // The print view keeps its square corners, so the point cut away on screen belongs to its
    // shape.
    RenderScene print(sheet, PaintContextPrintPdf);
    QVERIFY(print.view->shape().contains(corner));
}

void TestBookViews::picturesLoadOnTheGuiThreadOnly()
{
    const QString path = QStringLiteral(":/images/page_gradient.png");
    // Shows that the picture exists and can be loaded, so a null result from the worker comes from
    // the thread and not from the path.
    QVERIFY(!cachedPixmapFromFile(path).isNull());
    bool nullOffThread = false;
    // QThread::create() hands ownership to the caller. The flag is read only after wait() has
    // succeeded, and it starts as false, so a worker that never ran cannot pass the test.
    std::unique_ptr<QThread> worker(QThread::create([&] { nullOffThread = cachedPixmapFromFile(path).isNull(); }));
    worker->start();
    QVERIFY(worker->wait(10000));
    QVERIFY(nullOffThread);
}

// The application object comes first, since widgets and pixmaps need it; version and meta types
// are set before any test builds a project. Passing the arguments on lets one test be run by name,
// which unloadableThreadLeavesTheRest() relies on.
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    PropertyObserver::registerMetaTypes();
    TestBookViews test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_bookviews.moc"
