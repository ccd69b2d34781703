// The selection the start page hands in, and what becomes of it.

#include "startscreen/StartScreenWebviewPage.h"

#include "app/ApplicationDefault.h"
#include "controller/DocumentManager.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/MarketingProductType.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductGroup.h"
#include "model/catalogue/ProductManager.h"
#include "model/persistence/PropertyKeys.h"
#include "model/project/Project.h"
#include "model/themepacks/ThemePack.h"
#include "model/themepacks/ThemePackManager.h"
#include "online/GoogleAnalyticsManager.h"
#include "startscreen/StartScreenImagePickerNavigationPage.h"
#include "startscreen/StartScreenWidget.h"
#include "widgets/toolkit/ChangeFormatProgressNavigationPage.h"
#include "widgets/toolkit/NavigationWidget.h"

#include <QDate>
#include <QDebug>
#include <QJsonDocument>
#include <QMessageBox>
#include <QVariantMap>

namespace {

// A calendar choice kept as a value of its own name.
AttributeValue calendarValue(const char *name, const QVariant &value)
{
    AttributeValue result(name);
    // The value sits under the same name that the hash uses as key; sendAttributeGoogleEvents
    // reads the month and the year back by it.
    result.insert(name, value);
    return result;
}

// The first marketing type that holds the product's group wins. Without a product, a group or a
// matching type the key is empty, and comparisons with names such as "cards" simply fail.
QString marketingTypeKeyOf(const Product *product)
{
    ProductGroup *group = product ? product->productGroup() : nullptr;
    for (MarketingProductType *type : ProductManager::instance()->marketingTypes()) {
        if (group && type->productGroups().contains(group))
            return type->key();
    }
    return QString();
}

// Takes the first project the master theme pack has for the product. QList::value returns null for
// an empty list, so callers see the same null whether the pack or the project is lacking.
Project *masterTemplateFor(Product *product)
{
    ThemePack *master = ThemePackManager::instance()->masterThemePack();
    if (!master)
        return nullptr;
    return master->projectsForProduct(product).value(0);
}

void wizardEvent(const QString &action, const QString &label)
{
    GoogleAnalyticsManager::instance()->sendEvent(GoogleAnalyticsManager::Wizard, action, label, -1);
}

} // namespace

// Reads a reply of the form {"product": "X", "attributes": [{"name": "startMonth", "id": "3"}]}.
// The product id is handed out even when it is unknown. Year, month and language are written only
// if the reply names them, so callers set their starting values beforehand. Each out pointer may
// be null.
AttributeHash StartScreenWebviewPage::selectedAttributesFromJSON(const QJsonDocument &document, QString *productId,
                                                                 int *startYear, int *startMonth, QLocale *language)
{
    AttributeHash result;
    const QVariantMap reply = document.toVariant().toMap();
    const QString id = reply.value(QStringLiteral("product")).toString();
    if (productId)
        *productId = id;
    Product *product = ProductManager::instance()->productForId(id);
    // An unknown product leaves the list of names empty. The loop over catalogue attributes then
    // does nothing, which is also what keeps the null product from being used there.
    const QList<const char *> names = product ? product->attributeNames() : QList<const char *>();
    for (const QVariant &element : reply.value(QStringLiteral("attributes")).toList()) {
        const QVariantMap option = element.toMap();
        const QString name = option.value(QStringLiteral("name")).toString();
        const QString valueId = option.value(QStringLiteral("id")).toString();
        // The hash keeps the year as the text received, the out parameter as a number. Text that
        // is no number becomes 0 there. The month is treated the same way.
        if (name == QLatin1String(PropertyKeys::startYear)) {
            result.insert(PropertyKeys::startYear, calendarValue(PropertyKeys::startYear, valueId));
            if (startYear)
                *startYear = valueId.toInt();
        } else if (name == QLatin1String(PropertyKeys::startMonth)) {
            result.insert(PropertyKeys::startMonth, calendarValue(PropertyKeys::startMonth, valueId));
            if (startMonth)
                *startMonth = valueId.toInt();
        } else if (name == QLatin1String(PropertyKeys::language)) {
            // QLocale falls back to the C locale for a code it doesn't know, so an unknown
            // language raises no error here.
            const QLocale locale(valueId);
            result.insert(PropertyKeys::language, calendarValue(PropertyKeys::language, locale));
            if (language)
                *language = locale;
        } else if (name == QLatin1String(AttributeName::PhotoPrintStyle)) {
            // Photo styles are built from the id alone. productOptionEntries offers them from
            // fixed lists, so they aren't looked up among the product's catalogue values.
            result.insert(AttributeName::PhotoPrintStyle, AttributeValue::createPhotoPrintStyleAttribute(valueId));
        } else if (name == QLatin1String(AttributeName::PhotoStripStyle)) {
            result.insert(AttributeName::PhotoStripStyle, AttributeValue::createPhotoStripStyleAttribute(valueId));
        } else {
            // All other options must name an attribute of the product and an id that attribute
            // has. An option failing either test is dropped without a message.
            for (const char *attribute : names) {
                if (name != QLatin1String(attribute))
                    continue;
                AttributeValue value;
                if (product->attributeValueById(attribute, valueId, &value))
                    result.insert(attribute, value);
                // The name has been found, so no later attribute is tried, even if the id was
                // unknown.
                break;
            }
        }
    }
    return result;
}

// Parses the page's text into one bundle for createProject and createProjectWithAuto. The document
// is kept in it because the latter also reads the fill options from there.
StartScreenWebviewPage::Selection StartScreenWebviewPage::readSelection(const QString &json) const
{
    Selection selection;
    QJsonParseError error;
    selection.document = QJsonDocument::fromJson(json.toUtf8(), &error);
    // With unreadable JSON nothing is looked up and no product is set; the callers end on a
    // missing product.
    if (error.error != QJsonParseError::NoError)
        return selection;
    QString productId;
    selection.attributes = selectedAttributesFromJSON(selection.document, &productId, &selection.startYear,
                                                      &selection.startMonth, &selection.language);
    // The parser hands out only the id, so the product is looked up once more here. The warning
    // covers an id that the catalogue doesn't know.
    selection.product = ProductManager::instance()->productForId(productId);
    if (!selection.product)
        qWarning().noquote() << QStringLiteral("Product not found for id") << productId;
    return selection;
}

// Decides by the start screen's mode, the product and the edition which way the selection goes. A
// selection without a product, or a page without its start screen, is ignored.
void StartScreenWebviewPage::createProject(const QString &json)
{
    const Selection selection = readSelection(json);
    Product *product = selection.product;
    const AttributeHash &attributes = selection.attributes;
    StartScreenWidget *startScreen = startScreenWidget();
    if (!product || !startScreen)
        return;
    // Changes to an existing project leave here, before the events below, so that only the start
    // of a new project is reported as a product selection.
    switch (startScreen->currentMode()) {
    case StartScreenWidget::FormatChangeMode:
        startFormatChange(product, attributes, false);
        return;
    case StartScreenWidget::CopyThemePackProjectMode:
        startFormatChange(product, attributes, true);
        return;
    case StartScreenWidget::ProductOptionChangeMode:
        startProductOptionChange(product, attributes, selection.startYear, selection.startMonth, selection.language);
        return;
    default:
        break;
    }
    // Sent before the question about filling. createProjectWithAuto doesn't send these events
    // itself, so a later place would lose them for products that take that way.
    sendGoogleEvents(product, attributes);
    // The key is empty if no marketing type holds the product; it is then neither "cards" nor
    // "calendars".
    const QString type = marketingTypeKeyOf(product);
    const bool masterEdition = ApplicationDefault::isMasterThemePackVersion();
    const bool madeFromTemplate = product->isPhotoPrint() || product->isPhotoStrip() || product->isAdventCalendar()
                                  || type == QLatin1String("cards");
    // A calendar is asked about filling like a book where its catalogue entry allows it; made
    // without its template, its months would have no place for a photo.
    const bool asksForFilling = type != QLatin1String("calendars") || product->useAutoFill();
    // No project is made when the fill screen is requested. createProjectWithAuto makes it later,
    // from a JSON text that also carries the fill options.
    if (product->useTemplate() && !masterEdition && !madeFromTemplate && asksForFilling) {
        Q_EMIT requestAutoFillScreen();
        return;
    }
    // Photo prints, for example, come from the template in the ordinary edition, but without it in
    // the master edition. A calendar that is not asked about filling takes the way without a theme
    // pack.
    if (!madeFromTemplate || masterEdition)
        createProjectWithoutThemePack(product, attributes);
    else
        createProjectWithThemePack(product, attributes);
}

// Continues after the question about filling. Without autofill the project comes from the template
// and the flow ends; with autofill a new project goes to the image picker, and the flow stays
// open.
void StartScreenWebviewPage::createProjectWithAuto(const QString &json)
{
    const Selection selection = readSelection(json);
    Product *product = selection.product;
    const AttributeHash &attributes = selection.attributes;
    StartScreenWidget *startScreen = startScreenWidget();
    if (!product || !startScreen)
        return;
    const QVariantMap options = selection.document.toVariant().toMap().value(QStringLiteral("autofillOptions")).toMap();
    // A missing option reads as false, so a reply without fill options takes the plain template.
    if (!options.value(QStringLiteral("autofill")).toBool()) {
        createProjectWithThemePack(product, attributes);
        trackTimeElapsed(QStringLiteral("SpendTimeAutoLayoutChooser"));
        wizardEvent(QStringLiteral("ProjectStartType"), QStringLiteral("WithAutoLayout"));
        return;
    }
    qInfo().noquote() << QStringLiteral("Trying to find themepack for ") + product->productId();
    // Looked up before anything is tracked, so the autofill events below are sent only if a
    // template exists.
    Project *themePackProject = masterTemplateFor(product);
    if (!themePackProject) {
        qInfo().noquote() << QStringLiteral("cannot find project for product \"%1\" in master themepack")
                                 .arg(product->productId());
        if (DocumentManager::isInitialized())
            DocumentManager::instance()->showNoMasterThemepackHint();
        // Without a template there is nothing to fill.
        return;
    }
    trackTimeElapsed(QStringLiteral("SpendTimeAutoLayoutChooser"));
    wizardEvent(QStringLiteral("ProjectStartType"), QStringLiteral("WithAutoFill"));
    // A missing number counts as 0 and is reported as "0". Only -1 sends no event; the number
    // itself is passed on unchanged in either case.
    const int itemsPerPage = options.value(QStringLiteral("itemsPerPage"), 0).toInt();
    if (itemsPerPage != -1)
        wizardEvent(QStringLiteral("ChangeItemsPerPage"), QString::number(itemsPerPage));
    QString error;
    // Unlike createProjectWithThemePack, this call passes no attributes; they reach the project
    // only through postCreateWithAttributes below.
    Project *project =
        Project::projectFromThemePackProject(product, themePackProject, true, -1, itemsPerPage, nullptr, &error);
    if (!project) {
        qInfo().noquote() << error;
        return;
    }
    project->postCreateWithAttributes(attributes);
    // The picker answers for the project from here on.
    NavigationWidget* stack = navigationWidget();
    // A push during a slide would be dropped, and the project with it.
    if (!stack || stack->animationIsRunning()) {
        // No page has taken the project over yet, so it has to be discarded here before the method
        // returns.
        StartScreenImagePickerNavigationPage::discardProject(project);
        return;
    }
    stack->push(new StartScreenImagePickerNavigationPage(startScreen, project, stack, this, {}), true);
}

// Makes the project from the master template at the product's smallest page count and ends the
// flow with it. If the template is missing a hint is shown; if the creation fails the reason is
// only logged, and the start screen stays open.
void StartScreenWebviewPage::createProjectWithThemePack(Product *product, const AttributeHash &attributes)
{
    StartScreenWidget *startScreen = startScreenWidget();
    Project *themePackProject = masterTemplateFor(product);
    if (!themePackProject) {
        if (DocumentManager::isInitialized())
            DocumentManager::instance()->showNoMasterThemepackHint();
        return;
    }
    QString error;
    Project *project = Project::projectFromThemePackProject(product, themePackProject, false, product->pageCountMin(),
                                                            -1, &attributes, &error);
    if (!project) {
        qDebug().noquote() << QStringLiteral("can not create project") << error;
        return;
    }
    // Comes before finish, because finish may run the flow's callback at once, and that callback
    // should find the project with its attributes applied.
    project->postCreateWithAttributes(attributes);
    if (startScreen)
        startScreen->finish(project);
}

// Makes the project from the product alone, in the same steps as createProjectWithThemePack.
void StartScreenWebviewPage::createProjectWithoutThemePack(Product *product, const AttributeHash &attributes)
{
    StartScreenWidget *startScreen = startScreenWidget();
    // The master theme pack is required although its template isn't used here. Only the theme pack
    // version may go on without it.
    if (!ThemePackManager::instance()->masterThemePack() && !ApplicationDefault::isThemePackVersion()) {
        if (DocumentManager::isInitialized())
            DocumentManager::instance()->showNoMasterThemepackHint();
        return;
    }
    QString error;
    Project *project = Project::projectFromProduct(product, false, &error);
    if (!project) {
        qDebug().noquote() << QStringLiteral("can not create project") << error;
        return;
    }
    project->postCreateWithAttributes(attributes);
    if (startScreen)
        startScreen->finish(project);
}

// Warns if the page count of the open project doesn't suit the new product. The messages only
// inform: whatever they say, the method goes on to confirmProduct.
void StartScreenWebviewPage::startFormatChange(Product *product, const AttributeHash &attributes, bool copy)
{
    Project *active = DocumentManager::isInitialized() ? DocumentManager::instance()->activeProject() : nullptr;
    // Without an open project there is nothing to compare, and folded cards are left out of the
    // comparison.
    if (active && active->product() && active->product()->productType() != Product::CardFolded) {
        const int pages = Project::pageCount(active->sheets());
        // With 60 pages and a maximum of 48 the first message tells of dropped pages. With 20
        // pages and a minimum of 24 the second tells of added ones, as it does for a count within
        // the limits that the cart would not accept.
        if (pages > product->pageCountMax()) {
            QMessageBox::information(this, tr("Information"),
                                     tr("Achtung: Die neu ausgewählte Produkt-Kategorie lässt nicht gleich viele "
                                        "Seiten zu wie Ihr aktuelles Projekt! Wenn Sie die Kopie erstellen, werden am "
                                        "Buchende Seiten weggelassen."));
        } else if (pages < product->pageCountMin() || !product->isPageCountValidForCart(pages)) {
            QMessageBox::information(this, tr("Information"),
                                     tr("Achtung: Die neu ausgewählte Produkt-Kategorie muss mehr Seiten aufweisen als "
                                        "Ihr aktuelles Projekt beinhaltet! Wenn Sie die Kopie erstellen, werden am "
                                        "Buchende automatisch leere Seiten hinzugefügt, die Sie neu gestalten "
                                        "können."));
        }
    }
    confirmProduct(product, attributes);
}

// Reports which attributes the user moved away from their defaults. Only the attribute's name is
// sent, not the chosen value.
void StartScreenWebviewPage::sendAttributeGoogleEvents(Product *product, GoogleAnalyticsManager::EventCategory category,
                                                       const AttributeHash &attributes)
{
    GoogleAnalyticsManager *analytics = GoogleAnalyticsManager::instance();
    for (auto it = attributes.cbegin(); it != attributes.cend(); ++it) {
        const AttributeValue &value = it.value();
        const QString id = value.text(AttributeValue::kIdKey);
        // Empty and hidden values are passed over, as are those whose id equals the product's
        // default for the same attribute.
        if (!value.isEmpty() && !value.flag(AttributeValue::kHiddenKey)
            && id != product->defaultAttributeValue(it.key()).text(AttributeValue::kIdKey))
            analytics->sendEvent(category, QStringLiteral("AttributeChanged"), QLatin1String(it.key()), -1);
    }
    if (product->productType() != Product::Calendar)
        return;
    const AttributeValue month = attributes.value(PropertyKeys::startMonth);
    // January is the month preselected for a new calendar, and a missing month reads as 1, so
    // neither counts as a change.
    if (month.value(PropertyKeys::startMonth, 1).toInt() != 1)
        wizardEvent(QStringLiteral("AttributeChanged"), QStringLiteral("startMonth"));
    const QDate today = QDate::currentDate();
    // Mirrors the preselection in productOptionEntries. In August 2024 the expected year is 2025,
    // so choosing 2024 is reported and keeping 2025 is not.
    const int expectedYear = today.year() + (today.month() > 6 ? 1 : 0);
    const AttributeValue year = attributes.value(PropertyKeys::startYear);
    if (year.value(PropertyKeys::startYear, 1).toInt() != expectedYear)
        wizardEvent(QStringLiteral("AttributeChanged"), QStringLiteral("startYear"));
}

// Reports the product first, then its changed attributes, and last the time spent choosing.
void StartScreenWebviewPage::sendGoogleEvents(Product *product, const AttributeHash &attributes)
{
    wizardEvent(QStringLiteral("ProductSelected"), product->productId());
    sendAttributeGoogleEvents(product, GoogleAnalyticsManager::Wizard, attributes);
    trackTimeElapsed(QStringLiteral("SpendTimeProductFormatChooser"));
}
