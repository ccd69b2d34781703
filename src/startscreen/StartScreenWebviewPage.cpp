#include "startscreen/StartScreenWebviewPage.h"

#include "model/catalogue/MarketingProductType.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductManager.h"
#include "startscreen/StartScreenWidget.h"
#include "widgets/toolkit/ChangeFormatProgressNavigationPage.h"
#include "widgets/toolkit/FlatImageButton.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/toolkit/TransparentWidget.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

StartScreenWebviewPage::StartScreenWebviewPage(StartScreenWidget* startScreen, NavigationWidget* stack,
                                               NavigationPage* previous)
    : FullScreenStartScreenNavigationPage(startScreen, stack, previous)
{
    mProductList = new TransparentWidget(this);
    mProductLayout = new QVBoxLayout(mProductList);
    mProductLayout->setContentsMargins(20, 20, 20, 20);
    mProductLayout->addStretch(1);
    mContentLayout->insertWidget(0, mProductList, 1);
    rightButton()->hide();
}

void StartScreenWebviewPage::initForMarketingType(MarketingProductType* type)
{
    mMarketingType = type;
    if (type) {
        const QList<ProductGroup*> groups = type->productGroups();
        int row = 0;
        for (Product* product : ProductManager::instance()->products()) {
            if (!groups.contains(product->productGroup()))
                continue;
            auto* button = new FlatImageButton(product->title(), mProductList);
            button->setObjectName(QStringLiteral("StartScreenWebviewProductButton"));
            button->setProperty("productId", product->productId());
            QPointer<Product> guarded(product);
            connect(button, &QPushButton::clicked, this, [this, guarded] {
                if (guarded)
                    confirmProduct(guarded, AttributeHash());
            });
            mProductLayout->insertWidget(row++, button, 0, Qt::AlignLeft);
        }
    }
    QTimer::singleShot(0, this, [this] { Q_EMIT loadFinished(); });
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
