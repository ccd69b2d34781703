/*
 * Keeps one personal holiday as date, text and type, stores it in XML attributes and supplies its
 * icon. An icon goes from type to id, from id to a cached SVG outline, and from there to a 50 x 50
 * pixmap cached per application style. For display, dateForCalendar moves the stored day into the
 * calendar's twelve months.
 */
#include "model/calendar/CalendarHoliday.h"

#include "app/QtExtensions.h"
#include "app/UserDefault.h"
#include "model/calendar/Calendar.h"
#include "widgets/toolkit/ApplicationStyleLoader.h"

#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QPixmapCache>

QHash<QString, QPainterPath> CalendarHoliday::_svgPathCache;

// The icons live in the core library's resources, which a static library must pull in itself.
static void initHolidayIconResources()
{
    // Q_INIT_RESOURCE must not be used inside a namespace, so this function stays outside the
    // unnamed one below.
    Q_INIT_RESOURCE(calendar_holidays);
}

namespace {

const QString kDateFormat = QStringLiteral("yyyyMMdd");

QMutex& svgPathCacheMutex()
{
    static QMutex mutex;
    return mutex;
}

CalendarHoliday::CalendarHolidayType typeFromInt(int value)
{
    return value >= CalendarHoliday::NoIcon && value <= CalendarHoliday::Wedding
               ? static_cast<CalendarHoliday::CalendarHolidayType>(value)
               : CalendarHoliday::NoIcon;
}

} // namespace

CalendarHoliday::CalendarHoliday(QObject* parent)
    : QObject(parent)
{
    init();
}

CalendarHoliday::~CalendarHoliday() = default;

void CalendarHoliday::init()
{
    mDate = QDate::currentDate();
    mHolidayDescription.clear();
    mHolidayType = Event;
}

void CalendarHoliday::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
    Q_UNUSED(mode)
    setHolidayType(typeFromInt(element.attribute(QStringLiteral("holidayType"), QStringLiteral("0")).toInt()));
    setHolidayDescription(element.attribute(QStringLiteral("holidayDescription")));
    mDate = QDate::fromString(element.attribute(QStringLiteral("date")), kDateFormat);
}

void CalendarHoliday::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
    Q_UNUSED(mode)
    element.setAttribute(QStringLiteral("holidayType"), int(mHolidayType));
    element.setAttribute(QStringLiteral("holidayDescription"), mHolidayDescription);
    element.setAttribute(QStringLiteral("date"), mDate.isValid() ? mDate.toString(kDateFormat) : QString());
}

// The ids also name the resource files in lower case, so Birthday loads
// calendar_holiday_birthday.svg; changing an id means renaming its file.
QString CalendarHoliday::idForType(CalendarHolidayType type)
{
    switch (type) {
    case Event:
        return QStringLiteral("Event");
    case Birthday:
        return QStringLiteral("Birthday");
    case Dead:
        return QStringLiteral("Dead");
    case Wedding:
        return QStringLiteral("Wedding");
    default:
        return QString();
    }
}

QPainterPath CalendarHoliday::painterPathForType(CalendarHolidayType type)
{
    const QString id = idForType(type);
    if (id.isEmpty())
        return QPainterPath();
    // Held while the SVG is read too, so two threads asking for the same icon cannot both load it.
    QMutexLocker lock(&svgPathCacheMutex());
    static const bool resourcesReady = (initHolidayIconResources(), true);
    Q_UNUSED(resourcesReady)
    auto cached = _svgPathCache.constFind(id);
    if (cached != _svgPathCache.constEnd())
        return *cached;
    const QPainterPath path =
        qExt::singlePathFromSvg(QStringLiteral(":/images/calendar_holiday_%1.svg").arg(id.toLower()));
    // An outline that could not be read is tried again next time.
    if (!path.isEmpty())
        _svgPathCache.insert(id, path);
    return path;
}

QPixmap CalendarHoliday::pixmapForType(CalendarHolidayType type)
{
    // The fill colour depends on the application style; without the style in the key, a switch
    // would keep showing the old colour.
    const QString key = QStringLiteral("%1_%2").arg(UserDefault::applicationStyle()).arg(idForType(type));
    QPixmap pixmap;
    if (QPixmapCache::find(key, &pixmap))
        return pixmap;
    const QPainterPath path = painterPathForType(type);
    if (path.isEmpty())
        return QPixmap();
    const QRectF bounds = path.boundingRect();
    // Negated comparisons refuse NaN as well as zero, which would spoil the divisions below.
    if (!(bounds.width() > 0.0) || !(bounds.height() > 0.0))
        return QPixmap();

    pixmap = QPixmap(50, 50);
    pixmap.fill(Qt::transparent);
    // The smaller factor keeps the proportions: bounds of 100 x 200 give min(0.5, 0.25) = 0.25, an
    // icon of 25 x 50.
    const double scale = qMin(50.0 / bounds.width(), 50.0 / bounds.height());
    const bool brightOnDark = ApplicationStyleLoader::instance()->currentApplicationStyle().isDefault;
    {
        // The enclosing block ends the painter before the pixmap is shared with the cache.
        QPainter painter(&pixmap);
        painter.scale(scale, scale);
        painter.fillPath(path, QBrush(brightOnDark ? Qt::white : Qt::black));
    }
    QPixmapCache::insert(key, pixmap);
    return pixmap;
}

QDate CalendarHoliday::dateForCalendar(const Calendar* calendar) const
{
    if (!calendar || !mDate.isValid())
        return QDate();
    // The stored year is ignored. With a start in July 2024, 15 March falls in 2025 and 7
    // September in 2024.
    const int year = mDate.month() < calendar->startMonth() ? calendar->startYear() + 1 : calendar->startYear();
    // QDate gives an invalid date for a day that the year does not have.
    return QDate(year, mDate.month(), mDate.day());
}
