// The red-eye editor of the effect list: the switch adds one centred eye and takes every eye
// away again, each row writes its threshold as one undo step, owns its ellipse on the photo and
// shows its bar while that ellipse is selected.

#include "effectpanels/EffectPagesFixture.h"

#include "model/ImageEffects/ImageEffectContainer.h"
#include "model/ImageEffects/ImageEffectFactory.h"
#include "model/ImageEffects/RedEye.h"
#include "model/ImageEffects/RedEyeRemovalEffect.h"
#include "view/actors/RedEyeRemovalGraphics.h"
#include "widgets/panels/RedEyeRemovalEffectWidget.h"
#include "widgets/panels/RedEyeWidget.h"
#include "widgets/toolkit/ImageEffectGraphics.h"
#include "widgets/toolkit/PixelWidget.h"
#include "widgets/toolkit/SecondaryButton.h"
#include "widgets/toolkit/SliderValueWidget.h"
#include "widgets/toolkit/SvgImageButton.h"
#include "widgets/toolkit/SwitchCheckBox.h"
#include "widgets/toolkit/TransparentWidget.h"

#include <QSignalSpy>
#include <QUndoStack>

// Each test puts its editor on the stack, so the editor is gone before cleanup() takes down the
// fixture it draws on.
class TestRedEyePanels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void switchAddsOneEyeAndTakesAllAway();
    void thresholdIsOneStep();
    void deletingOneOfThree();
    void selectedEllipseShowsItsBar();
    void undoAfterTheEyeIsGone();
    void deleteButtonAsksToRemoveTheEffect();

private:
    // A fresh red-eye effect in the effect view's working copy: switched off, without eyes.
    RedEyeRemovalEffect* offEffect();
    // The same under the project, whose undo stack then takes the changes.
    RedEyeRemovalEffect* rootedEffect();
    // Without eyes and switched off, with an empty undo stack.
    RedEyeRemovalEffect* switchedOff(RedEyeRemovalEffect* effect);
    QList<RedEyeRemovalGraphics*> ellipses() const;

    // Declared before the fixture and so destroyed after it, because the fixture's project file
    // lies in this folder.
    QTemporaryDir mFolder;
    EffectPagesFixture mFixture;
};

void TestRedEyePanels::init()
{
    // The file is named after the running test, for example "thresholdIsOneStep.project", so tests
    // sharing the folder do not meet each other's project.
    QVERIFY(mFixture.setUp(mFolder.filePath(QStringLiteral("%1.project").arg(QTest::currentTestFunction()))));
}

void TestRedEyePanels::cleanup()
{
    mFixture.tearDown();
}

RedEyeRemovalEffect* TestRedEyePanels::offEffect()
{
    ImageEffectContainer chain(false, QStringLiteral("Mine"));
    chain.appendWithoutUndo(ImageEffectFactory::createEffect(QStringLiteral("RedEyeRemovalEffect")));
    // The display is given the chain as a preset, and the effect is then read back from the
    // display instead of being kept from the factory: the editor must work on the one the display
    // uses.
    mFixture.display()->setEffectPreset(chain);
    // value(0) yields null for an empty list and the cast passes null on, so a preset that was not
    // taken over ends in the null return below.
    auto* effect = qobject_cast<RedEyeRemovalEffect*>(mFixture.display()->currentEffects()->effects().value(0));
    if (!effect)
        return nullptr;
    return switchedOff(effect);
}

RedEyeRemovalEffect* TestRedEyePanels::switchedOff(RedEyeRemovalEffect* effect)
{
    // With the stack locked, this preparation leaves no steps. Clearing it afterwards removes what
    // came before, so a test that counts steps starts from zero.
    mFixture.project->lockUndoStack();
    for (RedEye* eye : effect->redEyes())
        effect->removeEye(eye);
    effect->setEnabled(false);
    mFixture.project->unlockUndoStack();
    mFixture.project->undoStack()->clear();
    return effect;
}

RedEyeRemovalEffect* TestRedEyePanels::rootedEffect()
{
    auto* effect = qobject_cast<RedEyeRemovalEffect*>(ImageEffectFactory::createEffect(QStringLiteral("RedEyeRemovalEffect")));
    if (!effect)
        return nullptr;
    // Makes the project the effect's parent. offEffect() leaves this out, so the tests that read
    // undo texts use this helper instead.
    effect->setParentObserver(mFixture.project.get());
    return switchedOff(effect);
}

QList<RedEyeRemovalGraphics*> TestRedEyePanels::ellipses() const
{
    QList<RedEyeRemovalGraphics*> found;
    // The effect graphics may have other children, so they are filtered by type. A QGraphicsItem
    // is not a QObject, which is why this is a dynamic_cast and not a qobject_cast.
    for (QGraphicsItem* child : mFixture.display()->effectGraphics()->childItems()) {
        if (auto* ellipse = dynamic_cast<RedEyeRemovalGraphics*>(child))
            found << ellipse;
    }
    return found;
}

void TestRedEyePanels::switchAddsOneEyeAndTakesAllAway()
{
    RedEyeRemovalEffect* effect = offEffect();
    QVERIFY(effect && effect->redEyes().isEmpty());
    RedEyeRemovalEffectWidget editor(effect, mFixture.display());
    QCOMPARE(editor.enableSwitch()->text(), QStringLiteral("RedEye Removal"));
    QVERIFY(!editor.enableSwitch()->isChecked());
    // The editor is never shown, so isVisible() would be false for all its children. isVisibleTo()
    // tells whether a child would appear if the editor did.
    QVERIFY(!editor.eyeContainer()->isVisibleTo(&editor));
    QVERIFY(!editor.addButton()->isVisibleTo(&editor));
    QCOMPARE(editor.addButton()->text(), QStringLiteral("add a further eye remover"));

    editor.enableSwitch()->click();
    QVERIFY(effect->enabled());
    QCOMPARE(effect->redEyes().size(), 1);
    RedEye* eye = effect->redEyes().constFirst();
    // The rectangle is relative to the photo, and the eye is centred: 0.475 plus half of 0.05 is
    // 0.5 in both directions.
    QCOMPARE(eye->eyeRect(), QRectF(0.475, 0.475, 0.05, 0.05));
    QCOMPARE(eye->threshold(), 0.5);
    QCOMPARE(editor.eyeRows().size(), 1);
    // The slider shows percent, so the threshold 0.5 appears as 50.
    QCOMPARE(editor.eyeRows().constFirst()->thresholdSlider()->value(), 50.0);
    QCOMPARE(ellipses().size(), 1);
    // The same object, not an equal one: the ellipse and the effect must share the eye for a
    // change to reach both.
    QCOMPARE(ellipses().constFirst()->redEye(), eye);
    QVERIFY(editor.eyeContainer()->isVisibleTo(&editor));
    QVERIFY(editor.addButton()->isVisibleTo(&editor));

    editor.addButton()->click();
    QCOMPARE(effect->redEyes().size(), 2);
    QCOMPARE(editor.eyeRows().size(), 2);
    QCOMPARE(editor.eyeRows().last()->redEye(), effect->redEyes().last());
    QCOMPARE(ellipses().size(), 2);

    // Switching off with two eyes shows that all of them go, together with their rows and
    // ellipses, and not just the one the switch had added.
    editor.enableSwitch()->click();
    QVERIFY(!effect->enabled());
    QVERIFY(effect->redEyes().isEmpty());
    QVERIFY(editor.eyeRows().isEmpty());
    QVERIFY(ellipses().isEmpty());
    QVERIFY(!editor.addButton()->isVisibleTo(&editor));

    // Switching on again starts over with one default eye; the two removed before do not return.
    editor.enableSwitch()->click();
    QCOMPARE(effect->redEyes().size(), 1);
    QCOMPARE(effect->redEyes().constFirst()->eyeRect(), QRectF(0.475, 0.475, 0.05, 0.05));
    QCOMPARE(editor.eyeRows().size(), 1);
    QCOMPARE(ellipses().size(), 1);
}

void TestRedEyePanels::thresholdIsOneStep()
{
    RedEyeRemovalEffect* effect = rootedEffect();
    QVERIFY(effect);
    RedEyeRemovalEffectWidget editor(effect, mFixture.display());
    editor.enableSwitch()->click();
    QUndoStack* undo = mFixture.project->undoStack();
    QCOMPARE(undo->undoText(), QStringLiteral("ImageEffect enabled changed"));
    // Taken after the switch has left its own steps, so the comparison below measures the slider
    // alone.
    const int steps = undo->count();
    RedEyeWidget* row = editor.eyeRows().constFirst();
    // Sends the value on as a user's move would. 37 percent must arrive in the eye as 0.37.
    row->thresholdSlider()->setValueWithSignal(37.0);
    QCOMPARE(row->redEye()->threshold(), 0.37);
    QCOMPARE(undo->count(), steps + 1);
    QCOMPARE(undo->undoText(), QStringLiteral("Threshold changed"));
    // One undo is enough to bring back 0.5, so the whole change was a single step.
    undo->undo();
    QCOMPARE(row->redEye()->threshold(), 0.5);
}

void TestRedEyePanels::deletingOneOfThree()
{
    RedEyeRemovalEffect* effect = offEffect();
    QVERIFY(effect);
    RedEyeRemovalEffectWidget editor(effect, mFixture.display());
    editor.enableSwitch()->click();
    editor.addButton()->click();
    editor.addButton()->click();
    // A copy of the list, so the three pointers can still be compared after the effect has dropped
    // the middle one.
    const QList<RedEye*> eyes = effect->redEyes();
    QCOMPARE(eyes.size(), 3);
    // Apart, so that each ellipse can be told by its eye.
    mFixture.project->lockUndoStack();
    // Done under the lock, so moving the eyes adds no steps to the count taken afterwards.
    eyes.at(0)->setEyeRect(QRectF(0.1, 0.1, 0.1, 0.1));
    eyes.at(2)->setEyeRect(QRectF(0.7, 0.7, 0.1, 0.1));
    mFixture.project->unlockUndoStack();
    const int steps = mFixture.project->undoStack()->count();

    // Guarded, because the row is destroyed later in this test and the last check waits for
    // exactly that.
    QPointer<RedEyeWidget> middle = editor.eyeRows().at(1);
    QCOMPARE(middle->redEye(), eyes.at(1));
    middle->deleteButton()->click();
    // The remaining eyes keep their order, and the rows below must follow the same order.
    QCOMPARE(effect->redEyes(), (QList<RedEye*>{eyes.at(0), eyes.at(2)}));
    QCOMPARE(editor.eyeRows().size(), 2);
    QCOMPARE(editor.eyeRows().at(0)->redEye(), eyes.at(0));
    QCOMPARE(editor.eyeRows().at(1)->redEye(), eyes.at(2));
    const QList<RedEyeRemovalGraphics*> left = ellipses();
    QCOMPARE(left.size(), 2);
    // No order is assumed for the ellipses. It is enough that each belongs to one of the two
    // remaining eyes.
    for (RedEyeRemovalGraphics* ellipse : left)
        QVERIFY(ellipse->redEye() == eyes.at(0) || ellipse->redEye() == eyes.at(2));
    QCOMPARE(eyes.at(0)->eyeRect(), QRectF(0.1, 0.1, 0.1, 0.1));
    // Removing an eye is no undo step; the row goes once its click is over.
    QCOMPARE(mFixture.project->undoStack()->count(), steps);
    // The row is still alive right after its button's click, so this lets the event loop run until
    // it has been deleted.
    QTRY_VERIFY(!middle);
}

void TestRedEyePanels::selectedEllipseShowsItsBar()
{
    RedEyeRemovalEffect* effect = offEffect();
    QVERIFY(effect);
    RedEyeRemovalEffectWidget editor(effect, mFixture.display());
    editor.enableSwitch()->click();
    editor.addButton()->click();
    const QList<RedEyeWidget*> rows = editor.eyeRows();
    QCOMPARE(rows.size(), 2);
    // Neither switching on nor adding an eye selects an ellipse, so no bar shows at first.
    for (RedEyeWidget* row : rows)
        QVERIFY(!row->selectionIndicator()->isVisibleTo(row));
    QCOMPARE(rows.at(0)->selectionIndicator()->objectName(), QStringLiteral("redEyeSelectionIndicator"));
    rows.at(1)->ellipse()->setSelected(true);
    QVERIFY(!rows.at(0)->selectionIndicator()->isVisibleTo(rows.at(0)));
    QVERIFY(rows.at(1)->selectionIndicator()->isVisibleTo(rows.at(1)));
    // Selecting an item from code does not deselect the others, so the first selection is taken
    // back before the next is made.
    rows.at(1)->ellipse()->setSelected(false);
    rows.at(0)->ellipse()->setSelected(true);
    QVERIFY(rows.at(0)->selectionIndicator()->isVisibleTo(rows.at(0)));
    QVERIFY(!rows.at(1)->selectionIndicator()->isVisibleTo(rows.at(1)));

    // An ellipse the scene took down is skipped.
    delete rows.at(1)->ellipse();
    // The row's pointer turns null by itself once its ellipse is deleted.
    QVERIFY(!rows.at(1)->ellipse());
    // Changes the selection while one row has no ellipse, so updating the bars has to cope with
    // the null pointer.
    rows.at(0)->ellipse()->setSelected(false);
    QVERIFY(!rows.at(1)->selectionIndicator()->isVisibleTo(rows.at(1)));
}

void TestRedEyePanels::undoAfterTheEyeIsGone()
{
    RedEyeRemovalEffect* effect = rootedEffect();
    QVERIFY(effect);
    RedEyeRemovalEffectWidget editor(effect, mFixture.display());
    editor.enableSwitch()->click();
    RedEyeWidget* row = editor.eyeRows().constFirst();
    // Puts a threshold step on the stack that refers to this eye; the deletion below then takes
    // the eye away from under it.
    row->thresholdSlider()->setValueWithSignal(20.0);
    QUndoStack* undo = mFixture.project->undoStack();
    QCOMPARE(undo->undoText(), QStringLiteral("Threshold changed"));
    row->deleteButton()->click();
    QVERIFY(effect->redEyes().isEmpty());
    // The step's eye is gone: undo and redo of it do nothing, and nothing comes back.
    QCOMPARE(undo->undoText(), QStringLiteral("Threshold changed"));
    // The step outlives its eye, so undo and redo must notice that the eye is gone instead of
    // writing to it or adding it back.
    undo->undo();
    QVERIFY(effect->redEyes().isEmpty());
    undo->redo();
    QVERIFY(effect->redEyes().isEmpty());
    QVERIFY(ellipses().isEmpty());
    // Deleting the last eye by its row leaves the effect switched on; it is the switch that turns
    // the effect off.
    QVERIFY(effect->enabled());
}

void TestRedEyePanels::deleteButtonAsksToRemoveTheEffect()
{
    RedEyeRemovalEffect* effect = offEffect();
    QVERIFY(effect);
    RedEyeRemovalEffectWidget editor(effect, mFixture.display());
    // The spy must exist before the click, as it records only signals sent after its creation.
    QSignalSpy removed(&editor, &RedEyeRemovalEffectWidget::deleteEffect);
    QCOMPARE(editor.deleteButton()->objectName(), QStringLiteral("deleteEffectButton"));
    editor.deleteButton()->click();
    QCOMPARE(removed.size(), 1);
    // The editor only reports which effect is to go. The signal carries it as the base type, so
    // the value is read as ImageEffect*.
    QCOMPARE(removed.first().at(0).value<ImageEffect*>(), effect);
}

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    // Written out instead of using QTEST_MAIN, so the version and the meta types are set before
    // the test object, and the fixture inside it, is constructed.
    PropertyObserver::registerMetaTypes();
    TestRedEyePanels test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_redeyepanels.moc"
