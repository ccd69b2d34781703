#include "startscreen/StartScreenWidget.h"

#include "controller/DocumentManager.h"
#include "model/catalogue/MarketingProductType.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductManager.h"
#include "model/project/Project.h"
#include "startscreen/StartScreenNewspage.h"
#include "widgets/toolkit/ChangeFormatOptionNavigationPage.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/toolkit/NavigationWidget.h"

#include <QDebug>
#include <QLabel>
#include <QMenuBar>
#include <QParallelAnimationGroup>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
constexpr int slideDuration = 400;

void setMenusEnabled(bool enabled)
{
    if (!DocumentManager::isInitialized())
        return;
    if (QMenuBar *bar = DocumentManager::instance()->menuBar())
        bar->setEnabled(enabled);
}
}

StartScreenWidget::StartScreenWidget(QWidget *parent)
    : StyleAbleWidget(parent)
{
    GuiBase::applyCustomStyle(this);
}

StartScreenWidget::~StartScreenWidget()
{
    setMenusEnabled(true);
    if (mAnimation)
        mAnimation->stop();
}

void StartScreenWidget::setCurrentPos(const QPoint &pos)
{
    mCurrentPos = pos;
    move(pos);
}

void StartScreenWidget::showWidget(StartScreenWidgetMode mode, std::function<void()> callback)
{
    mMode = mode;
    startAnimation(true, std::move(callback));
}

void StartScreenWidget::hideWidget(std::function<void()> callback)
{
    startAnimation(false, std::move(callback));
}

void StartScreenWidget::startAnimation(bool show, std::function<void()> callback)
{
    QPoint target = mCurrentPos;
    if (parentWidget())
        target = show ? QPoint(0, 0) : QPoint(0, parentWidget()->rect().bottom());
    if (target == mCurrentPos)
        return;
    if (mAnimation) {
        mAnimation->stop();
        mAnimation->deleteLater();
    }
    mAnimation = new QParallelAnimationGroup(this);
    auto *slide = new QPropertyAnimation(this, "mCurrentPos", mAnimation);
    slide->setDuration(slideDuration);
    slide->setStartValue(mCurrentPos);
    slide->setEndValue(target);
    slide->setEasingCurve(show ? QEasingCurve::OutCubic : QEasingCurve::InCubic);
    mAnimation->addAnimation(slide);
    QParallelAnimationGroup *group = mAnimation;
    connect(group, &QParallelAnimationGroup::finished, this, [this, group, show, callback] {
        if (callback)
            callback();
        if (show)
            showFirstPage();
        else
            cleanup();
        if (mAnimation == group) {
            mAnimation = nullptr;
            group->deleteLater();
        }
    });
    mAnimation->start();
}

void StartScreenWidget::start(std::function<void()> callback)
{
    mResultDocument = nullptr;
    mResultFilePath.clear();
    mFinishCallback = std::move(callback);
    setVisible(true);
}

void StartScreenWidget::setCurrentMode(StartScreenWidgetMode mode)
{
    mMode = mode;
    removePage();
    showFirstPage();
}

void StartScreenWidget::setZARNLink(const QUrl &url)
{
    mPendingLink = url;
    mMode = NewsLinkMode;
}

void StartScreenWidget::runFinishCallback()
{
    // Dropped before the call: a callback that starts the next flow may store a new one.
    std::function<void()> callback = std::move(mFinishCallback);
    mFinishCallback = nullptr;
    if (callback)
        callback();
}

void StartScreenWidget::finish(Document *document)
{
    mResultDocument = document;
    runFinishCallback();
}

void StartScreenWidget::finish(const QList<LinkInformation> &links)
{
    mResultLinks = links;
    runFinishCallback();
}

void StartScreenWidget::finish(const QString &filePath)
{
    mResultFilePath = filePath;
    runFinishCallback();
}

void StartScreenWidget::finish(const QUrl &url)
{
    Q_EMIT newsScreenLinkClicked(url);
}

bool StartScreenWidget::success() const
{
    return mResultDocument || !mResultFilePath.isEmpty() || !mResultLinks.isEmpty();
}

void StartScreenWidget::removePage()
{
    if (mPage) {
        mPage->hide();
        mPage->deleteLater();
    }
    mPage = nullptr;
}

void StartScreenWidget::cleanup()
{
    setMenusEnabled(true);
    if (mAnimation) {
        mAnimation->stop();
        mAnimation->deleteLater();
        mAnimation = nullptr;
    }
    removePage();
    mResultLinks.clear();
    mResultDocument = nullptr;
    mResultFilePath.clear();
}

void StartScreenWidget::showFirstPage()
{
    removePage();
    if (!mLayout) {
        mLayout = new QVBoxLayout(this);
        mLayout->setContentsMargins(0, 0, 0, 0);
        mLayout->setSpacing(0);
    }
    setMenusEnabled(false);
    switch (mMode) {
    case ApplicationStartMode:
    case NewProjectMode:
    case AddThemePackProjectMode:
    case NewsLinkMode:
        mPage = createProductPage();
        break;
    case FormatChangeMode:
    case CopyThemePackProjectMode:
        mPage = createFormatChangePage();
        break;
    case NewsPageMode:
        mPage = createNewsPage();
        break;
    default:
        mPage = createCancelPage();
        break;
    }
    mLayout->addWidget(mPage);
    mPage->show();
}

QWidget *StartScreenWidget::createProductPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("StartScreenProductPage"));
    auto *outer = new QVBoxLayout(page);
    auto *scroll = new QScrollArea(page);
    scroll->setWidgetResizable(true);
    auto *list = new QWidget(scroll);
    auto *rows = new QVBoxLayout(list);
    const QList<Product *> products = ProductManager::instance()->products();
    for (Product *product : products) {
        auto *row = new QWidget(list);
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->addWidget(new QLabel(product->title(), row), 1);
        auto *create = new QPushButton(tr("Create"), row);
        create->setObjectName(QStringLiteral("StartScreenCreateButton"));
        rowLayout->addWidget(create);
        QPointer<Product> guarded(product);
        connect(create, &QPushButton::clicked, this, [this, guarded] {
            if (!guarded)
                return;
            QString error;
            Project *project = Project::projectFromProduct(guarded, false, &error);
            if (!project) {
                qWarning().noquote() << "StartScreenWidget: project not created: " + error;
                return;
            }
            finish(project);
        });
        rows->addWidget(row);
    }
    rows->addStretch(1);
    scroll->setWidget(list);
    outer->addWidget(scroll, 1);
    auto *open = new QPushButton(tr("Open..."), page);
    open->setObjectName(QStringLiteral("StartScreenOpenButton"));
    connect(open, &QPushButton::clicked, this, [this] {
        if (!DocumentManager::isInitialized())
            return;
        const QString path = DocumentManager::instance()->requestDialogFileName(false, true, false, this);
        if (!path.isEmpty())
            finish(path);
    });
    outer->addWidget(open, 0, Qt::AlignRight);
    return page;
}

QWidget *StartScreenWidget::createFormatChangePage()
{
    Project *project = DocumentManager::isInitialized() ? DocumentManager::instance()->activeProject() : nullptr;
    ProductGroup *group = project && project->product() ? project->product()->productGroup() : nullptr;
    MarketingProductType *type = nullptr;
    if (group) {
        for (MarketingProductType *candidate : ProductManager::instance()->marketingTypes()) {
            if (candidate->productGroups().contains(group)) {
                type = candidate;
                break;
            }
        }
    }
    // Without a type to change within, the user still needs a way out.
    if (!type)
        return createCancelPage();
    auto *stack = new NavigationWidget(this);
    stack->setObjectName(QStringLiteral("StartScreenNavigationWidget"));
    stack->setElidedTextWidth(1000);
    stack->push(new ChangeFormatOptionNavigationPage(this, type, stack, nullptr), true);
    return stack;
}

QWidget *StartScreenWidget::createCancelPage()
{
    auto *page = new QWidget(this);
    page->setObjectName(QStringLiteral("StartScreenCancelPage"));
    auto *layout = new QVBoxLayout(page);
    auto *cancel = new QPushButton(tr("Cancel"), page);
    cancel->setObjectName(QStringLiteral("StartScreenCancelButton"));
    connect(cancel, &QPushButton::clicked, this, [this] { finish(static_cast<Document *>(nullptr)); });
    layout->addStretch(1);
    layout->addWidget(cancel, 0, Qt::AlignCenter);
    layout->addStretch(1);
    return page;
}

QWidget *StartScreenWidget::createNewsPage()
{
    auto *stack = new NavigationWidget(this);
    stack->setObjectName(QStringLiteral("StartScreenNavigationWidget"));
    stack->push(new StartScreenNewspage(this, stack, nullptr), false);
    return stack;
}
