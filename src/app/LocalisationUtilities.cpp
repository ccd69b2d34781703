#include "app/LocalisationUtilities.h"

#include "app/UserDefault.h"

#include <QCoreApplication>
#include <QtDebug>

#include <algorithm>

namespace {

struct LanguageCache
{
    bool decided = false;
    QString id;
};

LanguageCache &languageCache()
{
    static LanguageCache cache;
    return cache;
}

} // namespace

LocalisationUtilities *LocalisationUtilities::instance()
{
    // Created on first use and kept for the life of the process.
    static LocalisationUtilities *sInstance = new LocalisationUtilities();
    return sInstance;
}

LocalisationUtilities::LocalisationUtilities()
    : QObject(nullptr)
{
    fillProductTranslations();
}

QString LocalisationUtilities::translatedProductString(const QString &key) const
{
    const auto it = mProductTranslations.constFind(key);
    if (it != mProductTranslations.constEnd())
        return it.value();

    // A ready line for extending the table.
    qDebug("%s", qUtf8Printable(QStringLiteral("mProductTranslations[\"%1\"] = tr(\"%1\");").arg(key)));
    return QCoreApplication::translate("LocalisationUtilities", key.toUtf8().constData());
}

QString LocalisationUtilities::lanId()
{
    LanguageCache &cache = languageCache();
    if (!cache.decided) {
        cache.decided = true;
        cache.id = UserDefault::userLanguage();
    }
    if (!cache.id.isEmpty())
        return cache.id;

    QString id = QLocale::system().name();
    if (id.size() > 2)
        id = id.left(2);
    id = id.toLower();
    if (id != QLatin1String("en") && id != QLatin1String("de") && id != QLatin1String("fr"))
        id = QStringLiteral("en");

    cache.id = id;
    UserDefault::setUserLanguage(id);
    return cache.id;
}

QLocale LocalisationUtilities::lanLocale()
{
    return QLocale(lanId());
}

LocalisationUtilities::ApplicationLanguageList LocalisationUtilities::applicationLanguages()
{
    return {
        {QLocale::German, tr("German"), QStringLiteral("de")},
        {QLocale::English, tr("English"), QStringLiteral("en")},
        {QLocale::French, tr("French"), QStringLiteral("fr")},
    };
}

QString LocalisationUtilities::humanReadableByteSize(quint64 bytes, int *decimals, double *divisor)
{
    int usedDecimals = 0;
    double usedDivisor = 1.0;
    QString unit;
    if (bytes < 1024ULL) {
        unit = tr("B", "the unit for bytes");
    } else if (bytes < 1048576ULL) {
        unit = tr("KB", "the unit for kilobytes");
        usedDivisor = 1024.0;
    } else if (bytes < 1073741824ULL) {
        unit = tr("MB", "the unit for megabytes");
        usedDecimals = 1;
        usedDivisor = 1048576.0;
    } else {
        unit = tr("GB", "the unit for gigabytes");
        usedDecimals = 2;
        usedDivisor = 1073741824.0;
    }
    if (decimals)
        *decimals = usedDecimals;
    if (divisor)
        *divisor = usedDivisor;
    // QString::number always writes '.' as the decimal separator.
    return QStringLiteral("%1 %2").arg(QString::number(double(bytes) / usedDivisor, 'f', usedDecimals), unit);
}

QString LocalisationUtilities::humanReadableByteProgress(quint64 done, quint64 total, quint64 bytesPerSecond)
{
    int decimals = 0;
    double divisor = 1.0;
    const QString totalText = humanReadableByteSize(total, &decimals, &divisor);
    const QString doneText = QString::number(double(std::min(done, total)) / divisor, 'f', decimals);
    if (bytesPerSecond != 0)
        return tr("%1 of %2 at %3/s").arg(doneText, totalText, humanReadableByteSize(bytesPerSecond));
    return tr("%1 of %2").arg(doneText, totalText);
}

void LocalisationUtilities::fillProductTranslations()
{
    // Many source texts are identifiers; the catalogues of every language, English included,
    // turn them into display names.
    // Products: the name under the code, the description under the code with "_desc".
    mProductTranslations.insert(QStringLiteral("cardFolded"), tr("cardFolded"));
    mProductTranslations.insert(QStringLiteral("cardFolded_desc"), tr("cardFolded_desc"));
    mProductTranslations.insert(QStringLiteral("poster"), tr("poster"));
    mProductTranslations.insert(QStringLiteral("poster_desc"), tr("poster_desc"));
    mProductTranslations.insert(QStringLiteral("realphotoplus"), tr("realphotoplus"));
    mProductTranslations.insert(QStringLiteral("realphotoplus_desc"), tr("realphotoplus_desc"));
    mProductTranslations.insert(QStringLiteral("acryl"), tr("acryl"));
    mProductTranslations.insert(QStringLiteral("acryl_desc"), tr("acryl_desc"));
    mProductTranslations.insert(QStringLiteral("stool"), tr("stool"));
    mProductTranslations.insert(QStringLiteral("stool_desc"), tr("stool_desc"));
    mProductTranslations.insert(QStringLiteral("flyer"), tr("flyer"));
    mProductTranslations.insert(QStringLiteral("flyer_desc"), tr("flyer_desc"));
    mProductTranslations.insert(QStringLiteral("foldflyer"), tr("foldflyer"));
    mProductTranslations.insert(QStringLiteral("foldflyer_desc"), tr("foldflyer_desc"));
    mProductTranslations.insert(QStringLiteral("cup"), tr("cup"));
    mProductTranslations.insert(QStringLiteral("cup_desc"), tr("cup_desc"));
    mProductTranslations.insert(QStringLiteral("photoCard"), tr("photoCard"));
    mProductTranslations.insert(QStringLiteral("photoCard_desc"), tr("photoCard_desc"));
    mProductTranslations.insert(QStringLiteral("flatbook"), tr("flatbook"));
    mProductTranslations.insert(QStringLiteral("flatbook_desc"), tr("flatbook_desc"));
    mProductTranslations.insert(QStringLiteral("flatbookplus"), tr("flatbookplus"));
    mProductTranslations.insert(QStringLiteral("flatbookplus_desc"), tr("flatbookplus_desc"));
    mProductTranslations.insert(QStringLiteral("softcover"), tr("softcover"));
    mProductTranslations.insert(QStringLiteral("softcover_desc"), tr("softcover_desc"));
    mProductTranslations.insert(QStringLiteral("forex"), tr("forex"));
    mProductTranslations.insert(QStringLiteral("forex_desc"), tr("forex_desc"));
    mProductTranslations.insert(QStringLiteral("aludibond"), tr("aludibond"));
    mProductTranslations.insert(QStringLiteral("aludibond_desc"), tr("aludibond_desc"));
    mProductTranslations.insert(QStringLiteral("realphotocalendar"), tr("realphotocalendar"));
    mProductTranslations.insert(QStringLiteral("realphotocalendar_desc"), tr("realphotocalendar_desc"));
    mProductTranslations.insert(QStringLiteral("smartphonecase"), tr("smartphonecase"));
    mProductTranslations.insert(QStringLiteral("smartphonecase_desc"), tr("smartphonecase_desc"));
    mProductTranslations.insert(QStringLiteral("voucher"), tr("voucher"));
    mProductTranslations.insert(QStringLiteral("voucher_desc"), tr("voucher_desc"));
    mProductTranslations.insert(QStringLiteral("photoprints"), tr("photoprints"));
    mProductTranslations.insert(QStringLiteral("photoprints_desc"), tr("photoprints_desc"));
    mProductTranslations.insert(QStringLiteral("photoprints-brass"), tr("photoprints-brass"));
    mProductTranslations.insert(QStringLiteral("photoprints-brass_desc"), tr("photoprints-brass_desc"));
    mProductTranslations.insert(QStringLiteral("photoprints-walnut"), tr("photoprints-walnut"));
    mProductTranslations.insert(QStringLiteral("photoprints-walnut_desc"), tr("photoprints-walnut_desc"));
    mProductTranslations.insert(QStringLiteral("photostrips"), tr("photostrips"));
    mProductTranslations.insert(QStringLiteral("photostrips_desc"), tr("photostrips_desc"));
    mProductTranslations.insert(QStringLiteral("monthlyplannercalendar"), tr("monthlyplannercalendar"));
    mProductTranslations.insert(QStringLiteral("monthlyplannercalendar_desc"), tr("monthlyplannercalendar_desc"));
    mProductTranslations.insert(QStringLiteral("signature_flat"), tr("signature_flat"));
    mProductTranslations.insert(QStringLiteral("signature_flat_desc"), tr("signature_flat_desc"));
    mProductTranslations.insert(QStringLiteral("cube_flat"), tr("cube_flat"));
    mProductTranslations.insert(QStringLiteral("cube_flat_desc"), tr("cube_flat_desc"));
    mProductTranslations.insert(QStringLiteral("puzzle"), tr("puzzle"));
    mProductTranslations.insert(QStringLiteral("puzzle_desc"), tr("puzzle_desc"));
    mProductTranslations.insert(QStringLiteral("gallery"), tr("gallery"));
    mProductTranslations.insert(QStringLiteral("gallery_desc"), tr("gallery_desc"));
    mProductTranslations.insert(QStringLiteral("deskcalendar"), tr("deskcalendar"));
    mProductTranslations.insert(QStringLiteral("deskcalendar_desc"), tr("deskcalendar_desc"));
    mProductTranslations.insert(QStringLiteral("deskcalendar-walnut"), tr("deskcalendar-walnut"));
    mProductTranslations.insert(QStringLiteral("deskcalendar-walnut_desc"), tr("deskcalendar-walnut_desc"));
    mProductTranslations.insert(QStringLiteral("deskcalendar-refill"), tr("deskcalendar-refill"));
    mProductTranslations.insert(QStringLiteral("deskcalendar-refill_desc"), tr("deskcalendar-refill_desc"));
    mProductTranslations.insert(QStringLiteral("familyplannercalendar"), tr("familyplannercalendar"));
    mProductTranslations.insert(QStringLiteral("familyplannercalendar_desc"), tr("familyplannercalendar_desc"));
    mProductTranslations.insert(QStringLiteral("adventcalendar"), tr("adventcalendar"));
    mProductTranslations.insert(QStringLiteral("adventcalendar_desc"), tr("adventcalendar_desc"));
    mProductTranslations.insert(QStringLiteral("stylecalendar"), tr("stylecalendar"));
    mProductTranslations.insert(QStringLiteral("stylecalendar_desc"), tr("stylecalendar_desc"));
    mProductTranslations.insert(QStringLiteral("stylecalendar-refill"), tr("stylecalendar-refill"));
    mProductTranslations.insert(QStringLiteral("stylecalendar-refill_desc"), tr("stylecalendar-refill_desc"));
    mProductTranslations.insert(QStringLiteral("premium"), tr("Photobook Premium"));
    mProductTranslations.insert(QStringLiteral("premium_desc"), tr("Photobook Premium description"));
    mProductTranslations.insert(QStringLiteral("professional"), tr("Photobook Professional"));
    mProductTranslations.insert(QStringLiteral("professional_desc"), tr("Photobook Professional description"));
    mProductTranslations.insert(QStringLiteral("realphoto"), tr("Photografic"));
    mProductTranslations.insert(QStringLiteral("realphoto_desc"), tr("Photografic description"));
    mProductTranslations.insert(QStringLiteral("wired"), tr("Economy Books"));
    mProductTranslations.insert(QStringLiteral("wired_desc"), tr("Economy Books description"));
    mProductTranslations.insert(QStringLiteral("booklet"), tr("Booklet"));
    mProductTranslations.insert(QStringLiteral("booklet_desc"), tr("Booklet description"));
    mProductTranslations.insert(QStringLiteral("calendar"), tr("Calendar"));
    mProductTranslations.insert(QStringLiteral("calendar_desc"), tr("Calendar description"));
    mProductTranslations.insert(QStringLiteral("canvas"), tr("Canvas"));
    mProductTranslations.insert(QStringLiteral("canvas_desc"), tr("Canvas description"));
    mProductTranslations.insert(QStringLiteral("photoprints-wood"), tr("photoprints_wood"));
    mProductTranslations.insert(QStringLiteral("photoprints-wood_desc"), tr("photoprints_wood_desc"));
    mProductTranslations.insert(QStringLiteral("adventcalendar-winterwonderland"), tr("winter"));
    mProductTranslations.insert(QStringLiteral("adventcalendar-winterwonderland_desc"), tr("winter_desc"));
    mProductTranslations.insert(QStringLiteral("adventcalendar-elegant"), tr("adv_elegant"));
    mProductTranslations.insert(QStringLiteral("adventcalendar-elegant_desc"), tr("adv_elegant_desc"));
    mProductTranslations.insert(QStringLiteral("adventcalendar-snowrabbit"), tr("snow"));
    mProductTranslations.insert(QStringLiteral("adventcalendar-snowrabbit_desc"), tr("snow_desc"));

    // Product groups ("puzzle" is a product code as well).
    mProductTranslations.insert(QStringLiteral("desk"), tr("desk"));
    mProductTranslations.insert(QStringLiteral("cards"), tr("cards"));
    mProductTranslations.insert(QStringLiteral("books"), tr("books"));
    mProductTranslations.insert(QStringLiteral("photos"), tr("photos"));
    mProductTranslations.insert(QStringLiteral("wallpictures"), tr("wallpictures"));
    mProductTranslations.insert(QStringLiteral("calendars"), tr("calendars"));
    mProductTranslations.insert(QStringLiteral("stools"), tr("stools"));
    mProductTranslations.insert(QStringLiteral("gifts"), tr("gifts"));
    mProductTranslations.insert(QStringLiteral("Projects"), tr("Projects"));

    // Attribute names and values shown under their own key.
    mProductTranslations.insert(QStringLiteral("orientation"), tr("orientation"));
    mProductTranslations.insert(QStringLiteral("acrylSuspension"), tr("acrylSuspension"));
    mProductTranslations.insert(QStringLiteral("galerie"), tr("galerie"));
    mProductTranslations.insert(QStringLiteral("algro"), tr("algro"));
    mProductTranslations.insert(QStringLiteral("refutura"), tr("refutura"));
    mProductTranslations.insert(QStringLiteral("icesilver"), tr("icesilver"));
    mProductTranslations.insert(QStringLiteral("genesis"), tr("genesis"));
    mProductTranslations.insert(QStringLiteral("family"), tr("family"));
    mProductTranslations.insert(QStringLiteral("language"), tr("language"));
    mProductTranslations.insert(QStringLiteral("framethickness"), tr("framethickness"));
    mProductTranslations.insert(QStringLiteral("framethickness20"), tr("framethickness20"));
    mProductTranslations.insert(QStringLiteral("framethickness40"), tr("framethickness40"));
    mProductTranslations.insert(QStringLiteral("framethickness30"), tr("framethickness30"));
    mProductTranslations.insert(QStringLiteral("coverMaterial"), tr("coverMaterial"));
    mProductTranslations.insert(QStringLiteral("silk-black"), tr("silk-black"));
    mProductTranslations.insert(QStringLiteral("silk-blue"), tr("silk-blue"));
    mProductTranslations.insert(QStringLiteral("silk-red"), tr("silk-red"));
    mProductTranslations.insert(QStringLiteral("silk-white"), tr("silk-white"));
    mProductTranslations.insert(QStringLiteral("silk-yellow"), tr("silk-yellow"));
    mProductTranslations.insert(QStringLiteral("velvet-blue"), tr("velvet-blue"));
    mProductTranslations.insert(QStringLiteral("velvet-red"), tr("velvet-red"));
    mProductTranslations.insert(QStringLiteral("velvet-black"), tr("velvet-black"));
    mProductTranslations.insert(QStringLiteral("croco-red"), tr("croco-red"));
    mProductTranslations.insert(QStringLiteral("croco-black"), tr("croco-black"));
    mProductTranslations.insert(QStringLiteral("croco-brown"), tr("croco-brown"));
    mProductTranslations.insert(QStringLiteral("croco-pink"), tr("croco-pink"));
    mProductTranslations.insert(QStringLiteral("croco-turquoise"), tr("croco-turquoise"));
    mProductTranslations.insert(QStringLiteral("croco-violet"), tr("croco-violet"));
    mProductTranslations.insert(QStringLiteral("croco-white"), tr("croco-white"));
    mProductTranslations.insert(QStringLiteral("lizard-red"), tr("lizard-red"));
    mProductTranslations.insert(QStringLiteral("lizard-black"), tr("lizard-black"));
    mProductTranslations.insert(QStringLiteral("lizard-brown"), tr("lizard-brown"));
    mProductTranslations.insert(QStringLiteral("lizard-pink"), tr("lizard-pink"));
    mProductTranslations.insert(QStringLiteral("lizard-turquoise"), tr("lizard-turquoise"));
    mProductTranslations.insert(QStringLiteral("lizard-violet"), tr("lizard-violet"));
    mProductTranslations.insert(QStringLiteral("lizard-white"), tr("lizard-white"));
    mProductTranslations.insert(QStringLiteral("leather-black"), tr("leather-black"));
    mProductTranslations.insert(QStringLiteral("leather-red"), tr("leather-red"));
    mProductTranslations.insert(QStringLiteral("leather-brown"), tr("leather-brown"));
    mProductTranslations.insert(QStringLiteral("wintan-safia-black"), tr("wintan-safia-black"));
    mProductTranslations.insert(QStringLiteral("wintan-safia-red"), tr("wintan-safia-red"));
    mProductTranslations.insert(QStringLiteral("wintan-safia-blue"), tr("wintan-safia-blue"));
    mProductTranslations.insert(QStringLiteral("wintan-safia-brown"), tr("wintan-safia-brown"));
    mProductTranslations.insert(QStringLiteral("palma-black"), tr("palma-black"));
    mProductTranslations.insert(QStringLiteral("palma-cuero"), tr("palma-cuero"));
    mProductTranslations.insert(QStringLiteral("palma-weinrot"), tr("palma-weinrot"));
    mProductTranslations.insert(QStringLiteral("kashmir-sand"), tr("kashmir-sand"));
    mProductTranslations.insert(QStringLiteral("kashmir-rot"), tr("kashmir-rot"));
    mProductTranslations.insert(QStringLiteral("kashmir-anthrazit"), tr("kashmir-anthrazit"));
    mProductTranslations.insert(QStringLiteral("kashmir-dunkelblau"), tr("kashmir-dunkelblau"));
    mProductTranslations.insert(QStringLiteral("kashmir-hellbraun"), tr("kashmir-hellbraun"));
    mProductTranslations.insert(QStringLiteral("embossingColor"), tr("embossingColor"));
    mProductTranslations.insert(QStringLiteral("gold"), tr("gold"));
    mProductTranslations.insert(QStringLiteral("silver"), tr("silver"));
    mProductTranslations.insert(QStringLiteral("transparent"), tr("transparent"));
    mProductTranslations.insert(QStringLiteral("embossingFont"), tr("embossingFont"));
    mProductTranslations.insert(QStringLiteral("DI/16"), tr("DI/16"));
    mProductTranslations.insert(QStringLiteral("DI/28"), tr("DI/28"));
    mProductTranslations.insert(QStringLiteral("GR/16"), tr("GR/16"));
    mProductTranslations.insert(QStringLiteral("GR/28"), tr("GR/28"));
    mProductTranslations.insert(QStringLiteral("CW"), tr("CW"));
    mProductTranslations.insert(QStringLiteral("round-suspension"), tr("round-suspension"));
    mProductTranslations.insert(QStringLiteral("none-suspension"), tr("none-suspension"));
    mProductTranslations.insert(QStringLiteral("screw-suspension"), tr("screw-suspension"));
    mProductTranslations.insert(QStringLiteral("mirror-suspension"), tr("mirror-suspension"));
    mProductTranslations.insert(QStringLiteral("rail-suspension"), tr("rail-suspension"));
    mProductTranslations.insert(QStringLiteral("barcode"), tr("barcode"));
    mProductTranslations.insert(QStringLiteral("no-barcode"), tr("no-barcode"));
    mProductTranslations.insert(QStringLiteral("no-card-barcode"), tr("no-card-barcode"));
    mProductTranslations.insert(QStringLiteral("no-cube-barcode"), tr("no-cube-barcode"));
    mProductTranslations.insert(QStringLiteral("normal-barcode"), tr("normal-barcode"));
    mProductTranslations.insert(QStringLiteral("logo-barcode"), tr("logo-barcode"));
    mProductTranslations.insert(QStringLiteral("card-barcode"), tr("card-barcode"));
    mProductTranslations.insert(QStringLiteral("cube-barcode"), tr("cube-barcode"));
    mProductTranslations.insert(QStringLiteral("with_envelope"), tr("with_envelope"));
    mProductTranslations.insert(QStringLiteral("without_envelope"), tr("without_envelope"));
    mProductTranslations.insert(QStringLiteral("brassCount"), tr("brassCount"));
    mProductTranslations.insert(QStringLiteral("brasscount-1"), tr("brasscount-1"));
    mProductTranslations.insert(QStringLiteral("brasscount-2"), tr("brasscount-2"));
    mProductTranslations.insert(QStringLiteral("brasscount-3"), tr("brasscount-3"));
    mProductTranslations.insert(QStringLiteral("brasscount-4"), tr("brasscount-4"));
    mProductTranslations.insert(QStringLiteral("giftBox"), tr("giftBox"));
    mProductTranslations.insert(QStringLiteral("no-giftbox"), tr("no-giftbox"));
    mProductTranslations.insert(QStringLiteral("giftbox"), tr("giftbox"));
    mProductTranslations.insert(QStringLiteral("sharedProject"), tr("sharedProject"));
    mProductTranslations.insert(QStringLiteral("sharedProject-true"), tr("sharedProject-true"));
    mProductTranslations.insert(QStringLiteral("sharedProject-false"), tr("sharedProject-false"));
    mProductTranslations.insert(QStringLiteral("eBook"), tr("eBook"));
    mProductTranslations.insert(QStringLiteral("eBook-true"), tr("eBook-true"));
    mProductTranslations.insert(QStringLiteral("eBook-false"), tr("eBook-false"));
    mProductTranslations.insert(QStringLiteral("serverImageEnhancement"), tr("serverImageEnhancement"));
    mProductTranslations.insert(QStringLiteral("serverImageEnhancement-true"), tr("serverImageEnhancement-true"));
    mProductTranslations.insert(QStringLiteral("serverImageEnhancement-false"), tr("serverImageEnhancement-false"));

    // Attribute names and values with a text of their own.
    mProductTranslations.insert(QStringLiteral("endleaf"), tr("Endleaf"));
    mProductTranslations.insert(QStringLiteral("contentPaper"), tr("Paper"));
    mProductTranslations.insert(QStringLiteral("coating"), tr("Coating"));
    mProductTranslations.insert(QStringLiteral("calendarStyle"), tr("Calender style"));
    mProductTranslations.insert(QStringLiteral("binding"), tr("Binding"));
    mProductTranslations.insert(QStringLiteral("white"), tr("White"));
    mProductTranslations.insert(QStringLiteral("black"), tr("Black"));
    mProductTranslations.insert(QStringLiteral("christmas"), tr("Christmas"));
    mProductTranslations.insert(QStringLiteral("glossy"), tr("Glossy"));
    mProductTranslations.insert(QStringLiteral("matt"), tr("Mat"));
    mProductTranslations.insert(QStringLiteral("weave"), tr("Weave"));
    mProductTranslations.insert(QStringLiteral("magno"), tr("Magno"));
    mProductTranslations.insert(QStringLiteral("zoffset"), tr("Z-Offset"));
    mProductTranslations.insert(QStringLiteral("profibulk"), tr("Profibulk"));
    mProductTranslations.insert(QStringLiteral("elustre"), tr("Elustre"));
    mProductTranslations.insert(QStringLiteral("clip"), tr("Clip"));
    mProductTranslations.insert(QStringLiteral("thread"), tr("Thread"));
    mProductTranslations.insert(QStringLiteral("portrait"), tr("Portrait"));
    mProductTranslations.insert(QStringLiteral("landscape"), tr("Landscape"));
    mProductTranslations.insert(QStringLiteral("leatherfibre"), tr("leather-fibre"));
    mProductTranslations.insert(QStringLiteral("sauvage"), tr("Sauvage"));
    mProductTranslations.insert(QStringLiteral("posterpaper"), tr("Poster Paper Silk"));
    mProductTranslations.insert(QStringLiteral("opaquewhite"), tr("Opaque White"));
    mProductTranslations.insert(QStringLiteral("none"), tr("not show"));
    mProductTranslations.insert(QStringLiteral("bottomShort"), tr("bottom, discreet"));
    mProductTranslations.insert(QStringLiteral("bottomBig"), tr("bottom"));
    mProductTranslations.insert(QStringLiteral("rightList"), tr("right"));
    mProductTranslations.insert(QStringLiteral("leftList"), tr("left"));
    mProductTranslations.insert(QStringLiteral("startMonth"), tr("Start Month:"));
    mProductTranslations.insert(QStringLiteral("startYear"), tr("Start Year:"));
    mProductTranslations.insert(QStringLiteral("monthly"), tr("Monthly Planner"));
    mProductTranslations.insert(QStringLiteral("photogloss"), tr("photogloss-paper"));
    mProductTranslations.insert(QStringLiteral("photomatt"), tr("photomatt-paper"));
    mProductTranslations.insert(QStringLiteral("flatwhite"), tr("flatwhite-paper"));
    mProductTranslations.insert(QStringLiteral("flatnatural"), tr("flatnatural-paper"));
    mProductTranslations.insert(QStringLiteral("flatmunkenpolar"), tr("flatmunkenpolar-paper"));
    mProductTranslations.insert(QStringLiteral("flatmunkenpolar-170"), tr("flatmunkenpolar-paper-170"));
    mProductTranslations.insert(QStringLiteral("flatmunkenpolar-cube"), tr("flatmunkenpolar-paper-cube"));
    mProductTranslations.insert(QStringLiteral("flatmunkenkristall"), tr("flatmunkenkristall-paper"));
    mProductTranslations.insert(QStringLiteral("envelopes"), tr("couvert"));
    mProductTranslations.insert(QStringLiteral("photoPrintStyle"), tr("Photo Print Style"));
    mProductTranslations.insert(QStringLiteral("photoPrintStyleWithoutFrame"), tr("without frame"));
    mProductTranslations.insert(QStringLiteral("photoPrintStylePolaroid"), tr("Polaroid"));
    mProductTranslations.insert(QStringLiteral("photoPrintStyleWhiteFrame"), tr("white frame"));
    mProductTranslations.insert(QStringLiteral("photoStripStyle"), tr("Photo Strip Style"));
    mProductTranslations.insert(QStringLiteral("photoStripStyleClassicWhite"), tr("Classic White"));
    mProductTranslations.insert(QStringLiteral("photoStripStyleVintage"), tr("Vintage Photo Strip"));
    mProductTranslations.insert(QStringLiteral("photoStripStyleCustom"), tr("Design Yourself"));
    // Option kinds and values of the embedded catalogue.
    mProductTranslations.insert(QStringLiteral("adventCalendarStyle"), tr("adventCalendarStyle"));
    mProductTranslations.insert(QStringLiteral("backside"), tr("backside"));
    mProductTranslations.insert(QStringLiteral("calendarModel"), tr("calendarModel"));
    mProductTranslations.insert(QStringLiteral("coverPaper"), tr("coverPaper"));
    mProductTranslations.insert(QStringLiteral("embossingBox"), tr("embossingBox"));
    mProductTranslations.insert(QStringLiteral("orderQuantity"), tr("orderQuantity"));
    mProductTranslations.insert(QStringLiteral("posterShape"), tr("posterShape"));
    mProductTranslations.insert(QStringLiteral("size"), tr("size"));
    mProductTranslations.insert(QStringLiteral("advent-chocolate"), tr("advent-chocolate"));
    mProductTranslations.insert(QStringLiteral("advent-tea"), tr("advent-tea"));
    mProductTranslations.insert(QStringLiteral("with-barcode"), tr("with-barcode"));
    mProductTranslations.insert(QStringLiteral("blind"), tr("blind"));
    mProductTranslations.insert(QStringLiteral("box-none"), tr("box-none"));
    mProductTranslations.insert(QStringLiteral("box-text"), tr("box-text"));
    mProductTranslations.insert(QStringLiteral("brass-none"), tr("brass-none"));
    mProductTranslations.insert(QStringLiteral("coating-gloss"), tr("coating-gloss"));
    mProductTranslations.insert(QStringLiteral("coating-none"), tr("coating-none"));
    mProductTranslations.insert(QStringLiteral("contentpaper-gloss"), tr("contentpaper-gloss"));
    mProductTranslations.insert(QStringLiteral("contentpaper-matte"), tr("contentpaper-matte"));
    mProductTranslations.insert(QStringLiteral("coverpaper-gloss"), tr("coverpaper-gloss"));
    mProductTranslations.insert(QStringLiteral("coverpaper-matte"), tr("coverpaper-matte"));
    mProductTranslations.insert(QStringLiteral("endleaf-black"), tr("endleaf-black"));
    mProductTranslations.insert(QStringLiteral("endleaf-white"), tr("endleaf-white"));
    mProductTranslations.insert(QStringLiteral("envelope-kraft"), tr("envelope-kraft"));
    mProductTranslations.insert(QStringLiteral("envelope-white"), tr("envelope-white"));
    mProductTranslations.insert(QStringLiteral("frame-2cm"), tr("frame-2cm"));
    mProductTranslations.insert(QStringLiteral("frame-4cm"), tr("frame-4cm"));
    mProductTranslations.insert(QStringLiteral("frame-slim"), tr("frame-slim"));
    mProductTranslations.insert(QStringLiteral("glue"), tr("glue"));
    mProductTranslations.insert(QStringLiteral("hooks"), tr("hooks"));
    mProductTranslations.insert(QStringLiteral("linen-grey"), tr("linen-grey"));
    mProductTranslations.insert(QStringLiteral("model-year"), tr("model-year"));
    mProductTranslations.insert(QStringLiteral("normal"), tr("normal"));
    mProductTranslations.insert(QStringLiteral("quantity"), tr("quantity"));
    mProductTranslations.insert(QStringLiteral("rectangle"), tr("rectangle"));
    mProductTranslations.insert(QStringLiteral("rounded"), tr("rounded"));
    mProductTranslations.insert(QStringLiteral("sans"), tr("sans"));
    mProductTranslations.insert(QStringLiteral("serif"), tr("serif"));
    mProductTranslations.insert(QStringLiteral("size-40x30"), tr("size-40x30"));
    mProductTranslations.insert(QStringLiteral("staple"), tr("staple"));
    mProductTranslations.insert(QStringLiteral("style-bottom-big"), tr("style-bottom-big"));
    mProductTranslations.insert(QStringLiteral("style-bottom-short"), tr("style-bottom-short"));
    mProductTranslations.insert(QStringLiteral("style-left-list"), tr("style-left-list"));
    mProductTranslations.insert(QStringLiteral("style-right-list"), tr("style-right-list"));
    mProductTranslations.insert(QStringLiteral("style-none"), tr("style-none"));
}
