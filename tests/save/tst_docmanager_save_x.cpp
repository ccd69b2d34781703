#include "app/Version.h"
#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductManager.h"
#include "model/project/Project.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QDir>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

MainWindow *mainWindow()
{
    return qobject_cast<MainWindow *>(DocumentManager::instance()->mainWindow());
}

// Runs act once on the first shown modal widget, then stops; whatever act does goes through
// real mouse and key events.
class OnModal : public QObject
{
public:
    explicit OnModal(std::function<void(QWidget *)> act)
        : mAct(std::move(act))
    {
        connect(&mPoll, &QTimer::timeout, this, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || !modal->isVisible())
                return;
            mPoll.stop();
            seen = true;
            mAct(modal);
        });
        mPoll.start(20);
    }
    // The modal widget itself is gone once its caller returns.
    bool seen = false;

private:
    std::function<void(QWidget *)> mAct;
    QTimer mPoll;
};

} // namespace

// Saving and closing as a user meets it on a real X server: the keys, the save dialog and the
// save question's buttons.
class TestDocManagerSaveX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void ctrlSOnNewProjectOpensTheSaveDialog();
    void closingAsksAndCancelKeepsTheWindow();
    void discardLetsTheCleanupRun();

private:
    QPointer<Project> mProject;
};

void TestDocManagerSaveX::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    ProductManager::instance()->loadProducts();
    QVERIFY(!ProductManager::instance()->products().isEmpty());
    MainWindow *window = mainWindow();
    // A quit request would close the window and end the run.
    disconnect(DocumentManager::instance(), &DocumentManager::quitApplication, window, nullptr);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));

    QString error;
    mProject = Project::projectFromProduct(ProductManager::instance()->products().first(), false, &error);
    QVERIFY2(mProject, qPrintable(error));
    QVERIFY(DocumentManager::instance()->addDocument(mProject, false));
    mProject->setUsedThemePackProjectId(QStringLiteral("changed"));
    QVERIFY(mProject->isDirty());
}

void TestDocManagerSaveX::ctrlSOnNewProjectOpensTheSaveDialog()
{
    MainWindow *window = mainWindow();
    const QString path = mProject->dbFile()->filePath();
    const QDateTime before = QFileInfo(path).lastModified();
    bool wasFileDialog = false;
    QString proposedName;
    QString proposedFolder;
    OnModal escape([&](QWidget *modal) {
        auto *dialog = qobject_cast<QFileDialog *>(modal);
        wasFileDialog = dialog != nullptr;
        if (dialog) {
            if (auto *field = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                proposedName = field->text();
            proposedFolder = dialog->directory().absolutePath();
        }
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    QTest::keyClick(window->windowHandle(), Qt::Key_S, Qt::ControlModifier);
    QTRY_VERIFY(escape.seen);
    QVERIFY(wasFileDialog);
    // The product's title as a plain file name with one extension, in a folder the user has:
    // this home has neither Desktop nor Documents.
    QCOMPARE(proposedName, mProject->product()->title() + QStringLiteral(".tessaravond"));
    QVERIFY(!QFileInfo::exists(QDir::homePath() + QStringLiteral("/Desktop")));
    QCOMPARE(proposedFolder, QDir::homePath());
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY(mProject->isDirty());
    // Nothing written: the project stays in its temporary container.
    QCOMPARE(mProject->dbFile()->filePath(), path);
    QCOMPARE(QFileInfo(path).lastModified(), before);
    QVERIFY(window->isVisible());

    // The window has the keys again: Ctrl+Q asks to quit.
    QSignalSpy quit(DocumentManager::instance(), &DocumentManager::quitApplication);
    QTest::keyClick(window->windowHandle(), Qt::Key_Q, Qt::ControlModifier);
    QTRY_COMPARE(quit.count(), 1);
}

void TestDocManagerSaveX::closingAsksAndCancelKeepsTheWindow()
{
    MainWindow *window = mainWindow();
    QString texts;
    OnModal cancel([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box) {
            modal->close();
            return;
        }
        texts = box->text() + QLatin1Char('|') + box->informativeText();
        QAbstractButton *button = box->button(QMessageBox::Cancel);
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    });
    QVERIFY(!window->close());
    QCOMPARE(texts, QStringLiteral("The document has been modified.|Do you want to save your changes?"));
    QVERIFY(window->isVisible());
    QVERIFY(!DocumentManager::instance()->cleanupDone());
    QVERIFY(mProject);
    QVERIFY(mProject->isDirty());
}

void TestDocManagerSaveX::discardLetsTheCleanupRun()
{
    MainWindow *window = mainWindow();
    DocumentManager *manager = DocumentManager::instance();
    OnModal discard([](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box) {
            modal->close();
            return;
        }
        QAbstractButton *button = box->button(QMessageBox::Discard);
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    });
    window->close();
    QVERIFY(discard.seen);
    QVERIFY(!mProject);
    QVERIFY(manager->openProjects().isEmpty());
    QVERIFY(manager->cleanupDone());
}

QTEST_MAIN(TestDocManagerSaveX)
#include "tst_docmanager_save_x.moc"
