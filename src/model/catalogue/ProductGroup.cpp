/*
 * Gives a product group its texts, its place among other groups and several yes/no traits, most of
 * them decided by comparing the group key with fixed names. ProductManager::createProductGroups
 * builds the groups, orders them with productGroupSorter and uses allProductsDisabled to decide
 * which ones reach a marketing type. marketingTypeKey takes the opposite way and searches the
 * finished marketing types, so its answer depends on the catalogue being built.
 */
#include "model/catalogue/ProductGroup.h"

#include "app/ApplicationDirectories.h"
#include "app/LocalisationUtilities.h"
#include "model/catalogue/MarketingProductType.h"
#include "model/catalogue/Product.h"
#include "model/catalogue/ProductManager.h"

#include <QDir>
#include <QHash>

// Both texts are looked up once, here, from the key: "cup" takes its title from "cup" and its
// description from "cup_desc". The product list is kept in the order given; ProductManager sorts
// it beforehand and later reads the first entry.
ProductGroup::ProductGroup(const QString& key, const QList<Product*>& products)
    : mKey(key)
    , mTitle(LocalisationUtilities::instance()->translatedProductString(key))
    , mDescription(LocalisationUtilities::instance()->translatedProductString(QStringLiteral("%1_desc").arg(key)))
    , mProducts(products)
{
}

double ProductGroup::sortNumber() const
{
    // The numbers restart in each section, so they rank related groups only: "premium" and
    // "puzzle" both have 1. Fractions let a group sit between two others, as 2.5 puts "cube_flat"
    // after "flatbook" (2) and before "signature_flat" (3).
    static const QHash<QString, double> numbers = {
        // books
        {QStringLiteral("premium"), 1},
        {QStringLiteral("flatbook"), 2},
        {QStringLiteral("cube_flat"), 2.5},
        {QStringLiteral("signature_flat"), 3},
        {QStringLiteral("professional"), 4},
        {QStringLiteral("flatbookplus"), 5},
        {QStringLiteral("realphoto"), 6},
        {QStringLiteral("realphotoplus"), 7},
        {QStringLiteral("softcover"), 8},
        {QStringLiteral("booklet"), 9},
        {QStringLiteral("wired"), 10},
        // calendars
        {QStringLiteral("adventcalendar-elegant"), 4},
        {QStringLiteral("adventcalendar"), 5},
        {QStringLiteral("adventcalendar-winterwonderland"), 6},
        {QStringLiteral("adventcalendar-snowrabbit"), 7},
        {QStringLiteral("stylecalendar"), 8},
        {QStringLiteral("calendar"), 10},
        {QStringLiteral("deskcalendar"), 11},
        {QStringLiteral("deskcalendar-walnut"), 12},
        {QStringLiteral("monthlyplannercalendar"), 14},
        {QStringLiteral("familyplannercalendar"), 15},
        {QStringLiteral("realphotocalendar"), 17},
        {QStringLiteral("deskcalendar-refill"), 18},
        {QStringLiteral("stylecalendar-refill"), 19},
        // cards
        {QStringLiteral("photoCard"), 1},
        {QStringLiteral("cardFolded"), 2},
        // wall pictures
        {QStringLiteral("acryl"), 1},
        {QStringLiteral("aludibond"), 2},
        {QStringLiteral("gallery"), 3},
        {QStringLiteral("forex"), 4},
        {QStringLiteral("canvas"), 5},
        {QStringLiteral("poster"), 6},
        {QStringLiteral("flyer"), 11},
        {QStringLiteral("foldflyer"), 12},
        // gifts
        {QStringLiteral("puzzle"), 1},
        {QStringLiteral("cup"), 2},
        {QStringLiteral("smartphonecase"), 3},
        {QStringLiteral("voucher"), 4},
        // photos
        {QStringLiteral("photoprints"), 1},
        {QStringLiteral("photoprints-wood"), 2},
        {QStringLiteral("photoprints-walnut"), 3},
        {QStringLiteral("photoprints-brass"), 4},
        {QStringLiteral("photostrips"), 5},
    };
    // A key that is not in the table gets 0.0 and so sorts ahead of every listed group. The lookup
    // is case-sensitive: "photoCard" gives 1, "photocard" gives 0.
    return numbers.value(mKey, 0.0);
}

bool ProductGroup::hasDetailView() const
{
    // The listing holds the folder's own entries, so any existing folder counts.
    return !QDir(ApplicationDirectories::productGroupImagesDirectory(mKey)).entryList().isEmpty();
}

bool ProductGroup::hasMaterialCover() const
{
    return mKey == QLatin1String("professional") || mKey == QLatin1String("realphotoplus")
        || mKey == QLatin1String("flatbookplus");
}

bool ProductGroup::hasExternalLink(const QString& key)
{
    return key == QLatin1String("puzzle") || key == QLatin1String("smartphonecase") || key == QLatin1String("voucher")
        || key == QLatin1String("cup");
}

bool ProductGroup::isPhotoPrints(const QString& key)
{
    return key == QLatin1String("photoprints") || key == QLatin1String("photoprints-wood")
        || key == QLatin1String("photoprints-brass") || key == QLatin1String("photoprints-walnut");
}

bool ProductGroup::allProductsDisabled() const
{
    for (const Product* product : mProducts) {
        if (!product->productDisabled())
            return false;
    }
    return true;
}

// Empty before the catalogue is built, and also for a group whose products are all disabled, since
// createProductGroups puts such a group in no marketing type.
QString ProductGroup::marketingTypeKey() const
{
    const QList<MarketingProductType*> types = ProductManager::instance()->marketingTypes();
    for (const MarketingProductType* type : types) {
        const QList<ProductGroup*> groups = type->productGroups();
        for (const ProductGroup* group : groups) {
            // Groups are matched by key, not by pointer.
            if (group->key() == mKey)
                return type->key();
        }
    }
    return QString();
}

bool productGroupSorter(const ProductGroup* a, const ProductGroup* b)
{
    // Strictly less, as std::stable_sort requires; two groups with equal numbers are left in their
    // earlier order.
    return a->sortNumber() < b->sortNumber();
}
