// Page layout of print files: the month overview of calendars, turned posters, a first sheet
// that carries the first and the last page, the pieces of wire-bound pages, and the attached
// optimisation list, all read back from the written files.

#include "TestSupport.h"
#include "pdf/PdfFixtures.h"

#include "app/ApplicationDefault.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/AttributeValue.h"
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/persistence/DbFile.h"
#include "order/PdfRender.h"
#include "order/PdfRenderPayload.h"
#include "order/PdfRenderRunner.h"

#include <QBuffer>
#include <QJsonArray>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QThreadPool>
#include <QApplication>
#include <QtTest>

#include <sys/stat.h>

namespace {

using Piece = PdfRender::Piece;

// A sheet whose print pages are the given rectangles of one page size.
class PagedSheet : public Sheet
{
public:
    // One entry for each print page, in the sheet's own coordinates. The length of this list is
    // the page count, so a sheet may have fewer print pages than its area would hold.
    QList<QRectF> rects;
    // A default QSizeF is -1 by -1 and so not valid. Until a size is set here, pdfPageSize() falls
    // back to the answer of the base class.
    QSizeF pageSize;

    int pageCount() const override { return int(rects.size()); }
    // QList::value() gives an empty rectangle for an index outside the list, where at() would
    // assert.
    QRectF pdfPageRect(int page) const override { return rects.value(page); }
    QSizeF pdfPageSize() const override { return pageSize.isValid() ? pageSize : Sheet::pdfPageSize(); }
    // The left and right colours each fill their half of the sheet.
    QRectF backgroundRect(DataTypes::BackgroundPosition position) const override
    {
        // On a 200 x 100 sheet the left colour covers x 0 to 100 and the right one x 100 to 200,
        // so a sampled pixel tells which half of the sheet was printed there.
        const QSizeF half(size().width() / 2, size().height());
        if (position == DataTypes::LeftPage)
            return QRectF(QPointF(0, 0), half);
        if (position == DataTypes::RightPage)
            return QRectF(QPointF(half.width(), 0), half);
        return Sheet::backgroundRect(position);
    }
};

// Builds the two-coloured sheet used by the tests that must tell left from right. The print pages
// and the page size are set apart from the sheet size, so they have to agree in the caller's
// arguments; nothing here compares them.
PagedSheet* pagedSheet(const QColor& left, const QColor& right, const QSizeF& size, Sheet::Type type,
                       const QList<QRectF>& rects, const QSizeF& pageSize, double bleed = 0)
{
    auto* sheet = new PagedSheet();
    // The inner rectangle is the sheet less the bleed on all four sides: 300 x 216 with a bleed of
    // 3 gives (3, 3) with a size of 294 x 210. With no bleed it is the whole sheet.
    sheet->init(type, size, QRectF(QPointF(bleed, bleed), size - QSizeF(2 * bleed, 2 * bleed)));
    sheet->setBackgroundColorMode(Sheet::MultipleBackgroundMode);
    sheet->setBackgroundColor(BackgroundColorMap{{DataTypes::LeftPage, left}, {DataTypes::RightPage, right}});
    sheet->rects = rects;
    sheet->pageSize = pageSize;
    return sheet;
}

// Turns a piece into text so that a failed comparison prints both rectangles. arg() writes a
// double with six significant digits, which also hides rounding noise from sums such as 150 - 3.5.
QString pieceText(const Piece& piece)
{
    const auto r = [](const QRectF& x) {
        return QStringLiteral("(%1,%2,%3,%4)").arg(x.x()).arg(x.y()).arg(x.width()).arg(x.height());
    };
    return r(piece.first) + QStringLiteral("->") + r(piece.second);
}

// Collects what a render run reports, and can cancel the run from inside a report. Its slots are
// named as strings in payload(), so a changed signature here compiles but no longer connects
// unless the strings change too.
class Receiver : public QObject
{
    Q_OBJECT

public:
    QList<PdfRenderPayload> finished;
    QList<Sheet*> reported;
    // The number of reported sheets at which the run is cancelled. A list size is never -1, so the
    // default lets the run go to its end.
    int cancelAfterReports = -1;
    // A QPointer turns null when the runner is deleted, so a late report does not call into a dead
    // object. It is also null until renderPdf() has returned and the result was assigned.
    QPointer<PdfRenderRunner> runner;

public Q_SLOTS:
    void onFinished(PdfRenderPayload payload) { finished.append(payload); }
    void onSheetRendered(Sheet* sheet, QImage)
    {
        // Appended before the comparison, so the count includes the sheet being reported: with 2,
        // the cancel goes out during the second report.
        reported.append(sheet);
        if (reported.size() == cancelAfterReports && runner)
            runner->cancelRequested();
    }
};

} // namespace

// Lets Piece be a column type of the test data. The macro has to stand outside any namespace and
// ahead of the functions that use the type with addColumn and QFETCH.
Q_DECLARE_METATYPE(Piece)

class tst_PrintFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void cleanupTestCase();

    // QtTest pairs a slot with the one of the same name plus "_data" and runs the test once for
    // each row, with init() and cleanup() around each of those runs.
    void wiredPieces_data();
    void wiredPieces();
    void calendarOverview_data();
    void calendarOverview();
    void turnedPoster();
    void firstAndLastSheet();
    void wiredPagesFillTheBinding();
    void errorsEndTheFile_data();
    void errorsEndTheFile();
    void imageThatFailsEndsTheFile();
    void emptySheetListWritesNothing();
    void printFilesAreTheUsersAlone_data();
    void printFilesAreTheUsersAlone();

private:
    std::unique_ptr<Project> project(Product* product, const QList<Sheet*>& sheets);
    static QList<Sheet*> outerAndInnerSheets();
    PdfRenderPayload payload(Receiver& receiver) const;
    bool render(Project& made, Receiver& receiver);
    QColor pixel(const QString& path, int page, const QPointF& millimetres, int dpi = 50);
    bool pixelIs(const QString& path, int page, const QPointF& millimetres, int dpi, const QColor& wanted);
    // At 50 dpi a pixel is about half a millimetre wide, enough for large colour fields. Tests of
    // narrow strips pass their own resolution to the other overload.
    bool pixelIs(const QString& path, int page, const QPointF& millimetres, const QColor& wanted)
    {
        return pixelIs(path, page, millimetres, 50, wanted);
    }

    // Holds all that one test run writes. Resetting it deletes the folder with its contents.
    std::unique_ptr<QTemporaryDir> mDir;
    QString mOut;
};

void tst_PrintFiles::init()
{
    // The print files go to a subfolder, so the tests that list mOut do not meet files put beside
    // it, such as the attachments that calendarOverview() unpacks into mDir.
    mDir = std::make_unique<QTemporaryDir>();
    mOut = mDir->filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(mOut));
}

void tst_PrintFiles::cleanup()
{
    mDir.reset();
}

void tst_PrintFiles::cleanupTestCase()
{
    // Work may still be running in the global pool after the last result has arrived. Waiting here
    // keeps it from outliving the test object and the application.
    QThreadPool::globalInstance()->waitForDone();
}

// A first-and-last sheet, red back and blue front, and a green double page.
QList<Sheet*> tst_PrintFiles::outerAndInnerSheets()
{
    Sheet* outer = pagedSheet(Qt::red, Qt::blue, QSizeF(200, 100), Sheet::FirstAndLast,
                              {QRectF(0, 0, 100, 100), QRectF(100, 0, 100, 100)}, QSizeF(100, 100));
    // The sheet is 200 wide but has just its left half as a print page, so the two sheets give 2 +
    // 1 = 3 pages.
    Sheet* inner = pagedSheet(Qt::green, Qt::green, QSizeF(200, 100), Sheet::DoublePage, {QRectF(0, 0, 100, 100)},
                              QSizeF(100, 100));
    return {outer, inner};
}

std::unique_ptr<Project> tst_PrintFiles::project(Product* product, const QList<Sheet*>& sheets)
{
    return projectWithSheets(product, sheets);
}

// Prepares a job without starting it, so a caller can still add flags. The payload refers to the
// receiver by pointer; the receiver must live until the run has ended.
PdfRenderPayload tst_PrintFiles::payload(Receiver& receiver) const
{
    PdfRenderPayload made(&receiver, SLOT(onFinished(PdfRenderPayload)), SLOT(onSheetRendered(Sheet*, QImage)));
    made.info.guid = QStringLiteral("PRINT");
    made.info.outputDirectory = mOut;
    return made;
}

// Starts a run and waits up to two minutes for its result while events are handled, which lets
// queued reports arrive. True means that exactly one result came, even one that carries an error,
// so callers must check info.error themselves.
bool tst_PrintFiles::render(Project& made, Receiver& receiver)
{
    receiver.runner = made.renderPdf(payload(receiver));
    if (!QTest::qWaitFor([&] { return !receiver.finished.isEmpty(); }, 120000))
        return false;
    // Goes on handling events for a moment, so that a second, unwanted result would be counted by
    // the size check below.
    QTest::qWait(50);
    return receiver.finished.size() == 1;
}

// Renders one page, counted from 1, and reads the colour at a point given in millimetres from the
// top left. Without an image it returns an invalid colour, whose name() is "#000000"; black in a
// failure message can therefore mean that the page could not be read.
QColor tst_PrintFiles::pixel(const QString& path, int page, const QPointF& millimetres, int dpi)
{
    const QImage image = pdfPageImage(path, page, dpi, mDir->path());
    if (image.isNull())
        return QColor();
    // Pixels per millimetre: 50 / 25.4 is about 1.97, so the point (50, 50) is read at pixel (98,
    // 98).
    const double k = dpi / 25.4;
    // The bounds keep a point on the right or bottom edge inside the image, since the page may
    // come out a pixel smaller than the calculated size.
    return image.pixelColor(qBound(0, int(millimetres.x() * k), image.width() - 1),
                            qBound(0, int(millimetres.y() * k), image.height() - 1));
}

// Compares with a tolerance of 30, because rendering and image compression may shift a colour a
// little. The warning names the page and both colours, which a bare QVERIFY on the result would
// not show.
bool tst_PrintFiles::pixelIs(const QString& path, int page, const QPointF& millimetres, int dpi, const QColor& wanted)
{
    const QColor found = pixel(path, page, millimetres, dpi);
    if (closeColour(found, wanted, 30))
        return true;
    qWarning().noquote() << "page" << page << "at" << millimetres << "mm:" << found.name() << "not" << wanted.name();
    return false;
}

void tst_PrintFiles::wiredPieces_data()
{
    QTest::addColumn<QRectF>("rect");
    QTest::addColumn<double>("bleed");
    QTest::addColumn<int>("form");
    QTest::addColumn<Piece>("strip");
    QTest::addColumn<Piece>("page");

    // The first rectangle of a piece is taken from the sheet, the second is its place on the page.
    // The page loses the 3 mm bleed at the binding and ends at 150 - 3 = 147. The strip is bleed +
    // 0.5 = 3.5 wide: it is copied from 147 - 3.5 = 143.5 to 150 - 3.5 = 146.5, overlapping the
    // page by 0.5.
    QTest::newRow("left page") << QRectF(0, 0, 150, 216) << 3.0 << int(PdfRender::LeftPage)
                               << Piece(QRectF(143.5, 0, 3.5, 216), QRectF(146.5, 0, 3.5, 216))
                               << Piece(QRectF(0, 0, 147, 216), QRectF(0, 0, 147, 216));
    // The mirrored case, with the binding on the left: the source starts past the bleed at 150 + 3
    // = 153. The strip fills 0 to 3.5 and the page begins at 3, again with an overlap of 0.5.
    QTest::newRow("right page") << QRectF(150, 0, 150, 216) << 3.0 << int(PdfRender::RightPage)
                                << Piece(QRectF(153, 0, 3.5, 216), QRectF(0, 0, 3.5, 216))
                                << Piece(QRectF(153, 0, 150, 216), QRectF(3, 0, 150, 216));
    // With no bleed just the 0.5 overlap remains as the strip, and it is copied onto its own
    // place.
    QTest::newRow("no bleed") << QRectF(0, 0, 100, 50) << 0.0 << int(PdfRender::LeftPage)
                              << Piece(QRectF(99.5, 0, 0.5, 50), QRectF(99.5, 0, 0.5, 50))
                              << Piece(QRectF(0, 0, 100, 50), QRectF(0, 0, 100, 50));
}

void tst_PrintFiles::wiredPieces()
{
    QFETCH(QRectF, rect);
    QFETCH(double, bleed);
    QFETCH(int, form);
    QFETCH(Piece, strip);
    QFETCH(Piece, page);

    const QList<Piece> pieces = PdfRender::wiredPieces(rect, bleed, PdfRender::WiredForm(form));
    // A failed QCOMPARE leaves the function, so at(0) and at(1) below cannot run past the list.
    // The order is part of the result: the strip first, the page second.
    QCOMPARE(pieces.size(), 2);
    QCOMPARE(pieceText(pieces.at(0)), pieceText(strip));
    QCOMPARE(pieceText(pieces.at(1)), pieceText(page));
}

void tst_PrintFiles::calendarOverview_data()
{
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<int>("months");
    QTest::addColumn<int>("columns");

    QTest::newRow("portrait, twelve months") << QSizeF(210, 297) << 12 << 3;
    QTest::newRow("landscape, twelve months") << QSizeF(297, 210) << 12 << 4;
    // Five months still get a grid of twelve cells; the other seven are expected to stay white.
    QTest::newRow("portrait, five months") << QSizeF(210, 297) << 5 << 3;
}

void tst_PrintFiles::calendarOverview()
{
    QFETCH(QSizeF, size);
    QFETCH(int, months);
    QFETCH(int, columns);

    QList<Sheet*> sheets{colouredSheet(QColor(40, 40, 40), size, Sheet::CalenderCover)};
    QList<QColor> colours;
    for (int i = 0; i < months; ++i) {
        // Hues lie 29 degrees apart, from 0 to 319 for twelve months, so no two months share a
        // colour and a swapped cell is noticed.
        colours.append(QColor::fromHsv(i * 29 % 360, 255, 230));
        sheets.append(colouredSheet(colours.last(), size, Sheet::CalenderPage));
    }
    const auto product = makeProduct(QStringLiteral("calendar"));
    const auto made = project(product.get(), sheets);
    QVERIFY(made);
    Receiver receiver;
    QVERIFY(render(*made, receiver));
    const PdfRenderInfo info = receiver.finished.first().info;
    QCOMPARE(info.error, int(PdfRenderInfo::NoError));
    const QString path = info.contentFile.filePath;
    // The overview and the cover come on top of the months: twelve months make 14 pages.
    QCOMPARE(pdfPageCount(path), months + 2);
    // The overview reports nothing; each sheet once, with its own page.
    QCOMPARE(receiver.reported.size(), months + 1);

    // Cell centres of the overview page, from the margins (25 mm, bottom 50 mm) and 5 mm gaps.
    const int rows = 12 / columns;
    // Portrait: (210 - 50 - 10) / 3 = 50 wide and (297 - 75 - 15) / 4 = 51.75 high. Landscape:
    // (297 - 50 - 15) / 4 = 58 wide and (210 - 75 - 10) / 3, about 41.7, high.
    const double cellWidth = (size.width() - 50 - 5 * (columns - 1)) / columns;
    const double cellHeight = (size.height() - 75 - 5 * (rows - 1)) / rows;
    for (int index = 0; index < 12; ++index) {
        // Cells fill row by row. In portrait, index 5 is row 1, column 2, with its centre at x =
        // 25 + 2 * 55 + 25 = 160 and y = 25 + 56.75 + 25.875, about 107.6.
        const int r = index / columns;
        const int c = index % columns;
        const QPointF centre(25 + c * (cellWidth + 5) + cellWidth / 2, 25 + r * (cellHeight + 5) + cellHeight / 2);
        const QColor found = pixel(path, 1, centre);
        const QColor wanted = index < months ? colours.at(index) : QColor(Qt::white);
        QVERIFY2(closeColour(found, wanted, 30),
                 qPrintable(QStringLiteral("cell %1: %2, not %3").arg(index).arg(found.name(), wanted.name())));
    }
    // The bottom margin is blank, twice as high as the others.
    QVERIFY(closeColour(pixel(path, 1, QPointF(size.width() / 2, size.height() - 30)), Qt::white));
    // 12 mm down lies inside the 25 mm top margin. The point before it, 30 mm above the lower
    // edge, would fall into a cell if the bottom margin were 25 mm as well.
    QVERIFY(closeColour(pixel(path, 1, QPointF(size.width() / 2, 12)), Qt::white));
    // Then the cover and the months on their own pages.
    QVERIFY(closeColour(pixel(path, 2, QPointF(size.width() / 2, size.height() / 2)), QColor(40, 40, 40)));
    QVERIFY(closeColour(pixel(path, 3, QPointF(size.width() / 2, size.height() / 2)), colours.first()));
    const QSizeF media = pdfPageSize(path, months + 2);
    QVERIFY(qAbs(media.width() - points(size.width())) <= 1 && qAbs(media.height() - points(size.height())) <= 1);

    // The list of optimisable pictures is attached, its pages counted with the overview.
    QProcess detach;
    // Needs the pdfdetach tool on the search path; if it cannot start, the wait below returns
    // false. It saves attachments under their own names, here into mDir.
    detach.start(QStringLiteral("pdfdetach"), {QStringLiteral("-saveall"), QStringLiteral("-o"), mDir->path(), path});
    QVERIFY(detach.waitForFinished(30000));
    // Text that is not JSON gives an empty object, so a broken list shows up as an empty version
    // in the comparison that follows.
    const QJsonObject list = QJsonDocument::fromJson(fileBytes(mDir->filePath(QStringLiteral("optimize.json")))).object();
    QCOMPARE(list.value(QStringLiteral("version")).toString(), QStringLiteral("0.0.2"));
}

void tst_PrintFiles::turnedPoster()
{
    const auto product = makeProduct(QStringLiteral("poster"));
    AttributeValue turned;
    for (const AttributeValue& value : product->attributeValues(AttributeName::Orientation)) {
        if (value.isOrientationSwitched())
            turned = value;
    }
    // Ends the test here if the product offers no switched orientation; otherwise the poster would
    // be rendered unturned and fail further down with a less clear message.
    QVERIFY(turned.isOrientationSwitched());
    // Left half red, right half blue: turned by 90 degrees the red half is on top.
    Sheet* sheet = pagedSheet(Qt::red, Qt::blue, QSizeF(200, 100), Sheet::DoublePage, {QRectF(0, 0, 200, 100)},
                              QSizeF(200, 100));
    const auto made = project(product.get(), {sheet});
    QVERIFY(made);
    made->setAttribute(AttributeName::Orientation, turned);
    Receiver receiver;
    QVERIFY(render(*made, receiver));
    const PdfRenderInfo info = receiver.finished.first().info;
    QCOMPARE(info.error, int(PdfRenderInfo::NoError));
    const QString path = info.contentFile.filePath;
    QCOMPARE(pdfPageCount(path), 1);
    const QSizeF media = pdfPageSize(path, 1);
    // The sides are swapped: a 200 x 100 sheet gives a page of 100 x 200 mm, about 283 x 567
    // points. One point of rounding is allowed.
    QVERIFY2(qAbs(media.width() - points(100)) <= 1 && qAbs(media.height() - points(200)) <= 1,
             qPrintable(QStringLiteral("%1 x %2").arg(media.width()).arg(media.height())));
    // Checking both halves also fixes the direction of the turn, as a quarter turn the other way
    // would put blue on top.
    QVERIFY(pixelIs(path, 1, QPointF(50, 50), Qt::red));
    QVERIFY(pixelIs(path, 1, QPointF(50, 150), Qt::blue));
    QCOMPARE(receiver.reported.size(), 1);
}

void tst_PrintFiles::firstAndLastSheet()
{
    // Back on the left, front on the right; the file opens with the front and ends with the back.
    const QList<Sheet*> sheets = outerAndInnerSheets();
    Sheet* outer = sheets.at(0);
    Sheet* inner = sheets.at(1);
    const auto product = makeProduct(QStringLiteral("photoprint"));
    const auto made = project(product.get(), sheets);
    QVERIFY(made);
    Receiver receiver;
    QVERIFY(render(*made, receiver));
    const PdfRenderInfo info = receiver.finished.first().info;
    QCOMPARE(info.error, int(PdfRenderInfo::NoError));
    const QString path = info.contentFile.filePath;
    // Two pages from the outer sheet and one from the inner. The outer sheet lists its left, red
    // rectangle first, yet that one has to come last in the file.
    QCOMPARE(pdfPageCount(path), 3);
    QVERIFY(pixelIs(path, 1, QPointF(50, 50), Qt::blue));
    QVERIFY(pixelIs(path, 2, QPointF(50, 50), Qt::green));
    QVERIFY(pixelIs(path, 3, QPointF(50, 50), Qt::red));
    // The outer sheet is reported once and first, although its two pages lie at opposite ends of
    // the file.
    QCOMPARE(receiver.reported, (QList<Sheet*>{outer, inner}));
}

void tst_PrintFiles::wiredPagesFillTheBinding()
{
    // A double page of two 150 x 216 pages with a 3 mm bleed; the left page red, the right blue.
    Sheet* sheet = pagedSheet(Qt::red, Qt::blue, QSizeF(300, 216), Sheet::DoublePage,
                              {QRectF(0, 0, 150, 216), QRectF(150, 0, 150, 216)}, QSizeF(150, 216), 3);
    const auto product = makeProduct(QStringLiteral("wired"));
    const auto made = project(product.get(), {sheet});
    QVERIFY(made);
    Receiver receiver;
    QVERIFY(render(*made, receiver));
    const PdfRenderInfo info = receiver.finished.first().info;
    QCOMPARE(info.error, int(PdfRenderInfo::NoError));
    const QString path = info.contentFile.filePath;
    QCOMPARE(pdfPageCount(path), 2);
    // At 100 dpi the 3.5 mm strip is about 14 pixels wide, so a point inside it is well clear of
    // its edges.
    const int dpi = 100;
    // Left page: red up to its binding edge, the binding strip a copy of red too.
    QVERIFY(pixelIs(path, 1, QPointF(140, 100), dpi, Qt::red));
    // 148.5 lies beyond 147, where the page piece ends in the matching row of wiredPieces_data(),
    // so the colour here comes from the strip alone.
    QVERIFY(pixelIs(path, 1, QPointF(148.5, 100), dpi, Qt::red));
    // Right page: its binding strip (0 .. 3.5 mm) and its content are blue, not the left page.
    QVERIFY(pixelIs(path, 2, QPointF(1, 100), dpi, Qt::blue));
    // 10 mm is past the strip and shows the page itself; the point at 1 mm lies before the page
    // piece, which starts at 3, and shows just the strip.
    QVERIFY(pixelIs(path, 2, QPointF(10, 100), dpi, Qt::blue));
    QCOMPARE(receiver.reported.size(), 1);
}

void tst_PrintFiles::errorsEndTheFile_data()
{
    QTest::addColumn<int>("cancelAfter");
    QTest::addColumn<int>("error");
    // The cancel is sent while the second sheet is being reported; by then the third may already
    // be in work.
    QTest::newRow("cancel during the third sheet") << 2 << int(PdfRenderInfo::RenderCanceled);
}

void tst_PrintFiles::errorsEndTheFile()
{
    QFETCH(int, cancelAfter);
    QFETCH(int, error);
    QList<Sheet*> sheets;
    for (int i = 0; i < 5; ++i)
        sheets.append(colouredSheet(QColor(40 * i, 90, 160)));
    const auto product = makeProduct(QStringLiteral("photoprint"));
    const auto made = project(product.get(), sheets);
    QVERIFY(made);
    Receiver receiver;
    receiver.cancelAfterReports = cancelAfter;
    QVERIFY(render(*made, receiver));
    const PdfRenderInfo info = receiver.finished.first().info;
    QCOMPARE(info.error, error);
    // Two or three reports are both right, depending on how far the renderer got before it noticed
    // the cancel.
    QVERIFY(receiver.reported.size() <= 3);
    // The first two must be there in sheet order. A shorter list fails too, since mid() would then
    // return fewer than two sheets.
    QCOMPARE(receiver.reported.mid(0, 2), sheets.mid(0, 2));
    // A cancelled run must not leave a partial print file behind.
    QVERIFY(QDir(mOut).entryList(QDir::Files).isEmpty());
}

void tst_PrintFiles::imageThatFailsEndsTheFile()
{
    QList<Sheet*> sheets;
    for (int i = 0; i < 4; ++i)
        sheets.append(colouredSheet(QColor(50 * i, 120, 90)));
    const auto product = makeProduct(QStringLiteral("photoprint"));
    const auto made = project(product.get(), sheets);
    QVERIFY(made);
    // A photo whose stored bytes no longer decode, on the second sheet.
    QImage photo(64, 48, QImage::Format_RGB32);
    photo.fill(Qt::darkCyan);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    photo.save(&buffer, "PNG");
    // The picture is stored while it is still valid, and its bytes are replaced afterwards. The
    // returned id serves both as the key of the database row and as the hash that links the box to
    // it.
    const QString id = made->dbFile()->addImage(png, DbFile::ImageTypeImage, QString());
    QVERIFY(!id.isEmpty());
    {
        // A second connection with its own name leaves the project's connection alone. The inner
        // block matters: the connection and query objects must be gone before removeDatabase(), or
        // Qt warns that the connection is still in use.
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("spoil"));
        connection.setDatabaseName(made->dbFile()->filePath());
        QVERIFY(connection.open());
        QSqlQuery spoil(connection);
        QVERIFY(spoil.prepare(QStringLiteral("UPDATE image SET img_data = ? WHERE img_id = ?")));
        spoil.addBindValue(QByteArray("not a picture at all"));
        spoil.addBindValue(id);
        QVERIFY(spoil.exec());
        // Without a changed row the photo would stay readable, and the test would no longer cover
        // a failing image.
        QCOMPARE(spoil.numRowsAffected(), 1);
        connection.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("spoil"));
    // No check stands between the lock and the unlock, because a failed one would return early and
    // leave the stack locked.
    made->lockUndoStack();
    auto* box = new ImageItem();
    box->init(QPointF(20, 20), QSizeF(80, 60));
    box->setImageHash(id);
    box->setImageSize(QSizeF(80, 60));
    sheets.at(1)->currentLayer()->appendItem(box);
    made->unlockUndoStack();

    Receiver receiver;
    QVERIFY(render(*made, receiver));
    const PdfRenderInfo info = receiver.finished.first().info;
    QCOMPARE(info.error, int(PdfRenderInfo::ImageRenderError));
    // The second sheet fails before it is reported, and the run ends there, so the third and
    // fourth are not reported either.
    QCOMPARE(receiver.reported, QList<Sheet*>{sheets.first()});
    QVERIFY(QDir(mOut).entryList(QDir::Files).isEmpty());
}

void tst_PrintFiles::emptySheetListWritesNothing()
{
    const auto product = makeProduct(QStringLiteral("photoprint"));
    const auto made = project(product.get(), {});
    QVERIFY(made);
    Receiver receiver;
    PdfRenderPayload record = payload(receiver);
    const QString path = mDir->filePath(QStringLiteral("empty.qkd"));
    // Calls the renderer directly and without a runner, so the result can be read from the passed
    // record as soon as render() returns, with no waiting for events.
    PdfRender(made.get(), path, {}, record).render();
    QCOMPARE(record.info.error, int(PdfRenderInfo::GeneralError));
    QVERIFY(!QFile::exists(path));
}

void tst_PrintFiles::printFilesAreTheUsersAlone_data()
{
    QTest::addColumn<bool>("encrypted");
    QTest::newRow("plain") << false;
    QTest::newRow("encrypted") << true;
}

// The print files, the thumbnail and the encrypted copies lie in the data folder, whose files are
// the user's alone whatever the umask.
void tst_PrintFiles::printFilesAreTheUsersAlone()
{
    QFETCH(bool, encrypted);
    const auto product = makeProduct(QStringLiteral("photoprint"));
    const auto made = project(product.get(), outerAndInnerSheets());
    QVERIFY(made);
    // The override and the umask outlast a single test row, so both must be undone before the
    // first check that could leave the function.
    ApplicationDefault::overrideEncryptPdfs(encrypted ? 1 : 0);
    // With this mask a file created in the usual way with 0666 would end up as 0644, which the
    // check for 0600 below catches.
    const mode_t previousMask = ::umask(022);
    Receiver receiver;
    PdfRenderPayload job = payload(receiver);
    // The flags must be set before the start, which is why this test calls renderPdf() itself and
    // does not use render().
    job.info.flags |= PdfRenderInfo::CreateThumbnail | (encrypted ? PdfRenderInfo::EncryptFiles : 0);
    receiver.runner = made->renderPdf(job);
    // The outcome is kept in a variable and checked later; a QVERIFY here could return with the
    // umask and the override still changed.
    const bool finished = QTest::qWaitFor([&] { return !receiver.finished.isEmpty(); }, 120000);
    ::umask(previousMask);
    ApplicationDefault::overrideEncryptPdfs(-1);
    QVERIFY(finished);
    const PdfRenderInfo info = receiver.finished.first().info;
    QCOMPARE(info.error, int(PdfRenderInfo::NoError));
    QVERIFY(QFileInfo::exists(info.thumbnailFile.filePath));
    // Checks both directions: the encrypted row must deliver an "enc_" file, and the plain row
    // must not.
    QCOMPARE(info.contentFile.filePath.contains(QStringLiteral("/enc_")), encrypted);
    // Hidden files are listed as well, so a leftover file whose name begins with a dot has to pass
    // the same check.
    const QStringList files = QDir(mOut).entryList(QDir::Files | QDir::Hidden);
    // These two checks also prove that the list is not empty, as the loop below would pass without
    // looking at anything.
    QVERIFY2(files.contains(QFileInfo(info.thumbnailFile.filePath).fileName()), qPrintable(files.join(QLatin1Char(','))));
    QVERIFY2(files.contains(QFileInfo(info.contentFile.filePath).fileName()), qPrintable(files.join(QLatin1Char(','))));
    for (const QString& name : files) {
        struct stat status;
        // lstat() examines a link itself and not its target, so a link to a private file does not
        // count as private.
        QCOMPARE(::lstat(QFile::encodeName(mOut + QLatin1Char('/') + name).constData(), &status), 0);
        // The mask drops the file type but keeps the set-id and sticky bits: 0100600 becomes 0600.
        // The message prints the mode in octal.
        QVERIFY2((status.st_mode & 07777) == 0600, qPrintable(QStringLiteral("%1 %2").arg(name).arg(status.st_mode & 07777, 4, 8)));
    }
}

// Written out by hand so that the application's names and version are set before any test runs.
// The version macro has to come from the build. The return value is 0 when all tests passed.
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    tst_PrintFiles test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_printfiles.moc"
