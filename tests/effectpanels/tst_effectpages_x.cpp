/*
 * Drives the effect presets page and the project workspace with simulated mouse input in real
 * windows, and judges the outcome by rendered pixels, property values, the undo stack and the
 * popup menu. Before a test, init() empties the user presets and sets up a project; cleanup()
 * closes popups and tears both widgets and project down. A test calls showEffectMode() itself,
 * after storing the presets it needs, because the page is created and filled there. Pixel checks
 * poll with a timeout, since the preview catches up in its own time.
 */
#include "EffectPagesFixture.h"
#include "SliderSupport.h"
#include "app/UserDefault.h"
#include "model/ImageEffects/ImageEffect.h"
#include "model/ImageEffects/ImageEffectFactory.h"
#include "view/dragdrop/ApplicationClipboard.h"
#include "view/scene/DisplayMode.h"
#include "view/scene/DrawingView.h"
#include "widgets/panels/EffectPresetsNavigationPage.h"
#include "widgets/panels/EffectValueWidget.h"
#include "widgets/toolkit/AutoScrollGraphicsView.h"
#include "widgets/toolkit/GridDelegateItem.h"
#include "widgets/toolkit/GridGraphics.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/toolkit/Slider.h"
#include "widgets/toolkit/SliderValueWidget.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QUndoStack>

namespace {

// A right click and the platform's menu request that follows it.
void rightClick(QWidget* viewport, const QPoint& at)
{
    QTest::mouseClick(viewport, Qt::RightButton, Qt::NoModifier, at);
    // mouseClick() sends only a press and a release, so the menu request is delivered by hand. The
    // event may live on the stack: sendEvent() handles it before returning and takes no ownership.
    QContextMenuEvent request(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &request);
}

} // namespace

// The effect pages on a real X server beside a workspace that shows the effect display.
class TestEffectPagesOnScreen : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void correctionDragRepaintsThePreview();
    void rightClickOnAUserPreset();

private:
    void showEffectMode();
    QImage previewGrab() const;

    QTemporaryDir mFolder;
    EffectPagesFixture mFixture;
    std::unique_ptr<NavigationWidget> mNavigator;
    std::unique_ptr<EffectPresetsNavigationPage> mPage;
};

void TestEffectPagesOnScreen::init()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    // The preset list belongs to the application, not to a project, so entries of an earlier test
    // would otherwise show up in this one's grid.
    UserDefault::setUserEffectPresets({}, true);
    // The folder is shared by the whole run; naming the project after the test function, as in
    // "rightClickOnAUserPreset.project", keeps the files apart.
    QVERIFY(mFixture.setUp(mFolder.filePath(QStringLiteral("%1.project").arg(QTest::currentTestFunction())),
                           QColor(90, 90, 90)));
    ApplicationClipboard::instance()->setAnimationIsRunning(false);
    mNavigator = std::make_unique<NavigationWidget>();
}

void TestEffectPagesOnScreen::cleanup()
{
    // rightClickOnAUserPreset() ends with its menu open. Popups can stack, so this goes on until
    // none is active.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    // The page was built on the workspace and the navigator, so it goes before both.
    mPage.reset();
    mNavigator.reset();
    mFixture.tearDown();
}

void TestEffectPagesOnScreen::showEffectMode()
{
    DrawingProjectWidget* workspace = mFixture.workspace.get();
    workspace->resize(1300, 900);
    workspace->show();
    QVERIFY(QTest::qWaitForWindowExposed(workspace));
    mFixture.display()->setImageItem(mFixture.box);
    workspace->graphicsScene()->setDisplayMode(DisplayModeEffect, false);
    workspace->drawingView()->adjustGeometry(false);
    QApplication::processEvents();

    mPage = std::make_unique<EffectPresetsNavigationPage>(workspace, mNavigator.get());
    // Without a parent the page is a window of its own, which the exposure wait below needs, and
    // mPage is its only owner. setParent() hides a widget, hence the call before show().
    mPage->setParent(nullptr);
    mPage->setEffectImageItem(mFixture.box);
    mPage->refreshAll();
    mPage->resize(310, 800);
    mPage->show();
    QVERIFY(QTest::qWaitForWindowExposed(mPage.get()));
}

QImage TestEffectPagesOnScreen::previewGrab() const
{
    DrawingView* view = mFixture.workspace->drawingView();
    return view->viewport()->grab().toImage();
}

void TestEffectPagesOnScreen::correctionDragRepaintsThePreview()
{
    showEffectMode();
    DrawingView* view = mFixture.workspace->drawingView();
    const QPoint centre = view->viewport()->rect().center();
    // The grey photo shows once its background load is in.
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(previewGrab().pixelColor(centre).red() - 90) <= 6, 15000);
    // Measured rather than assumed: rendering may be up to 6 off from 90, and later checks compare
    // against the real start value.
    const int before = previewGrab().pixelColor(centre).red();

    QUndoStack* undo = mFixture.project->undoStack();
    const int steps = undo->count();
    auto* slider = qobject_cast<SliderValueWidget*>(mPage->correctionEditor()->controlForProperty("brightness"));
    QVERIFY(slider);
    QSlider* handle = slider->slider();
    const QPoint start = sliderHandleCentre(handle);
    QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, start);
    // Eight moves of 10 pixels end 80 pixels to the right, where the button is released further
    // down.
    for (int x = 1; x <= 8; ++x)
        QTest::mouseMove(handle, start + QPoint(x * 10, 0), 15);
    // While the knob is still held the preview already follows the brightness.
    QTRY_VERIFY_WITH_TIMEOUT(mFixture.box->imageCorrectionEffect()->property("brightness").toDouble() > 0.0, 10000);
    // The margin is the tolerance used above: starting from 90, the red value has to reach at
    // least 97.
    QTRY_VERIFY_WITH_TIMEOUT(previewGrab().pixelColor(centre).red() > before + 6, 15000);
    // The drag changes the property many times but must add nothing to the stack until the
    // release, which adds exactly one step.
    QCOMPARE(undo->count(), steps);
    QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, start + QPoint(80, 0));
    QCOMPARE(undo->count(), steps + 1);
    QCOMPARE(undo->undoText(), QStringLiteral("Brightness changed"));

    undo->undo();
    // Property and slider are compared at once, so undo has to reset them before it returns; only
    // the preview gets time to follow.
    QCOMPARE(mFixture.box->imageCorrectionEffect()->property("brightness").toDouble(), 0.0);
    QCOMPARE(slider->value(), 0.0);
    QTRY_VERIFY_WITH_TIMEOUT(qAbs(previewGrab().pixelColor(centre).red() - before) <= 2, 15000);
}

void TestEffectPagesOnScreen::rightClickOnAUserPreset()
{
    ImageEffectContainer own(false, QStringLiteral("My Own"));
    own.appendWithoutUndo(ImageEffectFactory::createEffect(QStringLiteral("NegateEffect")));
    UserDefault::addUserEffectPreset(own);
    showEffectMode();
    AutoScrollGraphicsView* view = mPage->gridView();
    // The user preset is expected in the last cell; the preset name checked at the end confirms
    // it.
    const int last = mPage->gridCount() - 1;
    GridDelegateItem* cell = mPage->grid()->gridItemForIndex(last);
    QVERIFY(cell);
    view->ensureVisible(cell);
    QApplication::processEvents();
    const QPoint at = view->mapFromScene(cell->sceneBoundingRect().center());
    QVERIFY(view->viewport()->rect().contains(at));

    // A built-in cell opens nothing.
    GridDelegateItem* builtIn = mPage->grid()->gridItemForIndex(2);
    view->ensureVisible(builtIn);
    QApplication::processEvents();
    rightClick(view->viewport(), view->mapFromScene(builtIn->sceneBoundingRect().center()));
    // That nothing opens cannot be polled for, so a late popup gets 100 ms to appear.
    QTest::qWait(100);
    QVERIFY(!QApplication::activePopupWidget());

    // Scrolling to the built-in cell may have moved this one, so its position is worked out again
    // instead of reusing the earlier point.
    view->ensureVisible(cell);
    QApplication::processEvents();
    rightClick(view->viewport(), view->mapFromScene(cell->sceneBoundingRect().center()));
    // The menu has to open without blocking: one run with exec() would keep sendEvent() from
    // returning, and the test would never get here.
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << action->text();
    QCOMPARE(texts, (QStringList{QStringLiteral("Rename"), QStringLiteral("Delete")}));
    QCOMPARE(mPage->contextPreset().name(), QStringLiteral("My Own"));
}

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    PropertyObserver::registerMetaTypes();
    TestEffectPagesOnScreen test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_effectpages_x.moc"
