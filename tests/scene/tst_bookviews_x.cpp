/*
 * Shows a book in a real editor window, grabs the viewport as an image and compares grey values at
 * positions mapped from sheet coordinates. Each test builds its own Book from bookSheets, then
 * resizes and shows the editor, waits until it is exposed and adjusts its geometry. Only after
 * that are positions mapped and pixels read, because both depend on the final layout. One test
 * goes from a soft cover to the inner page behind it, the other follows the first page hint from
 * fading in to being dismissed. Wrong platforms are skipped before either test starts.
 */
#include "BookViewFixtures.h"

#include "app/UserDefault.h"
#include "model/page/CoverSheet.h"
#include "model/page/DoublePageSheet.h"
#include "view/sheets/CoverSheetGraphics.h"
#include "view/sheets/DoublePageSheetGraphics.h"
#include "view/sheets/FirstPageHintItem.h"

#include <QApplication>
#include <QTest>

using namespace bookviews;

namespace {

// With a cover the list is the cover and then three double pages, without one just the three
// pages. Index 1 is therefore the first page behind the cover in one case and the second double
// page in the other.
QList<Sheet*> bookSheets(bool withCover)
{
    QList<Sheet*> sheets;
    if (withCover) {
        auto* cover = new CoverSheet();
        // The sheet is the crop box plus 15 on each side: 420 + 30 = 450 and 297 + 30 = 327. The
        // spine of 10 is passed separately.
        cover->init(QSizeF(450.0, 327.0), QRectF(15.0, 15.0, 420.0, 297.0), 10.0);
        sheets << cover;
    }
    for (int i = 0; i < 3; ++i) {
        auto* page = new DoublePageSheet();
        page->init(Sheet::DoublePage, QSizeF(426.0, 303.0), QRectF(3.0, 3.0, 420.0, 297.0));
        sheets << page;
    }
    return sheets;
}

// Pixels of a scene rectangle of the sheet view, as the viewport shows them.
QRect onScreen(DrawingView* editor, SheetGraphics* view, const QRectF& millimetres)
{
    // A view maps a rectangle to a polygon, so the bounding rectangle is taken to get plain pixel
    // rows and columns.
    return editor->mapFromScene(view->mapRectToScene(millimetres)).boundingRect();
}

int countIn(const QImage& image, const QRect& rect, int (*grey)(QRgb), int below)
{
    int count = 0;
    // Parts outside the grabbed image are cut off, so no invalid pixel is read. A rectangle wholly
    // outside leaves an empty one and a count of 0.
    const QRect within = rect.intersected(image.rect());
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            if (grey(image.pixel(x, y)) < below)
                ++count;
        }
    }
    return count;
}

int grey(QRgb rgb)
{
    return qGray(rgb);
}

} // namespace

// Book covers and pages in a shown editor on a real X server.
class TestBookViewsOnScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void softCoverThenInnerPage();
    void firstPageHintGoesOnPress();
};

void TestBookViewsOnScreen::initTestCase()
{
    // A skip in initTestCase skips the test functions too, so a run on another platform plugin
    // ends as skipped and not as failed.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    UserDefault::instance()->_setPreviewDrawingMode(false);
}

void TestBookViewsOnScreen::cleanup()
{
    // The flag sits on a singleton that outlives the Book of a test, so it is reset before the
    // next test function.
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
}

void TestBookViewsOnScreen::softCoverThenInnerPage()
{
    Book book(QStringLiteral("softcoverbook"), bookSheets(true));
    auto* cover = qobject_cast<CoverSheet*>(book.sheets.first());
    SheetGraphics* coverView = book.editorView(cover, DisplayModeSheet);
    QVERIFY(qobject_cast<CoverSheetGraphics*>(coverView));
    DrawingView* editor = book.editor.get();
    editor->resize(1400, 1100);
    editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    editor->adjustGeometry(false);
    QApplication::processEvents();
    QVERIFY(coverView->shouldPaintCropBoxBleed());

    QImage shown = editor->viewport()->grab().toImage();
    // The grooves beside the spine: their picture at a fifth, so light grey and never the picture's own dark.
    const double middle = cover->size().width() / 2.0;
    const double groove = cover->additionalSpineWidth();
    const double spine = cover->spineWidth();
    const double y = cover->cropBox().center().y();
    // The band is inset by 1 at both ends of the groove: a groove of 7 leaves a band 5 wide, clear
    // of the spine and of the white beside it.
    const QRect left = onScreen(editor, coverView, QRectF(std::trunc(middle - groove - spine / 2.0) + 1.0, y,
                                                          groove - 2.0, 1.0));
    const QRect right = onScreen(editor, coverView, QRectF(std::trunc(middle + spine / 2.0) + 1.0, y, groove - 2.0,
                                                           1.0));
    for (const QRect& band : {left, right}) {
        // Black at a fifth over white would still give 204, so the lower limit of 205 rules out
        // anything stronger. The upper limit of 250 fails when no groove is painted.
        int darkest = 255;
        for (int x = band.left(); x <= band.right(); ++x)
            darkest = qMin(darkest, qGray(shown.pixel(x, band.center().y())));
        // 0.8 white over the picture's darkest 110 gives 226; at full opacity it would be 110.
        QVERIFY2(darkest > 205 && darkest < 250, qPrintable(QString::number(darkest)));
    }
    // The edge warning's ink in the top bleed band, darker than the bleed's grey.
    const QRect topBand = onScreen(editor, coverView, QRectF(0.0, 0.0, cover->size().width(), cover->cropBox().y()));
    QVERIFY2(countIn(shown, topBand.adjusted(2, 2, -2, -2), grey, 140) > 10,
             qPrintable(QString::number(countIn(shown, topBand, grey, 140))));

    // The next sheet: the inner double page with its fold line and the binding's shadow.
    Sheet* inner = book.sheets.at(1);
    QTest::keyClick(editor->viewport(), Qt::Key_Right);
    // The key press may leave the current sheet unchanged. The sheet is then set directly, with
    // the undo stack locked meanwhile, so the checks below run on the inner page either way.
    if (book.project->currentSheet() != inner) {
        book.project->lockUndoStack();
        book.project->setCurrentSheet(inner);
        book.project->unlockUndoStack();
        editor->adjustGeometry(false);
    }
    QApplication::processEvents();
    SheetGraphics* innerView = book.editor->graphicsScene()->currentSheetGraphics();
    QVERIFY(qobject_cast<DoublePageSheetGraphics*>(innerView));
    QTRY_VERIFY(innerView->isVisible());
    shown = editor->viewport()->grab().toImage();
    const QRectF crop = inner->cropBox();
    const double fold = crop.center().x();
    const QPoint onFold = editor->mapFromScene(innerView->mapToScene(QPointF(fold, crop.center().y())));
    const QPoint outer = editor->mapFromScene(innerView->mapToScene(QPointF(crop.left() + 3.0, crop.center().y())));
    // Mapping rounds to whole pixels, so the fold line may lie one column beside the computed
    // point. The darkest of three columns is taken.
    int foldGrey = 255;
    for (int dx = -1; dx <= 1; ++dx)
        foldGrey = qMin(foldGrey, qGray(shown.pixel(onFold + QPoint(dx, 0))));
    QVERIFY2(foldGrey < 180, qPrintable(QString::number(foldGrey)));
    QVERIFY(qGray(shown.pixel(outer)) > 245);
    // The shadow is measured against the paper near the outer edge: 3 beside the fold it must be
    // more than 30 grey levels darker.
    const QPoint besideFold = editor->mapFromScene(innerView->mapToScene(QPointF(fold - 3.0, crop.center().y())));
    QVERIFY(qGray(shown.pixel(besideFold)) < qGray(shown.pixel(outer)) - 30);
}

void TestBookViewsOnScreen::firstPageHintGoesOnPress()
{
    // A new lay-flat book: its first inner double page shows the hint.
    Book book(QStringLiteral("flatbook"), bookSheets(false), QString(), true);
    Sheet* first = book.sheets.at(1);
    QVERIFY(first->shouldShowFirstPageHint());
    SheetGraphics* view = book.editorView(first, DisplayModeSheet);
    QVERIFY(view);
    DrawingView* editor = book.editor.get();
    editor->resize(1400, 1100);
    editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(editor));
    editor->adjustGeometry(false);
    QTRY_VERIFY(view->firstPageHintItem());
    FirstPageHintItem* hint = view->firstPageHintItem();
    // The hint fades in, and its colour can be compared only once it is fully opaque.
    QTRY_COMPARE_WITH_TIMEOUT(hint->opacity(), 1.0, 5000);
    const QImage shown = editor->viewport()->grab().toImage();
    // The point is in the hint's own coordinates. The same spot is pressed below.
    const QPoint onHint = editor->mapFromScene(hint->mapToScene(QPointF(486.0, 80.0)));
    QVERIFY2(near(shown.pixelColor(onHint), QColor(74, 74, 74), 12), qPrintable(shown.pixelColor(onHint).name()));

    QTest::mousePress(editor->viewport(), Qt::LeftButton, Qt::NoModifier, onHint);
    QTest::mouseRelease(editor->viewport(), Qt::LeftButton, Qt::NoModifier, onHint);
    QVERIFY(hint->fadeOutRequested());
    view->update();
    // The item goes only after its fade, so its removal is polled, while the request above must be
    // set as soon as the events are delivered.
    QTRY_VERIFY_WITH_TIMEOUT(!view->firstPageHintItem(), 5000);
    QVERIFY(view->isFirstPageHintDismissed());

    // Away and back: the hint stays gone.
    book.editorView(book.sheets.at(2), DisplayModeSheet);
    editor->adjustGeometry(false);
    QApplication::processEvents();
    SheetGraphics* again = book.editorView(first, DisplayModeSheet);
    editor->adjustGeometry(false);
    QCOMPARE(again, view);
    again->update();
    // Absence can't be polled for, as it would pass at once. The fixed wait gives the repaint time
    // to bring the hint back if it were going to.
    QTest::qWait(200);
    QVERIFY(!again->firstPageHintItem());
}

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // Containers record the version that wrote them.
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    // Runs before the first Book is built. This hand-written main replaces QTEST_MAIN to make room
    // for such steps.
    PropertyObserver::registerMetaTypes();
    TestBookViewsOnScreen test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_bookviews_x.moc"
