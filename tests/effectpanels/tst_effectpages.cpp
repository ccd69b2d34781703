/*
 * Drives the effect editors and the two effect pages as a user would and checks what reaches the
 * effect, the undo stack, the stored presets and the event log. Before each test init() empties
 * the stored user presets and builds a fresh project with one photo box; cleanup() takes it down
 * again. Pages and editors are locals of the test functions, so they are gone before the fixture
 * they refer to. Slider changes, menus and editor removal can take effect later through the event
 * loop, which is why many checks wait or retry.
 */
#include "EffectPagesFixture.h"
#include "app/UserDefault.h"
#include "model/ImageEffects/ImageEffect.h"
#include "model/ImageEffects/ImageEffectContainer.h"
#include "model/ImageEffects/ImageEffectFactory.h"
#include "online/GoogleAnalyticsManager.h"
#include "widgets/panels/EffectListNavigationPage.h"
#include "widgets/panels/EffectPresetsNavigationPage.h"
#include "widgets/panels/EffectValueWidget.h"
#include "widgets/panels/RedEyeRemovalEffectWidget.h"
#include "widgets/toolkit/CheckBox.h"
#include "widgets/toolkit/DoubleSpinBox.h"
#include "widgets/toolkit/GridGraphics.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/toolkit/Slider.h"
#include "widgets/toolkit/SliderValueWidget.h"
#include "widgets/toolkit/SwitchCheckBox.h"
#include "widgets/toolkit/TransparentWidget.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QInputDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QUndoStack>

#include <sys/stat.h>

namespace {

// The factory hands out a raw pointer; wrapping it here frees the effect when the test function
// ends, whichever check returns early.
std::unique_ptr<ImageEffect> makeEffect(const char* className)
{
    return std::unique_ptr<ImageEffect>(ImageEffectFactory::createEffect(QString::fromLatin1(className)));
}

// Gives null both when the property has no control and when its control is of another kind, such
// as a check box.
SliderValueWidget* sliderOf(const EffectValueWidget& widget, const char* property)
{
    return qobject_cast<SliderValueWidget*>(widget.controlForProperty(property));
}

// A drag: press, the positions, a rest past the delay, release.
void drag(SliderValueWidget* slider, const QList<int>& positions)
{
    // Marking the slider as held makes the following values parts of one drag instead of separate
    // changes.
    slider->slider()->setSliderDown(true);
    for (int position : positions) {
        slider->slider()->setValue(position);
        QTest::qWait(20);
    }
    // qWait() keeps the event loop running, so a delayed write can fire while the slider is still
    // held. The release then has to close the change without adding a second undo step.
    QTest::qWait(320);
    slider->slider()->setSliderDown(false);
}

// The gamma value lets a test make presets of equal or different content under names of its
// choice; two calls with the same arguments give presets that compare as equal.
ImageEffectContainer userPreset(const QString& name, double gamma = 0.5)
{
    ImageEffectContainer preset(false, name);
    ImageEffect* effect = ImageEffectFactory::createEffect(QStringLiteral("GammaCorrectionEffect"));
    effect->setProperty("gamma", gamma);
    preset.appendWithoutUndo(effect);
    return preset;
}

// The order of the list is kept, so comparing the result checks the sequence of the presets as
// well as their names.
QStringList names(const ImageEffectContainerList& list)
{
    QStringList result;
    for (const ImageEffectContainer& container : list)
        result << container.name();
    return result;
}

// Null means that no popup is open or that the open one is not a menu, so it serves both as a test
// for a menu and as access to it.
QMenu* shownMenu()
{
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

QStringList menuTexts(QMenu* menu)
{
    QStringList texts;
    for (QAction* action : menu->actions())
        texts << action->text();
    return texts;
}

void closeMenus()
{
    // Closing one popup can bring another beneath it to the front, hence the loop. The events
    // queued by closing are handled before the test goes on.
    while (QWidget* popup = QApplication::activePopupWidget())
        popup->close();
    QApplication::processEvents();
}

} // namespace

// Qt Test calls init() and cleanup() around every test function, and for a function with data
// around every single row, so rows don't see each other's presets or undo steps.
class TestEffectPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void sliderSetUp_data();
    void sliderSetUp();
    void sliderValueStaysInTheRange_data();
    void sliderValueStaysInTheRange();
    void dragIsOneUndoStep_data();
    void dragIsOneUndoStep();
    void header_data();
    void header();
    void checkBoxReportsActiveChange();
    void deletedEffectMakesTheWidgetInert();
    void nextEffectName_data();
    void nextEffectName();
    void saveAsPreset_data();
    void saveAsPreset();
    void exportPresets_data();
    void exportPresets();
    void listFollowsTheWorkingCopy();
    void contextMenuNeedsEffects();
    void resetEffect();
    void captions();
    void presetContextMenu();
    void deleteRemovesTheFirstEqualPreset();
    void renameKeepsOrAccepts_data();
    void renameKeepsOrAccepts();
    void customStaysSelected();
    void correctionEditsTheBoxAsUndoSteps();
    void autoCorrectSendsEvents();

private:
    // Lives as long as the test object, so the project files of all tests gather in it and are
    // removed at the end. The file is named after the test function, so the rows of one function
    // use the same path in turn.
    QTemporaryDir mFolder;
    EffectPagesFixture mFixture;
    std::unique_ptr<NavigationWidget> mNavigator;
    // One entry per recorded event, holding the category number as text and the action; the other
    // two arguments of the signal are dropped.
    QList<QStringList> mEvents;
};

void TestEffectPages::init()
{
    // User presets are reached through static functions and would outlive a test, so they are
    // emptied before the fixture and any page are built.
    UserDefault::setUserEffectPresets({}, true);
    QVERIFY(mFixture.setUp(mFolder.filePath(QStringLiteral("%1.project").arg(QTest::currentTestFunction()))));
    mNavigator = std::make_unique<NavigationWidget>();
    mEvents.clear();
    // Connected anew for each test and cut again in cleanup(). The manager and the test object
    // both outlive a single test, so a connection left in place would record each event twice in
    // the next one.
    connect(GoogleAnalyticsManager::instance(), &GoogleAnalyticsManager::eventRecorded, this,
            [this](GoogleAnalyticsManager::EventCategory category, QString action, QString, int) {
                mEvents.append({QString::number(int(category)), action});
            });
}

void TestEffectPages::cleanup()
{
    // The event connection goes first, then menus a test left open, then the navigator, and the
    // project last.
    disconnect(GoogleAnalyticsManager::instance(), nullptr, this, nullptr);
    closeMenus();
    mNavigator.reset();
    mFixture.tearDown();
}

void TestEffectPages::sliderSetUp_data()
{
    QTest::addColumn<QByteArray>("className");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<double>("rightEnd");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("decimals");
    // The slider counts whole steps while the property has its own scale. Brightness has 100 steps
    // for a span of 200, so one step is 2 and position 50 means 100. Gamma has 100 steps for a
    // span of 1, so one step is 0.01. Opacity is one to one.
    QTest::newRow("brightness -100..100") << QByteArray("ImageCorrectionEffect") << QByteArray("brightness") << -50
                                          << 50 << 100.0 << QStringLiteral("%") << false;
    QTest::newRow("gamma 0..1") << QByteArray("GammaCorrectionEffect") << QByteArray("gamma") << 0 << 100 << 1.0
                                << QString() << true;
    QTest::newRow("bluesky opacity 0..100") << QByteArray("BlueskyEffect") << QByteArray("opacity") << 0 << 100
                                            << 100.0 << QStringLiteral("%") << false;
}

void TestEffectPages::sliderSetUp()
{
    QFETCH(QByteArray, className);
    QFETCH(QByteArray, property);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(double, rightEnd);
    QFETCH(QString, suffix);
    QFETCH(bool, decimals);
    auto effect = makeEffect(className.constData());
    QVERIFY(effect);
    EffectValueWidget widget(effect.get(), true, nullptr);
    SliderValueWidget* slider = sliderOf(widget, property.constData());
    QVERIFY(slider);
    QCOMPARE(slider->slider()->minimum(), first);
    QCOMPARE(slider->slider()->maximum(), last);
    QCOMPARE(slider->spinBox()->suffix(), suffix);
    QCOMPARE(slider->spinBox()->decimals() > 0, decimals);
    // The slider starts at the effect's value.
    QCOMPARE(slider->value(), effect->property(property.constData()).toDouble());

    QSignalSpy changed(slider, &SliderValueWidget::valueChanged);
    slider->slider()->setValue(last);
    // The report arrives with a delay, so the check retries. One move must give exactly one
    // report, and by then the effect has to hold the same value.
    QTRY_COMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toDouble(), rightEnd);
    QCOMPARE(effect->property(property.constData()).toDouble(), rightEnd);
    // Only the beginning is compared, because the suffix follows the number and gamma also shows
    // decimals.
    QVERIFY(slider->spinBox()->text().startsWith(QString::number(rightEnd)));
}

void TestEffectPages::sliderValueStaysInTheRange_data()
{
    QTest::addColumn<bool>("left");
    QTest::addColumn<double>("expected");
    // Blur radius 0.01..90: its first whole step is 0, below the range.
    QTest::newRow("left end") << true << 0.01;
    // The upper end is expected at 89.99 and not at the full 90.
    QTest::newRow("right end") << false << 89.99;
}

void TestEffectPages::sliderValueStaysInTheRange()
{
    QFETCH(bool, left);
    QFETCH(double, expected);
    auto effect = makeEffect("BlurEffect");
    EffectValueWidget widget(effect.get(), true, nullptr);
    SliderValueWidget* slider = sliderOf(widget, "radius");
    QVERIFY(slider);
    QSignalSpy changed(slider, &SliderValueWidget::valueChanged);
    // setValue() sends nothing when the position doesn't change, so the wait for one report also
    // relies on the radius not starting at that end.
    slider->slider()->setValue(left ? slider->slider()->minimum() : slider->slider()->maximum());
    QTRY_COMPARE(changed.count(), 1);
    const double value = effect->property("radius").toDouble();
    QVERIFY2(qAbs(value - expected) < 1e-6, qPrintable(QString::number(value)));
    // The exact value is already checked above; this fixes the rule itself, that moving a slider
    // never writes a radius outside 0.01 to 90.
    QVERIFY(value >= 0.01 && value <= 90.0);
}

void TestEffectPages::dragIsOneUndoStep_data()
{
    QTest::addColumn<bool>("ofTheDocument");
    QTest::newRow("the box's correction") << true;
    QTest::newRow("the working copy") << false;
}

void TestEffectPages::dragIsOneUndoStep()
{
    QFETCH(bool, ofTheDocument);
    ImageEffect* effect = nullptr;
    std::unique_ptr<ImageEffect> loose;
    // The box's correction belongs to the project and so reaches its undo stack. The loose effect
    // has no connection to the project, so the same drag must change its value and leave the stack
    // as it was.
    if (ofTheDocument) {
        effect = mFixture.box->imageCorrectionEffect();
    } else {
        loose = makeEffect("ImageCorrectionEffect");
        effect = loose.get();
    }
    QVERIFY(effect);
    QUndoStack* undo = mFixture.project->undoStack();
    const int before = undo->count();
    EffectValueWidget widget(effect, false, nullptr);
    SliderValueWidget* slider = sliderOf(widget, "brightness");
    QVERIFY(slider);

    // Three positions are passed, but only the last one remains: position 20 at 2 per step gives
    // 40.
    drag(slider, {5, 10, 20});
    QCOMPARE(effect->property("brightness").toDouble(), 40.0);
    QCOMPARE(slider->value(), 40.0);
    // The change opened by pressing the slider must be closed on release, also for the loose
    // effect.
    QCOMPARE(effect->isChanging(), false);
    if (!ofTheDocument) {
        QCOMPARE(undo->count(), before);
        return;
    }
    QCOMPARE(undo->count(), before + 1);
    QCOMPARE(undo->undoText(), QStringLiteral("Brightness changed"));

    // Created after the drag, so it counts only reports caused by the undo.
    QSignalSpy reported(slider, &SliderValueWidget::valueChanged);
    undo->undo();
    QCOMPARE(effect->property("brightness").toDouble(), 0.0);
    QCOMPARE(slider->value(), 0.0);
    QTest::qWait(300);
    // Moving the slider back wrote nothing.
    QCOMPARE(reported.count(), 0);
    // Undoing moves the index back by one but leaves the command on the stack for redo. Had the
    // returning slider written its value, a new command would have replaced it and the index would
    // have risen again.
    QCOMPARE(undo->count(), before + 1);
    QCOMPARE(undo->index(), before);
}

void TestEffectPages::header_data()
{
    QTest::addColumn<QByteArray>("className");
    QTest::addColumn<bool>("showHeader");
    QTest::addColumn<bool>("switchOn");
    QTest::addColumn<bool>("contentShown");
    // SepiaEffect has parameters and EnhanceEffect has none, so the latter shows no content even
    // when switched on. In the last row there is no header, and the test returns before it uses
    // the switch column.
    QTest::newRow("header off") << QByteArray("SepiaEffect") << true << false << false;
    QTest::newRow("on with parameters") << QByteArray("SepiaEffect") << true << true << true;
    QTest::newRow("on without parameters") << QByteArray("EnhanceEffect") << true << true << false;
    QTest::newRow("no header") << QByteArray("SepiaEffect") << false << false << true;
}

void TestEffectPages::header()
{
    QFETCH(QByteArray, className);
    QFETCH(bool, showHeader);
    QFETCH(bool, switchOn);
    QFETCH(bool, contentShown);
    auto effect = makeEffect(className.constData());
    EffectValueWidget widget(effect.get(), showHeader, nullptr);
    // isVisible() is true only when all parents are shown too, so without this call each content
    // check would see false.
    widget.show();
    QCOMPARE(widget.content()->objectName(), QStringLiteral("EffectValueWidgetContent"));
    if (!showHeader) {
        QVERIFY(!widget.headerSwitch());
        // Without a header nothing ties the content to the enabled state: the effect is off, yet
        // its controls stay visible.
        effect->setEnabled(false);
        QVERIFY(widget.content()->isVisible());
        QCOMPARE(effect->enabled(), false);
        return;
    }
    QVERIFY(widget.headerSwitch());
    QCOMPARE(widget.headerSwitch()->text(), effect->spec().displayName);
    QVERIFY(widget.headerSwitch()->isChecked());
    // Off first, so that switching on is a change too.
    widget.headerSwitch()->setChecked(false);
    QCOMPARE(effect->enabled(), false);
    QVERIFY(!widget.content()->isVisible());
    widget.headerSwitch()->setChecked(switchOn);
    QCOMPARE(effect->enabled(), switchOn);
    QCOMPARE(widget.content()->isVisible(), contentShown);
}

void TestEffectPages::checkBoxReportsActiveChange()
{
    auto effect = makeEffect("ImageCorrectionEffect");
    EffectValueWidget widget(effect.get(), false, nullptr);
    auto* box = qobject_cast<CheckBox*>(widget.controlForProperty("autoCorrect"));
    QVERIFY(box);
    QCOMPARE(box->text(), QStringLiteral("Auto Correct"));
    QCOMPARE(box->toolTip(), QStringLiteral("correct image automatically"));
    QCOMPARE(sliderOf(widget, "contrast")->toolTip(), QStringLiteral("change contrast"));
    // The spy watches the signal for switching the automatic correction, not for values. That is
    // why moving the brightness slider to 10, which sets 20, leaves the count at 1.
    QSignalSpy active(&widget, &EffectValueWidget::onEffectActiveChanged);
    box->setChecked(true);
    QCOMPARE(active.count(), 1);
    QCOMPARE(active.first().first().toBool(), true);
    QCOMPARE(effect->property("autoCorrect").toBool(), true);
    sliderOf(widget, "brightness")->slider()->setValue(10);
    QTRY_COMPARE(effect->property("brightness").toDouble(), 20.0);
    QCOMPARE(active.count(), 1);
    // A change from elsewhere moves the control without a report.
    widget.onPropertyDidChange(effect.get(), "autoCorrect", true, false);
    QCOMPARE(box->isChecked(), false);
    QCOMPARE(active.count(), 1);
}

void TestEffectPages::deletedEffectMakesTheWidgetInert()
{
    auto effect = makeEffect("ImageCorrectionEffect");
    EffectValueWidget widget(effect.get(), true, nullptr);
    SliderValueWidget* slider = sliderOf(widget, "brightness");
    auto* box = qobject_cast<CheckBox*>(widget.controlForProperty("autoCorrect"));
    QSignalSpy active(&widget, &EffectValueWidget::onEffectActiveChanged);
    QSignalSpy deleted(&widget, &EffectValueWidget::deleteEffect);
    // The effect is destroyed while its editor and controls live on, and the editor has to notice
    // it and return null. Every control is then used once, including a held slider whose delayed
    // write comes due during the wait; none may reach the dead effect or send a signal.
    effect.reset();
    QVERIFY(!widget.effect());
    box->setChecked(true);
    slider->slider()->setSliderDown(true);
    slider->slider()->setValue(20);
    QTest::qWait(260);
    slider->slider()->setSliderDown(false);
    widget.headerSwitch()->setChecked(false);
    widget.onDeleteClicked();
    QCOMPARE(active.count(), 0);
    QCOMPARE(deleted.count(), 0);
}

void TestEffectPages::nextEffectName_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    // The expected names fit one pass through the list in order, in which each hit raises the
    // name. With User, User(1) the name goes to User(1), meets the second entry and becomes
    // User(2). In the reverse order User(1) is passed before the name has changed, so the result
    // is User(1).
    QTest::newRow("built-ins only") << QStringList() << QStringLiteral("User") << QStringLiteral("User");
    QTest::newRow("User") << QStringList{QStringLiteral("User")} << QStringLiteral("User") << QStringLiteral("User(1)");
    QTest::newRow("User, User(1)") << QStringList{QStringLiteral("User"), QStringLiteral("User(1)")}
                                   << QStringLiteral("User") << QStringLiteral("User(2)");
    QTest::newRow("User(1), User") << QStringList{QStringLiteral("User(1)"), QStringLiteral("User")}
                                   << QStringLiteral("User") << QStringLiteral("User(1)");
    // Raising a name replaces every number in it, not only the one in brackets: Pic 1 becomes Pic
    // 1(1), and the second hit turns both ones into twos.
    QTest::newRow("every digit replaced") << QStringList{QStringLiteral("Pic 1"), QStringLiteral("Pic 1(1)")}
                                          << QStringLiteral("Pic 1") << QStringLiteral("Pic 2(2)");
    // Built-in presets count as taken, even when the user has stored none.
    QTest::newRow("a built-in name") << QStringList() << QStringLiteral("Sepia") << QStringLiteral("Sepia(1)");
}

void TestEffectPages::nextEffectName()
{
    QFETCH(QStringList, stored);
    QFETCH(QString, name);
    QFETCH(QString, expected);
    for (const QString& preset : stored)
        UserDefault::addUserEffectPreset(userPreset(preset));
    EffectListNavigationPage page(mFixture.workspace.get(), mNavigator.get());
    QCOMPARE(page.getNextEffectName(name), expected);
}

void TestEffectPages::saveAsPreset_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QString>("stored");
    // An empty last column means that nothing may be stored: cancelling and confirming an empty
    // name have the same outcome.
    QTest::newRow("cancelled") << QStringLiteral("Mine") << true << QString();
    QTest::newRow("empty name") << QString() << false << QString();
    QTest::newRow("a name") << QStringLiteral("Mine") << false << QStringLiteral("Mine");
    QTest::newRow("a taken name") << QStringLiteral("Sepia") << false << QStringLiteral("Sepia(1)");
}

void TestEffectPages::saveAsPreset()
{
    QFETCH(QString, typed);
    QFETCH(bool, cancel);
    QFETCH(QString, stored);
    // The built-in Sepia preset supplies a working copy with one effect; the count of 1 checked at
    // the end comes from it.
    ImageEffectContainer custom;
    for (const ImageEffectContainer& preset : ImageEffectFactory::effectPresets()) {
        if (preset.name() == QLatin1String("Sepia"))
            custom = preset;
    }
    mFixture.display()->setEffectPreset(custom);
    EffectListNavigationPage page(mFixture.workspace.get(), mNavigator.get());
    QString proposed;
    QString title;
    // The handlers must be in place before onSaveAsPreset(), which doesn't return until its
    // dialogs are closed. The first gets the name dialog, the second the message that follows a
    // successful save.
    ModalAnswers answers({[&](QWidget* modal) {
                              auto* dialog = qobject_cast<QInputDialog*>(modal);
                              QVERIFY(dialog);
                              proposed = dialog->textValue();
                              title = dialog->windowTitle();
                              dialog->setTextValue(typed);
                              cancel ? dialog->reject() : dialog->accept();
                          },
                          [&](QWidget* modal) {
                              auto* box = qobject_cast<QMessageBox*>(modal);
                              QVERIFY(box);
                              QCOMPARE(box->windowTitle(), QStringLiteral("Preset saved"));
                              box->accept();
                          }});
    page.onSaveAsPreset();
    QCOMPARE(title, QStringLiteral("Save Effect"));
    QCOMPARE(proposed, QStringLiteral("User"));
    const ImageEffectContainerList users = UserDefault::userEffectPresets();
    if (stored.isEmpty()) {
        QVERIFY(users.isEmpty());
        QVERIFY(mEvents.isEmpty());
        // Only the name dialog may have appeared; a count of 2 would mean that the success message
        // came up although nothing was stored.
        QCOMPARE(answers.answered, 1);
        return;
    }
    QCOMPARE(answers.answered, 2);
    // The list was emptied in init(), so the new preset has to be its only entry. The working copy
    // takes the same name, which for the taken name is Sepia(1) and not what was typed.
    QCOMPARE(names(users), QStringList{stored});
    QCOMPARE(users.first().count(), 1);
    QCOMPARE(mFixture.display()->currentEffects()->name(), stored);
    QCOMPARE(mEvents, (QList<QStringList>{{QString::number(GoogleAnalyticsManager::Image),
                                           QStringLiteral("CreateAndSaveNewEffect")}}));
}

void TestEffectPages::exportPresets_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("new file") << QStringLiteral("new") << true << QStringList{QStringLiteral("Sepia")};
    QTest::newRow("empty file") << QStringLiteral("empty") << true << QStringList{QStringLiteral("Sepia")};
    // Exporting into an existing presets file appends: Mine and Yours stay in front and Sepia
    // follows.
    QTest::newRow("presets file") << QStringLiteral("presets") << true
                                  << QStringList{QStringLiteral("Mine"), QStringLiteral("Yours"),
                                                 QStringLiteral("Sepia")};
    QTest::newRow("a text file") << QStringLiteral("text") << false << QStringList();
    QTest::newRow("a read-only presets file") << QStringLiteral("readonly") << false << QStringList();
    QTest::newRow("a folder") << QStringLiteral("folder") << false << QStringList();
}

void TestEffectPages::exportPresets()
{
    QFETCH(QString, kind);
    QFETCH(bool, written);
    QFETCH(QStringList, expected);
    for (const ImageEffectContainer& preset : ImageEffectFactory::effectPresets()) {
        if (preset.name() == QLatin1String("Sepia"))
            mFixture.display()->setEffectPreset(preset);
    }
    EffectListNavigationPage page(mFixture.workspace.get(), mNavigator.get());
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("effect_presets.xml"));
    QByteArray before;
    if (kind == QLatin1String("presets") || kind == QLatin1String("readonly"))
        before = ImageEffectFactory::saveEffectContainerList({userPreset(QStringLiteral("Mine")),
                                                              userPreset(QStringLiteral("Yours"), 0.7)});
    else if (kind == QLatin1String("text"))
        before = "my shopping list\nmilk\n";
    // Only the kind "new" leaves the path unused. A folder takes the name in one case; in the
    // others a file is written, with no bytes for "empty".
    if (kind == QLatin1String("folder"))
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("effect_presets.xml")));
    else if (kind != QLatin1String("new"))
        QVERIFY(writeBytes(path, before));
    if (kind == QLatin1String("readonly"))
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0444) == 0);

    QCOMPARE(page.exportToFile(path), written);
    // A refused export must leave the old bytes in place and nothing beside them. The listing
    // includes folders, so the one entry is found in the folder case too.
    if (!written) {
        if (kind != QLatin1String("folder"))
            QCOMPARE(fileBytes(path), before);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("effect_presets.xml")});
        return;
    }
    const QByteArray after = fileBytes(path);
    QVERIFY(after.startsWith("<") && after.contains("<Presets"));
    // The file is read back by the factory rather than compared as text, so the test depends on
    // the presets and their order, not on the layout of the XML.
    const ImageEffectContainerList read = ImageEffectFactory::loadEffectContainerList(after, false, false);
    QCOMPARE(names(read), expected);
    QCOMPARE(read.last().effects().constFirst()->className(), QStringLiteral("SepiaEffect"));
    // No temporary file is left beside it.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("effect_presets.xml")});
}

void TestEffectPages::listFollowsTheWorkingCopy()
{
    EffectListNavigationPage page(mFixture.workspace.get(), mNavigator.get());
    QCOMPARE(page.title(), QStringLiteral("Effects"));
    QCOMPARE(page.scrollArea()->width(), 310);
    // The display starts with a working copy that has no effects, so there is nothing to edit yet.
    QVERIFY(page.editors().isEmpty());
    // The page hands over the button, and the caller has to delete it.
    std::unique_ptr<QWidget> corner(page.cornerWidget());
    QCOMPARE(corner->objectName(), QStringLiteral("effectMenuButton"));
    QCOMPARE(corner->toolTip(), QStringLiteral("effect menu"));

    // The three effects stand for three kinds of editor: the correction gets one without a header
    // switch, red-eye removal its own widget class, and sepia the general one with a switch.
    ImageEffectContainer chain(false, QStringLiteral("Mine"));
    chain.appendWithoutUndo(ImageEffectFactory::createEffect(QStringLiteral("ImageCorrectionEffect")));
    chain.appendWithoutUndo(ImageEffectFactory::createEffect(QStringLiteral("RedEyeRemovalEffect")));
    chain.appendWithoutUndo(ImageEffectFactory::createEffect(QStringLiteral("SepiaEffect")));
    mFixture.display()->setEffectPreset(chain);
    const QList<QWidget*> editors = page.editors();
    QCOMPARE(editors.size(), 3);
    auto* correction = qobject_cast<EffectValueWidget*>(editors.at(0));
    QVERIFY(correction && !correction->headerSwitch());
    QVERIFY(qobject_cast<RedEyeRemovalEffectWidget*>(editors.at(1)));
    auto* sepia = qobject_cast<EffectValueWidget*>(editors.at(2));
    QVERIFY(sepia && sepia->headerSwitch());

    // Deleting from an editor removes the effect from the working copy.
    QPointer<QWidget> gone = editors.at(1);
    qobject_cast<RedEyeRemovalEffectWidget*>(editors.at(1))->onDeleteClicked();
    QTRY_VERIFY(!gone);
    QStringList classes;
    for (ImageEffect* effect : mFixture.display()->currentEffects()->effects())
        classes << effect->className();
    QCOMPARE(classes, (QStringList{QStringLiteral("ImageCorrectionEffect"), QStringLiteral("SepiaEffect")}));
    QCOMPARE(page.editors().size(), 2);
}

void TestEffectPages::contextMenuNeedsEffects()
{
    EffectListNavigationPage page(mFixture.workspace.get(), mNavigator.get());
    page.resize(310, 400);
    page.show();
    // The event is sent straight to the page, with the position given both in page and in screen
    // coordinates. Without effects it must open no menu.
    QContextMenuEvent empty(QContextMenuEvent::Mouse, QPoint(20, 20), page.mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(&page, &empty);
    QVERIFY(!shownMenu());

    // The page already exists here, so the menu has to follow the current working copy and not the
    // state at creation.
    mFixture.display()->setEffectPreset(userPreset(QStringLiteral("Mine")));
    QContextMenuEvent full(QContextMenuEvent::Mouse, QPoint(20, 20), page.mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(&page, &full);
    QTRY_VERIFY(shownMenu());
    QCOMPARE(menuTexts(shownMenu()), (QStringList{QStringLiteral("Save as Preset"), QStringLiteral("Export ...")}));
}

void TestEffectPages::resetEffect()
{
    EffectListNavigationPage page(mFixture.workspace.get(), mNavigator.get());
    auto* button = qobject_cast<QPushButton*>(page.cornerWidget());
    button->resize(30, 30);
    button->show();
    QSignalSpy applied(&page, &EffectListNavigationPage::applyEffect);
    button->click();
    QTRY_VERIFY(shownMenu());
    QMenu* menu = shownMenu();
    QCOMPARE(menuTexts(menu), (QStringList{QStringLiteral("Save as Effect.."), QStringLiteral("Reset Effect"),
                                           QStringLiteral("Apply Effect")}));
    // The button is 30 high, so the menu starts at y = 29 and covers its last row of pixels.
    QCOMPARE(menu->pos(), button->mapToGlobal(QPoint(0, button->height() - 1)));
    // Entries are picked by position, which the text check above has fixed: 1 resets and 2
    // applies. Triggering an action from code doesn't close the menu, so closeMenus() has to.
    menu->actions().at(1)->trigger();
    closeMenus();
    const ImageEffectContainer* copy = mFixture.display()->currentEffects();
    QCOMPARE(copy->name(), QStringLiteral("Custom"));
    // After the reset the working copy holds the effects of "Custom", all switched off, with one
    // editor for each.
    QVERIFY(copy->count() > 3);
    QCOMPARE(page.editors().size(), copy->count());
    for (ImageEffect* effect : copy->effects())
        QVERIFY2(!effect->enabled(), qPrintable(effect->className()));

    button->click();
    QTRY_VERIFY(shownMenu());
    shownMenu()->actions().at(2)->trigger();
    QCOMPARE(applied.count(), 1);
    // The button came from cornerWidget() and is the test's to delete.
    delete button;
}

void TestEffectPages::captions()
{
    UserDefault::addUserEffectPreset(userPreset(QStringLiteral("My Own")));
    EffectPresetsNavigationPage page(mFixture.workspace.get(), mNavigator.get());
    QCOMPARE(page.title(), QStringLiteral("Effect Presets"));
    page.refreshAll();
    QStringList captions;
    for (int i = 0; i < page.gridCount(); ++i)
        captions << page.gridCaptionForIndex(i);
    // The order is a rule other tests rely on: "Original" is cell 0, "Custom" cell 1, the built-in
    // presets follow, and the user's own come last. That makes 12 cells here, with the user preset
    // at index 11.
    QCOMPARE(captions, (QStringList{QStringLiteral("Original"), QStringLiteral("Custom"), QStringLiteral("Sepia"),
                                    QStringLiteral("Toaster"), QStringLiteral("Gotham"), QStringLiteral("Nashville"),
                                    QStringLiteral("Lomo"), QStringLiteral("Kelvin"), QStringLiteral("Greyscale"),
                                    QStringLiteral("Sharpen Soft"), QStringLiteral("Sharpen Strong"),
                                    QStringLiteral("My Own")}));
    // The working copy ("Original", no effect) is the selected cell.
    QCOMPARE(page.grid()->selectedIndices(), QList<int>{0});
}

void TestEffectPages::presetContextMenu()
{
    UserDefault::addUserEffectPreset(userPreset(QStringLiteral("My Own")));
    EffectPresetsNavigationPage page(mFixture.workspace.get(), mNavigator.get());
    page.refreshAll();
    // User presets come last, so with one stored its index is the count less one.
    const int user = page.gridCount() - 1;
    // Of these, 0, 1, 2 and the cell before the user preset are not the user's to change, and the
    // last index lies past the end of the grid. Events are processed each time, so a menu opened
    // late would be noticed.
    for (int index : {0, 1, 2, user - 1, user + 1}) {
        page.gridContextMenuEvent(index, QPoint(50, 50));
        QApplication::processEvents();
        QVERIFY2(!shownMenu(), qPrintable(QString::number(index)));
    }
    page.gridContextMenuEvent(user, QPoint(50, 50));
    QTRY_VERIFY(shownMenu());
    QCOMPARE(menuTexts(shownMenu()), (QStringList{QStringLiteral("Rename"), QStringLiteral("Delete")}));
    QCOMPARE(page.contextPreset().name(), QStringLiteral("My Own"));
}

void TestEffectPages::deleteRemovesTheFirstEqualPreset()
{
    UserDefault::addUserEffectPreset(userPreset(QStringLiteral("Twin"), 0.3));
    UserDefault::addUserEffectPreset(userPreset(QStringLiteral("Other")));
    UserDefault::addUserEffectPreset(userPreset(QStringLiteral("Twin"), 0.3));
    EffectPresetsNavigationPage page(mFixture.workspace.get(), mNavigator.get());
    page.refreshAll();
    // The click is on the later twin, yet what remains is Other, then Twin: deleting goes by
    // equality and takes the first match. The two are interchangeable, so only the order shows it.
    const int second = page.gridCount() - 1;
    page.gridContextMenuEvent(second, QPoint(50, 50));
    QTRY_VERIFY(shownMenu());
    shownMenu()->actions().at(1)->trigger();
    closeMenus();
    QCOMPARE(names(UserDefault::userEffectPresets()), (QStringList{QStringLiteral("Other"), QStringLiteral("Twin")}));
    // The grid lost one cell, so its new count equals the former last index. The remembered preset
    // is cleared too, so it can't refer to a deleted one.
    QCOMPARE(page.gridCount(), second);
    QVERIFY(page.contextPreset().name().isEmpty());
}

void TestEffectPages::renameKeepsOrAccepts_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("cancel");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("new name") << QStringLiteral("Bright") << false
                              << QStringList{QStringLiteral("Bright"), QStringLiteral("Other")};
    // Unlike saving, renaming doesn't look for a free name: two presets may end up with the same
    // one.
    QTest::newRow("another preset's name") << QStringLiteral("Other") << false
                                           << QStringList{QStringLiteral("Other"), QStringLiteral("Other")};
    QTest::newRow("empty") << QString() << false << QStringList{QStringLiteral("Mine"), QStringLiteral("Other")};
    QTest::newRow("cancelled") << QStringLiteral("Bright") << true
                               << QStringList{QStringLiteral("Mine"), QStringLiteral("Other")};
}

void TestEffectPages::renameKeepsOrAccepts()
{
    QFETCH(QString, typed);
    QFETCH(bool, cancel);
    QFETCH(QStringList, expected);
    UserDefault::addUserEffectPreset(userPreset(QStringLiteral("Mine"), 0.2));
    UserDefault::addUserEffectPreset(userPreset(QStringLiteral("Other")));
    EffectPresetsNavigationPage page(mFixture.workspace.get(), mNavigator.get());
    page.refreshAll();
    // Two user presets are stored, so "Mine" is the last cell but one. Opening the menu is what
    // makes the page remember the preset; the name survives the closing of the menu, as the dialog
    // title shows.
    page.gridContextMenuEvent(page.gridCount() - 2, QPoint(50, 50));
    QTRY_VERIFY(shownMenu());
    QAction* rename = shownMenu()->actions().at(0);
    closeMenus();
    QString title;
    ModalAnswers answers({[&](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        QVERIFY(dialog);
        title = dialog->windowTitle();
        dialog->setTextValue(typed);
        cancel ? dialog->reject() : dialog->accept();
    }});
    // Called directly instead of through the menu entry. It blocks until the handler above has
    // closed the dialog.
    page.onRenameUserPreset();
    Q_UNUSED(rename);
    QCOMPARE(title, QStringLiteral("Rename Mine"));
    QCOMPARE(names(UserDefault::userEffectPresets()), expected);
    // The renamed preset keeps its place, and the grid already shows the new caption.
    QCOMPARE(page.gridCaptionForIndex(page.gridCount() - 2), expected.first());
}

void TestEffectPages::customStaysSelected()
{
    EffectPresetsNavigationPage page(mFixture.workspace.get(), mNavigator.get());
    page.refreshAll();
    QVERIFY(!page.customEffectSelected());
    QSignalSpy presetChanged(mFixture.display(), &EffectDisplayGraphics::effectPresetChanged);
    // Cell 1 is "Custom". One click must change the working copy exactly once.
    page.gridDidClickOnIndex(1);
    QCOMPARE(presetChanged.count(), 1);
    QVERIFY(page.customEffectSelected());
    // Editing the working copy makes it differ from the preset as offered. The selection must
    // still stay on cell 1 after a refresh, so it can't depend on equal contents.
    ImageEffect* first = mFixture.display()->currentEffects()->effects().first();
    first->setEnabled(true);
    first->setProperty("gamma", 0.9);
    page.refreshAll();
    QCOMPARE(page.grid()->selectedIndices(), QList<int>{1});

    // Back to "Original", then setCustomEffect chooses "Custom" again.
    page.gridDidClickOnIndex(0);
    QVERIFY(!page.customEffectSelected());
    page.setCustomEffect();
    QVERIFY(page.customEffectSelected());
}

void TestEffectPages::correctionEditsTheBoxAsUndoSteps()
{
    EffectPresetsNavigationPage page(mFixture.workspace.get(), mNavigator.get());
    // The correction editor exists only while the page has an image item, so this comes before
    // correctionEditor() is used.
    page.setEffectImageItem(mFixture.box);
    page.refreshAll();
    EffectValueWidget* editor = page.correctionEditor();
    QVERIFY(editor);
    // The editor works on the box's own effect and not on a copy, so each change is at once part
    // of the document.
    QCOMPARE(editor->effect(), mFixture.box->imageCorrectionEffect());
    QVERIFY(!editor->headerSwitch());
    QUndoStack* undo = mFixture.project->undoStack();
    const int before = undo->count();

    // The grid's cells are rebuilt in place, keeping their count, when the correction changes.
    QList<GridDelegateItem*> cells;
    for (int i = 0; i < page.gridCount(); ++i)
        cells << page.grid()->gridItemForIndex(i);
    // Position 15 at 2 per step gives a brightness of 30.
    drag(sliderOf(*editor, "brightness"), {15});
    QCOMPARE(mFixture.box->imageCorrectionEffect()->property("brightness").toDouble(), 30.0);
    QCOMPARE(undo->count(), before + 1);
    QCOMPARE(undo->undoText(), QStringLiteral("Brightness changed"));

    // Cancelling the editor keeps the box's correction; one undo restores it.
    mFixture.display()->close();
    // Taking the item away removes the correction editor, so the pointer obtained earlier must not
    // be used from here on.
    page.setEffectImageItem(nullptr);
    QVERIFY(!page.correctionEditor());
    QCOMPARE(mFixture.box->imageCorrectionEffect()->property("brightness").toDouble(), 30.0);
    // The undo stack belongs to the project, so the step can still be undone after the editor has
    // gone.
    undo->undo();
    QCOMPARE(mFixture.box->imageCorrectionEffect()->property("brightness").toDouble(), 0.0);
}

void TestEffectPages::autoCorrectSendsEvents()
{
    EffectPresetsNavigationPage page(mFixture.workspace.get(), mNavigator.get());
    page.setEffectImageItem(mFixture.box);
    auto* box = qobject_cast<CheckBox*>(page.correctionEditor()->controlForProperty("autoCorrect"));
    QVERIFY(box);
    // Two clicks give two events in this order, one for switching on and one for switching off.
    box->setChecked(true);
    box->setChecked(false);
    const QString effect = QString::number(GoogleAnalyticsManager::Effect);
    QCOMPARE(mEvents, (QList<QStringList>{{effect, QStringLiteral("ImageCorrectionEnabled")},
                                          {effect, QStringLiteral("ImageCorrectionDisabled")}}));
    // Only a lower limit is checked: each of the two clicks leaves at least one undo step.
    QCOMPARE(mFixture.project->undoStack()->count() >= 2, true);
}

int main(int argc, char** argv)
{
    // The application object must exist before any widget. The test object is declared after it
    // and so is destroyed first.
    QApplication application(argc, argv);
    QCoreApplication::setApplicationVersion(QStringLiteral("1.0.0"));
    // Done before the first test, so that the types are known when signals carrying them are
    // recorded or queued.
    PropertyObserver::registerMetaTypes();
    TestEffectPages test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_effectpages.moc"
