// The news screen after a start with files, and the in-app product links on it.

#include "controller/DocumentManager.h"

#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"
#include "controller/MainWindow.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductManager.h"
#include "model/project/Project.h"
#include "model/themepacks/ThemePack.h"
#include "model/themepacks/ThemePackManager.h"
#include "online/NewsPageLoader.h"
#include "sources/AlbumKey.h"
#include "startscreen/StartScreenOverlayContentWidget.h"
#include "startscreen/StartScreenOverlayWidget.h"
#include "startscreen/StartScreenWidget.h"
#include "widgets/toolkit/CheckBox.h"
#include "widgets/toolkit/HighlightButton.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QMetaObject>
#include <QVBoxLayout>

// Does nothing without a main window, with the preference off, or with no page available.
// Otherwise it shows the page in an overlay whose ways of closing lead to cleanup() on the news
// screen.
void DocumentManager::showNewsScreen()
{
    if (!mMainWindow || !UserDefault::showNewsScreenAfterStart() || !NewsPageLoader::instance()->newsPageAvailable())
        return;

    auto *content = new QWidget(mMainWindow);
    content->setObjectName(QStringLiteral("DeactiveAutoLayoutWidget"));
    auto *layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *startScreen = new StartScreenWidget(content);
    startScreen->setCurrentMode(StartScreenWidget::NewsPageMode);
    startScreen->setVisible(true);
    layout->addWidget(startScreen, 1);

    auto *row = new QHBoxLayout();
    row->setContentsMargins(20, 10, 20, 10);
    row->setSpacing(0);
    auto *dontShow = new CheckBox(tr("Dont show this anymore"), content);
    row->addWidget(dontShow);
    row->addStretch(1);
    auto *buttons = new QHBoxLayout();
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(10);
    auto *close = new HighlightButton(tr("Close"), content);
    buttons->addWidget(close);
    row->addLayout(buttons);
    layout->addLayout(row);

    // The box is the inverse of the stored preference and is saved at once: ticking stores false,
    // unticking stores true again, whichever way the screen is closed later.
    connect(dontShow, &QCheckBox::stateChanged, this,
            [dontShow] { UserDefault::setShowNewsScreenAfterStart(!dontShow->isChecked()); });

    // The callbacks can run after the widgets are gone. A QPointer turns null then, which the
    // checks in them rely on; a raw pointer would dangle.
    QPointer<StartScreenWidget> newsScreen(startScreen);
    OverlayConfig config;
    config.closeButtonVisible = true;
    config.backdropClickEnabled = true;
    config.fullSize = true;
    config.overlayClosedCallback = [newsScreen] {
        if (newsScreen)
            newsScreen->cleanup();
    };
    QPointer<StartScreenOverlayContentWidget> overlay =
        mMainWindow->showWidgetOverlay(content, OverlayIdentifier::ImagePicker, config);
    // A backdrop click closes without overlayClosed: the screen is cleaned up once the panel is away.
    connect(mMainWindow->overlayHost(), &StartScreenOverlayWidget::closeOverlay, startScreen, [newsScreen] {
        if (newsScreen)
            newsScreen->cleanup();
    });

    // A news page that cannot be shown ends the news screen as the close button does.
    connect(startScreen, &StartScreenWidget::newsPageSkipped, this, [overlay, newsScreen] {
        if (overlay)
            overlay->closeOverlay();
        if (newsScreen)
            newsScreen->cleanup();
    });
    connect(close, &QPushButton::clicked, this, [overlay, newsScreen] {
        if (overlay)
            overlay->closeOverlay();
        if (newsScreen)
            newsScreen->cleanup();
    });
    QPointer<DocumentManager> self(this);
    // A click that arrives after the overlay is gone is ignored, so the link isn't opened again
    // from a closed screen.
    connect(startScreen, &StartScreenWidget::newsScreenLinkClicked, this, [self, overlay, newsScreen](const QUrl &url) {
        if (!overlay)
            return;
        // The callback below may outlive this handler, so it captures its own copy of the URL
        // instead of the reference.
        const QUrl link = url;
        overlay->closeOverlay([self, newsScreen, link] {
            if (newsScreen)
                newsScreen->cleanup();
            // The callback isn't tied to a context object as a connection is, so the manager
            // guards itself.
            if (self)
                self->openInAppLink(link);
        });
    });
}

void DocumentManager::openInAppLink(const QUrl &url)
{
    openInAppLink(url, ProductManager::instance()->products());
}

// Looks for a product whose id matches the link, creates a project from it and adds it to the open
// documents. If no project results, the main window gets the link instead.
void DocumentManager::openInAppLink(const QUrl &url, const QList<Product *> &products)
{
    const QString key = url.toString().toLower().remove(QStringLiteral("zarn://")).toLower().remove(
        QStringLiteral("zarn-direct://"));
    const bool direct = url.scheme().toLower() == QLatin1String("zarn-direct");

    Project *project = nullptr;
    for (Product *product : products) {
        if (!product || product->productId().toLower() != key)
            continue;
        const QString type = product->marketingType();
        const bool cards = type == QLatin1String("cards");
        const bool qualifies = !product->useTemplate() || ApplicationDefault::isMasterThemePackVersion()
                               || type == QLatin1String("calendars") || direct || cards;
        if (!qualifies)
            continue;

        // Declared inside the loop, so the logged message belongs to the product just tried.
        QString error;
        if (!cards) {
            project = Project::projectFromProduct(product, false, &error);
        } else {
            // Cards are built from a template project in the master pack. With no template for the
            // product, a null template is passed on.
            ThemePack *master = ThemePackManager::instance()->masterThemePack();
            if (!master) {
                // The installation is broken: the user is told, and the link goes nowhere.
                if (!QMetaObject::invokeMethod(this, "showNoMasterThemepackHint"))
                    qWarning() << "DocumentManager: no master theme pack for the in-app link" << url.toString();
                // Leaves the method altogether, so the main window isn't offered the link either.
                return;
            }
            const QList<Project *> templates = master->projectsForProduct(product);
            Project *templateProject = templates.isEmpty() ? nullptr : templates.first();
            project = Project::projectFromThemePackProject(product, templateProject, false, product->pageCountDefault(),
                                                           -1, nullptr, &error);
        }
        // The first project created wins. After a failure the loop goes on, as another entry may
        // carry the same id.
        if (project) {
            project->postCreateWithAttributes(AttributeHash());
            break;
        }
        qDebug().noquote() << QStringLiteral("can not create project") << error;
    }

    // Reached for an unknown id, a product that doesn't qualify and a failed creation alike.
    if (!project) {
        if (mMainWindow)
            mMainWindow->switchZARNLink(url);
        return;
    }

    // Copied before addDocument() so that the loop below walks the projects that were open
    // beforehand, even if the member list changes.
    const QList<Project *> others = mProjects;
    if (!addDocument(project, false)) {
        // Refused (a theme pack is open): nobody else would ever free it.
        qInfo() << "DocumentManager: the project of the in-app link was refused" << url.toString();
        delete project;
        return;
    }
    // Only a project in a new file takes over the albums of the other open projects; an existing
    // file keeps its own set. The contains() check keeps an album shared by two projects from
    // being added twice.
    if (project->dbFile() && project->dbFile()->isNewFile()) {
        for (Project *other : others) {
            if (other == project)
                continue;
            for (const AlbumKey &album : other->albums()) {
                if (!project->albums().contains(album))
                    project->addAlbum(album);
            }
        }
    }
}
