#include "startscreen/StartScreenWebviewPage.h"

#include "controller/DocumentManager.h"
#include "model/catalogue/MarketingProductType.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductGroup.h"
#include "model/catalogue/ProductManager.h"
#include "model/project/Project.h"
#include "online/ExternalLinkLoader.h"
#include "startscreen/StartScreenWidget.h"
#include "widgets/toolkit/ChangeFormatProgressNavigationPage.h"
#include "widgets/toolkit/FlatImageButton.h"
#include "widgets/toolkit/HighlightArrowButton.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/toolkit/TransparentWidget.h"

#include <QDebug>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

StartScreenWebviewPage::StartScreenWebviewPage(StartScreenWidget* startScreen, NavigationWidget* stack,
                                               NavigationPage* previous)
    : FullScreenStartScreenNavigationPage(startScreen, stack, previous)
{
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("StartScreenWebviewProductScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    mProductList = new TransparentWidget(scroll);
    mProductLayout = new QVBoxLayout(mProductList);
    mProductLayout->setContentsMargins(20, 20, 20, 20);
    mProductLayout->addStretch(1);
    scroll->setWidget(mProductList);
    mContentLayout->insertWidget(0, scroll, 1);
    rightButton()->hide();

    // Without a marketing type or a product to start from, every product is on offer.
    fillProductRows(ProductManager::instance()->products(), true);
    auto* open = new QPushButton(tr("Open..."), this);
    open->setObjectName(QStringLiteral("StartScreenOpenButton"));
    connect(open, &QPushButton::clicked, this, &StartScreenWebviewPage::openProjectFile);
    extraLayout()->addWidget(open);
}

void StartScreenWebviewPage::clearProductRows()
{
    while (mProductLayout->count() > 1) {
        QLayoutItem* item = mProductLayout->takeAt(0);
        if (QWidget* row = item->widget())
            row->deleteLater();
        delete item;
    }
}

void StartScreenWebviewPage::fillProductRows(const QList<Product*>& products, bool createButtons)
{
    int row = 0;
    for (Product* product : products) {
        if (product->productDisabled())
            continue;
        QPointer<Product> guarded(product);
        if (!createButtons) {
            auto* button = new FlatImageButton(product->title(), mProductList);
            button->setObjectName(QStringLiteral("StartScreenWebviewProductButton"));
            button->setProperty("productId", product->productId());
            connect(button, &QPushButton::clicked, this, [this, guarded] {
                if (guarded)
                    confirmProduct(guarded, AttributeHash());
            });
            mProductLayout->insertWidget(row++, button, 0, Qt::AlignLeft);
            continue;
        }
        auto* line = new TransparentWidget(mProductList);
        auto* lineLayout = new QHBoxLayout(line);
        lineLayout->addWidget(new QLabel(product->title(), line), 1);
        auto* create = new QPushButton(tr("Create"), line);
        create->setObjectName(QStringLiteral("StartScreenCreateButton"));
        create->setProperty("productId", product->productId());
        connect(create, &QPushButton::clicked, this, [this, guarded] {
            if (guarded)
                createEmptyProject(guarded);
        });
        lineLayout->addWidget(create);
        mProductLayout->insertWidget(row++, line);
    }
}

void StartScreenWebviewPage::initForMarketingType(MarketingProductType* type)
{
    mMarketingType = type;
    mMarketingTypeKey = type ? type->key() : QString();
    mCurrentStep = ProductGroupStep;
    clearProductRows();
    if (type) {
        const QList<ProductGroup*> groups = type->productGroups();
        QList<Product*> products;
        for (Product* product : ProductManager::instance()->products()) {
            if (groups.contains(product->productGroup()))
                products.append(product);
        }
        fillProductRows(products, false);
    }
    QTimer::singleShot(0, this, [this] { Q_EMIT loadFinished(); });
}

void StartScreenWebviewPage::initForProductOptionChange(Product* product)
{
    mProductKey = product ? product->productId() : QString();
    mCurrentStep = ProductOptionsStep;
    ProductGroup* group = product ? product->productGroup() : nullptr;
    mProductGroupKey = group ? group->key() : QString();
    mMarketingTypeKey.clear();
    for (MarketingProductType* type : ProductManager::instance()->marketingTypes()) {
        if (group && type->productGroups().contains(group)) {
            mMarketingTypeKey = type->key();
            break;
        }
    }
    clearProductRows();
}

void StartScreenWebviewPage::setKey(const QString& productGroupKey, const QString& marketingTypeKey)
{
    mProductGroupKey = productGroupKey;
    mMarketingTypeKey = marketingTypeKey;
}

void StartScreenWebviewPage::createEmptyProject(Product* product)
{
    StartScreenWidget* startScreen = startScreenWidget();
    if (!startScreen)
        return;
    QString error;
    Project* project = Project::projectFromProduct(product, false, &error);
    if (!project) {
        qWarning().noquote() << "StartScreenWebviewPage: can not create project " + error;
        return;
    }
    startScreen->finish(project);
}

void StartScreenWebviewPage::openProjectFile()
{
    StartScreenWidget* startScreen = startScreenWidget();
    if (!startScreen || !DocumentManager::isInitialized())
        return;
    const QString path = DocumentManager::instance()->requestDialogFileName(false, true, false, this);
    if (!path.isEmpty())
        startScreen->finish(path);
}

void StartScreenWebviewPage::confirmProduct(Product* product, const AttributeHash& attributes)
{
    StartScreenWidget* startScreen = startScreenWidget();
    // A push during a slide would be dropped, leaving a page that runs off the stack.
    if (!product || !startScreen || !navigationWidget() || navigationWidget()->animationIsRunning())
        return;
    const StartScreenWidget::StartScreenWidgetMode mode = startScreen->currentMode();
    if (mode != StartScreenWidget::FormatChangeMode && mode != StartScreenWidget::CopyThemePackProjectMode)
        return;
    const bool copySheets = mode == StartScreenWidget::CopyThemePackProjectMode;
    auto* next = new ChangeFormatProgressNavigationPage(startScreen, product, attributes, copySheets,
                                                        navigationWidget(), this);
    pushNewWidgetToNavigationStack(next, true);
}

void StartScreenWebviewPage::switchToProjects()
{
    // The recent-projects page is not here yet; the chooser's "Open..." leads to the projects.
    openProjectFile();
}

void StartScreenWebviewPage::didNavigate(int layer)
{
    if (mCurrentStep == 1)
        trackTimeElapsed(QStringLiteral("SpendTimeProductGroupChooser"));
    else if (mCurrentStep == 0)
        trackTimeElapsed(QStringLiteral("SpendTimeMainCategoryChooser"));
    mCurrentStep = layer;
    if (layer == 3 || layer == 4) {
        setRightButtonEnabled(true);
        qDebug().noquote() << QStringLiteral("StartScreenWebviewPage: setRightButtonEnabled(true) for step") << layer;
    }
}

void StartScreenWebviewPage::didNavigateToMarketingType(const QString& marketingType)
{
    mMarketingTypeKey = marketingType;
}

void StartScreenWebviewPage::modalDialogClosed()
{
    setRightButtonEnabled(true);
}

QString StartScreenWebviewPage::title() const
{
    switch (mCurrentStep) {
    case MainCategoryStep:
        return tr("Product Overview");
    case ProductGroupStep:
        return tr("Product Category");
    case FormatStep:
        return tr("Format");
    default:
        return tr("Choose Product");
    }
}

bool StartScreenWebviewPage::acceptNavigationRequest(const QUrl& url, QWebEnginePage::NavigationType type,
                                                     bool isMainFrame)
{
    Q_UNUSED(isMainFrame);
    if (type != QWebEnginePage::NavigationTypeLinkClicked)
        return true;
    const QString text = url.toString();
    if (text.toLower().contains(QLatin1String("youtube")))
        return true;
    QUrl target = url;
    const int inApp = text.indexOf(QLatin1String("zarn://"));
    if (inApp >= 0) {
        target = ExternalLinkLoader::instance()->localizedUrlForKey(text.mid(inApp + int(qstrlen("zarn://"))));
        if (target.isEmpty())
            return false;
    }
    // Only web pages leave the program: a link to a file or another program's scheme is refused.
    const QString scheme = target.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        qWarning().noquote() << QStringLiteral("StartScreenWebviewPage: link refused:") << target.toString();
        return false;
    }
    QDesktopServices::openUrl(target);
    return false;
}
