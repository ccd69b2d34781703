/*
 * Reads a holiday's date and names from its XML element and picks the name for a locale.
 */
#include "online/HolidayDayDefinition.h"

#include <QDomElement>

HolidayDayDefinition::HolidayDayDefinition(const QDate& date)
    : mDate(date)
{
}

HolidayDayDefinition::HolidayDayDefinition(const QDomElement& element)
{
    for (QDomElement child = element.firstChildElement(); !child.isNull(); child = child.nextSiblingElement()) {
        // Each tag other than "value" counts as a language; if one occurs twice, the later name
        // wins.
        if (child.tagName() == QLatin1String("value"))
            mDate = QDate::fromString(child.text(), QStringLiteral("yyyyMMdd"));
        else
            mNames.insert(child.tagName(), child.text());
    }
}

QString HolidayDayDefinition::translatedName(const QLocale& locale) const
{
    if (mNames.isEmpty())
        return QString();
    // "de_AT" becomes "de"; without a German name, the "en" entry is used.
    QString language = locale.name();
    if (language.size() > 2)
        language = language.left(2);
    language = language.toLower();
    if (mNames.contains(language))
        return mNames.value(language);
    return mNames.value(QStringLiteral("en"));
}
