/*
 * Shows the project's product data and price as a form that is discarded and built anew at each
 * refresh. rowToMask(), the project's sheet-list signal and a changed project attribute all lead
 * to renewLayout(). It collects caption and value pairs from addMainInfos() and then
 * addAttributes(), with a flag passed between them so that the orientation is not listed twice.
 * The price travels apart from the rows, which hold only a marker where the price label and
 * discount link belong. At the end the same price text is emitted through the cart order.
 */
#include "widgets/panels/ProjectInformationWidget.h"

#include "app/Price.h"
#include "app/Utilities.h"
#include "controller/DocumentManager.h"
#include "edit/DrawingProjectWidgetInfo.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductGroup.h"
#include "model/page/EmbossingTextItem.h"
#include "model/page/MaterialCoverSheet.h"
#include "model/persistence/PropertyKeys.h"
#include "model/project/Project.h"
#include "online/ExternalLinkLoader.h"
#include "order/CartManager.h"
#include "order/CartOrder.h"
#include "widgets/panels/NonHideAbleSideBarContainerWidget.h"
#include "widgets/panels/SideBarContainerWidget.h"
#include "widgets/toolkit/ClickLabel.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/toolkit/TransparentWidget.h"

#include <QDesktopServices>
#include <QFormLayout>
#include <QLabel>
#include <QPointer>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {

// Compared with the whole value text in renewLayout(), so no ordinary row may carry this exact
// string.
const QString kPriceMarker = QStringLiteral("<<PRICE>>");

// Compares the characters with qstrcmp(), since == on two const char pointers would only compare
// addresses.
bool offersKind(const Product* product, const char* kind)
{
    for (const char* offered : product->attributeNames()) {
        if (qstrcmp(offered, kind) == 0)
            return true;
    }
    return false;
}

bool isOneOf(const char* kind, std::initializer_list<const char*> kinds)
{
    for (const char* each : kinds) {
        if (qstrcmp(each, kind) == 0)
            return true;
    }
    return false;
}

// Wall pictures show their orientation among the main rows.
bool showsOrientationFirst(Product::ProductType type)
{
    // A product type not listed here still gets its orientation from addAttributes(), further down
    // the form, if that attribute is visible for the product.
    switch (type) {
    case Product::Canvas:
    case Product::Poster:
    case Product::Acryl:
    case Product::AluDibond:
    case Product::Forex:
    case Product::Gallery:
        return true;
    default:
        return false;
    }
}

} // namespace

// Without a container, triggerAnimation() emits this panel's animationTriggered() signal instead
// of animating a section.
ProjectInformationWidget::ProjectInformationWidget(SideBarContainerWidget* container, QWidget* parent)
    : PropertyWidget(parent)
{
    setObjectName(QStringLiteral("projectInformationWidget"));
    if (container)
        setSideBarContainer(container);
}

ProjectInformationWidget::~ProjectInformationWidget() = default;

void ProjectInformationWidget::setupConnections()
{
    PropertyWidget::setupConnections();
    if (Project* owner = project())
        connect(owner, &Project::didModifySheetList, this, &ProjectInformationWidget::renewLayout, Qt::UniqueConnection);
}

// The info is not read: the data comes from the project of the workspace kept by init(), which
// therefore has to run first.
void ProjectInformationWidget::rowToMask(const DrawingProjectWidgetInfo&)
{
    renewLayout();
}

void ProjectInformationWidget::onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key,
                                                   const QVariant&, const QVariant&)
{
    if (mUpdating)
        return;
    // Changes that arrive while the form is being rebuilt from here are ignored, so a rebuild
    // cannot start another one through this slot. The rollback resets the flag on every way out.
    QScopedValueRollback<bool> guard(mUpdating, true);
    Project* owner = project();
    // The observer must be the project itself; an attribute change reported for another object
    // does not alter these rows.
    if (key == PropertyKeys::attribute && owner && observer == static_cast<PropertyObserver*>(owner))
        renewLayout();
}

void ProjectInformationWidget::renewLayout()
{
    // Qt refuses a new layout while the widget still has one, so the old one is deleted first.
    // takeAt() hands the item over to the caller, and deleting an item does not delete its widget,
    // hence the two deletes.
    if (QLayout* old = layout()) {
        while (QLayoutItem* item = old->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        delete old;
    }

    auto* form = new QFormLayout();
    form->setContentsMargins(0, 0, 0, 0);
    form->setLabelAlignment(Qt::AlignLeft);
    auto* formHolder = new TransparentWidget();
    formHolder->setLayout(form);
    auto* container = new NonHideAbleSideBarContainerWidget(this);
    container->addWidgetWithoutSpace(formHolder);
    auto* outer = new QVBoxLayout();
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(container);

    // May be null. Until the price row takes it, the label has no parent and belongs to this
    // method.
    QWidget* discount = createDiscountLabel();
    // Computed once, so the form and the cart signal carry the same text.
    const QString price = calculatedPrice();
    Rows rows;
    bool orientationShown = false;
    addMainInfos(rows, orientationShown);
    addAttributes(rows, orientationShown);
    for (const auto& row : std::as_const(rows)) {
        if (row.second != kPriceMarker) {
            form->addRow(row.first, styledAttribuesLabel(row.second));
            continue;
        }
        auto* priceHolder = new TransparentWidget();
        auto* priceLayout = new QVBoxLayout(priceHolder);
        priceLayout->setContentsMargins(0, 0, 0, 0);
        priceLayout->setSpacing(0);
        priceLayout->addWidget(styledAttribuesLabel(price));
        // Only the first price row gets the link. Clearing the pointer passes ownership to the
        // layout's widget and turns the delete after the loop into a no-op.
        if (discount) {
            priceLayout->addWidget(discount);
            discount = nullptr;
        }
        form->addRow(row.first, priceHolder);
    }
    // A label without a price row to hold it.
    delete discount;
    setLayout(outer);

    // Sent on every rebuild, even if the price is unchanged, and with an empty text when there is
    // no product.
    Q_EMIT CartManager::sharedCartManager()->cartOrder()->currentProductPriceChanged(price);
}

// Adds the base price for the minimum order quantity, the surcharges of the chosen attributes and
// the embossing boxes. With a base price of 10.00, a minimum quantity of 3 and one attribute
// adding 2.00 per product, the sum is 10 * 3 + 2 = 32.00.
QString ProjectInformationWidget::calculatedPrice() const
{
    const Project* owner = project();
    const Product* product = owner ? owner->product() : nullptr;
    if (!product)
        return QString();
    const int pages = Project::pageCount(owner->sheets());
    double sum = product->priceForPageCountAndQuantity(pages, 1, false).value() * product->orderQuantity().min;
    // Goes through all attribute names of the product, not just the visible ones, so an attribute
    // without a row in the form still counts towards the price.
    for (const char* kind : product->attributeNames()) {
        const AttributeValue value = owner->attribute(kind);
        const double perProduct = value.priceAddPerProduct().value();
        if (perProduct != 0.0)
            sum += perProduct;
        const double perPage = value.priceAddPerPage().value();
        if (perPage != 0.0)
            sum += product->calculatePriceAddPerPage(pages, perPage);
    }
    const SheetList sheets = owner->sheets();
    // The empty check comes first because constFirst() requires an element. Boxes are counted on
    // the first sheet only, and only if it is a material cover: two boxes at 1.50 each add 3.00.
    if (!sheets.isEmpty() && qobject_cast<MaterialCoverSheet*>(sheets.constFirst())) {
        const qsizetype boxes = sheets.constFirst()->itemsOfType<EmbossingTextItem>().size();
        if (boxes > 0)
            sum += double(boxes) * owner->attribute(AttributeName::EmbossingBox).priceAddPerBox().value();
    }
    return Price(sum).valueForHumans();
}

// The order of the appends is the order of the rows on screen. The flag is reset before the early
// return, so the caller gets false when there is no product.
void ProjectInformationWidget::addMainInfos(Rows& rows, bool& orientationShown) const
{
    orientationShown = false;
    const Project* owner = project();
    const Product* product = owner ? owner->product() : nullptr;
    if (!product)
        return;
    const ProductGroup* group = product->productGroup();
    // Titles that would repeat each other are left out. If the product's title equals its
    // description, only the "Format:" row shows that text.
    if (group && group->title() != product->title())
        rows.append({tr("Category:"), group->title()});
    if (product->title() != product->description())
        rows.append({tr("Product:"), product->title()});
    rows.append({tr("Format:"), product->description()});
    if (showsOrientationFirst(product->productType()) && offersKind(product, AttributeName::Orientation)) {
        rows.append({tr("Orientation:"),
                     product->localizedAttributeValue(owner->attribute(AttributeName::Orientation), -1)});
        // Set only when the row was really added; otherwise addAttributes() would skip the
        // orientation and it would appear nowhere.
        orientationShown = true;
    }
    const int quantity = product->orderQuantity().min;
    // The caption names the quantity that calculatedPrice() multiplies by: a folded card with a
    // minimum of 10 reads "Set   10:", one with a minimum of 1 reads "Price:".
    if (product->productType() == Product::CardFolded && quantity >= 2)
        rows.append({tr("Set   %1:").arg(quantity), kPriceMarker});
    else
        rows.append({tr("Price:"), kPriceMarker});
    if (!product->hasFixedSheetCount())
        rows.append({tr("Pagecount:"), tr("%1 pages").arg(Project::pageCount(owner->sheets()))});
}

void ProjectInformationWidget::addAttributes(Rows& rows, bool orientationShown) const
{
    const Project* owner = project();
    const Product* product = owner ? owner->product() : nullptr;
    if (!product)
        return;
    const int pages = Project::pageCount(owner->sheets());
    for (const char* kind : product->attributeNamesVisibleForHumans()) {
        // These kinds are left out of the form only; calculatedPrice() does not use this list.
        if (isOneOf(kind, {AttributeName::EmbossingBox, AttributeName::EmbossingColor, AttributeName::EmbossingFont,
                           AttributeName::CoverMaterial, AttributeName::CoverPaper}))
            continue;
        if (orientationShown && qstrcmp(kind, AttributeName::Orientation) == 0)
            continue;
        const AttributeValue value = owner->attribute(kind);
        const QString caption = addDoubleDotIfNeeded(product->localizedAttributeName(kind));
        QString text;
        // Only the id "not-checked" reads as "No"; any other id, an empty one included, reads as
        // "Yes".
        if (value.flag(AttributeValue::kIsCheckBoxAttributeKey))
            text = value.text(AttributeValue::kIdKey) == QLatin1String("not-checked") ? tr("No") : tr("Yes");
        else
            text = product->localizedAttributeValue(value, pages);
        rows.append({caption, text});
    }
}

// The returned label has no parent, so the caller must place it in a layout or delete it.
QWidget* ProjectInformationWidget::createDiscountLabel()
{
    if (!ExternalLinkLoader::isInitialized())
        return nullptr;
    const QUrl address = ExternalLinkLoader::instance()->localizedUrlForKey(QStringLiteral("quantitiy_discount"));
    // The list comes from the server: only a web page leaves the program.
    if (!isWebAddress(address))
        return nullptr;
    auto* label = new ClickLabel(tr("(Discounts)"));
    label->setObjectName(QStringLiteral("discountLabel"));
    // With the label as context the connection ends when a rebuild deletes it. The address is
    // captured by value, as the local variable is gone by the time of a click.
    connect(label, &ClickLabel::clicked, label, [address] {
        if (!QDesktopServices::openUrl(address))
            DocumentManager::showUnopenedAddress(address);
    });
    return label;
}

// The label gets its parent when it is added to a layout. Word wrap lets a long value run over
// several lines instead of demanding more width.
QLabel* ProjectInformationWidget::styledAttribuesLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setObjectName(QStringLiteral("styledAttribuesLabel"));
    label->setWordWrap(true);
    return label;
}
