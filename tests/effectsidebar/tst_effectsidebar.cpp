/*
 * Drives the effect editor and the image correction panels the way a user would, then checks what
 * reached the box, the undo stack and the analytics events. The editor tests open the effect mode,
 * where changes go to a working copy held by the scene's effect display; the box gets them only on
 * apply. The correction tests bind a panel to the selection with select() followed by rowToMask(),
 * and there the controls write straight to the box's own correction effect. Each test builds its
 * own EffectEditorWorkspace, while the user presets are application-wide and are emptied before
 * each run. QTRY checks mark the places where the result may arrive through the event loop.
 */
#include "EffectEditorWorkspace.h"
#include "app/UserDefault.h"
#include "app/Utilities.h"
#include "widgets/panels/BackgroundClickLabel.h"
#include "widgets/panels/EffectCorrectionPropertyWidget.h"
#include "widgets/panels/EffectListNavigationPage.h"
#include "widgets/panels/EffectPresetsNavigationPage.h"
#include "widgets/panels/EffectPropertyWidget.h"
#include "widgets/panels/EffectValueWidget.h"
#include "widgets/panels/SensitiveSideBar.h"
#include "widgets/panels/SideBarContainerWidget.h"
#include "widgets/toolkit/CheckBox.h"
#include "widgets/toolkit/FlatImageButton.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/toolkit/Slider.h"
#include "widgets/toolkit/SliderValueWidget.h"
#include "widgets/toolkit/SvgImageButton.h"
#include "widgets/workspace/DocumentSideBarWidget.h"
#include "widgets/workspace/SideBarToolBar.h"
#include "widgets/workspace/TabButton.h"
#include "widgets/workspace/TitleBar.h"
#include "widgets/workspace/ToolBar.h"

#include <QPainter>
#include <QSignalSpy>
#include <QPushButton>
#include <QStackedWidget>

namespace {

// Null if the editor is null, has no control for the property, or shows something other than a
// slider there.
SliderValueWidget* sliderOf(EffectValueWidget* widget, const char* property)
{
    return widget ? qobject_cast<SliderValueWidget*>(widget->controlForProperty(property)) : nullptr;
}

// The mean colour of the scene's pixels over the item.
QColor meanColour(GraphicsScene* scene, Item* item)
{
    QGraphicsItem* graphics = item->graphicsItem(scene);
    // The 4 units taken off each side keep the border of the box, where its edge blends with the
    // sheet, out of the average.
    const QRectF area = graphics->mapRectToScene(graphics->boundingRect()).adjusted(4, 4, -4, -4);
    QImage image(area.size().toSize(), QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it is filled before the scene is drawn onto it.
    image.fill(Qt::white);
    QPainter painter(&image);
    scene->render(&painter, QRectF(QPointF(), area.size()), area);
    painter.end();
    qint64 r = 0, g = 0, b = 0;
    const qint64 all = qint64(image.width()) * image.height();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            r += qRed(pixel);
            g += qGreen(pixel);
            b += qBlue(pixel);
        }
    // An area without pixels gives an invalid colour instead of a division by zero.
    return all ? QColor(int(r / all), int(g / all), int(b / all)) : QColor();
}

// Sum of the differences per channel, from 0 to 765. The colours of the two boxes, (120, 90, 60)
// and (40, 80, 160), are 80 + 10 + 100 = 190 apart.
int distance(const QColor& a, const QColor& b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

} // namespace

// Qt Test runs the slots in the order of their declaration. A slot ending in _data supplies the
// rows for the slot of the same name, which then runs once per row.
class TestEffectSideBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void startTab_data();
    void startTab();
    void switchToOwnEffectsAsks_data();
    void switchToOwnEffectsAsks();
    void backToPresetsNeverAsksAndReloads();
    void savedCopyAsksAgain();
    void applyIsOneStep_data();
    void applyIsOneStep();
    void nothingLandsWithoutChange_data();
    void nothingLandsWithoutChange();
    void summary_data();
    void summary();
    void summaryFollowsUndo();
    void previewPlacement_data();
    void previewPlacement();
    void labelClickOnAnyButton();
    void correctionDragIsOneStep();
    void backToOriginalImage();
    void resetHoverShowsTheUncorrectedBox();
    void autoCorrectSendsEvent();
    void followsTheSelection();
    void deletedBoxMakesThePanelInert_data();
    void deletedBoxMakesThePanelInert();
    void detailsSideBarShowsTheCorrection();
};

void TestEffectSideBar::initTestCase()
{
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    UserDefault::instance()->_setPreviewDrawingMode(false);
}

void TestEffectSideBar::init()
{
    // Runs before each test and each data row. Without it a preset saved by one test would turn up
    // in the next one's grid and could change the caption its summary shows.
    UserDefault::setUserEffectPresets({}, true);
}

// The tab column is the button index of the tool bar: 0 is the list of single effects, 1 the
// presets. Only effects named "Custom" open on the first; a box without effects starts at the
// presets.
void TestEffectSideBar::startTab_data()
{
    QTest::addColumn<QString>("effects");
    QTest::addColumn<int>("tab");
    QTest::newRow("Custom") << "custom" << 0;
    QTest::newRow("none") << "none" << 1;
    QTest::newRow("built-in preset") << "built-in" << 1;
    QTest::newRow("saved preset") << "saved" << 1;
}

void TestEffectSideBar::startTab()
{
    QFETCH(QString, effects);
    QFETCH(int, tab);
    EffectEditorWorkspace w;
    ImageEffectContainer chosen;
    if (effects == QLatin1String("custom"))
        chosen = EffectEditorWorkspace::presetNamed(QStringLiteral("Custom"));
    else if (effects == QLatin1String("built-in"))
        chosen = EffectEditorWorkspace::builtInPreset();
    else if (effects == QLatin1String("saved")) {
        chosen = EffectEditorWorkspace::ownPreset(QStringLiteral("Mine"));
        UserDefault::setUserEffectPresets({chosen}, true);
    }
    // Guards against a preset that was not found: the empty container would quietly turn the row
    // into a copy of "none".
    QVERIFY(effects == QLatin1String("none") || chosen.count() > 0);
    w.quietly([&] { w.box->setImageEffects(chosen); });

    w.openEditor(w.box);
    QCOMPARE(int(w.scene()->displayMode()), int(DisplayModeEffect));
    QCOMPARE(w.sideBar()->hostStack()->currentWidget(), w.effectSideBar());
    QCOMPARE(w.effectSideBar()->effectImageItem(), w.box);
    QCOMPARE(int(w.effectSideBar()->toolBar()->activeButton()), tab);
    NavigationWidget* shown = tab == 0 ? w.effectSideBar()->obtainDetailNavigator()
                                       : w.effectSideBar()->obtainImageNavigator();
    QCOMPARE(w.effectSideBar()->pageStack()->currentWidget(), shown);
    // The pages hang in their navigators and work on the display's copy.
    QCOMPARE(w.effectSideBar()->obtainDetailNavigator()->currentPage(), w.effectSideBar()->effectListPage());
    QCOMPARE(w.effectSideBar()->obtainImageNavigator()->currentPage(), w.effectSideBar()->presetsPage());
    // One editor per effect in the chain, hence none for the row without effects and one for the
    // saved preset. The list is filled even when its tab is not the one shown.
    QCOMPARE(w.effectSideBar()->effectListPage()->editors().size(), chosen.count());
    QVERIFY(w.effectSideBar()->presetsPage()->correctionEditor());
    QCOMPARE(w.effectSideBar()->toolBar()->imageButton()->toolBarButtonText(), QStringLiteral("Effect Options"));
    QCOMPARE(w.effectSideBar()->toolBar()->detailButton()->toolBarButtonText(), QStringLiteral("Create Effect"));
    QVERIFY(w.effectSideBar()->toolBar()->designButton()->isHidden());
}

void TestEffectSideBar::switchToOwnEffectsAsks_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("No") << false;
    QTest::newRow("Yes") << true;
}

void TestEffectSideBar::switchToOwnEffectsAsks()
{
    QFETCH(bool, yes);
    EffectEditorWorkspace w;
    const ImageEffectContainer preset = EffectEditorWorkspace::builtInPreset();
    w.quietly([&] { w.box->setImageEffects(preset); });
    w.openEditor(w.box);
    EffectSideBarWidget* side = w.effectSideBar();
    QCOMPARE(int(side->toolBar()->activeButton()), 1);

    MessageBoxAnswer answer;
    // The answer must be armed before the click, because the question is put and answered inside
    // click(): the checks right below run without another turn of the event loop.
    answer.arm(yes ? QMessageBox::Yes : QMessageBox::No);
    side->toolBar()->detailButton()->click();
    QVERIFY(answer.seen);
    QCOMPARE(answer.title, QStringLiteral("Reset Effect"));
    QCOMPARE(answer.text,
             QStringLiteral("Custom Settings are only possible for Custom Effect. Your current Effect will be reseted?"));
    QCOMPARE(int(answer.defaultButton), int(QMessageBox::No));
    if (yes) {
        // Yes replaces the working copy with the "Custom" preset, and the list then shows that
        // preset's effects.
        QCOMPARE(int(side->toolBar()->activeButton()), 0);
        QCOMPARE(side->pageStack()->currentWidget(), side->obtainDetailNavigator());
        QCOMPARE(w.display()->currentEffects()->name(), QStringLiteral("Custom"));
        const ImageEffectContainer custom = EffectEditorWorkspace::presetNamed(QStringLiteral("Custom"));
        QCOMPARE(side->effectListPage()->editors().size(), custom.count());
    } else {
        // The click alone may already have moved the checked state to the detail button. After a
        // No the active index, both buttons and the page must agree on the presets again.
        QCOMPARE(int(side->toolBar()->activeButton()), 1);
        QVERIFY(side->toolBar()->imageButton()->isChecked());
        QVERIFY(!side->toolBar()->detailButton()->isChecked());
        QCOMPARE(side->pageStack()->currentWidget(), side->obtainImageNavigator());
        QVERIFY(*w.display()->currentEffects() == preset);
    }
    // Nothing reached the box.
    QVERIFY(w.box->imageEffects() == preset);
    // This holds for both answers: even Yes swaps only the working copy, and the box would change
    // only on apply.
    QCOMPARE(w.undo()->count(), 0);
}

void TestEffectSideBar::backToPresetsNeverAsksAndReloads()
{
    EffectEditorWorkspace w;
    w.quietly([&] { w.box->setImageEffects(EffectEditorWorkspace::presetNamed(QStringLiteral("Custom"))); });
    w.openEditor(w.box);
    EffectSideBarWidget* side = w.effectSideBar();
    QCOMPARE(int(side->toolBar()->activeButton()), 0);

    // A preset saved meanwhile shows once the grid is reloaded after the switch.
    UserDefault::setUserEffectPresets({EffectEditorWorkspace::ownPreset(QStringLiteral("Later"))}, true);
    auto listed = [&] {
        for (const ImageEffectContainer& preset : side->presetsPage()->presets())
            if (preset.name() == QLatin1String("Later"))
                return true;
        return false;
    };
    QVERIFY(!listed());
    MessageBoxAnswer answer;
    // No question is expected here. The answer is armed only so that seen can prove, at the end,
    // that none came up.
    answer.arm(QMessageBox::No);
    side->toolBar()->imageButton()->click();
    QCOMPARE(int(side->toolBar()->activeButton()), 1);
    QCOMPARE(side->pageStack()->currentWidget(), side->obtainImageNavigator());
    QVERIFY(!listed());
    // The grid is reloaded after the click has returned, so the preset is still missing right
    // after the switch and appears once the event loop runs.
    QTRY_VERIFY(listed());
    QVERIFY(!answer.seen);
}

void TestEffectSideBar::savedCopyAsksAgain()
{
    EffectEditorWorkspace w;
    w.quietly([&] { w.box->setImageEffects(EffectEditorWorkspace::presetNamed(QStringLiteral("Custom"))); });
    w.openEditor(w.box);
    EffectSideBarWidget* side = w.effectSideBar();
    QCOMPARE(int(side->toolBar()->activeButton()), 0);
    // What "Save as Effect.." leaves: the working copy under its new name.
    w.display()->currentEffects()->setName(QStringLiteral("Mine"));
    // The detail tab is active already, so what brings up the question is the name of the working
    // copy, which is no longer "Custom", and not a change of tab.
    MessageBoxAnswer answer;
    answer.arm(QMessageBox::No);
    side->toolBar()->detailButton()->click();
    QVERIFY(answer.seen);
    // With No the renamed copy stays as it is, and so does the tab it is edited on.
    QCOMPARE(int(side->toolBar()->activeButton()), 0);
    QCOMPARE(w.display()->currentEffects()->name(), QStringLiteral("Mine"));
}

// Three ways to the same apply. The last one emits the signal of the list page directly, while the
// presets tab is the one in front.
void TestEffectSideBar::applyIsOneStep_data()
{
    QTest::addColumn<QString>("route");
    QTest::newRow("title bar") << "title";
    QTest::newRow("tool bar") << "tools";
    QTest::newRow("list menu") << "list";
}

void TestEffectSideBar::applyIsOneStep()
{
    QFETCH(QString, route);
    EffectEditorWorkspace w;
    w.openEditor(w.box);
    EffectSideBarWidget* side = w.effectSideBar();
    const ImageEffectContainer preset = EffectEditorWorkspace::builtInPreset();
    int index = -1;
    // The grid index of the preset is looked up by content, since its place depends on which
    // presets are in the list.
    for (int i = 0; i < side->presetsPage()->gridCount(); ++i)
        if (side->presetsPage()->presets().at(i) == preset)
            index = i;
    QVERIFY(index >= 0);
    side->presetsPage()->gridDidClickOnIndex(index);
    QVERIFY(*w.display()->currentEffects() == preset);
    // The click on the grid changed the working copy only; the box still has no effects.
    QCOMPARE(w.box->imageEffects().count(), 0);
    // Drops the events from opening the editor and choosing the preset, so that the one found
    // below must come from the apply.
    w.events.clear();

    if (route == QLatin1String("title"))
        w.workspace->titleBar()->applyButton()->click();
    else if (route == QLatin1String("tools"))
        w.workspace->toolBar()->applyEffectButton()->click();
    else
        Q_EMIT side->effectListPage()->applyEffect();

    QCOMPARE(w.stepsSince(0), QStringList{QStringLiteral("Image effects changed")});
    QVERIFY(w.box->imageEffects() == preset);
    // The event's label joins the class names in chain order with a semicolon after each one, the
    // last included: effects A and B give "A;B;".
    QString label;
    for (const ImageEffect* effect : preset.effects())
        label += effect->className() + QLatin1Char(';');
    QVERIFY(w.events.contains(QStringList{QStringLiteral("Image"), QStringLiteral("ApplyFilter"), label}));
    // Applying also closes the editor: the scene is back in sheet mode, the effect side bar has
    // released the box, the document side bar is in front, and the box is selected as before.
    QCOMPARE(int(w.scene()->displayMode()), int(DisplayModeSheet));
    QCOMPARE(side->effectImageItem(), nullptr);
    QCOMPARE(w.sideBar()->hostStack()->currentWidget(), w.sideBar()->documentSideBar());
    QVERIFY(w.isSelected(w.box));

    // The box had no effects at the start, so undoing the single step must leave it with none.
    w.undo()->undo();
    QCOMPARE(w.box->imageEffects().count(), 0);
}

void TestEffectSideBar::nothingLandsWithoutChange_data()
{
    QTest::addColumn<bool>("cancel");
    QTest::newRow("apply unchanged") << false;
    QTest::newRow("cancel after changes") << true;
}

// Both rows must leave no trace: applying a working copy that still equals the box's effects, and
// cancelling after the copy was changed. In either case there is no undo step and no "ApplyFilter"
// event, yet the editor closes and the selection stays.
void TestEffectSideBar::nothingLandsWithoutChange()
{
    QFETCH(bool, cancel);
    EffectEditorWorkspace w;
    const ImageEffectContainer own = EffectEditorWorkspace::ownPreset(QStringLiteral("Mine"), 0.7);
    w.quietly([&] { w.box->setImageEffects(own); });
    w.openEditor(w.box);
    // Makes the working copy differ from the box, so that the cancel has something to discard.
    if (cancel)
        w.display()->setEffectPreset(EffectEditorWorkspace::builtInPreset());
    w.events.clear();
    if (cancel)
        w.workspace->titleBar()->cancelButton()->click();
    else
        w.workspace->titleBar()->applyButton()->click();
    QCOMPARE(w.undo()->count(), 0);
    QVERIFY(!w.actions().contains(QStringLiteral("ApplyFilter")));
    QVERIFY(w.box->imageEffects() == own);
    QCOMPARE(int(w.scene()->displayMode()), int(DisplayModeSheet));
    QVERIFY(w.isSelected(w.box));
}

void TestEffectSideBar::summary_data()
{
    QTest::addColumn<QString>("effects");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("background");
    QTest::addColumn<QString>("buttonText");
    const QString set = QStringLiteral(":/images/sidebar_details_image_fx_set.png");
    const QString none = QStringLiteral(":/images/sidebar_details_image_fx_none.jpg");
    // The "User" caption is for effects that match no saved preset. The box's own container is
    // named "Mine" in this row too, but that name is not shown, because the user's list is empty.
    QTest::newRow("no preset") << "user" << "User" << set << "Open image in effect editor";
    QTest::newRow("saved preset") << "saved" << "Mine" << set << "Open image in effect editor";
    QTest::newRow("none") << "none" << "" << none << "Add Image effect";
}

void TestEffectSideBar::summary()
{
    QFETCH(QString, effects);
    QFETCH(QString, caption);
    QFETCH(QString, background);
    QFETCH(QString, buttonText);
    EffectEditorWorkspace w;
    if (effects == QLatin1String("saved")) {
        // A user preset equal to a later one: the first in the list names the box's effects.
        UserDefault::setUserEffectPresets({EffectEditorWorkspace::ownPreset(QStringLiteral("Mine"), 0.6),
                                           EffectEditorWorkspace::ownPreset(QStringLiteral("Mine 2"), 0.6)},
                                          true);
        w.quietly([&] { w.box->setImageEffects(EffectEditorWorkspace::ownPreset(QStringLiteral("Mine"), 0.6)); });
    } else if (effects == QLatin1String("user")) {
        w.quietly([&] { w.box->setImageEffects(EffectEditorWorkspace::ownPreset(QStringLiteral("Mine"), 0.6)); });
    }
    // Declared after the workspace and so destroyed before it. The panels in the tests below keep
    // to the same order, since they refer to its widget and its box.
    EffectPropertyWidget summary;
    summary.init(w.info());
    w.select({w.box});
    summary.rowToMask(w.info());
    QCOMPARE(summary.imageItem(), w.box);
    BackgroundClickLabel* label = summary.effectLabel();
    QCOMPARE(label->objectName(), QStringLiteral("effectLabel"));
    QCOMPARE(label->maximumHeight(), 70);
    QCOMPARE(label->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(summary.button()->objectName(), QStringLiteral("EffectPropertyWidgetAddEffectButton"));
    QCOMPARE(summary.button()->toolTip(), QStringLiteral("add an effect to image"));
    QCOMPARE(label->text(), caption);
    QCOMPARE(label->backgroundImage(), background);
    // A wrong resource path would still pass the comparison above, as that compares only strings;
    // loading the picture proves that the path exists.
    QVERIFY(!cachedPixmapFromFile(background).isNull());
    QCOMPARE(label->effectPreview().isNull(), effects == QLatin1String("none"));
    QCOMPARE(summary.button()->text(), buttonText);
    // The alignment also carries vertical flags, which the mask removes before the comparison.
    QCOMPARE(label->alignment() & Qt::AlignHorizontal_Mask,
             effects == QLatin1String("none") ? Qt::AlignHCenter : Qt::AlignLeft);
}

void TestEffectSideBar::summaryFollowsUndo()
{
    EffectEditorWorkspace w;
    EffectPropertyWidget summary;
    summary.init(w.info());
    w.select({w.box});
    summary.rowToMask(w.info());
    QCOMPARE(summary.button()->text(), QStringLiteral("Add Image effect"));
    // Set outside quietly(), so that there is a step to undo. The summary follows this change, the
    // undo and the redo on its own: rowToMask() is not called again.
    w.box->setImageEffects(EffectEditorWorkspace::ownPreset(QStringLiteral("Mine")));
    QCOMPARE(summary.effectLabel()->text(), QStringLiteral("User"));
    w.undo()->undo();
    QCOMPARE(summary.effectLabel()->text(), QString());
    QCOMPARE(summary.button()->text(), QStringLiteral("Add Image effect"));
    w.undo()->redo();
    QCOMPARE(summary.effectLabel()->text(), QStringLiteral("User"));
    // Another box's change leaves the summary alone.
    w.second->setImageEffects(EffectEditorWorkspace::builtInPreset());
    // The selection did not change, so the summary still belongs to the first box although an undo
    // step was added for the second.
    QCOMPARE(summary.effectLabel()->text(), QStringLiteral("User"));
}

void TestEffectSideBar::previewPlacement_data()
{
    QTest::addColumn<QSize>("label");
    QTest::addColumn<QSize>("preview");
    QTest::addColumn<QRect>("expected");
    // The height is the label's less 2 above and below: 70 - 4 = 66. The width follows as 400 x 66
    // / 300 = 88, and with 2 free at the right edge x is 300 - 88 - 2 = 210.
    QTest::newRow("scaled down") << QSize(300, 70) << QSize(400, 300) << QRect(210, 2, 88, 66);
    // A small preview grows to the same height: 30 x 66 / 20 = 99 wide, so x is 300 - 99 - 2 =
    // 199.
    QTest::newRow("scaled up") << QSize(300, 70) << QSize(30, 20) << QRect(199, 2, 99, 66);
    // Here the width is the limit. At a height of 66 the preview would be 660 wide, so it is held
    // to 100, which gives a height of 20 x 100 / 200 = 10, centred at y = (70 - 10) / 2 = 30.
    QTest::newRow("wide preview") << QSize(301, 70) << QSize(200, 20) << QRect(199, 30, 100, 10);
}

void TestEffectSideBar::previewPlacement()
{
    QFETCH(QSize, label);
    QFETCH(QSize, preview);
    QFETCH(QRect, expected);
    QCOMPARE(BackgroundClickLabel::previewRect(label, preview), expected);

    BackgroundClickLabel widget;
    widget.resize(label);
    widget.setBackgroundImage(QStringLiteral(":/images/sidebar_details_image_fx_set.png"));
    QPixmap magenta(preview);
    magenta.fill(Qt::magenta);
    widget.setEffectPreview(magenta);
    QImage shot(label, QImage::Format_ARGB32);
    // Black stands for "not painted": a pixel that is still black after the rendering was touched
    // by neither the background nor the preview.
    shot.fill(Qt::black);
    widget.render(&shot);
    auto isMagenta = [&](const QPoint& at) { return shot.pixelColor(at) == QColor(Qt::magenta); };
    QVERIFY(isMagenta(expected.topLeft()));
    // QRect::bottomRight() is the last pixel inside the rectangle. For x = 210 and a width of 88
    // that is 297, so 298 is the first column outside, as checked below.
    QVERIFY(isMagenta(expected.bottomRight()));
    QVERIFY(!isMagenta(expected.topLeft() - QPoint(1, 0)));
    QVERIFY(!isMagenta(expected.bottomRight() + QPoint(1, 0)));
    // The background covers the label outside the preview.
    QVERIFY(shot.pixelColor(1, 1) != QColor(Qt::black));
    QVERIFY(shot.pixelColor(label.width() - 1, label.height() - 1) != QColor(Qt::black));

    // Without a background neither picture is drawn.
    widget.setBackgroundImage(QString());
    shot.fill(Qt::black);
    widget.render(&shot);
    // The preview is still set at this point, so its absence from the centre comes from the
    // missing background alone.
    QVERIFY(!isMagenta(expected.center()));
}

void TestEffectSideBar::labelClickOnAnyButton()
{
    BackgroundClickLabel label;
    label.resize(200, 70);
    QSignalSpy clicked(&label, &BackgroundClickLabel::clicked);
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        QTest::mousePress(&label, button, Qt::NoModifier, QPoint(20, 20));
    // The mouse is only pressed and not released, so the three signals show that the label reacts
    // to the press, whichever button it was.
    QCOMPARE(clicked.count(), 3);
}

void TestEffectSideBar::correctionDragIsOneStep()
{
    EffectEditorWorkspace w;
    EffectCorrectionPropertyWidget panel;
    panel.init(w.info());
    w.select({w.box});
    panel.rowToMask(w.info());
    QCOMPARE(panel.container()->title(), QStringLiteral("Image editing"));
    QVERIFY(!panel.container()->isCollapseable());
    QCOMPARE(panel.resetButton()->text(), QStringLiteral("Back to Original Image"));
    QCOMPARE(panel.resetButton()->toolTip(), QStringLiteral("reset changes to image"));
    QCOMPARE(panel.effectSummary()->imageItem(), w.box);
    EffectValueWidget* editor = panel.correctionEditor();
    QVERIFY(editor);
    // The editor works on the box's own effect and not on a copy, unlike the effect mode. There is
    // no apply, and each change takes effect on the box at once.
    QCOMPARE(editor->effect(), w.box->imageCorrectionEffect());
    QVERIFY(!editor->headerSwitch());
    SliderValueWidget* brightness = sliderOf(editor, "brightness");
    QVERIFY(brightness);
    QVERIFY(sliderOf(editor, "contrast") && sliderOf(editor, "saturation"));
    QVERIFY(qobject_cast<CheckBox*>(editor->controlForProperty("autoCorrect")));

    // Holding the slider down makes the three positions one drag. The short waits let the event
    // loop handle each position as a separate change, which must still end up in a single step.
    brightness->slider()->setSliderDown(true);
    for (int position : {5, 12, 20}) {
        brightness->slider()->setValue(position);
        QTest::qWait(20);
    }
    // A pause with the slider still held must not split the drag into two steps.
    QTest::qWait(300);
    brightness->slider()->setSliderDown(false);
    // Slider positions and property values differ in scale: position 20 stands for a brightness of
    // 40.
    QCOMPARE(w.box->imageCorrectionEffect()->property("brightness").toDouble(), 40.0);
    QCOMPARE(w.stepsSince(0), QStringList{QStringLiteral("Brightness changed")});
    w.undo()->undo();
    QCOMPARE(w.box->imageCorrectionEffect()->property("brightness").toDouble(), 0.0);
    // The model is back at once, while the slider may catch up only through the event loop.
    QTRY_COMPARE(brightness->value(), 0.0);
    // Moving a slider is not reported as switching the correction on; that event belongs to the
    // "autoCorrect" box.
    QVERIFY(!w.actions().contains(QStringLiteral("ImageCorrectionEnabled")));
}

void TestEffectSideBar::backToOriginalImage()
{
    EffectEditorWorkspace w;
    const ImageEffectContainer chain = EffectEditorWorkspace::builtInPreset();
    w.quietly([&] { w.box->setImageEffects(chain); });
    EffectCorrectionPropertyWidget panel;
    panel.init(w.info());
    w.select({w.box});
    panel.rowToMask(w.info());
    ImageEffect* correction = w.box->imageCorrectionEffect();
    correction->setProperty("autoCorrect", true);
    correction->setProperty("brightness", 30.0);
    correction->setProperty("contrast", -20.0);
    correction->setProperty("saturation", 50.0);
    // The four changes above were made with the undo stack open. How many steps they form does not
    // matter, as the mark is taken after them and stepsSince() then lists what the reset adds.
    const int mark = w.undo()->count();
    QVERIFY(mark >= 1);

    panel.resetButton()->click();
    QCOMPARE(w.stepsSince(mark), QStringList{QStringLiteral("Apply Default Effect Values")});
    QCOMPARE(correction->property("autoCorrect").toBool(), false);
    for (const char* name : {"brightness", "contrast", "saturation"}) {
        // Undoable in one step, the reset puts all four properties back, and the controls of the
        // editor follow.
        QCOMPARE(correction->property(name).toDouble(), 0.0);
        QTRY_COMPARE(sliderOf(panel.correctionEditor(), name)->value(), 0.0);
    }
    QVERIFY(!qobject_cast<CheckBox*>(panel.correctionEditor()->controlForProperty("autoCorrect"))->isChecked());
    // "Original" concerns the correction only: the effect chain of the box survives the reset.
    QVERIFY(w.box->imageEffects() == chain);
    w.undo()->undo();
    QCOMPARE(correction->property("brightness").toDouble(), 30.0);
}

void TestEffectSideBar::resetHoverShowsTheUncorrectedBox()
{
    EffectEditorWorkspace w;
    EffectCorrectionPropertyWidget panel;
    panel.init(w.info());
    w.select({w.box});
    panel.rowToMask(w.info());
    // Gives the scene time to finish drawing, because this colour is the reference for the checks
    // below.
    QTest::qWait(100);
    const QColor plain = meanColour(w.scene(), w.box);
    w.quietly([&] { w.box->imageCorrectionEffect()->setProperty("brightness", 80.0); });
    // The change must be clearly visible, by more than 60, so that the limit of 12 used below can
    // tell the two states apart.
    QTRY_VERIFY(distance(meanColour(w.scene(), w.box), plain) > 60);
    // The check above passes as soon as the colour has moved far enough, perhaps before drawing is
    // complete, so the corrected reference is taken a little later.
    QTest::qWait(100);
    const QColor corrected = meanColour(w.scene(), w.box);

    // Hovering switches off the preview of the correction, not the correction itself: brightness
    // stays at 80 while the box is drawn without it.
    Q_EMIT panel.resetButton()->hoverStateChanged(true);
    QVERIFY(!w.box->correctionEffectPreview());
    QTRY_VERIFY(distance(meanColour(w.scene(), w.box), plain) < 12);
    Q_EMIT panel.resetButton()->hoverStateChanged(false);
    QTRY_VERIFY2(distance(meanColour(w.scene(), w.box), corrected) < 12,
                 qPrintable(meanColour(w.scene(), w.box).name()));

    // Left off by a hover that never ended: a new selection switches it on again.
    Q_EMIT panel.resetButton()->hoverStateChanged(true);
    // The panel moves to the second box and back while the preview of the first is still off.
    w.select({w.second});
    panel.rowToMask(w.info());
    w.select({w.box});
    panel.rowToMask(w.info());
    QVERIFY(w.box->correctionEffectPreview());
    QTRY_VERIFY(distance(meanColour(w.scene(), w.box), corrected) < 12);
    Q_EMIT panel.resetButton()->hoverStateChanged(true);
    // Called explicitly, it brings the preview back without a change of selection and without the
    // end of the hover.
    panel.ensureEffectEnabled();
    QVERIFY(w.box->correctionEffectPreview());
    // Switching the preview is not a change to the document, and the brightness was set quietly,
    // so the stack is still empty.
    QCOMPARE(w.undo()->count(), 0);
}

void TestEffectSideBar::autoCorrectSendsEvent()
{
    EffectEditorWorkspace w;
    EffectCorrectionPropertyWidget panel;
    panel.init(w.info());
    w.select({w.box});
    panel.rowToMask(w.info());
    auto* check = qobject_cast<CheckBox*>(panel.correctionEditor()->controlForProperty("autoCorrect"));
    QVERIFY(check);
    w.events.clear();
    check->setChecked(true);
    QVERIFY(w.events.contains(QStringList{QStringLiteral("SideBar"), QStringLiteral("ImageCorrectionEnabled"),
                                          QString()}));
    // Each click on the box is an undo step of its own: switching off again does not merge with
    // switching on, which makes two steps at the end.
    QCOMPARE(w.undo()->count(), 1);
    QCOMPARE(w.box->imageCorrectionEffect()->property("autoCorrect").toBool(), true);
    check->setChecked(false);
    QVERIFY(w.events.contains(QStringList{QStringLiteral("SideBar"), QStringLiteral("ImageCorrectionDisabled"),
                                          QString()}));
    QCOMPARE(w.undo()->count(), 2);
}

void TestEffectSideBar::followsTheSelection()
{
    EffectEditorWorkspace w;
    // Gives the boxes different values, 0 and -30, so that the slider tells which of them the
    // panel is showing.
    w.quietly([&] { w.second->imageCorrectionEffect()->setProperty("brightness", -30.0); });
    // In a column, as the side bar holds it: only there does it show or hide itself.
    QWidget column;
    EffectCorrectionPropertyWidget panel(&column);
    panel.init(w.info());
    w.select({w.box});
    panel.rowToMask(w.info());
    // The QPointer turns null when the old editor is destroyed, so its end can be observed without
    // touching a deleted object.
    QPointer<EffectValueWidget> first = panel.correctionEditor();
    QCOMPARE(sliderOf(first, "brightness")->value(), 0.0);

    w.select({w.second});
    panel.rowToMask(w.info());
    QCOMPARE(panel.imageItem(), w.second);
    // The new editor is in place as soon as rowToMask() returns, even though the old one is
    // deleted later.
    QVERIFY(panel.correctionEditor() != first);
    QCOMPARE(panel.correctionEditor()->effect(), w.second->imageCorrectionEffect());
    QCOMPARE(sliderOf(panel.correctionEditor(), "brightness")->value(), -30.0);
    // The old editor goes once control is back in the event loop.
    QTRY_VERIFY(!first);
    QVERIFY(!panel.isHidden());

    w.select({});
    panel.rowToMask(w.info());
    // isHidden() tells whether the panel was hidden explicitly. isVisible() would be of no use,
    // since the column itself is not shown. With nothing selected the panel also drops its effect
    // and empties the summary inside it.
    QVERIFY(panel.isHidden());
    QCOMPARE(panel.correctionEffect(), nullptr);
    QCOMPARE(panel.effectSummary()->imageItem(), nullptr);
    w.select({w.box});
    panel.rowToMask(w.info());
    QVERIFY(!panel.isHidden());
}

void TestEffectSideBar::deletedBoxMakesThePanelInert_data()
{
    QTest::addColumn<bool>("destroyed");
    QTest::newRow("removed, kept by undo") << false;
    QTest::newRow("destroyed") << true;
}

void TestEffectSideBar::deletedBoxMakesThePanelInert()
{
    QFETCH(bool, destroyed);
    EffectEditorWorkspace w;
    EffectCorrectionPropertyWidget panel;
    panel.init(w.info());
    w.select({w.box});
    panel.rowToMask(w.info());
    ImageEffect* correction = w.box->imageCorrectionEffect();
    w.quietly([&] { correction->setProperty("brightness", 40.0); });
    // Only the selection is cleared and rowToMask() is not called, so the panel has to notice by
    // itself that its box is gone.
    w.scene()->clearSelection();
    if (destroyed) {
        w.quietly([&] {
            w.box->sheet()->currentLayer()->removeItem(w.box);
            // From here on the box and its correction effect are dangling pointers, so the rest of
            // this row uses neither.
            delete w.box;
        });
    } else {
        w.box->sheet()->currentLayer()->removeItem(w.box);
    }
    // Taken after the removal, which is itself a step when the box is kept. The reset, the hovers
    // and the call below must not add another.
    const int mark = w.undo()->count();
    panel.resetButton()->click();
    Q_EMIT panel.resetButton()->hoverStateChanged(true);
    Q_EMIT panel.resetButton()->hoverStateChanged(false);
    panel.ensureEffectEnabled();
    QCOMPARE(w.undo()->count(), mark);
    QCOMPARE(panel.correctionEffect(), nullptr);
    // The undo stack keeps the removed box alive, so its effect can still be read: the reset left
    // the brightness at 40. Undoing the removal then puts the box back on its sheet.
    if (!destroyed) {
        QCOMPARE(correction->property("brightness").toDouble(), 40.0);
        w.undo()->undo();
        QVERIFY(w.box->sheet());
    }
}

void TestEffectSideBar::detailsSideBarShowsTheCorrection()
{
    EffectEditorWorkspace w;
    SensitiveSideBar* details = w.workspace->sensitiveSideBar();
    w.select({w.box});
    details->updateSelection();
    // updateSelection() only schedules the refill, so the panel is looked up once no update is
    // pending any more.
    QTRY_VERIFY(!details->isUpdatePending());
    auto* panel = qobject_cast<EffectCorrectionPropertyWidget*>(
        details->cachedPanel(QStringLiteral("EffectCorrectionPropertyWidget")));
    QVERIFY(panel);
    QVERIFY(!panel->isHidden());
    QCOMPARE(panel->imageItem(), w.box);
    QCOMPARE(panel->effectSummary()->imageItem(), w.box);

    // Made once: the next selection refills the same panel, with the preview on again.
    w.box->setCorrectionEffectPreview(false);
    // Selecting the other box must switch the preview of the first one on again, even though the
    // panel no longer shows that box.
    w.select({w.second});
    details->updateSelection();
    QTRY_VERIFY(!details->isUpdatePending());
    QCOMPARE(details->cachedPanel(QStringLiteral("EffectCorrectionPropertyWidget")), panel);
    QCOMPARE(panel->imageItem(), w.second);
    QVERIFY(w.box->correctionEffectPreview());

    w.select({});
    details->updateSelection();
    QTRY_VERIFY(!details->isUpdatePending());
    QVERIFY(panel->isHidden());
}

// The test class is declared in a source file, so the generated meta-object code has to be
// included here, after the class; without it Q_OBJECT would leave undefined symbols at link time.
QTEST_MAIN(TestEffectSideBar)
#include "tst_effectsidebar.moc"
