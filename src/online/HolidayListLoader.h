#pragma once

#include "online/HolidayDefinition.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

// The public holiday lists: countries and their regions with their days. Downloaded once per run;
// when the download fails the local copy of the last good one is read. The lists are filled once,
// before loadingFinished(), and only read afterwards.
class HolidayListLoader : public QObject
{
    Q_OBJECT

public:
    // The application's loader, made on first use; it starts the download.
    static HolidayListLoader* instance();

    // Starts the download from its own thread's event loop; the application uses instance().
    explicit HolidayListLoader(QObject* parent = nullptr);
    ~HolidayListLoader() override;

    // Whether loadingFinished() has come.
    bool isFinished() const { return mFinished; }
    bool hasValidData() const { return !mDefinitions.isEmpty(); }
    QList<HolidayDefinition> holidayDefinitions() const { return mDefinitions; }

    // The days of the list that a key selects: a path of list keys, each followed by ";". A
    // region is reached only through a parent that has days; an empty or unknown key gives none.
    QList<HolidayDayDefinition> dateListForKey(const QString& key) const;
    // The definition in list named by the first segment of *key (empty when none); *key keeps the
    // further segments, each followed by ";".
    static HolidayDefinition definitionForKey(QString* key, const QList<HolidayDefinition>& list);

    // Parses a holiday document and appends its lists with days; false when it does not parse
    // or yields no list, with nothing changed for a document that does not parse.
    bool loadHolidayList(const QByteArray& bytes, QString* error = nullptr);
    // Reads the local copy, when there is one; a copy that cannot be read or parsed is logged.
    bool loadLocalHolidayList();
    // Replaces the local copy with a downloaded list; the old copy stays when the write fails.
    static bool saveToLocalHolidayList(const QByteArray& body);

Q_SIGNALS:
    void loadingFinished();

private:
    void init();
    void onRequestFinished(QNetworkReply* reply);

    QList<HolidayDefinition> mDefinitions;
    QNetworkAccessManager* mNetwork = nullptr;
    QPointer<QNetworkReply> mPendingReply;
    bool mFinished = false;
};
