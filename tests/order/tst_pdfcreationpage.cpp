// The PDF-creation page and the preview dialog: progress, modes, error texts and a real preview
// render into a file.

#include "TestSupport.h"
#include "pdf/PdfFixtures.h"

#include "app/ApplicationDirectories.h"
#include "order/CartItem.h"
#include "order/CartManager.h"
#include "order/CartOrder.h"
#include "order/PdfCreationNavigationPage.h"
#include "order/PdfPreviewCreationDialog.h"
#include "order/PdfRenderRunner.h"
#include "order/WizardNavigationToolBar.h"
#include "widgets/toolkit/FlatImageButton.h"
#include "widgets/toolkit/RedShapedProgressButton.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QThreadPool>
#include <QTimer>
#include <QtTest>

namespace {

// Answers every message box that opens and notes its text.
class BoxCloser : public QObject
{
public:
    // Texts in the order the boxes were found; a test compares the whole list, so an unexpected
    // second box shows up too.
    QStringList texts;

    BoxCloser()
    {
        // Polling from a timer also works while a box blocks its caller in exec(), because the
        // box's own event loop delivers the timeouts.
        connect(&mTimer, &QTimer::timeout, this, [this] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                // A box that was answered may still be listed as a top-level widget for a while.
                // The visibility test keeps it from being noted twice.
                if (auto* box = qobject_cast<QMessageBox*>(widget); box && box->isVisible()) {
                    texts.append(box->text());
                    box->accept();
                }
            }
        });
        mTimer.start(20);
    }

private:
    QTimer mTimer;
};

// Searches the whole tree below the page and includes hidden labels; showsText() sorts those out.
QList<QLabel*> labels(QWidget* page)
{
    return page->findChildren<QLabel*>();
}

// isVisibleTo() asks whether the label would show if the page did, so this also works for pages
// that are never put on screen. The text has to match in full, not in part.
bool showsText(QWidget* page, const QString& text)
{
    for (QLabel* label : labels(page)) {
        if (label->isVisibleTo(page) && label->text() == text)
            return true;
    }
    return false;
}

} // namespace

class tst_PdfCreationPage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanupTestCase();

    void progress_data();
    void progress();
    void errorTexts_data();
    void errorTexts();
    void cancelWhileRendering();
    void previewIsWritten();
    void finishedOrderGoesIntoTheCart();
    void previewIntoAFolderThatCannotBeWritten();
    void destroyedWhileRendering();

private:
    // Makes a project with the given number of plain coloured sheets, based on mProduct.
    std::unique_ptr<Project> project(int sheets);
    // Projects are made from a plain pointer to this product. They are locals of the tests, so
    // they are gone before init() replaces it.
    std::unique_ptr<Product> mProduct;
    // Takes the rendered files. Replacing it in init() removes the previous folder with its
    // contents.
    std::unique_ptr<QTemporaryDir> mDir;
};

void tst_PdfCreationPage::init()
{
    mDir = std::make_unique<QTemporaryDir>();
    mProduct = makeProduct(QStringLiteral("photoprint"));
}

// Waits for work left in the global thread pool, so that none of it runs on while the program is
// being taken down.
void tst_PdfCreationPage::cleanupTestCase()
{
    QThreadPool::globalInstance()->waitForDone();
}

std::unique_ptr<Project> tst_PdfCreationPage::project(int sheets)
{
    QList<Sheet*> list;
    // Steps the hue by 37 degrees and wraps at 360: sheet 0 gets 0, sheet 1 gets 37, sheet 10 gets
    // 370 % 360 = 10. As 37 and 360 share no factor, the first 360 sheets all have different hues.
    for (int i = 0; i < sheets; ++i)
        list.append(colouredSheet(QColor::fromHsv(i * 37 % 360, 200, 220)));
    return projectWithSheets(mProduct.get(), list);
}

void tst_PdfCreationPage::progress_data()
{
    QTest::addColumn<int>("sheets");
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<QList<int>>("percents");
    QTest::addColumn<QList<int>>("modes");

    const int preparing = PdfCreationNavigationPage::Preparing;
    const int rendering = PdfCreationNavigationPage::Rendering;
    // Positions count from 1, and the percentage is the share of sheets: 1, 10 and 20 of 20 give
    // 5, 50 and 100.
    QTest::newRow("20 sheets") << 20 << QList<int>{1, 10, 20} << QList<int>{5, 50, 100}
                               << QList<int>{rendering, rendering, rendering};
    // Percentages are cut, not rounded: 1 of 120 is 0.83 and shows 0, 2 of 120 is 1.67 and shows
    // 1. At 0 percent the page still counts as preparing.
    QTest::newRow("120 sheets") << 120 << QList<int>{1, 2} << QList<int>{0, 1} << QList<int>{preparing, rendering};
}

// Feeds the page by calling onSheetRendered() directly, so positions and percentages can be
// checked without timing or a real render.
void tst_PdfCreationPage::progress()
{
    QFETCH(int, sheets);
    QFETCH(QList<int>, positions);
    QFETCH(QList<int>, percents);
    QFETCH(QList<int>, modes);

    const auto made = project(sheets);
    QVERIFY(made);
    NavigationWidget stack;
    // Not pushed: a shown page would start its render.
    auto* page = new PdfCreationNavigationPage(PdfCreationNavigationPage::defaultRenderInfo(made.get()), nullptr, &stack);
    auto* bar = page->findChild<QProgressBar*>();
    auto* cancel = page->findChild<FlatImageButton*>();
    QVERIFY(bar && cancel);
    // The first sheet's thumbnail from the start, nothing rendered yet.
    QCOMPARE(page->dialogMode(), PdfCreationNavigationPage::Preparing);
    QCOMPARE(bar->value(), 0);
    // The bar counts sheets, not percent; the percentage appears only in a label.
    QCOMPARE(bar->maximum(), sheets);
    QVERIFY(!bar->isTextVisible());
    QCOMPARE(bar->minimumWidth(), 300);
    QCOMPARE(bar->maximumWidth(), 300);
    // One label with a picture wider than 100 pixels is enough; icons and empty labels do not
    // count as the thumbnail.
    bool thumbnail = false;
    for (QLabel* label : labels(page))
        thumbnail = thumbnail || (!label->pixmap().isNull() && label->pixmap().width() > 100);
    QVERIFY(thumbnail);
    QVERIFY(!cancel->isVisibleTo(page));
    QCOMPARE(page->renderInfo().thumbnailSize, QSizeF(720, 340));

    for (int i = 0; i < positions.size(); ++i) {
        // The positions leave gaps on purpose of the check: the second call of the 20-sheet row
        // passes sheet 10, and the bar must read 10, not 2. Progress thus follows the sheet's
        // place in the project rather than the number of calls.
        page->onSheetRendered(made->sheets().at(positions.at(i) - 1), QImage(40, 20, QImage::Format_RGB32));
        QCOMPARE(bar->value(), positions.at(i));
        QVERIFY(showsText(page, QStringLiteral("Progress %1%").arg(percents.at(i))));
        QCOMPARE(int(page->dialogMode()), modes.at(i));
        // Cancelling is offered only in rendering mode, so the button stays hidden for the first
        // of 120 sheets.
        QCOMPARE(cancel->isVisibleTo(page), modes.at(i) == PdfCreationNavigationPage::Rendering);
    }
    QCOMPARE(page->title(), QStringLiteral("Your project is being prepared for ordering..."));
    QVERIFY(!page->backButtonEnabled());
}

void tst_PdfCreationPage::errorTexts_data()
{
    QTest::addColumn<int>("renderType");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    // The title depends on what was being rendered, so both order rows share one; the text below
    // it varies from row to row.
    const QString order = QStringLiteral("An error occurred while creating the order file.");
    const QString preview = QStringLiteral("An error occurred while creating the Preview PDF.");
    QTest::newRow("order, disk full") << int(PdfRenderInfo::Print) << int(PdfRenderInfo::FileWriteError) << order
                                      << QStringLiteral("Make sure you have enough free disk space.");
    QTest::newRow("preview, general") << int(PdfRenderInfo::Preview) << int(PdfRenderInfo::GeneralError) << preview
                                      << QStringLiteral("Please restart the Software.");
    QTest::newRow("order, image") << int(PdfRenderInfo::Print) << int(PdfRenderInfo::ImageRenderError) << order
                                  << QStringLiteral("Please restart the Software. Your shopping cart will remain unaffected.");
}

// Hands the page a finished payload that carries an error, so no render has to fail for real.
void tst_PdfCreationPage::errorTexts()
{
    QFETCH(int, renderType);
    QFETCH(int, error);
    QFETCH(QString, title);
    QFETCH(QString, text);

    const auto made = project(2);
    PdfRenderInfo info = PdfCreationNavigationPage::defaultRenderInfo(made.get());
    info.renderType = renderType;
    NavigationWidget stack;
    auto* page = new PdfCreationNavigationPage(info, nullptr, &stack);
    // Has to exist before onFinished(): if the message box blocks there, only the closer's timer
    // can answer it.
    BoxCloser closer;
    PdfRenderPayload payload;
    payload.info = info;
    payload.info.error = error;
    page->onFinished(payload);
    QCOMPARE(page->dialogMode(), PdfCreationNavigationPage::Error);
    QVERIFY(showsText(page, title));
    QVERIFY(showsText(page, text));
    // The box joins title and text with a line break. Comparing the whole list also demands that
    // there was just one box.
    QTRY_COMPARE(closer.texts, QStringList{title + QLatin1Char('\n') + text});
    RedShapedProgressButton* next = page->toolBar->nextButton;
    QVERIFY(next->isEnabled());
    QCOMPARE(next->text(), QStringLiteral("Close"));
    QVERIFY(!page->findChild<QProgressBar*>()->isVisibleTo(page));
}

// Follows a cancel through its stages: Rendering, Canceling at the click, and Canceled once the
// render has really stopped.
void tst_PdfCreationPage::cancelWhileRendering()
{
    const auto made = project(40);
    NavigationWidget stack;
    PdfRenderInfo info = PdfCreationNavigationPage::defaultRenderInfo(made.get());
    // Sends the output to the test's own folder, where leftovers can be found by listing the
    // files.
    info.outputDirectory = mDir->path();
    auto* page = new PdfCreationNavigationPage(info, nullptr, &stack);
    stack.push(page, false);
    page->start();
    // The cancel button is shown only in this mode, so the click has to wait for it.
    QTRY_COMPARE_WITH_TIMEOUT(page->dialogMode(), PdfCreationNavigationPage::Rendering, 60000);
    auto* cancel = page->findChild<FlatImageButton*>();
    QVERIFY(cancel->isEnabled());
    QTest::mouseClick(cancel, Qt::LeftButton);
    // Checked straight after the click, without waiting: the page must switch and disable the
    // button at once, which rules out a second cancel.
    QCOMPARE(page->dialogMode(), PdfCreationNavigationPage::Canceling);
    QVERIFY(!cancel->isEnabled());
    QVERIFY(showsText(page, QStringLiteral("Canceling...")));
    QTRY_COMPARE_WITH_TIMEOUT(page->dialogMode(), PdfCreationNavigationPage::Canceled, 60000);
    QVERIFY(showsText(page, QStringLiteral("Canceled")));
    QVERIFY(page->toolBar->nextButton->isEnabled());
    QCOMPARE(page->toolBar->nextButton->text(), QStringLiteral("Close"));
    // Nothing of the cancelled order is left.
    QCOMPARE(QDir(mDir->path()).entryList(QDir::Files), QStringList());
    // After a cancel the next button serves as Close, and one click must ask for closing exactly
    // once.
    QSignalSpy closing(page, &PdfCreationNavigationPage::closeDialog);
    QTest::mouseClick(page->toolBar->nextButton, Qt::LeftButton);
    QCOMPARE(closing.size(), 1);
}

void tst_PdfCreationPage::previewIsWritten()
{
    const auto made = project(3);
    const QString path = mDir->filePath(QStringLiteral("preview.pdf"));
    PdfPreviewCreationDialog dialog(made.get(), path, nullptr);
    QCOMPARE(dialog.size(), QSize(825, 600));
    // Showing the dialog is enough to begin the render; nothing here calls start().
    dialog.show();
    PdfCreationNavigationPage* page = dialog.page();
    QCOMPARE(page->title(), QStringLiteral("Your Preview PDF will be created..."));
    QTRY_COMPARE_WITH_TIMEOUT(page->dialogMode(), PdfCreationNavigationPage::Finished, 60000);
    QVERIFY(showsText(page, QStringLiteral("Your Preview PDF has been saved successfully.")));
    // One PDF page for each of the three sheets, read back from the written file.
    QCOMPARE(pdfPageCount(path), 3);
    QVERIFY(page->toolBar->nextButton->isEnabled());
    QTest::mouseClick(page->toolBar->nextButton, Qt::LeftButton);
    QTRY_VERIFY(!dialog.isVisible());
}

void tst_PdfCreationPage::finishedOrderGoesIntoTheCart()
{
    const auto made = project(2);
    CartOrder* cart = CartManager::sharedCartManager()->cartOrder();
    // The cart is shared by the whole program and may already hold items, so only the growth by
    // one is checked.
    const int before = int(cart->items().size());
    NavigationWidget stack;
    // Kept for its guid, which has to turn up as the item's id, in the name of the content file
    // and in the saved cart.
    const PdfRenderInfo info = PdfCreationNavigationPage::defaultRenderInfo(made.get());
    auto* page = new PdfCreationNavigationPage(info, nullptr, &stack);
    // The page was not pushed onto the stack, so the render is started by hand.
    page->start();
    QTRY_COMPARE_WITH_TIMEOUT(page->dialogMode(), PdfCreationNavigationPage::Finished, 60000);
    QCOMPARE(int(cart->items().size()), before + 1);
    CartItem* item = cart->items().last();
    QCOMPARE(item->itemId(), info.guid);
    QVERIFY(QFile::exists(ApplicationDirectories::cartDirectory() + QLatin1Char('/') + info.guid + QStringLiteral("_content.qkd")));
    QVERIFY(fileBytes(cart->cartSaveFilePath()).contains(info.guid.toUtf8()));
    // Takes the item out of the shared cart again, so later tests do not find it there.
    cart->removeItem(item, true);
}

void tst_PdfCreationPage::previewIntoAFolderThatCannotBeWritten()
{
    const auto made = project(2);
    // A file where the folder should be: no user can write below it.
    const QString blocker = mDir->filePath(QStringLiteral("blocker"));
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // The error is also reported in a message box, which would otherwise stay open with nobody to
    // answer it.
    BoxCloser closer;
    PdfPreviewCreationDialog dialog(made.get(), blocker + QStringLiteral("/preview.pdf"), nullptr);
    dialog.show();
    PdfCreationNavigationPage* page = dialog.page();
    QTRY_COMPARE_WITH_TIMEOUT(page->dialogMode(), PdfCreationNavigationPage::Error, 60000);
    QVERIFY(showsText(page, QStringLiteral("An error occurred while creating the Preview PDF.")));
    QVERIFY(showsText(page, QStringLiteral("Please restart the Software.")));
    // The failed render must not have written into the file that stands in the folder's place.
    QCOMPARE(fileBytes(blocker), QByteArray());
}

void tst_PdfCreationPage::destroyedWhileRendering()
{
    // Enough sheets that the render is still running when the page goes.
    const auto made = project(60);
    {
        // The page is a child of this stack, so the closing brace destroys it in the middle of the
        // render. The project and the folder are held outside this block and outlive the page, as
        // the render may still be using them.
        NavigationWidget stack;
        PdfRenderInfo info = PdfCreationNavigationPage::defaultRenderInfo(made.get());
        info.outputDirectory = mDir->path();
        auto* page = new PdfCreationNavigationPage(info, nullptr, &stack);
        // Shown, the page starts its render; a second start while it runs starts none.
        stack.push(page, false);
        page->start();
        QTRY_COMPARE_WITH_TIMEOUT(page->dialogMode(), PdfCreationNavigationPage::Rendering, 60000);
    }
    // The render ends without reaching the page that is gone.
    QTRY_VERIFY_WITH_TIMEOUT(QDir(mDir->path()).entryList(QDir::Files).isEmpty(), 60000);
    // Leaves time for late events or a late file to arrive; a call into the destroyed page or a
    // file written after the clean-up would show here.
    QTest::qWait(200);
    QCOMPARE(QDir(mDir->path()).entryList(QDir::Files), QStringList());
}

// Written out instead of QTEST_MAIN so that the names are set before a test runs: Qt derives the
// places for settings and application data from them. The number of failed tests becomes the exit
// code.
int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    tst_PdfCreationPage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pdfcreationpage.moc"
