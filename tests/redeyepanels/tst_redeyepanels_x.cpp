// The red-eye editor on a real X server: the effect editor opened from the box's effect summary,
// the red-eye switch clicked puts an ellipse on the photo in the effect view, and the eye's
// delete button takes it away again.

#include "effectsidebar/EffectEditorWorkspace.h"
#include "GrabSupport.h"
#include "TestSupport.h"

#include "app/UserDefault.h"
#include "model/ImageEffects/RedEye.h"
#include "model/ImageEffects/RedEyeRemovalEffect.h"
#include "widgets/panels/BackgroundClickLabel.h"
#include "widgets/panels/EffectCorrectionPropertyWidget.h"
#include "widgets/panels/EffectListNavigationPage.h"
#include "widgets/panels/RedEyeRemovalEffectWidget.h"
#include "widgets/panels/RedEyeWidget.h"
#include "widgets/toolkit/SvgImageButton.h"
#include "widgets/toolkit/SwitchCheckBox.h"
#include "widgets/workspace/SideBarToolBar.h"
#include "widgets/workspace/TabButton.h"

#include <QScrollArea>

class TestRedEyePanelsX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void switchShowsTheEllipseAndDeleteTakesItAway();
};

void TestRedEyePanelsX::initTestCase()
{
    // A skip inside initTestCase() skips the test functions of the class too, so a run on another
    // platform reports a skip and not a failure.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    UserDefault::instance()->_setPreviewDrawingMode(false);
    UserDefault::setUserEffectPresets({}, true);
}

void TestRedEyePanelsX::switchShowsTheEllipseAndDeleteTakesItAway()
{
    EffectEditorWorkspace w;
    // A red-eye removal that is off and has no eyes, among the box's own effects.
    ImageEffectContainer own(false, QStringLiteral("Custom"));
    ImageEffect* made = ImageEffectFactory::createEffect(QStringLiteral("RedEyeRemovalEffect"));
    auto* redEye = qobject_cast<RedEyeRemovalEffect*>(made);
    // A failed cast gives null, and the test stops here before the pointer is used below.
    QVERIFY(redEye);
    for (RedEye* eye : redEye->redEyes())
        redEye->removeEye(eye);
    redEye->setEnabled(false);
    own.appendWithoutUndo(made);
    w.quietly([&] { w.box->setImageEffects(own); });

    EffectCorrectionPropertyWidget panel;
    panel.setGeometry(0, 0, 300, 400);
    panel.init(w.info());
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    w.select({w.box});
    panel.rowToMask(w.info());
    auto* label = panel.findChild<BackgroundClickLabel*>(QStringLiteral("effectLabel"));
    QVERIFY(label && label->isVisible());
    QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, label->rect().center());
    // Compared at once, not polled: the click has to switch the scene's mode before it returns.
    // The side bar after it may take its time to appear.
    QCOMPARE(int(w.scene()->displayMode()), int(DisplayModeEffect));
    QTRY_VERIFY(w.effectSideBar()->isVisible());

    EffectListNavigationPage* list = w.effectSideBar()->effectListPage();
    // The own effects are on the detail tab.
    TabButton* ownEffects = w.effectSideBar()->toolBar()->detailButton();
    QTRY_VERIFY(ownEffects->isVisible());
    // The tab is clicked only when the list is not showing yet; in a fresh side bar either tab may
    // be in front.
    if (!list->isVisible())
        QTest::mouseClick(ownEffects, Qt::LeftButton, Qt::NoModifier, ownEffects->rect().center());
    RedEyeRemovalEffectWidget* editor = nullptr;
    // The macro evaluates its expression again and again, so the search is repeated until the
    // editor exists and is visible. The assignment inside it leaves the found widget in editor for
    // the steps below.
    QTRY_VERIFY((editor = list->findChild<RedEyeRemovalEffectWidget*>()) && editor->isVisible());
    QWidget* viewport = w.view()->viewport();
    w.view()->setAnimationState(false, false);
    // This first grab only forces a paint and its result is dropped. The reference picture must
    // come after loading has ended, or the photo's own arrival would count as a difference.
    viewport->grab();
    QTRY_VERIFY(!w.box->mLoading);
    QTest::qWait(100);
    const QImage before = viewport->grab().toImage();

    SwitchCheckBox* toggle = editor->enableSwitch();
    QTest::mouseClick(toggle, Qt::LeftButton, Qt::NoModifier, toggle->rect().center());
    QVERIFY(toggle->isChecked());
    // The effect started without eyes, so the single row comes from the switch.
    QCOMPARE(editor->eyeRows().size(), 1);
    // Each poll grabs the view afresh, so a late repaint is still seen. The limit of 20 pixels
    // keeps a few stray ones from passing as an ellipse.
    QTRY_VERIFY2(clearlyDifferingPixels(before, viewport->grab().toImage()) > 20, "no ellipse on the photo");

    RedEyeWidget* row = editor->eyeRows().constFirst();
    QTRY_VERIFY(row->deleteButton()->isVisible());
    // The row can lie outside the visible part of the list, so its button is scrolled into view
    // before the click.
    if (auto* scroll = list->findChild<QScrollArea*>())
        scroll->ensureWidgetVisible(row->deleteButton());
    QTest::mouseClick(row->deleteButton(), Qt::LeftButton, Qt::NoModifier, row->deleteButton()->rect().center());
    QTRY_VERIFY(editor->eyeRows().isEmpty());
    // Measured against the picture taken before the switch was clicked, so any clearly visible
    // rest of the ellipse fails the test.
    QTRY_COMPARE(clearlyDifferingPixels(before, viewport->grab().toImage()), 0);
}

QTEST_MAIN(TestRedEyePanelsX)
#include "tst_redeyepanels_x.moc"
