/*
 * Checks that sheets of several kinds derive their full size and crop box from what init is given,
 * and how their setters work with the undo stack. Where a table names a class, Storable::construct
 * builds it from that name and the test compares its getters with literal numbers. A spine widens
 * a cover, a frame enlarges a canvas both ways, and a switched orientation swaps the axes. The
 * last two tests attach sheets to a Project and count the steps on its undo stack.
 */
#include "model/page/AcrylSheet.h"
#include "model/page/BackgroundImageItem.h"
#include "model/calendar/CalendarCoverSheet.h"
#include "model/calendar/CalendarItem.h"
#include "model/calendar/CalendarPageSheet.h"
#include "model/page/CanvasSheet.h"
#include "model/page/CoverSheet.h"
#include "model/page/Layer.h"
#include "model/page/MaterialCoverSheet.h"
#include "model/page/PosterSheet.h"
#include "model/project/Project.h"

#include <QApplication>
#include <QTest>
#include <QUndoStack>

#include <memory>

// The sizes the sheet kinds take from their initialisation, and their own setters.
class TestSheetKinds : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void coverWithSpine_data();
    void coverWithSpine();
    void canvasWithFrame();
    void switchedOrientation_data();
    void switchedOrientation();
    void calendarSheets();
    void setters_data();
    void setters();
    void plainSizeSettersStayQuiet();
};

void TestSheetKinds::coverWithSpine_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("cover") << "CoverSheet";
    QTest::newRow("material cover") << "MaterialCoverSheet";
}

// Runs once per row of the table. Both names must yield a CoverSheet or a class derived from it,
// otherwise the cast gives null and the test stops at the check.
void TestSheetKinds::coverWithSpine()
{
    QFETCH(QString, kind);
    std::unique_ptr<CoverSheet> cover(dynamic_cast<CoverSheet*>(Storable::construct(kind)));
    QVERIFY(cover);
    // Before initialisation nothing is known of the cover.
    QCOMPARE(cover->sizeWithoutSpine(), QSizeF(-1.0, -1.0));
    QCOMPARE(cover->spineWidth(), 0.0);

    // The spine adds to the width only: 400 + 6 = 406 for the sheet and 380 + 6 = 386 for the crop
    // box, while the heights and the crop origin (10, 10) stay.
    cover->init(QSizeF(400.0, 200.0), QRectF(10.0, 10.0, 380.0, 180.0), 6.0);
    QCOMPARE(cover->type(), Sheet::CoverSheet);
    QCOMPARE(cover->spineWidth(), 6.0);
    QVERIFY(!cover->spineTextRotatedBy180());
    QCOMPARE(cover->sizeWithoutSpine(), QSizeF(400.0, 200.0));
    QCOMPARE(cover->cropBoxWithoutSpine(), QRectF(10.0, 10.0, 380.0, 180.0));
    QCOMPARE(cover->size(), QSizeF(406.0, 200.0));
    QCOMPARE(cover->cropBox(), QRectF(10.0, 10.0, 386.0, 180.0));
    QCOMPARE(cover->sizeWithSpine(), cover->size());
    QCOMPARE(cover->cropBoxWithSpine(), cover->cropBox());
    QCOMPARE(cover->layers().size(), 3);
    for (const Layer* layer : cover->layers())
        QCOMPARE(layer->size(), QSizeF(406.0, 200.0));
}

void TestSheetKinds::canvasWithFrame()
{
    CanvasSheet canvas;
    QCOMPARE(canvas.sizeWithoutFrame(), QSizeF(-1.0, -1.0));
    // The frame counts on both sides in both directions: 300 + 2 * 15 = 330 and 200 + 2 * 15 =
    // 230. The crop box grows by the same 30 to 270 x 170, but its origin stays at (30, 30).
    canvas.init(QSizeF(300.0, 200.0), QRectF(30.0, 30.0, 240.0, 140.0), 15.0);
    QCOMPARE(canvas.type(), Sheet::Canvas);
    QCOMPARE(canvas.size(), QSizeF(330.0, 230.0));
    QCOMPARE(canvas.cropBox(), QRectF(30.0, 30.0, 270.0, 170.0));
    QCOMPARE(canvas.frameWidth(), 15.0);
    QCOMPARE(canvas.sizeWithoutFrame(), QSizeF(300.0, 200.0));
    QCOMPARE(canvas.cropBoxWithoutFrame(), QRectF(30.0, 30.0, 240.0, 140.0));
    // One background for the whole canvas.
    QVERIFY(canvas.backgroundItem(DataTypes::FullPage));
    QVERIFY(!canvas.backgroundItem(DataTypes::LeftPage));
    QCOMPARE(canvas.mode(), int(Sheet::SingleBackgroundMode));

    CanvasSheet flat;
    flat.init(QSizeF(300.0, 200.0), QRectF(30.0, 30.0, 240.0, 140.0), 0.0);
    QCOMPARE(flat.size(), QSizeF(300.0, 200.0));
    QCOMPARE(flat.cropBox(), QRectF(30.0, 30.0, 240.0, 140.0));
}

void TestSheetKinds::switchedOrientation_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("switched");
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<QRectF>("cropBox");

    QTest::newRow("poster") << "PosterSheet" << int(Sheet::Poster) << false << QSizeF(300.0, 200.0)
                            << QRectF(10.0, 20.0, 280.0, 160.0);
    // Switching swaps x with y and width with height: 300 x 200 becomes 200 x 300, and the crop
    // box (10, 20, 280, 160) becomes (20, 10, 160, 280).
    QTest::newRow("poster switched") << "PosterSheet" << int(Sheet::Poster) << true << QSizeF(200.0, 300.0)
                                     << QRectF(20.0, 10.0, 160.0, 280.0);
    QTest::newRow("acrylic") << "AcrylSheet" << int(Sheet::Acryl) << false << QSizeF(300.0, 200.0)
                             << QRectF(10.0, 20.0, 280.0, 160.0);
    QTest::newRow("acrylic switched") << "AcrylSheet" << int(Sheet::Acryl) << true << QSizeF(200.0, 300.0)
                                      << QRectF(20.0, 10.0, 160.0, 280.0);
}

void TestSheetKinds::switchedOrientation()
{
    QFETCH(QString, kind);
    QFETCH(int, type);
    QFETCH(bool, switched);
    QFETCH(QSizeF, size);
    QFETCH(QRectF, cropBox);
    std::unique_ptr<Sheet> sheet(dynamic_cast<Sheet*>(Storable::construct(kind)));
    QVERIFY(sheet);
    QVERIFY(!sheet->property("isOrientationSwitched").toBool());
    // init with the orientation flag is called through the concrete class. The else branch takes
    // whatever is no poster for an AcrylSheet, so a row with a third kind needs a branch of its
    // own.
    if (auto* poster = qobject_cast<PosterSheet*>(sheet.get()))
        poster->init(QSizeF(300.0, 200.0), QRectF(10.0, 20.0, 280.0, 160.0), switched);
    else
        qobject_cast<AcrylSheet*>(sheet.get())->init(QSizeF(300.0, 200.0), QRectF(10.0, 20.0, 280.0, 160.0), switched);
    QCOMPARE(int(sheet->type()), type);
    QCOMPARE(sheet->property("isOrientationSwitched").toBool(), switched);
    QCOMPARE(sheet->size(), size);
    QCOMPARE(sheet->cropBox(), cropBox);
    QCOMPARE(sheet->mode(), int(Sheet::SingleBackgroundMode));
}

void TestSheetKinds::calendarSheets()
{
    CalendarCoverSheet cover;
    cover.init(QSizeF(426.0, 303.0), QRectF(3.0, 3.0, 420.0, 297.0));
    QCOMPARE(cover.type(), Sheet::CalenderCover);
    QCOMPARE(cover.size(), QSizeF(426.0, 303.0));

    CalendarPageSheet page;
    // The page has no calendar item before init, which then creates one as the sole item of the
    // foreground layer.
    QVERIFY(!page.calendarItem());
    page.init(Sheet::CalenderPage, QSizeF(426.0, 303.0), QRectF(3.0, 3.0, 420.0, 297.0));
    QCOMPARE(page.type(), Sheet::CalenderPage);
    CalendarItem* grid = page.calendarItem();
    QVERIFY(grid);
    QCOMPARE(page.forgroundLayer()->items(), QList<Item*>{grid});
    QCOMPARE(grid->pos(), QPointF(0.0, 0.0));
    QCOMPARE(grid->size(), QSizeF(-1.0, -1.0));
    QCOMPARE(page.itemsOfType<CalendarItem>().size(), 1);
    // A grid its layer let go is no longer the page's.
    page.forgroundLayer()->removeItem(grid);
    // Once removed, the item is left to the test, which frees it; afterwards the page must answer
    // with null and not with the old pointer.
    delete grid;
    QVERIFY(!page.calendarItem());
}

void TestSheetKinds::setters_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("spine width") << "CoverSheet" << QByteArray("spineWidth") << QVariant(6.5) << "Spine width changed";
    QTest::newRow("spine text turned") << "CoverSheet" << QByteArray("spineTextRotatedBy180") << QVariant(true)
                                       << QString::fromUtf8("Spine text rotated by 180°");
    QTest::newRow("frame width") << "CanvasSheet" << QByteArray("frameWidth") << QVariant(20.0)
                                 << "Frame width changed";
}

void TestSheetKinds::setters()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, property);
    QFETCH(QVariant, value);
    QFETCH(QString, text);
    Project project;
    Sheet* sheet = dynamic_cast<Sheet*>(Storable::construct(kind));
    QVERIFY(sheet);
    // The qualified call runs the base initialisation for either kind, so no spine or frame width
    // is passed in, and even the canvas gets the type CoverSheet.
    sheet->Sheet::init(Sheet::CoverSheet, QSizeF(400.0, 200.0), QRectF(10.0, 10.0, 380.0, 180.0));
    sheet->setProject(&project);
    project.setupCustomObservations();
    const QVariant before = sheet->property(property);

    QVERIFY(sheet->setProperty(property, value));
    QCOMPARE(project.undoStack()->count(), 1);
    QCOMPARE(project.undoStack()->text(0), text);
    // Writing the same value again succeeds but must not add a step, otherwise the user would have
    // to undo twice for one change.
    QVERIFY(sheet->setProperty(property, value));
    QCOMPARE(project.undoStack()->count(), 1);
    project.undoStack()->undo();
    QCOMPARE(sheet->property(property), before);
    project.undoStack()->redo();
    QCOMPARE(sheet->property(property), value);
}

// The setters for the measures without spine or frame leave the undo stack alone. The measures
// with spine and frame follow at once: 200 + 6 = 206 wide for the cover, 140 + 30 = 170 and 240 +
// 30 = 270 for the crop box of the canvas.
void TestSheetKinds::plainSizeSettersStayQuiet()
{
    Project project;
    CoverSheet* cover = new CoverSheet();
    cover->init(QSizeF(400.0, 200.0), QRectF(10.0, 10.0, 380.0, 180.0), 6.0);
    cover->setProject(&project);
    CanvasSheet* canvas = new CanvasSheet();
    canvas->init(QSizeF(300.0, 200.0), QRectF(30.0, 30.0, 240.0, 140.0), 15.0);
    canvas->setProject(&project);
    project.setupCustomObservations();

    cover->setSizeWithoutSpine(QSizeF(200.0, 400.0));
    cover->setCropBoxWithoutSpine(QRectF(10.0, 10.0, 180.0, 380.0));
    canvas->setSizeWithoutFrame(QSizeF(200.0, 300.0));
    canvas->setCropBoxWithoutFrame(QRectF(30.0, 30.0, 140.0, 240.0));
    QCOMPARE(project.undoStack()->count(), 0);
    QCOMPARE(cover->sizeWithSpine(), QSizeF(206.0, 400.0));
    QCOMPARE(canvas->cropBoxWithFrame(), QRectF(30.0, 30.0, 170.0, 270.0));
    // The sheets' own sizes stay until they are set.
    QCOMPARE(cover->size(), QSizeF(406.0, 200.0));
    QCOMPARE(canvas->size(), QSizeF(330.0, 230.0));
}

// Stands in place of QTEST_MAIN. The QApplication has to exist before the tests run, and the
// result of qExec becomes the exit code, 0 if all tests passed.
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    TestSheetKinds test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sheetkinds.moc"
