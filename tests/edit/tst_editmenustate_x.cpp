/*
 * Sends one context-menu request to a box in a shown workspace and follows it to a changed
 * setting. A timer callback plays the user: it polls for the popup, notes the texts of its visible
 * entries and clicks one, while the test body sends the request and then waits. The two sides
 * share local variables captured by reference. The picked entry toggles a stored user default, so
 * the test reads it first and writes it back at the end.
 */
#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "edit/ActionHandler.h"
#include "model/page/ImageItem.h"
#include "model/page/Layer.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/items/ItemGraphics.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

// The editor's context menu as a user meets it on a real X server: a right click on a box,
// the popup read, and one entry picked with the mouse inside it.
class TestEditMenuStateX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rightClickOnABox();
};

void TestEditMenuStateX::rightClickOnABox()
{
    // Any platform plugin other than xcb skips the test before anything is built.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    DocumentManager* manager = DocumentManager::instance();
    Project project;
    project.setupUndoStack();
    project.setupCustomObservations();
    project.lockUndoStack();
    auto* sheet = new Sheet();
    sheet->init(Sheet::DoublePage, QSizeF(300.0, 200.0), QRectF(3.0, 3.0, 294.0, 194.0));
    project.appendSheets({sheet});
    project.setCurrentSheet(sheet);
    auto* box = new ImageItem();
    box->init(QPointF(60.0, 50.0), QSizeF(80.0, 60.0));
    sheet->currentLayer()->appendItem(box);
    project.unlockUndoStack();

    QWidget* window = manager->mainWindow();
    // Declared after the project, so that a QVERIFY returning early still destroys the widget
    // before the project it was given.
    auto workspace = std::make_unique<DrawingProjectWidget>(&project, window);
    manager->setActiveProject(&project);
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
    window->resize(1200, 800);
    workspace->resize(1100, 750);
    window->show();
    workspace->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    GraphicsScene* scene = workspace->graphicsScene();
    scene->setDisplayMode(DisplayModeSheet, true);
    DrawingView* view = workspace->drawingView();
    view->adjustGeometry(false);
    QCoreApplication::processEvents();

    QGraphicsItem* graphics = box->graphicsItem(scene);
    auto* boxView = graphics ? qobject_cast<ItemGraphics*>(graphics->toGraphicsObject()) : nullptr;
    QVERIFY(boxView);
    // The box centre goes from item to scene to viewport pixels. The view must have its final size
    // and display mode by now, or the point would miss the box.
    const QPoint at = view->mapFromScene(boxView->mapToScene(boxView->boundingRect().center()));
    QVERIFY(view->viewport()->rect().contains(at));

    const bool fixedBefore = UserDefault::instance()->_referenceLineFixed();
    // The entry names the state it switches to: with the line fixed now, the text to look for ends
    // in "off".
    const QString fixation = QStringLiteral("Fixation for Reference Line %1")
                                 .arg(fixedBefore ? QStringLiteral("off") : QStringLiteral("on"));
    QStringList shown;
    bool picked = false;
    std::function<void()> readAndPick;
    // Kept in a std::function so that it can hand itself to the timer again, every 50 ms until a
    // popup is up.
    readAndPick = [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) {
            QTimer::singleShot(50, readAndPick);
            return;
        }
        QAction* choice = nullptr;
        const QList<QAction*> actions = menu->actions();
        for (QAction* action : actions) {
            if (!action->isVisible() || action->isSeparator())
                continue;
            shown << action->text();
            if (action->text() == fixation)
                choice = action;
        }
        // Without the wanted entry the menu is closed here, so the wait for the popup to vanish
        // can end; picked stays false and fails the test later.
        if (!choice) {
            menu->close();
            return;
        }
        QTest::mouseMove(menu, menu->actionGeometry(choice).center());
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(choice).center());
        picked = true;
    };
    // Scheduled before the request is sent: a menu that runs its own event loop would hold
    // sendEvent() until it closes.
    QTimer::singleShot(50, readAndPick);
    // The right button's press as the window system turns it into a context-menu request.
    QTest::mouseMove(view->viewport(), at);
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at), Qt::NoModifier);
    QApplication::sendEvent(view->viewport(), &request);
    QTRY_VERIFY(!shown.isEmpty());
    QTRY_VERIFY(!QApplication::activePopupWidget());

    QVERIFY(boxView->isSelected());
    QVERIFY(shown.contains(QStringLiteral("Cut")));
    QVERIFY(shown.contains(QStringLiteral("Arrange")));
    QVERIFY(!shown.contains(QStringLiteral("Undo")));
    QVERIFY(picked);
    // Compared with retries, since the setting may change only after the popup has gone.
    QTRY_COMPARE(UserDefault::instance()->_referenceLineFixed(), !fixedBefore);
    UserDefault::instance()->_setReferenceLineFixed(fixedBefore);

    // The manager lets go of the project first, then the widget goes, and the project on the stack
    // is destroyed last.
    manager->setActiveProject(nullptr);
    workspace.reset();
    window->hide();
}

QTEST_MAIN(TestEditMenuStateX)
#include "tst_editmenustate_x.moc"
