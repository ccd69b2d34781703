/*
 * Fills the About and Help menus, answers their entries and puts the update notice on the main
 * window. The two setup methods build the entries and connect them; the work starts when an entry
 * is chosen. Entries that lead to a web page end in openWebPage(), which checks the address first
 * and falls back to showUnopenedAddress() when the system starts no browser. showUpdateGUI()
 * stands apart from the menus: it needs an update known to the Updater and a main window, and it
 * starts the installation from the overlay's closing callback.
 */
#include "controller/DocumentManager.h"

#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"
#include "app/Version.h"
#include "controller/MainWindow.h"
#include "online/ExternalLinkLoader.h"
#include "online/GoogleAnalyticsManager.h"
#include "platform/Updater.h"
#include "startscreen/StartScreenOverlayContentWidget.h"
#include "startscreen/UpdateAvailableOverlayWidget.h"
#include "widgets/workspace/LicenseDialog.h"

#include <QAction>
#include <QActionGroup>
#include <QDebug>
#include <QDesktopServices>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QSysInfo>
#include <QUrl>

namespace {

const QString &kUpdateOverlayId = OverlayIdentifier::UpdateAvailable;

void sendAppEvent(const QString &action)
{
    GoogleAnalyticsManager::instance()->sendEvent(GoogleAnalyticsManager::App, action, QString(), -1);
}

} // namespace

QString DocumentManager::versionLineText()
{
#ifdef Q_OS_MACOS
    // The architecture the binary was built for, not that of the machine: an Intel build
    // translated on an ARM Mac still reads "Intel".
    const QString processor =
        QSysInfo::buildCpuArchitecture() == QLatin1String("arm64") ? QStringLiteral("ARM") : QStringLiteral("Intel");
#else
    // Named as the system names it: "Intel" would be wrong on most of them.
    const QString processor = QSysInfo::currentCpuArchitecture();
#endif
    return tr("Version: ") + QLatin1Char(' ') + Version::applicationVersion().toString() + QLatin1Char(' ')
           + processor;
}

bool DocumentManager::openWebPage(const QUrl &url)
{
    // The addresses come from a downloaded list: nothing but a web page may reach the system's
    // handlers, which would also run programs or open local files.
    const QString scheme = url.scheme().toLower();
    // The tests stop different things: an address without a scheme counts as relative, and a
    // mailto link has a scheme but no host. A refused address is only logged; the user sees no
    // message for it.
    if (!url.isValid() || url.isRelative() || url.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        qWarning().noquote() << "DocumentManager: not a web page, not opened:" << url.toString();
        return false;
    }
    if (QDesktopServices::openUrl(url))
        return true;
    // Reached only when the address passed the tests but the system could not open it. The caller
    // gets false here too, the same as for a refused address.
    showUnopenedAddress(url);
    return false;
}

void DocumentManager::showUnopenedAddress(const QUrl &url)
{
    // Without a browser nothing would show: the user gets the address to copy instead.
    QWidget *parent = isInitialized() ? instance()->mainWindow() : nullptr;
    auto *box = new QMessageBox(QMessageBox::Information, tr("Page not opened"),
                                tr("No web browser could be started. Open this address in a browser:"),
                                QMessageBox::Ok, parent);
    box->setObjectName(QStringLiteral("UnopenedAddressBox"));
    box->setInformativeText(url.toString());
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // open() returns at once, so no code is left that could delete the box later; it deletes
    // itself on closing.
    box->setAttribute(Qt::WA_DeleteOnClose);
    // Not exec(): the menu that asked may still run its own loop.
    box->open();
}

void DocumentManager::setupAboutMenu()
{
    mAboutMenu->addAction(versionLineText());
    // A theme pack version gets no update entry and mCheckForUpdatesAction is not set here, so
    // other code has to test it before use.
    if (!ApplicationDefault::isThemePackVersion()) {
        mCheckForUpdatesAction = mAboutMenu->addAction(tr("Check for Update..."));
        connect(mCheckForUpdatesAction.data(), &QAction::triggered, this, &DocumentManager::onCheckForUpdates);
    }
    QAction *discount = mAboutMenu->addAction(tr("Quantity Discount"));
    connect(discount, &QAction::triggered, this, &DocumentManager::onShowQuantityDiscount);
    QAction *dataProtection = mAboutMenu->addAction(tr("Data Protection"));
    connect(dataProtection, &QAction::triggered, this,
            [] { openWebPage(QUrl(ApplicationDefault::dataProtectionUrl())); });
    mAboutMenu->addSeparator();
    QAction *licenses = mAboutMenu->addAction(tr("Third Party Licences"));
    // Queued: the dialog's own loop must not run inside the menu's.
    connect(licenses, &QAction::triggered, this, &DocumentManager::onShowLicenses, Qt::QueuedConnection);
}

void DocumentManager::setupHelpMenu()
{
    if (ApplicationDefault::applicationType() == 0) {
        QAction *faq = mHelpMenu->addAction(tr("FAQ"));
        connect(faq, &QAction::triggered, this, &DocumentManager::onShowManual);
    }
    QAction *tutorials = mHelpMenu->addAction(tr("Tutorials"));
    connect(tutorials, &QAction::triggered, this, [] {
        sendAppEvent(QStringLiteral("OpenTutorials"));
        openWebPage(QUrl(ApplicationDefault::tutorialsUrlTopNavigation()));
    });
    QAction *logFiles = mHelpMenu->addAction(tr("Log Files"));
    // Queued as well: the export starts from the event loop and not from inside the click's
    // signal.
    connect(logFiles, &QAction::triggered, this, &DocumentManager::exportLogFiles, Qt::QueuedConnection);

    QMenu *startWith = mHelpMenu->addMenu(tr("Start with"));
    mOpenGLModeGroup = new QActionGroup(startWith);
    mOpenGLModeGroup->setExclusive(true);
    const int modeInForce = UserDefault::openGLMode(true);
    // The number travels with the action as its data, not the caption. Captions may change, but
    // the numbers have to match what UserDefault::openGLMode() returns.
    const struct {
        const char *text;
        int mode;
    } modes[] = {{"OpenGL", 0}, {"OpenGLES", 1}, {"Software", 2}, {"Standard", 3}};
    for (const auto &entry : modes) {
        if (entry.mode == 3)
            startWith->addSeparator();
        QAction *action = startWith->addAction(QString::fromLatin1(entry.text));
        action->setCheckable(true);
        action->setData(entry.mode);
        // setChecked() emits toggled, not triggered, so marking the mode in force does not run
        // onOpenGLModeChange(). A value outside 0 to 3 leaves every entry unmarked.
        action->setChecked(entry.mode == modeInForce);
        mOpenGLModeGroup->addAction(action);
        connect(action, &QAction::triggered, this, &DocumentManager::onOpenGLModeChange);
    }

    QAction *contact = mHelpMenu->addAction(tr("Contact"));
    connect(contact, &QAction::triggered, this, &DocumentManager::onShowContact);
}

void DocumentManager::onCheckForUpdates()
{
    Updater::instance()->checkForUpdates(false);
}

void DocumentManager::onShowManual()
{
    sendAppEvent(QStringLiteral("OpenFAQ"));
    openWebPage(ApplicationDefault::faqUrl());
}

void DocumentManager::onShowContact()
{
    openWebPage(ApplicationDefault::contactUrl());
}

void DocumentManager::onShowQuantityDiscount()
{
    const ExternalLink link = ExternalLinkLoader::instance()->externalLinkForKey(ExternalLinkKey::QuantityDiscount);
    if (link.key.isEmpty())
        return;
    // Looked up by the lower-case code, so "DE" is searched as "de". A language without an entry
    // gives an empty address, and the click then does nothing.
    const QUrl url = link.urls.value(UserDefault::userLanguage().toLower());
    if (url.isEmpty())
        return;
    openWebPage(url);
}

void DocumentManager::onShowLicenses()
{
    LicenseDialog dialog(mMainWindow.data());
    dialog.exec();
}

void DocumentManager::showUpdateGUI()
{
    Updater *updater = Updater::instance();
    if (!updater->currentUpdate() || !mMainWindow)
        return;
    // A repeated call must not put a second notice over the first. The cast gives null when there
    // is no overlay or its content is of another kind, and the notice is then shown.
    if (auto *shown = qobject_cast<StartScreenOverlayContentWidget *>(mMainWindow->currentOverlayContent())) {
        if (shown->overlayID() == kUpdateOverlayId)
            return;
    }

    auto *overlay = new UpdateAvailableOverlayWidget(mMainWindow.data());
    // The callbacks may run after the widget is gone, so they hold a pointer that turns null with
    // it.
    const QPointer<UpdateAvailableOverlayWidget> guard(overlay);
    OverlayConfig config;
    config.closeButtonVisible = true;
    config.backdropClickEnabled = false;
    config.fullSize = false;
    config.fullyShownCallback = [guard] {
        if (guard)
            guard->onFullyShown();
    };
    // The choice is read from the widget once the overlay has closed. If the widget no longer
    // exists by then, nothing is installed.
    config.overlayClosedCallback = [guard] {
        if (guard && guard->shouldInstallUpdate())
            Updater::instance()->installUpdate();
    };
    // The widget only signals that it wants to close; the content returned here does the closing.
    // Without content there is nothing to connect to.
    StartScreenOverlayContentWidget *content = mMainWindow->showWidgetOverlay(overlay, kUpdateOverlayId, config);
    if (content)
        connect(overlay, &UpdateAvailableOverlayWidget::closeOverlay, content,
                &StartScreenOverlayContentWidget::performClose);
}
