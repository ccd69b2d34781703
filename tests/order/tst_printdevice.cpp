// The print-PDF device: picture object numbers noted while drawing, the attached optimisation
// list, and the page geometry helpers.

#include "TestSupport.h"

#include "app/ApplicationDirectories.h"
#include "order/PdfCreationNavigationPage.h"
#include "order/PdfDeviceExtensions.h"
#include "order/PdfRenderInfo.h"
#include "order/PdfRenderPayload.h"
#include "order/VekPdfEngine.h"
#include "order/VekPdfWriter.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QSet>
#include <QPageSize>
#include <QTemporaryDir>
#include <QApplication>
#include <QtTest>

namespace {

using PageMap = QMap<int, QMap<int, bool>>;

// Hands over the collected messages and empties the log, so each call returns just what was logged
// since the one before. A test that wants several counts from the same messages must keep the
// returned list, because a second call finds nothing.
QStringList takeLog()
{
    // Copying and clearing happen under one lock. With the lock released in between, a message
    // logged by another thread could be cleared without ever being returned.
    QMutexLocker locker(&sLogMutex);
    QStringList lines = sLog;
    sLog.clear();
    return lines;
}

// Counts lines, not occurrences: a line that holds the text twice still adds 1. The match is a
// case-sensitive substring search.
int countContaining(const QStringList& lines, const QString& text)
{
    int n = 0;
    for (const QString& line : lines)
        n += line.contains(text) ? 1 : 0;
    return n;
}

// (page, object number) of every picture pdfimages lists in the file.
QList<QPair<int, int>> listedImages(const QString& path)
{
    // When the tool can't be started or prints nothing, the result is an empty list, so the
    // callers' checks fail instead of passing unnoticed.
    QProcess process;
    process.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    process.waitForFinished(30000);
    QList<QPair<int, int>> images;
    const QStringList lines = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
    // The first two lines are the column titles and the rule below them.
    for (const QString& line : lines.mid(2)) {
        // simplified() reduces the padding between columns to single blanks, so that splitting
        // gives fixed positions: 0 is the page, 2 the type, 10 the object number. Rows of another
        // type, such as the soft mask of a picture, are left out.
        const QStringList columns = line.simplified().split(QLatin1Char(' '));
        // page num type width height color comp bpc enc interp object ID ...
        if (columns.size() > 11 && columns.at(2) == QLatin1String("image"))
            images.append({columns.at(0).toInt(), columns.at(10).toInt()});
    }
    return images;
}

// One flat colour without an alpha channel, so a single pixel read back later is enough to tell
// which picture was drawn.
QImage photo(const QSize& size, const QColor& colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

} // namespace

// The tests share one message log: initTestCase() sends Qt's messages to it, init() empties it
// before each test function and data row, and the tests read it through takeLog(). A slot ending
// in _data supplies the rows for the slot of the same name.
class tst_PrintDevice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void optimisationList_data();
    void optimisationList();
    void objectNumbersBelowOneAreDropped();
    void defaultPrintRecord();
    void onlyNoErrorIsSuccess_data();
    void onlyNoErrorIsSuccess();

    void samePictureOnTwoPagesKeepsItsNumber();
    void picturesKeepTheirPlacesAndPixels();
    void sourceRectangles_data();
    void sourceRectangles();
    void trackingOutOfOrder();

    void resolutionAndLayout();
    void engineBehindPainter();
    void pageAndPaperRects_data();
    void pageAndPaperRects();
    void fileCarriesVersionAndAttachment();
};

void tst_PrintDevice::initTestCase()
{
    // Has to be in place before the first test, since many checks count warnings or require that
    // there are none.
    qInstallMessageHandler(captureMessage);
}

void tst_PrintDevice::init()
{
    // A test that doesn't read its messages, or stops at a failed check before doing so, would
    // otherwise raise the counts of the next one.
    takeLog();
}

// The map goes from page number to object number to a flag saying whether the picture is to be
// included in the list.
void tst_PrintDevice::optimisationList_data()
{
    QTest::addColumn<PageMap>("map");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QByteArray>("pages"); // compact JSON of "pages", empty when absent

    // Page 1 has an included picture, yet nothing of it may show up while the optimisation is off.
    QTest::newRow("disabled drops the pages") << PageMap{{1, {{12, true}}}} << false << QByteArray();
    // Here "pages" must be present as an empty array. The expected "[]" differs from the empty
    // byte array above, which stands for a missing key.
    QTest::newRow("enabled, nothing recorded") << PageMap{} << true << QByteArray("[]");
    // On page 1 picture 15 is excluded and 12 remains. Page 2 has only an excluded picture and
    // gets no entry at all, so the list goes from page 1 to page 3. Object 12 is listed under both
    // pages that show it.
    QTest::newRow("excluded pictures and pages left out")
        << PageMap{{1, {{15, false}, {12, true}}}, {2, {{7, false}}}, {3, {{12, true}}}} << true
        << QByteArray(R"([{"include":[12],"number":1},{"include":[12],"number":3}])");
    // The numbers go in as 30, 9, 18 and must come out as 9, 18, 30. QMap keeps its keys sorted,
    // so the order of drawing doesn't matter.
    QTest::newRow("numbers ascend") << PageMap{{4, {{30, true}, {9, true}, {18, true}}}} << true
                                    << QByteArray(R"([{"include":[9,18,30],"number":4}])");
}

void tst_PrintDevice::optimisationList()
{
    QFETCH(PageMap, map);
    QFETCH(bool, enabled);
    QFETCH(QByteArray, pages);

    PdfRenderInfo info;
    info.imageOptimizationInfo = map;
    const QByteArray text = info.imageOptimizationInfoJson(enabled);
    const QJsonObject root = QJsonDocument::fromJson(text).object();
    QCOMPARE(root.value(QStringLiteral("version")).toString(), QStringLiteral("0.0.2"));
    QCOMPARE(root.value(QStringLiteral("optimizationEnabled")).toBool(), enabled);
    if (pages.isEmpty()) {
        // Comparing the full key list proves that "pages" is missing, not merely empty.
        // QJsonObject returns its keys sorted, hence this order.
        QCOMPARE(root.keys(), (QStringList{QStringLiteral("optimizationEnabled"), QStringLiteral("version")}));
        // Checked on the raw text, because parsing loses the indentation.
        QVERIFY(text.startsWith("{\n    \"optimizationEnabled\": false"));
    } else {
        // Written again in compact form, so that the comparison covers the content and not the
        // layout of the text.
        QCOMPARE(QJsonDocument(root.value(QStringLiteral("pages")).toArray()).toJson(QJsonDocument::Compact), pages);
        // Keys ascend, four blanks a level.
        QVERIFY(text.indexOf("\"optimizationEnabled\"") < text.indexOf("\"pages\""));
        QVERIFY(text.indexOf("\"pages\"") < text.indexOf("\"version\""));
        QVERIFY(text.startsWith("{\n    \"optimizationEnabled\": true"));
    }
}

void tst_PrintDevice::objectNumbersBelowOneAreDropped()
{
    PdfRenderInfo info;
    // Pictures are filed under the page set here, which is why the expected map has the key 2.
    info.currentPage = 2;
    info.setImageOptimizationInfo(7, true);
    info.setImageOptimizationInfo(7, false);
    // Zero and negative numbers are refused with the same message, which gives the count of 2
    // below, and leave no entry in the map.
    info.setImageOptimizationInfo(0, true);
    info.setImageOptimizationInfo(-3, true);
    QCOMPARE(info.imageOptimizationInfo, (PageMap{{2, {{7, false}}}}));
    QCOMPARE(countContaining(takeLog(), QStringLiteral("PdfRenderInfo::setImageOptimizationInfo: imageObjectId is 0")), 2);
    // A later record of the same picture replaced the flag, so page 2 is not listed.
    const QJsonObject root = QJsonDocument::fromJson(info.imageOptimizationInfoJson(true)).object();
    // Picture 7 is still in the record, but with the flag false, and a page without included
    // pictures is dropped from the list.
    QVERIFY(root.value(QStringLiteral("pages")).toArray().isEmpty());
}

void tst_PrintDevice::defaultPrintRecord()
{
    // The defaults must also be available without a project.
    const PdfRenderInfo info = PdfCreationNavigationPage::defaultRenderInfo(nullptr);
    QCOMPARE(info.renderType, int(PdfRenderInfo::Print));
    QCOMPARE(info.error, int(PdfRenderInfo::NoError));
    QCOMPARE(info.flags, 0x02);
    QCOMPARE(info.outputDirectory, ApplicationDirectories::cartDirectory());
    // The expected form is upper case and without braces, unlike what QUuid::toString() returns by
    // default.
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}$")).match(info.guid).hasMatch());
    // A second record must not repeat the guid of the first.
    QVERIFY(info.guid != PdfCreationNavigationPage::defaultRenderInfo(nullptr).guid);
}

// A cancelled run counts as unsuccessful just like a real error, so a caller that wants to tell
// them apart has to look at the error value.
void tst_PrintDevice::onlyNoErrorIsSuccess_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("success");
    QTest::newRow("none") << int(PdfRenderInfo::NoError) << true;
    QTest::newRow("cancelled") << int(PdfRenderInfo::RenderCanceled) << false;
    QTest::newRow("file write") << int(PdfRenderInfo::FileWriteError) << false;
    QTest::newRow("image") << int(PdfRenderInfo::ImageRenderError) << false;
    QTest::newRow("general") << int(PdfRenderInfo::GeneralError) << false;
}

void tst_PrintDevice::onlyNoErrorIsSuccess()
{
    QFETCH(int, error);
    QFETCH(bool, success);
    // Just the error is set and the rest keeps its defaults, so the result depends on that value
    // alone.
    PdfRenderPayload payload;
    payload.info.error = error;
    QCOMPARE(payload.success(), success);
}

void tst_PrintDevice::samePictureOnTwoPagesKeepsItsNumber()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("two.pdf"));
    PdfRenderInfo info;
    // Leaves the record on page 1: the first two pictures are expected there although the page
    // isn't set by hand before they are drawn.
    info.resetForFile();
    int first = 0;
    int second = 0;
    int other = 0;
    {
        // The block ends the writer's life before the file is read. The record is declared
        // outside, because the writer is given a pointer to it.
        VekPdfWriter writer(path);
        writer.setResolution(300);
        writer.setRenderInfo(&info);
        const QImage picture = photo(QSize(120, 80), Qt::red);
        QPainter painter(&writer);
        VekPdfEngine* engine = qExt::getVekPdfEngine(&painter);
        QVERIFY(engine);
        // The flag given at the start is stored together with the object number when tracking
        // ends, so each picture needs its own pair of calls around the drawing.
        engine->startImageOptimizationTracking(true);
        painter.drawImage(QRectF(10, 10, 600, 400), picture, QRectF(picture.rect()));
        first = engine->endImageOptimizationTracking();
        engine->startImageOptimizationTracking(false);
        painter.drawImage(QRectF(10, 500, 300, 200), photo(QSize(40, 40), Qt::blue), QRectF(0, 0, 40, 40));
        other = engine->endImageOptimizationTracking();
        // The page of the record is changed together with newPage(), before the next picture is
        // tracked. Otherwise the second use could be filed under page 1, where it would merge with
        // the first entry.
        info.currentPage = 2;
        writer.newPage();
        engine->startImageOptimizationTracking(true);
        // The same QImage at another position: the number belongs to the picture, not to the place
        // where it is drawn.
        painter.drawImage(QRectF(50, 50, 600, 400), picture, QRectF(picture.rect()));
        second = engine->endImageOptimizationTracking();
        painter.end();
    }
    QVERIFY(first > 0);
    QCOMPARE(second, first);
    QVERIFY(other > 0 && other != first);
    // The shared number appears under both pages, while the blue picture keeps its false flag, so
    // excluded pictures are recorded too.
    QCOMPARE(info.imageOptimizationInfo, (PageMap{{1, {{first, true}, {other, false}}}, {2, {{first, true}}}}));
    QVERIFY(takeLog().filter(QStringLiteral("VekPdfEngine")).isEmpty());

    // The numbers name the picture objects the file really holds, page by page.
    const QList<QPair<int, int>> listed = listedImages(path);
    QVERIFY(listed.contains(qMakePair(1, first)));
    QVERIFY(listed.contains(qMakePair(1, other)));
    QVERIFY(listed.contains(qMakePair(2, first)));
}

// Photos are encoded away from the painting and written later under numbers taken as they were
// drawn; each must still show where it was drawn, with its own colour, in a file the reader takes
// without complaint, next to pictures the toolkit writes itself.
void tst_PrintDevice::picturesKeepTheirPlacesAndPixels()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("places.pdf"));
    struct Drawn {
        QImage image;
        int page;
        QRect target;
        QColor colour;
    };
    // All pixels are opaque, but the format has an alpha channel. Together with the greyscale
    // picture below, this covers formats other than plain RGB.
    QImage translucent(60, 40, QImage::Format_ARGB32);
    translucent.fill(QColor(0, 0, 255, 255));
    QImage grey(60, 40, QImage::Format_Grayscale8);
    grey.fill(QColor(128, 128, 128));
    // QImage shares its data when copied, so both entries made from it in the list below are the
    // same picture to the writer.
    const QImage repeated = photo(QSize(90, 60), QColor(200, 30, 30));
    // The entries must stay sorted by page, because the drawing loop opens a new page whenever the
    // page number changes and can't go back.
    const QList<Drawn> drawn = {
        {repeated, 1, QRect(30, 30, 300, 200), QColor(200, 30, 30)},
        {photo(QSize(80, 50), QColor(30, 160, 40)), 1, QRect(400, 30, 300, 200), QColor(30, 160, 40)},
        {translucent, 1, QRect(30, 300, 300, 200), QColor(0, 0, 255)},
        {photo(QSize(70, 70), QColor(240, 200, 20)), 1, QRect(400, 300, 300, 200), QColor(240, 200, 20)},
        {grey, 2, QRect(30, 30, 300, 200), QColor(128, 128, 128)},
        {repeated, 2, QRect(400, 30, 300, 200), QColor(200, 30, 30)},
        {photo(QSize(50, 90), QColor(20, 20, 220)), 2, QRect(30, 300, 300, 200), QColor(20, 20, 220)},
    };
    {
        VekPdfWriter writer(path);
        writer.setResolution(300);
        // At 300 dpi this is about 945 by 709 dots. The targets reach at most 700 across and 500
        // down, so all of them lie fully on the page.
        writer.setPageSize(QPageSize(QSizeF(80, 60), QPageSize::Millimeter));
        // Without margins the painter's origin is the corner of the page, so the targets can be
        // looked up unchanged in the rendered pages.
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter painter(&writer);
        int page = 1;
        for (const Drawn& d : drawn) {
            if (d.page != page) {
                writer.newPage();
                page = d.page;
            }
            painter.drawImage(QRectF(d.target), d.image, QRectF(d.image.rect()));
        }
        painter.end();
    }
    QVERIFY(takeLog().filter(QStringLiteral("VekPdfEngine")).isEmpty());

    // The repeated photo is one object; the others one each.
    QCOMPARE(listedImages(path).size(), drawn.size());
    QSet<int> objects;
    for (const auto& listed : listedImages(path))
        objects.insert(listed.second);
    // pdfimages lists each use on a page, which gives seven rows, but the photo on both pages is
    // stored once, which leaves six different objects.
    QCOMPARE(objects.size(), drawn.size() - 1);

    QProcess render;
    // Rendered at the writer's resolution, so one painter unit is one pixel of the page picture.
    render.start(QStringLiteral("pdftoppm"),
                 {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"), path, dir.filePath(QStringLiteral("p"))});
    QVERIFY(render.waitForFinished(60000));
    QCOMPARE(render.exitCode(), 0);
    // A damaged cross-reference is mended by the reader, which says so.
    QCOMPARE(QString::fromUtf8(render.readAllStandardError()), QString());
    for (const Drawn& d : drawn) {
        const QImage page(dir.filePath(QStringLiteral("p-%1.png").arg(d.page)));
        QVERIFY(!page.isNull());
        // The centre is far from the edges, where neighbouring colours could blend in. For the
        // target 30, 30, 300 x 200 it is the pixel 179, 129.
        const QColor shown = page.pixelColor(d.target.center());
        // The margin allows for small shifts from encoding and rendering: a red value drawn as 200
        // passes from 189 to 211. The colours on each page are much further apart than that.
        QVERIFY2(qAbs(shown.red() - d.colour.red()) < 12 && qAbs(shown.green() - d.colour.green()) < 12
                     && qAbs(shown.blue() - d.colour.blue()) < 12,
                 qPrintable(QStringLiteral("page %1 at %2,%3: %4 instead of %5")
                                .arg(d.page)
                                .arg(d.target.center().x())
                                .arg(d.target.center().y())
                                .arg(shown.name(), d.colour.name())));
    }
}

void tst_PrintDevice::sourceRectangles_data()
{
    QTest::addColumn<QRectF>("target");
    QTest::addColumn<QRectF>("source");
    QTest::addColumn<bool>("nullImage");
    QTest::addColumn<bool>("numbered");
    QTest::addColumn<QStringList>("warnings");

    const QRectF target(0, 0, 200, 100);
    QTest::newRow("whole") << target << QRectF(0, 0, 100, 50) << false << true << QStringList();
    // Rounded to the nearest whole numbers this is 0, 0, 100 x 50, the full picture, so it gets a
    // number like the row above.
    QTest::newRow("rounds to whole") << target << QRectF(0.4, 0.4, 99.8, 49.8) << false << true << QStringList();
    // Half of the picture gives two messages: one from the drawing, which gets no number for a
    // partial source, and one from the end of tracking, which then finds none.
    QTest::newRow("part") << target << QRectF(0, 0, 50, 50) << false << false
                          << QStringList{QStringLiteral("VekPdfEngine::drawImage: sourceRect != image.rect()"),
                                         QStringLiteral("no image object id found")};
    // With nothing to draw, no number is noted, and the end of tracking reports that.
    QTest::newRow("empty target") << QRectF(0, 0, 0, 100) << QRectF(0, 0, 100, 50) << false << false
                                  << QStringList{QStringLiteral("no image object id found")};
    QTest::newRow("null image") << target << QRectF(0, 0, 100, 50) << true << false
                                << QStringList{QStringLiteral("no image object id found")};
}

void tst_PrintDevice::sourceRectangles()
{
    QFETCH(QRectF, target);
    QFETCH(QRectF, source);
    QFETCH(bool, nullImage);
    QFETCH(bool, numbered);
    QFETCH(QStringList, warnings);

    // Declared before the writer that points to it, so it is destroyed after the writer.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    PdfRenderInfo info;
    info.resetForFile();
    VekPdfWriter writer(&buffer);
    writer.setRenderInfo(&info);
    QPainter painter(&writer);
    VekPdfEngine* engine = qExt::getVekPdfEngine(&painter);
    QVERIFY(engine);
    const QImage picture = nullImage ? QImage() : photo(QSize(100, 50), Qt::green);
    engine->startImageOptimizationTracking(true);
    painter.drawImage(target, picture, source);
    const int number = engine->endImageOptimizationTracking();
    painter.end();

    QCOMPARE(number > 0, numbered);
    // Without a number there must be no entry for page 1 at all, not one under the key 0.
    QCOMPARE(info.imageOptimizationInfo.value(1).size(), numbered ? 1 : 0);
    const QStringList log = takeLog();
    for (const QString& warning : warnings)
        QCOMPARE(countContaining(log, warning), 1);
    // The rows without expected warnings must not cause any message from the engine.
    if (warnings.isEmpty())
        QVERIFY(log.filter(QStringLiteral("VekPdfEngine")).isEmpty());
    // Every draw starts from no number, so an earlier picture is not taken for a skipped one.
    QVERIFY(buffer.data().startsWith("%PDF-"));
}

void tst_PrintDevice::trackingOutOfOrder()
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    PdfRenderInfo info;
    info.resetForFile();
    VekPdfWriter writer(&buffer);
    writer.setRenderInfo(&info);
    QPainter painter(&writer);
    VekPdfEngine* engine = qExt::getVekPdfEngine(&painter);

    engine->startImageOptimizationTracking(true);
    // Starting again without an end in between is reported but still takes effect, and the picture
    // drawn afterwards gets its number as usual.
    engine->startImageOptimizationTracking(false);
    const QImage picture = photo(QSize(30, 30), Qt::yellow);
    painter.drawImage(QRectF(0, 0, 30, 30), picture, QRectF(picture.rect()));
    const int number = engine->endImageOptimizationTracking();
    QVERIFY(number > 0);
    QCOMPARE(countContaining(takeLog(), QStringLiteral("VekPdfEngine::startImageOptimizationTracking: already tracking")), 1);
    // The second start's choice counts.
    QCOMPARE(info.imageOptimizationInfo.value(1).value(number, true), false);

    // Ending without a start returns 0 and logs three messages: tracking isn't on, no number was
    // found, and the record refuses the number 0. The call therefore runs through to the record
    // instead of returning at the first message.
    QCOMPARE(engine->endImageOptimizationTracking(), 0);
    const QStringList log = takeLog();
    QCOMPARE(countContaining(log, QStringLiteral("VekPdfEngine::endImageOptimizationTracking: not tracking")), 1);
    QCOMPARE(countContaining(log, QStringLiteral("VekPdfEngine::endImageOptimizationTracking: no image object id found")), 1);
    QCOMPARE(countContaining(log, QStringLiteral("PdfRenderInfo::setImageOptimizationInfo: imageObjectId is 0")), 1);
    painter.end();

    // Without a record nothing is noted, and the number still comes back.
    QBuffer other;
    other.open(QIODevice::WriteOnly);
    // No setRenderInfo() here, so tracking has to cope with a missing record.
    VekPdfWriter bare(&other);
    QPainter barePainter(&bare);
    qExt::getVekPdfEngine(&barePainter)->startImageOptimizationTracking(true);
    barePainter.drawImage(QRectF(0, 0, 30, 30), picture, QRectF(picture.rect()));
    QVERIFY(qExt::getVekPdfEngine(&barePainter)->endImageOptimizationTracking() > 0);
    barePainter.end();
}

void tst_PrintDevice::resolutionAndLayout()
{
    QBuffer buffer;
    VekPdfWriter writer(&buffer);
    QCOMPARE(writer.metaObject()->className(), "VekPdfWriter");
    // The object has more than one base, so the address of its QPagedPaintDevice part can differ
    // from that of the object. Both sides are therefore compared as that type, which shows that
    // the cast by name returns the adjusted pointer.
    QCOMPARE(static_cast<QPagedPaintDevice*>(writer.qt_metacast("QPagedPaintDevice")),
             static_cast<QPagedPaintDevice*>(&writer));
    QCOMPARE(writer.pdfVersion(), QPagedPaintDevice::PdfVersion_1_4);
    writer.setResolution(300);
    // Zero and negative resolutions are ignored, so the 300 set before stays in force.
    writer.setResolution(0);
    writer.setResolution(-5);
    QCOMPARE(writer.resolution(), 300);
    QCOMPARE(writer.logicalDpiX(), 300);

    QVERIFY(writer.setPageSize(QPageSize(QPageSize::A5)));
    QVERIFY(writer.pageLayout().pageSize().isEquivalentTo(QPageSize(QPageSize::A5)));
    QVERIFY(writer.setPageOrientation(QPageLayout::Landscape));
    QCOMPARE(writer.pageLayout().orientation(), QPageLayout::Landscape);
    QVERIFY(writer.setPageMargins(QMarginsF(1, 2, 3, 4), QPageLayout::Millimeter));
    QCOMPARE(writer.pageLayout().margins(), QMarginsF(1, 2, 3, 4));
    const QPageLayout layout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter);
    // Replaces size, orientation and margins together, so nothing of the A5 landscape page set
    // above may remain.
    QVERIFY(writer.setPageLayout(layout));
    QVERIFY(writer.pageLayout().isEquivalentTo(layout));
    // A4 at 300 dpi.
    QVERIFY(qAbs(writer.width() - 2480) <= 1);
    // 210 mm by 297 mm are 2480.3 by 3507.9 dots, so one dot is left for rounding.
    QVERIFY(qAbs(writer.height() - 3508) <= 1);
}

void tst_PrintDevice::engineBehindPainter()
{
    QVERIFY(!qExt::getVekPdfEngine(nullptr));
    QImage image(10, 10, QImage::Format_ARGB32);
    QPainter imagePainter(&image);
    // An active painter on a picture has an engine of another kind, which must give null and not a
    // wrongly cast pointer.
    QVERIFY(!qExt::getVekPdfEngine(&imagePainter));
    imagePainter.end();

    QTemporaryDir dir;
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("printer.pdf")));
    QPainter printerPainter(&printer);
    QVERIFY(printerPainter.isActive());
    // QPrinter writes PDF as well, but through an engine of Qt, so the output format alone must
    // not be taken as a sign of VekPdfEngine.
    QVERIFY(!qExt::getVekPdfEngine(&printerPainter));
    printerPainter.end();

    // The output device of a writer given one, and none for a device without a PDF engine.
    QBuffer buffer;
    VekPdfWriter writer(&buffer);
    QCOMPARE(qExt::pdfFileDevice(&writer), &buffer);
    QCOMPARE(qExt::pdfFileDevice(nullptr), nullptr);
    QVERIFY(takeLog().filter(QStringLiteral("has no PDF engine")).size() == 1);
}

void tst_PrintDevice::pageAndPaperRects_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QRectF>("page");
    QTest::addColumn<QRectF>("paper");

    // An empty rectangle is the answer for a device the helpers don't handle. That includes a
    // plain QPdfWriter, although it produces PDF.
    const QRectF none(0, 0, 0, 0);
    QTest::newRow("null") << QStringLiteral("null") << int(QPrinter::DevicePixel) << none << none;
    QTest::newRow("toolkit writer") << QStringLiteral("toolkit") << int(QPrinter::Millimeter) << none << none;
    QTest::newRow("pixels") << QStringLiteral("print") << int(QPrinter::DevicePixel) << QRectF(0, 0, 2480, 3508)
                            << QRectF(0, 0, 2480, 3508);
    QTest::newRow("millimetres") << QStringLiteral("print") << int(QPrinter::Millimeter) << QRectF(0, 0, 210, 297)
                                 << QRectF(0, 0, 210, 297);
    // 10 mm on each side leave 190 by 277 mm for the page rectangle, whose origin moves to 10, 10.
    // The paper rectangle ignores the margins.
    QTest::newRow("margins in millimetres") << QStringLiteral("margins") << int(QPrinter::Millimeter)
                                            << QRectF(10, 10, 190, 277) << QRectF(0, 0, 210, 297);
    QTest::newRow("printer") << QStringLiteral("printer") << int(QPrinter::Millimeter) << QRectF(0, 0, 210, 297)
                             << QRectF(0, 0, 210, 297);
}

void tst_PrintDevice::pageAndPaperRects()
{
    QFETCH(QString, device);
    QFETCH(int, unit);
    QFETCH(QRectF, page);
    QFETCH(QRectF, paper);

    QBuffer buffer;
    QPdfWriter toolkit(&buffer);
    VekPdfWriter print(&buffer);
    print.setResolution(300);
    print.setPageSize(QPageSize(QPageSize::A4));
    // The margins are 10 mm in the "margins" row and 0 in the others, so one writer serves both
    // kinds of row.
    print.setPageMargins(QMarginsF(device == QLatin1String("margins") ? 10 : 0, device == QLatin1String("margins") ? 10 : 0,
                                   device == QLatin1String("margins") ? 10 : 0, device == QLatin1String("margins") ? 10 : 0),
                         QPageLayout::Millimeter);
    QPrinter printer;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setPageSize(QPageSize(QPageSize::A4));
    // Makes the page rectangle of the printer cover the whole paper, which the "printer" row
    // expects.
    printer.setFullPage(true);

    // Stays null for the "null" row, which checks that the helpers accept a missing device.
    QPagedPaintDevice* target = nullptr;
    if (device == QLatin1String("toolkit"))
        target = &toolkit;
    else if (device == QLatin1String("print") || device == QLatin1String("margins"))
        target = &print;
    else if (device == QLatin1String("printer"))
        target = &printer;

    // Allows one unit of difference in each value, that is one dot or one millimetre depending on
    // the row. Comparing QRectF directly would fail on the rounding to whole dots.
    const auto near = [](const QRectF& a, const QRectF& b) {
        return qAbs(a.x() - b.x()) <= 1 && qAbs(a.y() - b.y()) <= 1 && qAbs(a.width() - b.width()) <= 1
            && qAbs(a.height() - b.height()) <= 1;
    };
    const QRectF gotPage = qExt::pageRect(target, QPrinter::Unit(unit));
    const QRectF gotPaper = qExt::paperRect(target, QPrinter::Unit(unit));
    QVERIFY2(near(gotPage, page), qPrintable(QStringLiteral("%1 %2 %3 %4").arg(gotPage.x()).arg(gotPage.y()).arg(gotPage.width()).arg(gotPage.height())));
    QVERIFY(near(gotPaper, paper));
}

void tst_PrintDevice::fileCarriesVersionAndAttachment()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("attached.pdf"));
    const QByteArray list = PdfRenderInfo().imageOptimizationInfoJson(false);
    {
        VekPdfWriter writer(path);
        writer.setPdfVersion(QPagedPaintDevice::PdfVersion_1_6);
        QCOMPARE(writer.pdfVersion(), QPagedPaintDevice::PdfVersion_1_6);
        // The attachment is announced before painting starts, and its content follows under the
        // same name and type while the painter is still active, since painter.end() finishes the
        // file.
        writer.reserveFileAttachment(QStringLiteral("optimize.json"), QStringLiteral("application/json"));
        QPainter painter(&writer);
        painter.fillRect(QRect(0, 0, 100, 100), Qt::black);
        writer.addFileAttachment(QStringLiteral("optimize.json"), list, QStringLiteral("application/json"));
        painter.end();
    }
    const QByteArray bytes = fileBytes(path);
    // The header at the very start of the file names the version, so the version has to be set
    // before painting begins.
    QVERIFY(bytes.startsWith("%PDF-1.6"));
    QVERIFY(bytes.contains("optimize.json"));

    // pdfdetach lists the attachment and reads it back unchanged.
    QProcess detach;
    detach.start(QStringLiteral("pdfdetach"), {QStringLiteral("-list"), path});
    // The same QProcess is started again below, which is possible only after the first run has
    // ended.
    QVERIFY(detach.waitForFinished(30000));
    QVERIFY(detach.readAllStandardOutput().contains("optimize.json"));
    const QString saved = dir.filePath(QStringLiteral("saved.json"));
    detach.start(QStringLiteral("pdfdetach"), {QStringLiteral("-save"), QStringLiteral("1"), QStringLiteral("-o"), saved, path});
    QVERIFY(detach.waitForFinished(30000));
    // Compared byte for byte, so the indentation and line ends of the list must survive as well.
    QCOMPARE(fileBytes(saved), list);
}

// Written by hand instead of using QTEST_MAIN, so that the organisation, application name and
// version are set before any test runs.
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    tst_PrintDevice test;
    // qExec() returns the number of failed tests, so the exit code is 0 only when none failed.
    return QTest::qExec(&test, argc, argv);
}
#include "tst_printdevice.moc"
