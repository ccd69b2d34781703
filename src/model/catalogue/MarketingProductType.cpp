/*
 * Builds a shop category from its key, taking the title from the translations, and gives the known
 * keys a fixed rank for sorting.
 */
#include "model/catalogue/MarketingProductType.h"

#include "app/LocalisationUtilities.h"

#include <QHash>

MarketingProductType::MarketingProductType(const QString& key, const QList<ProductGroup*>& groups)
    : mKey(key)
    , mTitle(LocalisationUtilities::instance()->translatedProductString(key))
    , mGroups(groups)
{
}

double MarketingProductType::sortNumber() const
{
    static const QHash<QString, double> numbers = {
        {QStringLiteral("books"), 1},     {QStringLiteral("calendars"), 2}, {QStringLiteral("wallpictures"), 3},
        {QStringLiteral("cards"), 4},     {QStringLiteral("photos"), 5},    {QStringLiteral("gifts"), 6},
        {QStringLiteral("projects"), 7},
    };
    // A key outside the table gets 0 and so ranks below books.
    return numbers.value(mKey, 0.0);
}
