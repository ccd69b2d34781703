#include "online/HolidayListLoader.h"

#include "app/ApplicationDefault.h"
#include "app/Utilities.h"
#include "online/ProductUpdater.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDomDocument>
#include <QFile>
#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSaveFile>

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
    // A background job may make the loader and move it on; the request is sent from the thread the
    // loader then lives on, and the answer is announced after the caller had the chance to connect.
    QMetaObject::invokeMethod(this, &HolidayListLoader::init, Qt::QueuedConnection);
}

HolidayListLoader::~HolidayListLoader() = default;

void HolidayListLoader::init()
{
    mNetwork = new QNetworkAccessManager(this);
    mNetwork->setObjectName(QStringLiteral("HolidayListLoader"));
    mNetwork->setAutoDeleteReplies(false);
    connect(mNetwork, &QNetworkAccessManager::finished, this, &HolidayListLoader::onRequestFinished);
    // The request base's time-out bounds how long a silent server holds up the start.
    mPendingReply = mNetwork->get(ProductUpdater::updateServerRequest(ApplicationDefault::holidayListUrl().toString()));
}

void HolidayListLoader::onRequestFinished(QNetworkReply* reply)
{
    const bool pending = reply == mPendingReply;
    bool loaded = false;
    QByteArray body;
    if (reply->error() != QNetworkReply::NoError) {
        qDebug() << "no Holiday List Update found";
    } else {
        body = reply->readAll();
        if (body.isEmpty()) {
            qDebug().noquote() << QStringLiteral("error on receiving remote holiday list \"%1\": networkError(%2)")
                                      .arg(QStringLiteral("data is null"), reply->errorString());
        } else if (pending) {
            QString error;
            loaded = loadHolidayList(body, &error);
            if (!loaded)
                qDebug().noquote() << QStringLiteral("HolidayListLoader: the downloaded holiday list gives no holidays:") << error;
        }
    }
    reply->deleteLater();
    if (!pending)
        return;
    mPendingReply = nullptr;
    if (loaded)
        saveToLocalHolidayList(body);
    else
        loadLocalHolidayList();
    mFinished = true;
    Q_EMIT loadingFinished();
}

bool HolidayListLoader::saveToLocalHolidayList(const QByteArray& body)
{
    // Written beside the old copy and renamed over it only when complete, so a failing write
    // keeps the fallback of the last good download.
    QSaveFile file(ApplicationDefault::localHolidayList());
    if (!file.open(QIODevice::WriteOnly) || file.write(body) != body.size() || !file.commit()) {
        qDebug() << "HolidayListLoader: the local holiday list is kept:" << file.errorString();
        return false;
    }
    return true;
}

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
