/*
 * Fills the application's settings menu on demand and carries out the commands behind its entries,
 * plus the print preview switch. Filling happens once, at whichever comes first: a request for the
 * menu, its opening, or the event loop's turn after the main window first shows. An entry in a
 * choice submenu carries its value as action data, which the slot reads back through the action
 * that triggered it. The lasting state is in UserDefault and the checks only mirror it, so a slot
 * that can run without a click has to bring its check along. Choices that need a fresh process end
 * in relaunchHostApp with an exit code.
 */
#include "controller/DocumentManager.h"

#include "app/ApplicationDefault.h"
#include "startscreen/StartScreenOverlayContentWidget.h"
#include "app/LocalisationUtilities.h"
#include "app/UserDefault.h"
#include "app/Utilities.h"
#include "model/catalogue/Product.h"
#include "model/project/Project.h"
#include "online/GoogleAnalyticsManager.h"
#include "sources/GooglePhotosPickerManager.h"
#include "text/SpellChecker.h"
#include "widgets/toolkit/ApplicationStyleLoader.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/workspace/SignatureCoverPreviewOverlayWidget.h"

#include <QAction>
#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QTimer>

#include <functional>

#include <algorithm>

namespace {

// Runs a step once, in the event loop's turn after the watched widget first shows.
class FirstShowHook : public QObject
{
public:
    // The watched object is also the parent, so a hook whose window never shows is deleted
    // together with that window. The constructor does not install the filter; the caller has to.
    FirstShowHook(QObject *watched, QObject *context, std::function<void()> step)
        : QObject(watched)
        , mContext(context)
        , mStep(std::move(step))
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && !mDone) {
            mDone = true;
            watched->removeEventFilter(this);
            // The timer keeps its own copy of the step, so the hook may be gone before the step
            // runs. The hook goes through deleteLater because it is still inside its own event
            // filter here.
            QTimer::singleShot(0, mContext, mStep);
            deleteLater();
        }
        // The Show event is only observed; returning true would keep it from the window.
        return false;
    }

private:
    // Not owned. If this object is destroyed before the timer fires, Qt drops the step instead of
    // calling it.
    QObject *mContext;
    std::function<void()> mStep;
    bool mDone = false;
};

void sendAppEvent(const QString &action)
{
    GoogleAnalyticsManager::instance()->sendEvent(GoogleAnalyticsManager::App, action, QString(), -1);
}

// The slots later read the data given here to learn which entry was chosen. A QActionGroup is
// exclusive by default, so checking one entry unchecks the previous one. Setting a check in code
// emits toggled but not triggered, so no command runs while the menu is being built.
QAction *addCheckableEntry(QMenu *menu, QActionGroup *group, const QString &text, const QVariant &data,
                           bool checked)
{
    QAction *action = menu->addAction(text);
    action->setCheckable(true);
    action->setData(data);
    action->setChecked(checked);
    group->addAction(action);
    return action;
}

} // namespace

// Callers get a filled menu even before it was ever opened, which is why a const getter has to
// cast its constness away. The result is null as long as the menu itself does not exist.
QMenu *DocumentManager::settingsMenu() const
{
    const_cast<DocumentManager *>(this)->ensureSettingsMenu();
    return mSettingsMenu;
}

// Needs mSettingsMenu to exist, and should run before the main window first shows, since the hook
// waits for the next Show event. The aboutToShow connection covers a menu opened before the hook's
// step has run, and is the remaining trigger when there is no main window.
void DocumentManager::deferSettingsMenu()
{
    connect(mSettingsMenu, &QMenu::aboutToShow, this, &DocumentManager::ensureSettingsMenu);
    if (mMainWindow)
        mMainWindow->installEventFilter(new FirstShowHook(mMainWindow, this, [this] { ensureSettingsMenu(); }));
}

void DocumentManager::ensureSettingsMenu()
{
    if (mSettingsMenuFilled || !mSettingsMenu)
        return;
    // Set before the filling starts, so a call that comes back here meanwhile returns at once.
    // setupSettingsMenu does not look for existing entries; a second pass would add them all
    // again.
    mSettingsMenuFilled = true;
    setupSettingsMenu();
    // Its keys work wherever the window has focus, as the other menus' entries do.
    if (mMainWindow)
        mMainWindow->addActions(mSettingsMenu->actions());
    // Has to follow the setup, which leaves the spellcheck entries unchecked and the Google entry
    // enabled regardless of the sign-in.
    updateSettingsMenu();
    // Two of its switches follow the workspace, which the view menu's update looks at.
    updateViewMenu();
}

void DocumentManager::setupSettingsMenu()
{
    UserDefault *settings = UserDefault::instance();

    // Without this entry the member stays null, and updateSettingsMenu skips it.
    if (ApplicationDefault::googlePhotosEnabled() && ApplicationDefault::applicationType() != 1) {
        mDisconnectGoogleAction = mSettingsMenu->addAction(tr("Disconnect from Google"));
        connect(mDisconnectGoogleAction.data(), &QAction::triggered, this, &DocumentManager::onDisconnectGoogle);
    }

    // The checker lists the installed languages first and "None" last; the menu leads with "None".
    mSpellCheckMenu = mSettingsMenu->addMenu(tr("Spellcheck"));
    auto *spellGroup = new QActionGroup(mSpellCheckMenu);
    QList<SpellChecker::LanguageDefinition> languages = SpellChecker::supportedLanguages();
    // The stable variant keeps the checker's order among the remaining languages: German, English,
    // None becomes None, German, English.
    std::stable_partition(languages.begin(), languages.end(),
                          [](const SpellChecker::LanguageDefinition &d) { return d.language == SpellChecker::None; });
    for (int i = 0; i < languages.size(); ++i) {
        // Added unchecked; updateSettingsMenu checks the stored language once the menu is
        // complete.
        QAction *action = addCheckableEntry(mSpellCheckMenu, spellGroup, languages.at(i).displayName,
                                            int(languages.at(i).language), false);
        connect(action, &QAction::triggered, this, &DocumentManager::onSpellCheckerLanguageChanged);
        // The separator goes right after the first entry, and is left out when nothing would
        // follow it.
        if (i == 0 && languages.size() > 1)
            mSpellCheckMenu->addSeparator();
    }

    QMenu *languageMenu = mSettingsMenu->addMenu(tr("Change Language"));
    auto *languageGroup = new QActionGroup(languageMenu);
    const QString storedLanguage = UserDefault::userLanguage();
    // A stored code that matches no entry leaves the whole group unchecked.
    for (const LocalisationUtilities::ApplicationLanguage &language : LocalisationUtilities::applicationLanguages()) {
        QAction *action = addCheckableEntry(languageMenu, languageGroup, language.name, language.code,
                                            language.code == storedLanguage);
        connect(action, &QAction::triggered, this, &DocumentManager::onLanguageChange);
    }

    QMenu *styleMenu = mSettingsMenu->addMenu(tr("Change Appreance"));
    auto *styleGroup = new QActionGroup(styleMenu);
    const int storedStyle = UserDefault::applicationStyle();
    for (const ApplicationStyle &style : ApplicationStyleLoader::instance()->applicationStyles()) {
        QAction *action = addCheckableEntry(styleMenu, styleGroup, style.title, style.id, style.id == storedStyle);
        connect(action, &QAction::triggered, this, &DocumentManager::onAppStyleChange);
    }

    QMenu *performanceMenu = mSettingsMenu->addMenu(tr("Change Performance"));
    auto *performanceGroup = new QActionGroup(performanceMenu);
    const int storedPerformance = UserDefault::performanceOption();
    // QT_TR_NOOP only marks the texts for the translation tools; the lookup happens in
    // tr(level.first) below. The numbers are what gets stored as the performance option.
    const std::pair<const char *, int> levels[] = {{QT_TR_NOOP("Slow"), 0}, {QT_TR_NOOP("Balanced"), 1}};
    for (const auto &level : levels) {
        QAction *action = addCheckableEntry(performanceMenu, performanceGroup, tr(level.first), level.second,
                                            level.second == storedPerformance);
        connect(action, &QAction::triggered, this, &DocumentManager::onAppPerformanceChange);
    }

    mAllowGoogleAnalyticsAction = mSettingsMenu->addAction(tr("Allow GoogleAnalytics"));
    mAllowGoogleAnalyticsAction->setCheckable(true);
    mAllowGoogleAnalyticsAction->setChecked(UserDefault::googleAnalyticsAllowed());
    mAllowGoogleAnalyticsAction->setVisible(false);
    connect(mAllowGoogleAnalyticsAction.data(), &QAction::triggered, this,
            &DocumentManager::onToggleGoogleAnalyticsAllowed);

    // A click flips the check before triggered is emitted, and the command then flips the stored
    // value itself. The two agree only because the check starts from the stored value. Entries
    // whose check is also changed from elsewhere are kept in members.
    auto addSwitch = [this](const QString &text, bool checked, void (DocumentManager::*command)()) {
        QAction *action = mSettingsMenu->addAction(text);
        action->setCheckable(true);
        action->setChecked(checked);
        connect(action, &QAction::triggered, this, command);
        return action;
    };
    mRulerAction = addSwitch(tr("Ruler on/off"), settings->_rulerActive(), &DocumentManager::onToggleRulerActive);
    mReferenceLineFixedAction = addSwitch(tr("Fixation for Reference Line on/off"), settings->_referenceLineFixed(),
                                          &DocumentManager::onToggleReferenceLineFixed);
    // The reference-line tools fix lines too; the check shows what is stored.
    connect(settings, &UserDefault::referenceLineFixedChanged, mReferenceLineFixedAction.data(), &QAction::setChecked);
    addSwitch(tr("Show Tooltips"), UserDefault::showToolTips(), &DocumentManager::onShowToolTipsActive);
    if (!ApplicationDefault::isThemePackVersion())
        addSwitch(tr("Automatic Save on/off"), settings->_autoSaveActive(), &DocumentManager::onToggleAutoSaveActive);
    addSwitch(tr("Texedit Zoom on/off"), UserDefault::textEditZoom(), &DocumentManager::onTextEditZoomChanged);
    mItemClipboardAction = addSwitch(tr("Item Clipboard on/off"), UserDefault::itemClipboardActive(),
                                     &DocumentManager::onItemClipboardActiveChanged);
    addSwitch(tr("Face Detection on/off"), UserDefault::useFaceDetection(), &DocumentManager::onUseFaceDetectionChanged);
    addSwitch(tr("Automatic Sidebar Switch on/off"), UserDefault::automaticSidebarSwitch(),
              &DocumentManager::onAutomaticSidebarSwitchChange);
    // Hidden, so its key stays free for grouping while it is.
    mUseOpenGLAction = addSwitch(tr("Use OpenGL on/off"), settings->_useOpenGL(), &DocumentManager::onToggleUseOpenGL);
    mUseOpenGLAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    mUseOpenGLAction->setVisible(false);
}

// May run before the menu is filled: both members are null then and nothing happens. It can be
// repeated at will, as it only brings the entries in line with the stored state.
void DocumentManager::updateSettingsMenu()
{
    if (mDisconnectGoogleAction)
        // Known without reading the token: reading it may bring up the keyring's prompt.
        mDisconnectGoogleAction->setEnabled(UserDefault::isSignedIn(UserDefault::CredentialService::Google));
    if (!mSpellCheckMenu)
        return;
    const int stored = int(UserDefault::instance()->_spellCheckLanguage());
    for (QAction *action : mSpellCheckMenu->actions()) {
        // A separator has no data, which toInt() turns into 0, so it could pass for a language
        // with that value. Checking the match unchecks the previous language through the group;
        // without a match the checks stay as they are.
        if (!action->isSeparator() && action->data().toInt() == stored) {
            action->setChecked(true);
            return;
        }
    }
}

// sender() is only meaningful while a slot runs because of a signal. In a plain direct call it is
// null, and a sender that is not an action becomes null through the cast, so callers must handle
// null.
QAction *DocumentManager::triggeringEntry() const
{
    return qobject_cast<QAction *>(sender());
}

// Takes the state before the change, as the event names the change itself: with wasOn true, the
// deactivate name is sent.
void DocumentManager::sendSwitchEvent(bool wasOn, const char *activate, const char *deactivate) const
{
    sendAppEvent(QString::fromLatin1(wasOn ? deactivate : activate));
}

void DocumentManager::onSpellCheckerLanguageChanged()
{
    QAction *entry = triggeringEntry();
    if (!entry)
        return;
    UserDefault::instance()->_setSpellCheckLanguage(SpellChecker::Language(entry->data().toInt()));
}

void DocumentManager::onLanguageChange()
{
    QAction *entry = triggeringEntry();
    if (!entry)
        return;
    const QString code = entry->data().toString();
    if (code == UserDefault::userLanguage())
        return;
    // Stored before the question, so after "Cancel" the new language still applies at the next
    // start. The same holds when the relaunch does not happen because closing the documents was
    // refused.
    UserDefault::setUserLanguage(code);
    const int answer = questionMessageBox(
        nullptr, tr("Information"),
        tr("The Setting takes effect after you have restarted the Software! Dou you want to restart the Software now?"),
        tr("Restart Application"), tr("Cancel"));
    if (answer == 0)
        relaunchHostApp(ApplicationDefault::applicationRestartCode());
}

void DocumentManager::onAppStyleChange()
{
    QAction *entry = triggeringEntry();
    if (!entry)
        return;
    const int style = entry->data().toInt();
    if (style == UserDefault::applicationStyle())
        return;
    // Stored before the style sheet is applied and the signal goes out, so a listener that reads
    // the setting already finds the new style.
    UserDefault::setApplicationStyle(style);
    if (mMainWindow)
        GuiBase::applyStyleSheet(mMainWindow->centralWidget());
    Q_EMIT applicationStyleChanged();
    if (style == 3)
        sendAppEvent(QStringLiteral("ActivateBrightTheme"));
    else if (style == 2)
        sendAppEvent(QStringLiteral("ActivateDarkTheme"));
}

void DocumentManager::onAppPerformanceChange()
{
    QAction *entry = triggeringEntry();
    if (!entry)
        return;
    const int option = entry->data().toInt();
    if (option != UserDefault::performanceOption())
        UserDefault::setPerformanceOption(option);
}

// Restarts without asking. The mode is stored first and stays stored even if the relaunch is
// refused. Modes 0, 1 and 2 each select their own exit code, which relaunchHostApp passes to
// QCoreApplication::exit; another value keeps the general restart code.
void DocumentManager::onOpenGLModeChange()
{
    QAction *entry = triggeringEntry();
    if (!entry)
        return;
    const int mode = entry->data().toInt();
    sendAppEvent(QStringLiteral("ChangeOpenGLMode"));
    UserDefault::setOpenGLMode(mode);
    int code = ApplicationDefault::applicationRestartCode();
    if (mode == 0)
        code = ApplicationDefault::applicationRestartCodeOpenGL();
    else if (mode == 1)
        code = ApplicationDefault::applicationRestartCodeOpenGLES();
    else if (mode == 2)
        code = ApplicationDefault::applicationRestartCodeSoftware();
    relaunchHostApp(code);
}

void DocumentManager::onToggleRulerActive()
{
    UserDefault *settings = UserDefault::instance();
    settings->_setRulerActive(!settings->_rulerActive());
    // Read back from the settings rather than taken from the click, so the check is also right
    // when the ruler is switched without this entry.
    if (mRulerAction)
        mRulerAction->setChecked(settings->_rulerActive());
}

void DocumentManager::onToggleReferenceLineFixed()
{
    // The check follows through the change signal.
    UserDefault *settings = UserDefault::instance();
    // The signal ends in setChecked, which does not emit triggered, so this slot is not entered
    // again.
    settings->_setReferenceLineFixed(!settings->_referenceLineFixed());
}

void DocumentManager::onShowToolTipsActive()
{
    UserDefault::setShowToolTips(!UserDefault::showToolTips());
}

void DocumentManager::onToggleAutoSaveActive()
{
    UserDefault *settings = UserDefault::instance();
    const bool wasOn = settings->_autoSaveActive();
    sendSwitchEvent(wasOn, "ActivateAutoSave", "DeactivateAutoSave");
    settings->_setAutoSaveActive(!wasOn);
}

void DocumentManager::onTextEditZoomChanged()
{
    QAction *entry = triggeringEntry();
    // After a click the entry already shows the wanted state, so its check is stored as it is.
    // Without an entry the stored value is flipped.
    UserDefault::setTextEditZoom(entry ? entry->isChecked() : !UserDefault::textEditZoom());
}

void DocumentManager::onItemClipboardActiveChanged()
{
    const bool wasOn = UserDefault::itemClipboardActive();
    sendSwitchEvent(wasOn, "ActivateClipboard", "DeactivateClipboard");
    UserDefault::setItemClipboardActive(!wasOn);
    // addItemToClipboardWidget also calls this directly, without a click. With wasOn false, a
    // click has already set the check to true and it is left alone, while after a direct call it
    // is still false and is set here. Before the menu is filled there is no action, and the setup
    // later reads the stored value.
    if (mItemClipboardAction && mItemClipboardAction->isChecked() == wasOn)
        mItemClipboardAction->setChecked(!wasOn);
}

void DocumentManager::onUseFaceDetectionChanged()
{
    const bool wasOn = UserDefault::useFaceDetection();
    sendSwitchEvent(wasOn, "ActivateFaceDetection", "DeactivateFaceDetection");
    UserDefault::setUseFaceDetection(!wasOn);
}

void DocumentManager::onAutomaticSidebarSwitchChange()
{
    const bool wasOn = UserDefault::automaticSidebarSwitch();
    sendSwitchEvent(wasOn, "ActivateAutomaticSidebarSwitch", "DeactivateAutomaticSidebarSwitch");
    UserDefault::setAutomaticSidebarSwitch(!wasOn);
}

void DocumentManager::onToggleUseOpenGL()
{
    UserDefault *settings = UserDefault::instance();
    settings->_setUseOpenGL(!settings->_useOpenGL());
}

void DocumentManager::onToggleGoogleAnalyticsAllowed()
{
    const bool wasAllowed = UserDefault::googleAnalyticsAllowed();
    // Allowed for a moment, so that switching off is still reported.
    UserDefault::setGoogleAnalyticsAllowed(true);
    sendAppEvent(wasAllowed ? QStringLiteral("DisableTracking") : QStringLiteral("EnableTracking"));
    // Ends the momentary permission and has to come after the event. Allowed before gives false,
    // not allowed before gives true.
    UserDefault::setGoogleAnalyticsAllowed(!wasAllowed);
    if (mAllowGoogleAnalyticsAction)
        mAllowGoogleAnalyticsAction->setChecked(!wasAllowed);
}

// Sets a given value instead of flipping it, and sends no event. Changing the check does not
// trigger the entry, so the toggle slot does not run.
void DocumentManager::setGooleAnalyticsAllowed(bool allowed)
{
    if (mAllowGoogleAnalyticsAction)
        mAllowGoogleAnalyticsAction->setChecked(allowed);
    UserDefault::setGoogleAnalyticsAllowed(allowed);
}

void DocumentManager::onDisconnectGoogle()
{
    GooglePhotosPickerManager::instance()->logout();
    // Must follow the logout, because it reads the sign-in state again to decide whether the entry
    // stays enabled.
    updateSettingsMenu();
}

void DocumentManager::onTogglePreviewDrawingMode()
{
    UserDefault *settings = UserDefault::instance();
    const bool preview = settings->_previewDrawingMode();
    if (!preview)
        sendAppEvent(QStringLiteral("TriggerPrintPreview"));

    Project *project = activeProject();
    const Product *product = project ? project->product() : nullptr;
    // For these two product types the first and last sheets are previewed in an overlay instead of
    // by the drawing mode. With 12 sheets, that means sheets 1 and 12; on sheet 6 the mode is
    // switched as usual.
    const bool openSpine = product
                           && (product->productType() == Product::SignatureFlat
                               || product->productType() == Product::CubeFlat);
    const SheetList sheets = project ? project->sheets() : SheetList();
    Sheet *current = project ? project->currentSheet() : nullptr;
    // The check for an empty list has to come before first() and last(), which must not be called
    // on one.
    if (openSpine && current && mMainWindow && !sheets.isEmpty()
        && (current == sheets.first() || current == sheets.last())) {
        auto *overlay = new SignatureCoverPreviewOverlayWidget(project, mMainWindow);
        OverlayConfig config;
        config.closeButtonVisible = true;
        config.backdropClickEnabled = true;
        config.fullSize = true;
        // The callback may run after the overlay has been closed and deleted; the guarded pointer
        // is null by then.
        QPointer<SignatureCoverPreviewOverlayWidget> guard(overlay);
        config.fullyShownCallback = [guard] {
            if (guard)
                guard->onFullyShown();
        };
        mMainWindow->showWidgetOverlay(overlay, OverlayIdentifier::SignatureCover, config);
        // The stored preview mode stays unchanged when the overlay is used.
        return;
    }
    // The View menu follows through previewDrawingModeChanged.
    settings->_setPreviewDrawingMode(!preview);
}
