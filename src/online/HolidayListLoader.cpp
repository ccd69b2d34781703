#include "online/HolidayListLoader.h"

#include "app/ApplicationDefault.h"
#include "app/Utilities.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDomDocument>
#include <QFile>
#include <QMetaObject>

HolidayListLoader* HolidayListLoader::instance()
{
    static HolidayListLoader* loader = [] {
        auto* made = new HolidayListLoader();
        // A background job may ask first; the loader lives on the main thread like its readers.
        if (QCoreApplication* application = QCoreApplication::instance())
            made->moveToThread(application->thread());
        return made;
    }();
    return loader;
}

HolidayListLoader::HolidayListLoader(QObject* parent)
    : QObject(parent)
{
    loadLocalHolidayList();
    // Announced once the caller had the chance to connect.
    QMetaObject::invokeMethod(this, &HolidayListLoader::loadingFinished, Qt::QueuedConnection);
}

HolidayListLoader::~HolidayListLoader() = default;

bool HolidayListLoader::loadLocalHolidayList()
{
    const QString path = ApplicationDefault::localHolidayList();
    QFile file(path);
    if (!file.exists())
        return false;
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning() << "HolidayListLoader: cannot read the local holiday list" << path << file.errorString();
        return false;
    }
    QString error;
    if (!loadHolidayList(file.readAll(), &error)) {
        qWarning() << "HolidayListLoader: the local holiday list" << path << "gives no holidays:" << error;
        return false;
    }
    return true;
}

bool HolidayListLoader::loadHolidayList(const QByteArray& bytes, QString* error)
{
    QDomDocument document;
    QString message;
    int line = 0;
    int column = 0;
    if (!setXmlContentWithinLimit(document, bytes, &message, &line, &column)) {
        if (error)
            *error = QStringLiteral("%1 at line %2, column %3").arg(message).arg(line).arg(column);
        return false;
    }
    // The root element, not the first node: a declaration or comment may come before it.
    const QDomElement result = document.documentElement().firstChildElement(QStringLiteral("result"));
    for (QDomElement list = result.firstChildElement(); !list.isNull(); list = list.nextSiblingElement()) {
        const HolidayDefinition definition(list);
        if (!definition.dates().isEmpty())
            mDefinitions << definition;
    }
    if (mDefinitions.isEmpty() && error)
        *error = result.isNull() ? QStringLiteral("no \"result\" element") : QStringLiteral("no list with days");
    return !mDefinitions.isEmpty();
}

HolidayDefinition HolidayListLoader::definitionForKey(QString* key, const QList<HolidayDefinition>& list)
{
    if (!key || key->isEmpty())
        return HolidayDefinition();
    const QStringList segments = key->split(QLatin1Char(';'));
    const QString wanted = segments.first();
    QString rest;
    for (int i = 1; i < segments.size(); ++i)
        rest += segments.at(i) + QLatin1Char(';');
    *key = rest;
    for (const HolidayDefinition& definition : list) {
        if (definition.key() == wanted)
            return definition;
    }
    return HolidayDefinition();
}

QList<HolidayDayDefinition> HolidayListLoader::dateListForKey(const QString& key) const
{
    QString rest = key;
    const HolidayDefinition found = definitionForKey(&rest, mDefinitions);
    if (found.dates().isEmpty())
        return {};
    return found.dates() + found.dateListForKey(rest);
}
