#pragma once

#include "model/catalogue/AttributeValue.h"
#include "online/GoogleAnalyticsManager.h"
#include "startscreen/FullScreenStartScreenNavigationPage.h"
#include "widgets/workspace/FolvaneWebEnginePageDelegate.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QPointer>

class MarketingProductType;
class Product;
class ProgressWebEngineView;
class Project;

// The product chooser of the start screen: the local start page in a web view, fed the catalogue
// and its settings as script variables, talking to the page's scripts through the web channel.
class StartScreenWebviewPage : public FullScreenStartScreenNavigationPage, public FolvaneWebEnginePageDelegate
{
    Q_OBJECT

public:
    // The step the page's script reported last.
    enum ProductSelectionStep {
        MainCategoryStep = 0,
        ProductGroupStep = 1,
        FormatStep = 2,
        ProductOptionsStep = 3,
        // The script's last step (its own dialogs); no name of its own.
    };
    Q_ENUM(ProductSelectionStep)

    StartScreenWebviewPage(StartScreenWidget* startScreen, NavigationWidget* stack, NavigationPage* previous = nullptr);

    // Starts at the product groups of the type.
    void initForMarketingType(MarketingProductType* type);
    MarketingProductType* marketingType() const { return mMarketingType; }
    // Starts at the options of the open project's product.
    void initForProductOptionChange(Product* product);
    QString productKey() const { return mProductKey; }
    int currentStep() const { return mCurrentStep; }
    void setCurrentStep(ProductSelectionStep step) { mCurrentStep = step; }
    QString title() const override;
    bool backButtonEnabled() const override { return true; }
    void fullyShown() override;
    // Only the first step leaves the page; later steps step back inside the script.
    bool allowsPop() const override { return mCurrentStep == MainCategoryStep; }
    void handleCustomPop() override;
    void onRightButtonClicked() override;
    void onMiddleButtonClicked() override;
    // Injects the layers, publishes the bridge and loads the start page.
    void loadPage();
    // The address the start page loads from: the folder's "index.html", a development server as it is.
    static QUrl startPageUrl(const QUrl& baseUrl);
    // The script that hands both layers to the start page before its own scripts run.
    static QString dataLayerScriptSource(const QJsonObject& dataLayer, const QJsonObject& settingsLayer);
    // Whether the view shows the start page itself, so that the bridge serves only its scripts.
    bool showsStartPage() const;
    ProgressWebEngineView* webView() const { return mWebView; }
    bool pageLoaded() const { return mPageLoaded; }
    // Link clicks leave the page: an in-app "zarn://" key opens its external link, a web
    // address opens outside; anything else is refused.
    bool acceptNavigationRequest(const QUrl& url, QWebEnginePage::NavigationType type, bool isMainFrame) override;
    QString marketingTypeKey() const { return mMarketingTypeKey; }
    QString productGroupKey() const { return mProductGroupKey; }
    // The keys the page starts with, from a news-page link.
    void setKey(const QString& productGroupKey, const QString& marketingTypeKey);
    // The user's choice: in the format-change modes the copy into that product starts.
    void confirmProduct(Product* product, const AttributeHash& attributes);

    // The catalogue as the start page's scripts read it, built anew on each call.
    QJsonObject dataObject() const;
    // The page's context: device, language and the keys it starts with.
    QJsonObject settingsObject() const;
    // The configured look of one entry, or its defaults.
    void appendRemoteConfigValues(QJsonObject* object, const QString& id) const;
    // The start price shown for a product: its smallest order, with the cheapest surcharges.
    double productPrice(Product* product, bool withGiftBox) const;

    // One option of the start page, and the entry of a catalogue value or a photo style.
    QJsonObject createJSONObject(const QString& id, const QString& name, const QString& price,
                                 const QString& translatedName, bool isDefault, const QString& caption,
                                 bool isInactive) const;
    QJsonObject createJSONObject(const AttributeValue& value, Product* product) const;
    QJsonObject createPhotoStripStyleJSONObject(const char* const& style, Product* product) const;
    QJsonObject createPhotoPrintStyleJSONObject(const char* const& style, Product* product) const;
    // The options offered for the product, in the start page's order.
    QJsonArray productOptionEntries(Product* product) const;

    // The script's selection: the product id, the chosen values by attribute name and the
    // calendar choices (left as they are when the reply holds none).
    static AttributeHash selectedAttributesFromJSON(const QJsonDocument& document, QString* productId, int* startYear,
                                                    int* startMonth, QLocale* language);
    void createProjectWithThemePack(Product* product, const AttributeHash& attributes);
    void createProjectWithoutThemePack(Product* product, const AttributeHash& attributes);
    void startFormatChange(Product* product, const AttributeHash& attributes, bool copy);
    void sendGoogleEvents(Product* product, const AttributeHash& attributes);
    // Applies the chosen options to the open project in one undo step; always ends the flow
    // without a new document.
    // Whether the option change may turn the project's orientation: only a one-sheet project
    // turns with its sheet; more sheets turn through the format change.
    static bool offersOrientationChange(const Project* project);
    void startProductOptionChange(Product* product, const AttributeHash& attributes, int startYear, int startMonth,
                                  QLocale language);
    static void sendAttributeGoogleEvents(Product* product, GoogleAnalyticsManager::EventCategory category,
                                          const AttributeHash& attributes);

public Q_SLOTS:
    void createProject(const QString& json);
    void createProjectWithAuto(const QString& json);
    void switchToProjects();
    void didNavigate(int layer);
    void didNavigateToMarketingType(const QString& marketingType);
    void modalDialogClosed();

Q_SIGNALS:
    void loadFinished();
    void navigateBack();
    void requestCreateProject();
    void requestAutoFillScreen();
    void switchToMarketingType(QString marketingType);

private:
    // The buttons for the current step.
    void setBackButtonVisible();
    // While the open project's options are changed, for its product.
    bool isOptionChangeOf(const Product* product) const;
    QJsonObject photoStyleEntry(const char* style, const char* kind, const QString& firstStyle,
                                Product* product) const;
    // A reply as read: no product (and a warning for an unknown id) when it names none.
    struct Selection
    {
        Product* product = nullptr;
        AttributeHash attributes;
        int startYear = -1;
        int startMonth = -1;
        QLocale language;
        QJsonDocument document;
    };
    Selection readSelection(const QString& json) const;

    MarketingProductType* mMarketingType = nullptr;
    QString mProductGroupKey;
    QString mMarketingTypeKey;
    QString mProductKey;
    bool mPageLoaded = false;
    int mCurrentStep = 0;
    QUrl mBaseUrl;
    ProgressWebEngineView* mWebView = nullptr;
};
