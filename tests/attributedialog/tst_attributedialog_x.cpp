/*
 * Drives the real main window on an X server, once to confirm the attribute dialog with a click
 * and once to open the cover preview through its button. initTestCase() loads texts, style and
 * products before it shows the window, and both tests depend on that order. What they check is
 * mostly pixels grabbed from the screen widgets: the grounds of the rows, the turning indicator
 * and the spine in the finished spread. The preview test walks the application's own path from
 * product to project, document, workspace and overlay, and closes them again in reverse;
 * cleanupTestCase() closes projects that a failed test left open.
 */
#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/ProductManager.h"
#include "model/page/Sheet.h"
#include "order/WizardNavigationToolBar.h"
#include "startscreen/StartScreenOverlayContentWidget.h"
#include "view/scene/GraphicsScene.h"
#include "widgets/toolkit/ApplicationStyleLoader.h"
#include "widgets/toolkit/EmptyHelpWidget.h"
#include "widgets/toolkit/HighlightButton.h"
#include "widgets/toolkit/QProgressIndicator.h"
#include "widgets/toolkit/RedShapedProgressButton.h"
#include "widgets/workspace/DrawingProjectWidget.h"
#include "widgets/workspace/ProductAttributeChangedDialog.h"
#include "widgets/workspace/SignatureCoverPreviewOverlayWidget.h"
#include "widgets/workspace/TitleBar.h"

#include "AttributeDialogFixtures.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPointer>
#include <QTranslator>
#include <QtTest>

#include <cmath>

namespace {

DocumentManager* manager()
{
    return DocumentManager::instance();
}

// The cast gives null if the manager's main window is of another class, so the result is usable
// only where a MainWindow is in place.
MainWindow* window()
{
    return qobject_cast<MainWindow*>(manager()->mainWindow());
}

// Compares channel by channel and ignores alpha. With the default tolerance 250 and 244 are near,
// 250 and 243 are not; one channel out of range is enough to fail.
bool near(const QColor& a, const QColor& b, int tolerance = 6)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance;
}

} // namespace

// The dialog and the cover preview as a user meets them on a real X server.
class TestAttributeDialogX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void dialogConfirmedByClick();
    void coverPreviewFromThePreviewButton();

private:
    QTranslator mEnglish;
};

// Skipping here also skips the tests that follow, but cleanupTestCase() still runs.
void TestAttributeDialogX::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    QVERIFY(mEnglish.load(QStringLiteral(":/translations/Folvane_en.qm")));
    QCoreApplication::installTranslator(&mEnglish);
    ApplicationStyleLoader::instance()->init();
    ProductManager::instance()->loadProducts();
    MainWindow* main = window();
    // Removes the connections from this signal to the main window, so quitting requests sent while
    // documents are closed do not reach it during the run.
    disconnect(manager(), &DocumentManager::quitApplication, main, nullptr);
    main->resize(1400, 1000);
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main));
}

void TestAttributeDialogX::cleanupTestCase()
{
    // After a skipped start the manager may never have been created, and then there is nothing to
    // close.
    if (!DocumentManager::isInitialized())
        return;
    for (Project* project : manager()->openProjects()) {
        // Cleared first, so that the project no longer counts as modified when it is closed.
        project->setIsDirty(false);
        manager()->closeDocument(project);
    }
}

// Three marked attributes give gray, white and gray rows. The test compares the painted grounds,
// which the object names alone cannot prove, and then confirms with the mouse.
void TestAttributeDialogX::dialogConfirmedByClick()
{
    ChangedBook book;
    for (const char* kind : {AttributeName::ContentPaper, AttributeName::Coating, AttributeName::Endleaf})
        book.markChanged(kind);
    QPointer<ProductAttributeChangedDialog> dialog = new ProductAttributeChangedDialog(book.project.get(), book.changed);
    QSignalSpy accepted(dialog.data(), &QDialog::accepted);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.data()));
    QCOMPARE(dialog->size(), QSize(827, 600));

    const QImage shot = dialog->grab().toImage();
    const QList<QLabel*> rows = dialog->rowLabels();
    // Guards the fixed indices 0 to 2 used on the colours below.
    QCOMPARE(rows.size(), 3);
    QList<QColor> grounds;
    for (QLabel* row : rows) {
        // The far right of a row holds no text, only its ground.
        const QPoint probe = row->mapTo(dialog.data(), QPoint(row->width() - 4, row->height() / 2));
        // The probe is in widget coordinates while the shot is in device pixels: on a screen with
        // ratio 2 the point (100, 50) lies at pixel (200, 100).
        grounds << shot.pixelColor(probe * shot.devicePixelRatio());
    }
    QVERIFY(near(grounds.at(0), grounds.at(2)));
    // At least one channel has to differ by more than 10, so the alternation is plainly visible
    // and not just a rounding effect.
    QVERIFY(!near(grounds.at(0), grounds.at(1), 10));
    QVERIFY(grounds.at(1).lightness() > grounds.at(0).lightness());

    RedShapedProgressButton* confirm = dialog->navigationBar()->middleButton;
    QVERIFY(confirm->isVisible());
    QTest::mouseClick(confirm, Qt::LeftButton, Qt::NoModifier, confirm->rect().center());
    QCOMPARE(accepted.count(), 1);
    QTRY_VERIFY(dialog.isNull());
}

// Opens a new signature book, reaches the preview by its button and follows the overlay from the
// turning indicator to the fitted picture.
void TestAttributeDialogX::coverPreviewFromThePreviewButton()
{
    Product* product = nullptr;
    // The loop runs on after a match, so the last product of this type is the one used.
    for (Product* candidate : ProductManager::instance()->products()) {
        if (candidate->productType() == Product::SignatureFlat)
            product = candidate;
    }
    QVERIFY(product);
    QString error;
    Project* project = Project::projectFromProduct(product, false, &error);
    QVERIFY2(project, qPrintable(error));
    QVERIFY(manager()->addDocument(project, false));
    // The first sheet is the front cover, which the preview button is tied to.
    project->setCurrentSheet(project->sheets().first());
    DrawingProjectWidget* workspace = manager()->drawingProjectWidget(project);
    QVERIFY(workspace);
    // The preview switch belongs to the single-sheet view of the cover.
    workspace->graphicsScene()->setDisplayMode(DisplayModeSheet, true);
    workspace->updateComponents();
    // A new project's hints come first; the preview replaces none of them here.
    QTest::qWait(300);
    // Hints can follow one another, so each is closed and waited out before the next is fetched.
    // After closing, the old pointer is only compared and not used to reach the object.
    while (auto* hint = qobject_cast<StartScreenOverlayContentWidget*>(window()->currentOverlayContent())) {
        hint->closeOverlay();
        QTRY_VERIFY(window()->currentOverlayContent() != hint);
    }
    HighlightButton* preview = workspace->titleBar()->previewButton();
    QTRY_VERIFY(preview->isVisible());
    QTest::mouseClick(preview, Qt::LeftButton, Qt::NoModifier, preview->rect().center());

    QPointer<SignatureCoverPreviewOverlayWidget> overlay;
    // The condition also assigns, so each poll looks afresh at the current overlay content. The
    // null test inside it has to stay, since there may be no content yet when innerWidget() would
    // be called.
    QTRY_VERIFY((overlay = qobject_cast<SignatureCoverPreviewOverlayWidget*>(
                     window()->currentOverlayContent()
                         ? static_cast<StartScreenOverlayContentWidget*>(window()->currentOverlayContent())->innerWidget()
                         : nullptr)));
    QTRY_VERIFY(overlay->isVisible());
    QProgressIndicator* indicator = overlay->progressIndicator();
    // The indicator takes its parent's size at its first turn.
    QTRY_VERIFY(indicator->size() == overlay->size() || !overlay->imageWidget()->pixmap().isNull());
    // A fast machine may have finished the picture already, so the indicator is examined only
    // while the pixmap is still empty.
    if (overlay->imageWidget()->pixmap().isNull()) {
        // While the covers are rendered the indicator turns: its grab shows the bars.
        QVERIFY(indicator->isAnimated());
        // Rendered over black, without the window's own ground, the white bars stand out.
        QImage spinning(indicator->size(), QImage::Format_ARGB32_Premultiplied);
        spinning.fill(Qt::black);
        // DrawChildren without DrawWindowBackground leaves the black fill in place, so any bright
        // pixel comes from the bars.
        indicator->render(&spinning, QPoint(), QRegion(), QWidget::DrawChildren);
        int bright = 0;
        // Every second pixel in both directions is enough to find the bars and cuts the work to a
        // quarter.
        for (int y = 0; y < spinning.height(); y += 2)
            for (int x = 0; x < spinning.width(); x += 2)
                bright += spinning.pixelColor(x, y).lightness() > 128 ? 1 : 0;
        QVERIFY2(bright > 0, qPrintable(QStringLiteral("%1x%2 %3 %4").arg(spinning.width()).arg(spinning.height()).arg(indicator->color().name()).arg(spinning.pixelColor(spinning.width() / 2, spinning.height() / 2 - 5).name())));
    }
    // If the overlay disappears during the wait, the first half of the condition ends the polling
    // without touching a null pointer, and the next check reports it.
    QTRY_VERIFY_WITH_TIMEOUT(!overlay || !overlay->imageWidget()->pixmap().isNull(), 30000);
    QVERIFY(overlay);
    QVERIFY(!indicator->isAnimated());

    // The spread's spine lines lie where the project's numbers put them.
    const QImage spread = overlay->imageWidget()->pixmap().toImage();
    // Rendered again with the size limits used for the overlay, so widths and line positions can
    // be worked out from the project's own numbers.
    const QImage front = project->sheets().first()->createThumbnail(QSizeF(3840, 2160), PaintContextThumbnail);
    const QImage back = project->sheets().last()->createThumbnail(QSizeF(3840, 2160), PaintContextThumbnail);
    const double paper = project->attribute(AttributeName::ContentPaper).text(AttributeValue::kPaperWidthKey).toDouble();
    const int pages = Project::pageCount(project->sheets());
    const int spine = SignatureCoverPreviewOverlayWidget::spinePixelWidth(
        front.width(), product->spineWidthForPageCount(pages, paper), project->sheets().first()->size().width());
    QVERIFY(spine > 0);
    QCOMPARE(spread.width(), back.width() + spine + front.width());
    const QList<double> columns = SignatureCoverPreviewOverlayWidget::spineLineColumns(back.width(), spine, pages);
    // Half the page count rounded up, one line per leaf.
    QCOMPARE(columns.size(), int(std::ceil(pages * 0.5)));
    const int middle = spread.height() / 2;
    for (double x : columns) {
        const int column = int(std::floor(x));
        // Looks at the two columns a line can share, at half height. The limit 0xf6 is 246, four
        // levels below the ground's 250.
        const bool drawn = spread.pixelColor(column, middle).red() < 0xf6 || spread.pixelColor(column - 1, middle).red() < 0xf6;
        QVERIFY2(drawn, qPrintable(QString::number(x)));
    }

    // On screen the spread is fitted into the image widget, centred, and its spine shows light.
    EmptyHelpWidget* image = overlay->imageWidget();
    const QImage shown = image->grab().toImage();
    // Repeats the fitting by calculation. A spread of 2000 by 1000 in a widget of 1000 by 800
    // becomes 1000 by 500, which gives a scale of 0.5 and an origin at (0, 150).
    const QSizeF fitted = QSizeF(spread.size()).scaled(QSizeF(image->contentsRect().size()), Qt::KeepAspectRatio);
    const double scale = fitted.width() / spread.width();
    const QPointF origin = QPointF(image->contentsRect().topLeft())
                           + QPointF((image->contentsRect().width() - fitted.width()) / 2,
                                     (image->contentsRect().height() - fitted.height()) / 2);
    // The middle of the spine is half its width past the back cover. It is scaled along with the
    // picture and then moved by the origin.
    const QPointF spineCentre = origin + QPointF((back.width() + spine / 2.0) * scale, fitted.height() / 2);
    const QColor atSpine = shown.pixelColor((spineCentre * shown.devicePixelRatio()).toPoint());
    // The threshold stays well under the ground's 250, because scaling down mixes the darker lines
    // into it.
    QVERIFY2(atSpine.lightness() > 200, qPrintable(atSpine.name()));

    qobject_cast<StartScreenOverlayContentWidget*>(window()->currentOverlayContent())->closeOverlay();
    // Waits until the overlay is gone before the project it was showing is closed.
    QTRY_VERIFY(!window()->currentOverlayContent());
    project->setIsDirty(false);
    QVERIFY(manager()->closeDocument(project));
}

// Written out instead of using QTEST_MAIN so that the names and the version are set before the
// test object and the application's singletons exist. QSettings derives its storage place from the
// organization and application names. The return value is that of qExec(), which is nonzero when a
// test failed.
int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    TestAttributeDialogX test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_attributedialog_x.moc"
