/*
 * Lets the user choose images and passes them on in one of two ways. In image fill mode the chosen
 * links themselves finish the start screen; otherwise the project goes on to the automatic filling
 * page, for photo prints with too few images only after a question. Each selection change updates
 * the button and stores the choice in the project. Outside image fill the page is also responsible
 * for the project: unless it was handed over, the destructor discards it, waiting for running jobs
 * first.
 */
#include "startscreen/StartScreenImagePickerNavigationPage.h"

#include "app/AsyncRunner.h"
#include "app/AsyncWatcher.h"
#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "controller/OverlayConfig.h"
#include "model/catalogue/Product.h"
#include "model/project/Project.h"
#include "online/GoogleAnalyticsManager.h"
#include "startscreen/AutoFillImageGridGraphicsNavigationPage.h"
#include "startscreen/ImagePickerOverlayWidget.h"
#include "startscreen/ImagePickerWidget.h"
#include "startscreen/StartScreenAutoFillPage.h"
#include "startscreen/StartScreenOverlayContentWidget.h"
#include "startscreen/StartScreenWidget.h"
#include "widgets/toolkit/ChangeFormatProgressNavigationPage.h"
#include "widgets/toolkit/FlatImageButton.h"
#include "widgets/toolkit/HighlightArrowButton.h"
#include "widgets/toolkit/HighlightButton.h"
#include "widgets/toolkit/NavigationWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>

StartScreenImagePickerNavigationPage::StartScreenImagePickerNavigationPage(StartScreenWidget* startScreen,
                                                                           Project* project,
                                                                           NavigationWidget* navigation,
                                                                           NavigationPage* previous,
                                                                           const QList<LinkInformation>& preselection)
    : FullScreenStartScreenNavigationPage(startScreen, navigation, previous)
    , mProject(project)
{
    setObjectName(QStringLiteral("StartScreenImagePickerNavigationPage"));
    mPicker = new ImagePickerWidget(startScreen, project, navigation, this);
    mContentLayout->insertWidget(0, mPicker, 1);
    mContentLayout->setSpacing(0);

    rightButton()->show();
    leftButton()->hide();
    middleButton()->hide();
    // Position 2 puts the stretch behind the first two entries of the tool bar's row.
    if (auto* row = qobject_cast<QHBoxLayout*>(toolBar()->layout()))
        row->insertStretch(2, 1);
    rightButton()->setText(tr("Apply"));
    // Stays off until onSelectedSizeChanged finds at least one chosen image.
    rightButton()->setEnabled(false);

    // Before the connections below: the preselection is no change of the user's.
    if (!preselection.isEmpty() && isImageFill())
        mPicker->setSelectedImages(preselection);

    // The counter exists only for photo prints, so mImagesLabel is null for other products and has
    // to be tested before use.
    if (project && project->product() && project->product()->isPhotoPrint()) {
        mImagesLabel = new QLabel(this);
        mImagesLabel->setObjectName(QStringLiteral("ImagePickerImagesLabel"));
        mImagesLabel->setAlignment(Qt::AlignCenter);
        mImagesLabel->hide();
        extraLayout()->addWidget(mImagesLabel, 1);
    }

    connect(mPicker, &ImagePickerWidget::nextPage, this, &StartScreenImagePickerNavigationPage::nextPage);
    // The base routes the right button to onRightButtonClicked, which does nothing here.
    connect(rightButton(), &QPushButton::clicked, this, &StartScreenImagePickerNavigationPage::nextPage);
    connect(mPicker->autoFillPage(), &AutoFillImageGridGraphicsNavigationPage::selectedSizeChanged, this,
            &StartScreenImagePickerNavigationPage::onSelectedSizeChanged);
}

StartScreenImagePickerNavigationPage::~StartScreenImagePickerNavigationPage()
{
    Project* project = mProject.data();
    StartScreenWidget* startScreen = startScreenWidget();
    // In image fill the project is the one already open and must survive this page. isImageFill()
    // is false without a start screen, so the separate test for one keeps such a project from
    // being discarded.
    if (!project || !startScreen || isImageFill())
        return;
    // Handed over once the start screen finished with it; otherwise nobody else holds it.
    if (mHandedOver || Document::toProject(startScreen->resultDocument()) == project)
        return;
    discardProject(project);
}

// Deletes the project at once when no job is running on it. Otherwise it asks each job to cancel
// and calls itself again when one is destroyed: with two jobs, the first end finds one still
// listed and waits on, the next finds none and deletes.
void StartScreenImagePickerNavigationPage::discardProject(Project* project)
{
    if (!project)
        return;
    AsyncWatcher* watcher = project->watcher();
    const QList<AsyncRunner*> runners = watcher ? watcher->runners() : QList<AsyncRunner*>();
    if (runners.isEmpty()) {
        ChangeFormatProgressNavigationPage::deleteProjectLater(project);
        return;
    }
    // A filling may still work on it: it goes once the last job has let go.
    QPointer<Project> guarded(project);
    for (AsyncRunner* runner : runners) {
        runner->cancelRequested();
        // Queued, so the list of runners is read again only after the destruction is over. With
        // the project as context, the connection ends with it.
        QObject::connect(runner, &QObject::destroyed, project, [guarded] {
            if (guarded)
                discardProject(guarded);
        }, Qt::QueuedConnection);
    }
}

bool StartScreenImagePickerNavigationPage::isImageFill() const
{
    StartScreenWidget* startScreen = startScreenWidget();
    return startScreen && startScreen->currentMode() == StartScreenWidget::ImageFillMode;
}

QString StartScreenImagePickerNavigationPage::title() const
{
    return tr("Choose Images");
}

void StartScreenImagePickerNavigationPage::prepareForShow()
{
    FullScreenStartScreenNavigationPage::prepareForShow();
    if (NavigationWidget* stack = navigationWidget())
        stack->setTitleBarVisible(false);
}

// Counterpart of prepareForShow: the bar belongs to the stack, so leaving it hidden would affect
// the other pages.
void StartScreenImagePickerNavigationPage::prepareForHide()
{
    FullScreenStartScreenNavigationPage::prepareForHide();
    if (NavigationWidget* stack = navigationWidget())
        stack->setTitleBarVisible(true);
}

// Image fill has no way back here; allowsPop refuses the pop in that mode as well.
bool StartScreenImagePickerNavigationPage::backButtonEnabled() const
{
    return !isImageFill();
}

void StartScreenImagePickerNavigationPage::fullyShown()
{
    FullScreenStartScreenNavigationPage::fullyShown();
    GoogleAnalyticsManager::instance()->sendScreenView(QStringLiteral("AutofillChooser"));
}

bool StartScreenImagePickerNavigationPage::allowsPop() const
{
    if (isImageFill())
        return false;
    const bool chosen = !mPicker->autoFillPage()->selectedImages().isEmpty();
    const bool albums = mProject && !mProject->albums().isEmpty();
    // With neither chosen images nor albums there is nothing to lose, so the page goes without
    // asking.
    if (!chosen && !albums)
        return true;
    return QMessageBox::warning(nullptr, tr("Warning"),
                                tr("All your currently done changes will be lost, when you perform this action. Do "
                                   "you want to proceed?"),
                                QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
           == QMessageBox::Yes;
}

// Brings the button, the photo print counter and the project's fill list in line with the current
// selection.
void StartScreenImagePickerNavigationPage::onSelectedSizeChanged()
{
    const QList<LinkInformation> chosen = mPicker->autoFillPage()->selectedImages();
    const int n = int(chosen.size());
    rightButton()->setEnabled(n > 0);
    Product* product = mProject ? mProject->product() : nullptr;
    if (product && product->isPhotoPrint() && mImagesLabel) {
        mImagesLabel->setVisible(n > 0);
        mImagesLabel->setText(tr("%1 of %2 images selected").arg(n).arg(product->pageCountMin()));
        // Tests for equality: with a minimum of 24 the overlay shows at 24 images, but not at 23
        // or 25.
        mPicker->navigationWidget()->setOverlayVisible(n == product->pageCountMin());
    }
    // The filling page receives only the project, so the choice is stored there. An emptied
    // selection is stored too.
    if (mProject)
        mProject->setAutoFillList(chosen);
}

void StartScreenImagePickerNavigationPage::pushAutoFillPage()
{
    NavigationWidget* stack = navigationWidget();
    if (!stack || !mProject)
        return;
    auto* page = new StartScreenAutoFillPage(startScreenWidget(), mProject.data(), stack, this);
    // Connected before the push, so a hand-over cannot come too early to be noticed. The flag
    // makes the destructor leave the project alone.
    connect(page, &StartScreenAutoFillPage::projectHandedOver, this, [this] { mHandedOver = true; });
    stack->push(page, true);
}

void StartScreenImagePickerNavigationPage::nextPage()
{
    trackTimeElapsed(QStringLiteral("SpendTimeAutofillChooser"));
    const QList<LinkInformation> chosen = mPicker->autoFillPage()->selectedImages();
    const int n = int(chosen.size());
    // The picker's own nextPage signal also leads here, so a disabled right button alone does not
    // rule out an empty selection.
    if (n == 0)
        return;
    StartScreenWidget* startScreen = startScreenWidget();
    if (isImageFill()) {
        if (startScreen)
            startScreen->finish(chosen);
        return;
    }
    // No second progress page while one is on its way in.
    if (NavigationWidget* stack = navigationWidget(); !stack || stack->animationIsRunning() || stack->currentPage() != this)
        return;
    Product* product = mProject ? mProject->product() : nullptr;
    // Other products go on with any number of images. A photo print with a minimum of 24 goes on
    // from 24; with 10 the overlay asks first.
    if (!product || !product->isPhotoPrint() || n >= product->pageCountMin()) {
        pushAutoFillPage();
        return;
    }
    MainWindow* window =
        DocumentManager::isInitialized() ? qobject_cast<MainWindow*>(DocumentManager::instance()->mainWindow()) : nullptr;
    // Checked before the overlay is created, as only the main window can show it.
    if (!window)
        return;
    auto* overlay = new ImagePickerOverlayWidget(n, product->pageCountMin(), this);
    OverlayConfig config;
    config.closeButtonVisible = true;
    config.backdropClickEnabled = true;
    config.fullSize = false;
    QPointer<StartScreenOverlayContentWidget> content =
        window->showWidgetOverlay(overlay, QStringLiteral("image-picker"), config);
    // The overlay's answer comes later, when this page or the content may already be gone, so both
    // are held by guarded pointers.
    QPointer<StartScreenImagePickerNavigationPage> self(this);
    connect(overlay, &ImagePickerOverlayWidget::optionChoosen, this, [content, self](bool backToPicker) {
        if (!content)
            return;
        // The next page is pushed only once the overlay has closed, and only if the user did not
        // choose to return to the picker.
        content->closeOverlay([self, backToPicker] {
            if (self && !backToPicker)
                self->pushAutoFillPage();
        });
    });
}
