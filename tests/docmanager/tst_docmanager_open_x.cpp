#include "StartPageDriver.h"
#include "startscreen/StartScreenWebviewPage.h"
#include "startscreen/RecentProjectsNavigationPage.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "model/persistence/DbFile.h"
#include "startscreen/StartScreenWidget.h"
#include "view/scene/DrawingView.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include "OpenFixture.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>

namespace {

MainWindow* mainWindow()
{
    return qobject_cast<MainWindow*>(DocumentManager::instance()->mainWindow());
}

// Where each paint of a workspace's view found it in its window.
class ViewPaintRecorder : public QObject
{
public:
    QList<QRect> places;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint) {
            auto* widget = qobject_cast<QWidget*>(watched);
            const auto* view = widget ? qobject_cast<DrawingView*>(widget->parentWidget()) : nullptr;
            if (view && view->viewport() == widget)
                places << QRect(widget->mapTo(widget->window(), QPoint(0, 0)), widget->size());
        }
        return false;
    }
};

} // namespace

// Opening from the start page's projects as a user meets it on a real X server: the projects page's
// "Open" clicked, the path typed into the file dialog, and the project or the error box that follows.
class TestDocManagerOpenX : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir mDir{QDir::homePath() + QStringLiteral("/tst_docmanager_open_x-XXXXXX")};

    // Clicks the projects on the shown start page and types path into the file dialog.
    void openThroughTheStartScreen(const QString& path)
    {
        MainWindow* window = mainWindow();
        if (!window->isStartScreenVisible())
            window->switchToNewProjectMode(false);
        StartScreenWidget* screen = window->startScreenWidget();
        QTRY_COMPARE(screen->pos(), QPoint(0, 0));
        QTRY_VERIFY(screen->currentPage());
        // Back from an earlier opening, the projects page may still be shown.
        auto* projects = qobject_cast<RecentProjectsNavigationPage*>(screen->currentPage());
        if (!projects) {
            auto* page = qobject_cast<StartScreenWebviewPage*>(screen->currentPage());
            QVERIFY(StartPageDriver::waitForStartPage(page));
            // The page's projects tile leads to the projects page.
            QVERIFY(StartPageDriver::clickTile(page, QStringLiteral("projects")));
            QTRY_VERIFY(projects = qobject_cast<RecentProjectsNavigationPage*>(screen->currentPage()));
            QTRY_VERIFY(!screen->navigationWidget()->animationIsRunning());
        }
        QTRY_VERIFY(projects->openButton()->isVisible());
        typeIntoTheFileDialog(path, [projects] { QTest::mouseClick(projects->openButton(), Qt::LeftButton); });
    }

    // Runs open, which brings up the file dialog, and types path into it.
    void typeIntoTheFileDialog(const QString& path, const std::function<void()>& open)
    {
        bool typed = false;
        // The dialog runs its own loop: the keys come from a timer started before the click.
        QTimer typist;
        connect(&typist, &QTimer::timeout, this, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || typed || !dialog->isVisible())
                return;
            QWidget* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            if (!field || !field->hasFocus())
                return;
            typed = true;
            QTest::keyClicks(field, path);
            QTest::keyClick(field, Qt::Key_Return);
        });
        typist.start(50);
        open();
        QTRY_VERIFY_WITH_TIMEOUT(typed, 10000);
        typist.stop();
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X server (tests/xvfb_session.sh)");
        QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
        ProductManager::instance()->loadProducts();
        ProductManager::instance()->createProductGroups();
        QVERIFY(mDir.isValid());
        QVERIFY(writeProject(mDir.filePath("Trip.tessaravond")));
        QVERIFY(writeProject(mDir.filePath("Walk.tessaravond"), true));
        QVERIFY(writeBytes(mDir.filePath("my.book.tessaravond"), QByteArray(512, '\x3c')));
        MainWindow* window = mainWindow();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        disconnect(DocumentManager::instance(), &DocumentManager::quitApplication, window, nullptr);
    }

    void unreadableFileShowsTheCriticalBox()
    {
        const QString file = mDir.filePath("my.book.tessaravond");
        const QByteArray bytes = fileBytes(file);
        QString title;
        QString text;
        bool clicked = false;
        QTimer closer;
        connect(&closer, &QTimer::timeout, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || clicked || !box->isVisible())
                return;
            title = box->windowTitle();
            text = box->text();
            clicked = true;
            QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        });
        closer.start(50);
        openThroughTheStartScreen(file);
        QTRY_VERIFY(clicked);
        closer.stop();
        QCOMPARE(title, QStringLiteral("The document \"my\" could not be read."));
        QCOMPARE(text, QStringLiteral("The File has not a valid format."));
        QTRY_VERIFY(!QApplication::activeModalWidget());
        QVERIFY(DocumentManager::instance()->openProjects().isEmpty());
        // The user is back on the start screen, and the file is as it was.
        QTRY_VERIFY(mainWindow()->isStartScreenVisible());
        QCOMPARE(fileBytes(file), bytes);
    }

    void openedProjectIsTheShownWorkspace()
    {
        const QString file = mDir.filePath("Trip.tessaravond");
        openThroughTheStartScreen(file);
        DocumentManager* manager = DocumentManager::instance();
        QTRY_VERIFY(manager->activeProject());
        QCOMPARE(manager->activeProject()->dbFile()->filePath(), file);
        MainWindow* window = mainWindow();
        QTRY_VERIFY(!window->isStartScreenVisible());
        QCOMPARE(window->projectWidgetStack()->currentWidget(), manager->drawingProjectWidget(manager->activeProject()));
        QVERIFY(window->projectWidgetStack()->currentWidget()->isVisible());
    }

    // A book opened from the File menu over the workspace of another is first painted as its
    // workspace stays: shown before it was set up, its view was painted where the bars laid out
    // for no book put it, then again.
    void firstFrameOfAnotherOpenedBookIsItsSettledWorkspace()
    {
        DocumentManager* manager = DocumentManager::instance();
        MainWindow* window = mainWindow();
        QTRY_VERIFY(manager->activeProject() && !window->isStartScreenVisible());
        ViewPaintRecorder recorder;
        qApp->installEventFilter(&recorder);
        const QString file = mDir.filePath("Walk.tessaravond");
        window->activateWindow();
        QTRY_VERIFY(window->isActiveWindow());
        typeIntoTheFileDialog(file, [window] { QTest::keyClick(window, Qt::Key_O, Qt::ControlModifier); });
        QTRY_VERIFY(manager->activeProject() && manager->activeProject()->dbFile()->filePath() == file);
        QTRY_VERIFY(!recorder.places.isEmpty());
        // Settled: no paint for a while, waited for at most six seconds.
        qsizetype painted = -1;
        for (int round = 0; round < 20 && painted != recorder.places.size(); ++round) {
            painted = recorder.places.size();
            QTest::qWait(300);
        }
        QCOMPARE(recorder.places.size(), painted);
        qApp->removeEventFilter(&recorder);
        const QWidget* viewport = manager->drawingProjectWidget(manager->activeProject())->drawingView()->viewport();
        const QRect settled(viewport->mapTo(window, QPoint(0, 0)), viewport->size());
        QCOMPARE(recorder.places.first(), settled);
        QCOMPARE(window->projectWidgetStack()->currentWidget(), manager->drawingProjectWidget(manager->activeProject()));
    }
};

QTEST_MAIN(TestDocManagerOpenX)
#include "tst_docmanager_open_x.moc"
