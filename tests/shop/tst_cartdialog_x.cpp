// The order wizard on a real X server: its issue page driven with the mouse, and the wizard
// opened from the main window's Order button for the active project.
#include "WizardFixture.h"

#include "app/ApplicationDefault.h"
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

#include <QTemporaryDir>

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
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs the X server of xvfb_session.sh");
    QString error;
    QVERIFY2(!PrivateTempDirectory::path(&error).isEmpty(), qPrintable(error));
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
    QVERIFY(dialog.isVisible());

    QWidget* row = page->confirmationRow();
    QTRY_VERIFY(dialog.rect().contains(QRect(row->mapTo(&dialog, QPoint(0, 0)), row->size())));
    const QRect rowArea(row->mapTo(&dialog, QPoint(0, 0)), row->size());
    const QImage before = dialog.grab(rowArea).toImage();
    CheckBox* box = page->confirmationBox();
    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, QPoint(8, box->height() / 2));
    QVERIFY(box->isChecked());
    QVERIFY(page->toolBar->nextButton->isEnabled());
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

    QString error;
    Project* project = Project::projectFromProduct(ProductManager::instance()->productForId(QStringLiteral("book_a4")),
                                                   false, &error);
    QVERIFY2(project, qPrintable(error));
    QVERIFY(project->saveAs(folder.filePath(QStringLiteral("order.") + ApplicationDefault::projectFileExtenstion()), &error));
    QVERIFY(manager->addDocument(project, false));
    window->hideStartScreenWidget();
    QTRY_VERIFY(!window->isStartScreenVisible());

    QAbstractButton* order = nullptr;
    QTRY_VERIFY((order = window->findChild<QAbstractButton*>(QStringLiteral("toolBarOrderButton"))) && order->isVisible());

    QString firstPage;
    bool openAfterEscape = false;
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
        dialog->reject();
    });
    QTest::mouseClick(order, Qt::LeftButton);
    QCOMPARE(firstPage, QStringLiteral("IssueNavigationPage"));
    QVERIFY(openAfterEscape);

    project->setIsDirty(false);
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
