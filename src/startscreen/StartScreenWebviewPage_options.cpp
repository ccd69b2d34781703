// The options the start page offers for one product, preselected from the catalogue or, while
// the open project's options are changed, from that project.

#include "startscreen/StartScreenWebviewPage.h"

#include "app/Price.h"
#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "model/calendar/Calendar.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/Product.h"
#include "model/persistence/PropertyKeys.h"
#include "model/project/Project.h"
#include "startscreen/StartScreenWidget.h"
#include "widgets/toolkit/NavigationWidget.h"

#include <QCoreApplication>
#include <QDate>
#include <QLocale>
#include <QMap>

#include <cstring>

namespace {

// Null until the document manager is initialised, so that building options never asks for its
// instance too early. Callers test the result before using it.
Project *activeProject()
{
    return DocumentManager::isInitialized() ? DocumentManager::instance()->activeProject() : nullptr;
}

// Kinds are compared by their text, because the same name may arrive through different pointers.
// Two nulls match, while one null against a name is false without strcmp being handed the null.
bool sameKind(const char *a, const char *b)
{
    return a == b || (a && b && std::strcmp(a, b) == 0);
}

} // namespace

// Gives the option entries their common keys; the callers add extras such as valueText, amount or
// childs afterwards. The isInactive key is written only when true, so its absence means the option
// can be chosen.
QJsonObject StartScreenWebviewPage::createJSONObject(const QString &id, const QString &name, const QString &price,
                                                     const QString &translatedName, bool isDefault,
                                                     const QString &caption, bool isInactive) const
{
    QJsonObject entry;
    entry.insert(QStringLiteral("id"), id);
    entry.insert(QStringLiteral("name"), name);
    entry.insert(QStringLiteral("translatedName"), translatedName);
    entry.insert(QStringLiteral("isDefault"), isDefault);
    entry.insert(QStringLiteral("caption"), caption);
    entry.insert(QStringLiteral("price"), price);
    if (isInactive)
        entry.insert(QStringLiteral("isInactive"), true);
    return entry;
}

// An empty product key means that no option change is under way, and then no product matches, not
// even one whose own id is empty.
bool StartScreenWebviewPage::isOptionChangeOf(const Product *product) const
{
    return !mProductKey.isEmpty() && product && mProductKey == product->productId();
}

// Turns one catalogue value into an entry. The price is a text made for reading, while the amount
// is a plain number for adding up. The product must not be null, since its names and page prices
// are asked for without a test.
QJsonObject StartScreenWebviewPage::createJSONObject(const AttributeValue &value, Product *product) const
{
    const char *kind = value.kind();
    QString price;
    // The label shows one surcharge: the price per product wins, and the price per page is looked
    // at only when the former is zero. With both at zero the label stays empty.
    const Price perProduct = value.priceAddPerProduct();
    if (perProduct.value() != 0.0) {
        price = QStringLiteral("+%2").replace(QLatin1String("%2"), perProduct.valueForHumans());
    } else if (const double perPage = value.priceAddPerPage().value(); perPage != 0.0) {
        const QString amount = Price(product->calculatePriceAddPerPage(-1, perPage)).valueForHumans();
        // With a fixed number of sheets the user can't add pages, so the label leaves out the
        // words "per Page". The amount is put in after translation, which lets a translation place
        // it anywhere in its sentence.
        const QString pattern = product->hasFixedSheetCount()
                                    ? QStringLiteral("+%2")
                                    : QCoreApplication::translate("StartScreenWebviewPage", "+%2 per Page");
        price = QString(pattern).replace(QLatin1String("%2"), amount);
    }
    const QString id = value.text(AttributeValue::kIdKey);
    // A check box stands alone: ticked only when the catalogue says so, never for want of a default.
    const bool isCheckBox = value.flag(AttributeValue::kIsCheckBoxAttributeKey);
    bool isDefault = value.flag(isCheckBox ? AttributeValue::kCheckedKey : AttributeValue::kDefaultKey);
    Project *project = activeProject();
    // While the options of the open project are changed, its own value replaces the catalogue's
    // preselection. If the project holds no value of this kind, no entry of the kind is marked,
    // not even the catalogue's default.
    if (isOptionChangeOf(product) && project) {
        const AttributeValue current = project->attribute(kind);
        isDefault = !current.isEmpty() && current.text(AttributeValue::kIdKey) == id;
    }
    // The kind travels as "name" and the value as "id"; selectedAttributesFromJSON looks for this
    // same pair when the choice comes back.
    QJsonObject entry = createJSONObject(id, QLatin1String(kind), price, product->localizedAttributeName(kind),
                                         isDefault, QString(), false);
    entry.insert(QStringLiteral("valueText"), product->localizedAttributeName(id));
    if (isCheckBox)
        entry.insert(QStringLiteral("isCheckBox"), true);
    // What choosing the value adds to the start price, so that the page can show the total.
    const int pages = product->pageCountMin();
    // Both surcharges are summed here, the one per page calculated at the smallest page count the
    // product allows, because that is the size the start price is shown for.
    entry.insert(QStringLiteral("amount"),
                 perProduct.value() + product->calculatePriceAddPerPage(pages, value.priceAddPerPage().value()));
    return entry;
}

QJsonObject StartScreenWebviewPage::createPhotoStripStyleJSONObject(const char *const &style, Product *product) const
{
    return photoStyleEntry(style, AttributeName::PhotoStripStyle, QStringLiteral("photoStripStyleClassicWhite"),
                           product);
}

QJsonObject StartScreenWebviewPage::createPhotoPrintStyleJSONObject(const char *const &style, Product *product) const
{
    return photoStyleEntry(style, AttributeName::PhotoPrintStyle, QStringLiteral("photoPrintStyleWithoutFrame"),
                           product);
}

// Both photo style methods end here and differ only in the kind and the style they preselect. That
// first style holds until the active project has a value of this kind, whose id then decides.
QJsonObject StartScreenWebviewPage::photoStyleEntry(const char *style, const char *kind, const QString &firstStyle,
                                                    Product *product) const
{
    const QString id = QLatin1String(style);
    bool isDefault = id == firstStyle;
    if (Project *project = activeProject()) {
        const AttributeValue current = project->attribute(kind);
        if (!current.isEmpty())
            isDefault = current.text(AttributeValue::kIdKey) == id;
    }
    const QString caption = product->localizedAttributeName(id);
    QJsonObject entry =
        createJSONObject(id, QLatin1String(kind), QString(), product->localizedAttributeName(kind), isDefault, caption,
                         false);
    // The style's name serves twice, as the caption and as the value's text.
    entry.insert(QStringLiteral("valueText"), caption);
    return entry;
}

// Collects the entries in a fixed sequence: calendar choices, then photo styles, then the
// catalogue's attributes in the order the product lists them as visible.
QJsonArray StartScreenWebviewPage::productOptionEntries(Product *product) const
{
    QJsonArray options;
    Project *project = activeProject();
    // Set only while the options of the open project are changed. Null means a new product, and
    // each calendar choice below then falls back to a default of its own.
    Calendar *calendar = isOptionChangeOf(product) && project ? project->calendar() : nullptr;

    if (product->isCalendar()) {
        const QDate today = QDate::currentDate();
        // From July on the next year is preselected: 30 June 2024 gives 2024, 1 July 2024 gives
        // 2025. sendAttributeGoogleEvents uses the same rule to tell a changed year from an
        // untouched one, so the two must be altered together.
        const int preselectedYear = calendar ? calendar->startYear() : today.year() + (today.month() > 6 ? 1 : 0);
        const QString yearName = product->localizedAttributeName(QStringLiteral("startYear"));
        // The shared entry has no valueText, so it is added to a copy that goes straight into the
        // array.
        auto withText = [](QJsonObject entry, const QString &text) {
            entry.insert(QStringLiteral("valueText"), text);
            return entry;
        };
        // Years that can't be chosen are still listed, but marked inactive. The id is the year as
        // text and is turned back into a number when the selection is read.
        for (int year : Calendar::startYearList(calendar ? calendar->startYear() : 0))
            options.append(withText(createJSONObject(QString::number(year), QStringLiteral("startYear"), QString(),
                                                     yearName, year == preselectedYear, QString(),
                                                     !Calendar::startYearIsActive(year)),
                                    QString::number(year)));
        const int preselectedMonth = calendar ? calendar->startMonth() : 1;
        const QString monthName = product->localizedAttributeName(QStringLiteral("startMonth"));
        const QLocale uiLocale(UserDefault::userLanguage());
        // Months are numbered from 1 for January, as QLocale counts them. The standalone form is
        // the one for a month named without a day, which differs in some languages.
        for (int month = 1; month <= 12; ++month)
            options.append(withText(createJSONObject(QString::number(month), QStringLiteral("startMonth"), QString(),
                                                     monthName, month == preselectedMonth, QString(), false),
                                    uiLocale.standaloneMonthName(month)));
        const QString languageName = product->localizedAttributeName(QStringLiteral("language"));
        for (const CalendarLanguage &language : Calendar::availibleLanguages()) {
            // The project's language is compared as a locale, the user's as a code. The entry's id
            // is the code, from which the selection later builds a locale again.
            const bool isDefault = calendar ? calendar->language() == language.locale
                                            : UserDefault::userLanguage() == language.code;
            options.append(withText(createJSONObject(language.code, QStringLiteral("language"), QString(),
                                                     languageName, isDefault, language.name, false),
                                    language.name));
        }
    }

    if (product->isPhotoStrip()) {
        for (const char *style : {"photoStripStyleClassicWhite", "photoStripStyleVintage", "photoStripStyleCustom"})
            options.append(createPhotoStripStyleJSONObject(style, product));
    } else if (product->isPhotoPrint()) {
        for (const char *style : {"photoPrintStyleWithoutFrame", "photoPrintStylePolaroid", "photoPrintStyleWhiteFrame"})
            options.append(createPhotoPrintStyleJSONObject(style, product));
    }

    const QList<const char *> visible = product->attributeNamesVisibleForHumans();
    // Entries gathered so far are returned, so a calendar or photo product without visible
    // attributes still offers its own choices.
    if (visible.isEmpty())
        return options;
    QJsonArray coverMaterials;
    // Cover materials are prepared before the main loop because they are nested: one entry for
    // each product code, holding its values as children. They are asked for only if the product
    // offers the kind.
    const QList<const char *> offered = product->attributeNames();
    if (std::any_of(offered.cbegin(), offered.cend(),
                    [](const char *kind) { return sameKind(kind, AttributeName::CoverMaterial); })) {
        // Ordered by product code, so the entries keep one order from run to run.
        QMap<QString, QJsonArray> byCode;
        for (const AttributeValue &value : product->attributeValues(AttributeName::CoverMaterial)) {
            QJsonObject child = createJSONObject(value, product);
            child.insert(QStringLiteral("color"), value.text(AttributeValue::kColorKey));
            byCode[value.text(AttributeValue::kProductCodeKey)].append(child);
        }
        for (auto it = byCode.cbegin(); it != byCode.cend(); ++it) {
            const QJsonArray &children = it.value();
            // The parent counts as preselected as soon as one of its children is. With three
            // children under one code and the second marked as default, both that child and the
            // parent are marked.
            const bool anyDefault = std::any_of(children.begin(), children.end(), [](const QJsonValue &child) {
                return child.toObject().value(QStringLiteral("isDefault")).toBool();
            });
            // A group comes into being only when a child is appended to it, so there is a first
            // child to take the price from.
            QJsonObject entry = createJSONObject(
                it.key(), QLatin1String(AttributeName::CoverMaterial),
                children.first().toObject().value(QStringLiteral("price")).toString(),
                product->localizedAttributeName(AttributeName::CoverMaterial), anyDefault, QString(), false);
            entry.insert(QStringLiteral("childs"), children);
            coverMaterials.append(entry);
        }
    }
    for (const char *kind : visible) {
        if (sameKind(kind, AttributeName::CoverMaterial)) {
            // The nested entries go in where the visible list names the cover material. If the
            // list doesn't name it, they are prepared but not offered.
            for (const QJsonValue &entry : coverMaterials)
                options.append(entry);
            continue;
        }
        // Embossing kinds get no entries here, even when the product lists them as visible.
        if (sameKind(kind, AttributeName::EmbossingBox) || sameKind(kind, AttributeName::EmbossingColor)
            || sameKind(kind, AttributeName::EmbossingFont))
            continue;
        // Only an option change can hide the orientation, when the open project doesn't allow it
        // to be changed. A new product keeps the choice.
        if (sameKind(kind, AttributeName::Orientation) && isOptionChangeOf(product) && project
            && !offersOrientationChange(project))
            continue;
        for (const AttributeValue &value : product->attributeValues(kind))
            options.append(createJSONObject(value, product));
    }
    return options;
}
