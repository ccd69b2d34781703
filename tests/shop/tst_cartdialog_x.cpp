// The order wizard on a real X server: its issue page driven with the mouse, and the wizard
// opened from the main window's Order button for the active project, over a main window that
// keeps its look.
#include "GrabSupport.h"
#include "WizardFixture.h"

#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "model/project/Project.h"
#include "online/VersionCheckLoader.h"
#include "order/CartDialog.h"
#include "order/IssueNavigationPage.h"
#include "order/WizardNavigationToolBar.h"
#include "platform/PrivateTempDirectory.h"
#include "widgets/toolkit/CheckBox.h"
#include "widgets/toolkit/RedShapedProgressButton.h"
#include "widgets/workspace/DrawingProjectWidget.h"
#include "widgets/workspace/DrawingProjectWidgetSideBar.h"

#include <QRegularExpression>
#include <QTemporaryDir>

// Two tests on one loaded product catalogue: one holds the dialog directly, the other reaches it
// through the main window. Both compare images of the widgets, so a change that sets the right
// state without repainting still fails.
class TestCartDialogX : public QObject, public ShopFixture
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void confirmWarningsWithTheMouse();
    void orderButtonOpensTheWizard();
};

void TestCartDialogX::initTestCase()
{
    // QSKIP inside initTestCase skips the test functions too, so on another platform plugin
    // neither of them runs.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs the X server of xvfb_session.sh");
    QString error;
    QVERIFY2(!PrivateTempDirectory::path(&error).isEmpty(), qPrintable(error));
    // Both tests look up book_a4 by its id, so the products have to be loaded before they start.
    ProductManager::instance()->loadProducts();
}

void TestCartDialogX::confirmWarningsWithTheMouse()
{
    QString error;
    std::unique_ptr<Project> project(Project::projectFromProduct(
        ProductManager::instance()->productForId(QStringLiteral("book_a4")), false, &error));
    QVERIFY2(project, qPrintable(error));
    CartDialog dialog(project.get(), CartDialog::AddProject, nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* page = dialog.findChild<IssueNavigationPage*>();
    QVERIFY(page && page->confirmationBox());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    // Escape must not dismiss the wizard; the rest of the test needs it open.
    QVERIFY(dialog.isVisible());

    QWidget* row = page->confirmationRow();
    // The row is mapped into dialog coordinates, because grab() below takes its area in them.
    // Polling gives the layout time to bring the whole row inside the dialog; a row partly outside
    // would give an incomplete picture.
    QTRY_VERIFY(dialog.rect().contains(QRect(row->mapTo(&dialog, QPoint(0, 0)), row->size())));
    const QRect rowArea(row->mapTo(&dialog, QPoint(0, 0)), row->size());
    const QImage before = dialog.grab(rowArea).toImage();
    CheckBox* box = page->confirmationBox();
    // The point is in the check box's own coordinates: 8 pixels from its left edge, at half its
    // height.
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
    QVERIFY(box->isChecked());
    QVERIFY(page->toolBar->nextButton->isEnabled());
    // The row carries the state as a dynamic property next to the box's own, and the picture of
    // the row has to change along with it.
    QCOMPARE(row->property("checked").toBool(), true);
    QTRY_VERIFY(dialog.grab(rowArea).toImage() != before);
}

void TestCartDialogX::orderButtonOpensTheWizard()
{
    QTemporaryDir folder;
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    DocumentManager* manager = DocumentManager::instance();
    auto* window = qobject_cast<MainWindow*>(manager->mainWindow());
    QVERIFY(window);
    window->resize(1300, 800);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    VersionCheckLoader::instance()->setOrderingAllowed(true);
    // The automatic-layout hint of a new project would blur the window under test.
    UserDefault::setShowAutoLayoutHint(false);

    QString error;
    Project* project = Project::projectFromProduct(ProductManager::instance()->productForId(QStringLiteral("book_a4")),
                                                   false, &error);
    QVERIFY2(project, qPrintable(error));
    // The project file lies in the temporary folder, which is removed with its contents when the
    // function returns.
    QVERIFY(project->saveAs(folder.filePath(QStringLiteral("order.") + ApplicationDefault::projectFileExtenstion()), &error));
    QVERIFY(manager->addDocument(project, false));
    window->hideStartScreenWidget();
    QTRY_VERIFY(!window->isStartScreenVisible());

    QAbstractButton* order = nullptr;
    // The lookup is repeated on each poll because the button may not exist at first. The
    // assignment leaves the found button in the pointer for the click further down.
    QTRY_VERIFY((order = window->findChild<QAbstractButton*>(QStringLiteral("toolBarOrderButton"))) && order->isVisible());

    // The order button takes the project's price once it is worked out; before that the bar
    // is not yet as it stays.
    QTRY_VERIFY_WITH_TIMEOUT(order->text().contains(QRegularExpression(QStringLiteral("\\d"))), 30000);

    // The side bar as the screen shows it before the wizard opens.
    QWidget* sideBar = manager->projectWidget(project)->sideBar();
    QVERIFY(sideBar && sideBar->isVisible());
    QScreen* screen = window->screen();
    // Global coordinates, since the area is read from the screen and later intersected with the
    // dialog's geometry.
    const QRect barArea(sideBar->mapToGlobal(QPoint(0, 0)), sideBar->size());
    const QImage barBefore = settledScreen(screen, barArea);
    // A blank picture would make the later comparison meaningless, so the bar must show something.
    QVERIFY(pixelsBeyondGround(barBefore) > 0);

    // These starting values all fail the comparisons after the click. If the timer finds no
    // wizard, the test fails instead of passing unnoticed.
    QString firstPage;
    bool openAfterEscape = false;
    int barChanges = -1;
    int dialogDiffers = -1;
    int overlapWidth = -1;
    // The timer is set before the click, because the click returns after the modal wizard has
    // closed; the body runs while it is open. The locals captured by reference are still alive
    // then. Results go into variables, as a failing check macro here would leave the lambda before
    // reject().
    QTimer::singleShot(300, this, [&] {
        auto* dialog = qobject_cast<CartDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        for (NavigationPage* page : dialog->findChildren<NavigationPage*>()) {
            if (page->isVisible())
                firstPage = QString::fromLatin1(page->metaObject()->className());
        }
        QTest::keyClick(dialog, Qt::Key_Escape);
        openAfterEscape = dialog->isVisible() && dialog->project() == project;

        // The bar outside the wizard looks as before; where the wizard lies over it (the bar's
        // icons there), the screen shows the wizard as it paints itself.
        if (QTest::qWaitForWindowExposed(dialog)) {
            // For a top-level widget geometry() is in screen coordinates without the window frame,
            // which matches both barArea and the picture from grab().
            const QRect dialogArea = dialog->geometry();
            overlapWidth = barArea.intersected(dialogArea).width();
            const QImage shown = settledScreen(screen, barArea);
            const QImage own = dialog->grab().toImage();
            QImage expected = barBefore;
            const QRect overlap = barArea.intersected(dialogArea);
            // QRect's bottom() and right() are the last pixels inside, hence <=. One screen point
            // has a different offset in each picture: with the bar at x 0 and the dialog at x 60,
            // screen x 70 is column 70 of the bar and column 10 of the dialog.
            for (int y = overlap.top(); y <= overlap.bottom(); ++y) {
                for (int x = overlap.left(); x <= overlap.right(); ++x)
                    expected.setPixel(x - barArea.x(), y - barArea.y(), own.pixel(x - dialogArea.x(), y - dialogArea.y()));
            }
            barChanges = clearlyDifferingPixels(shown, expected);
            const QImage dialogShown = settledScreen(screen, dialogArea);
            // Both pictures are brought to the same pixel format before they are compared.
            dialogDiffers = clearlyDifferingPixels(dialogShown, own.convertToFormat(dialogShown.format()));
        }
        // Closing the wizard lets the click below return.
        dialog->reject();
    });
    QTest::mouseClick(order, Qt::LeftButton);
    QCOMPARE(firstPage, QStringLiteral("IssueNavigationPage"));
    QVERIFY(openAfterEscape);
    QCOMPARE(barChanges, 0);
    QCOMPARE(dialogDiffers, 0);
    // Without an overlap the intersection has width 0, and the part of the comparison that takes
    // pixels from the wizard would have tested nothing.
    QVERIFY(overlapWidth > 0);

    project->setIsDirty(false);
    // The manager received the project in addDocument(), so it is removed through the manager and
    // not deleted here.
    manager->destroyDocument(project, false);
}

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    TestCartDialogX test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_cartdialog_x.moc"
