// The effect editor on a real X server: a click on the effect summary opens it for the selected
// box, a slider of the own effects moves the preview only, and "Cancel" leaves box and view as
// they were.

#include "EffectEditorWorkspace.h"
#include "SliderSupport.h"
#include "app/UserDefault.h"
#include "widgets/panels/BackgroundClickLabel.h"
#include "widgets/panels/EffectCorrectionPropertyWidget.h"
#include "widgets/panels/EffectListNavigationPage.h"
#include "widgets/panels/EffectPropertyWidget.h"
#include "widgets/panels/EffectValueWidget.h"
#include "widgets/toolkit/Slider.h"
#include "widgets/toolkit/SliderValueWidget.h"
#include "widgets/workspace/SideBarToolBar.h"
#include "widgets/workspace/TabButton.h"
#include "widgets/workspace/TitleBar.h"

#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QStyleOptionSlider>

class TestEffectSideBarX : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void openFromTheSummaryAndCancel();
};

void TestEffectSideBarX::initTestCase()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        QSKIP("needs an X server (tests/xvfb_session.sh)");
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    UserDefault::instance()->_setPreviewDrawingMode(false);
    UserDefault::setUserEffectPresets({}, true);
}

void TestEffectSideBarX::openFromTheSummaryAndCancel()
{
    EffectEditorWorkspace w;
    // The own effects with one of them switched on: still "Custom", so the editor starts on them.
    ImageEffectContainer own = EffectEditorWorkspace::presetNamed(QStringLiteral("Custom"));
    QVERIFY(own.count() > 0);
    own.effects().first()->setEnabled(true);
    w.quietly([&] { w.box->setImageEffects(own); });
    const ImageEffectContainer before = w.box->imageEffects();

    EffectCorrectionPropertyWidget panel;
    panel.setGeometry(0, 0, 300, 400);
    panel.init(w.info());
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    w.select({w.box});
    panel.rowToMask(w.info());
    BackgroundClickLabel* label = panel.findChild<BackgroundClickLabel*>(QStringLiteral("effectLabel"));
    QVERIFY(label && label->isVisible());
    QCOMPARE(label->text(), QStringLiteral("Custom"));

    QWidget* viewport = w.view()->viewport();
    QApplication::processEvents();
    // The reference shows the box with its picture, which is decoded after the paint that asks
    // for it.
    viewport->grab();
    QTRY_VERIFY(!w.box->mLoading);
    const QImage shot = viewport->grab().toImage();

    w.events.clear();
    QTest::mouseClick(label, Qt::LeftButton, Qt::NoModifier, label->rect().center());
    QCOMPARE(int(w.scene()->displayMode()), int(DisplayModeEffect));
    QVERIFY(w.events.contains(QStringList{QStringLiteral("SideBar"), QStringLiteral("ShowImageEffectEditor"), QString()}));
    QCOMPARE(w.sideBar()->hostStack()->currentWidget(), w.effectSideBar());
    QCOMPARE(int(w.effectSideBar()->toolBar()->activeButton()), 0);
    QTRY_VERIFY(w.effectSideBar()->isVisible());

    auto* editor = qobject_cast<EffectValueWidget*>(w.effectSideBar()->effectListPage()->editors().value(0));
    QVERIFY(editor);
    SliderValueWidget* control = nullptr;
    for (QWidget* child : editor->findChildren<SliderValueWidget*>())
        if (!control && child->isVisible() && child->isEnabled())
            control = qobject_cast<SliderValueWidget*>(child);
    QVERIFY(control);
    QTRY_VERIFY(control->slider()->isVisible());
    Slider* slider = control->slider();
    const double start = control->value();
    const QPoint from = sliderHandleCentre(slider);
    const QPoint to(slider->width() - 4, from.y());
    QTest::mousePress(slider, Qt::LeftButton, Qt::NoModifier, from);
    for (int step = 1; step <= 6; ++step)
        QTest::mouseMove(slider, from + (to - from) * step / 6);
    QTest::qWait(300);
    QTest::mouseRelease(slider, Qt::LeftButton, Qt::NoModifier, to);
    QTRY_VERIFY(control->value() != start);
    // Only the copy moved; "Custom" on the left compares names alone, so ask for modifications.
    QVERIFY(w.display()->currentEffects()->hasModifications(before));
    QVERIFY(!w.box->imageEffects().hasModifications(before));

    QPushButton* cancel = w.workspace->titleBar()->cancelButton();
    QTRY_VERIFY(cancel->isVisible());
    QTest::mouseClick(cancel, Qt::LeftButton, Qt::NoModifier, cancel->rect().center());
    QCOMPARE(int(w.scene()->displayMode()), int(DisplayModeSheet));
    QVERIFY(!w.box->imageEffects().hasModifications(before));
    QCOMPARE(w.undo()->count(), 0);
    QVERIFY(w.isSelected(w.box));
    QTRY_COMPARE(viewport->grab().toImage(), shot);
}

QTEST_MAIN(TestEffectSideBarX)
#include "tst_effectsidebar_x.moc"
