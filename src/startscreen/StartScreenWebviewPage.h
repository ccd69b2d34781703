#pragma once

#include "model/catalogue/AttributeValue.h"
#include "startscreen/FullScreenStartScreenNavigationPage.h"

#include <QPointer>

class MarketingProductType;
class Product;
class QVBoxLayout;

// The product configurator of the start screen: lists the products of a marketing type and
// goes on with the one the user confirms.
class StartScreenWebviewPage : public FullScreenStartScreenNavigationPage
{
    Q_OBJECT

public:
    StartScreenWebviewPage(StartScreenWidget* startScreen, NavigationWidget* stack, NavigationPage* previous = nullptr);

    // Offers the products of the type; loadFinished follows from the event loop.
    void initForMarketingType(MarketingProductType* type);
    MarketingProductType* marketingType() const { return mMarketingType; }
    // The user's choice: in the format-change modes the copy into that product starts.
    void confirmProduct(Product* product, const AttributeHash& attributes);

Q_SIGNALS:
    void loadFinished();

private:
    MarketingProductType* mMarketingType = nullptr;
    QWidget* mProductList = nullptr;
    QVBoxLayout* mProductLayout = nullptr;
};
