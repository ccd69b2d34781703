#pragma once

#include "online/HolidayDefinition.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

// The public holiday lists: countries and their regions with their days. It reads the local copy
// of the downloaded list; the lists are filled once and only read afterwards.
class HolidayListLoader : public QObject
{
    Q_OBJECT

public:
    // The application's loader, made and filled on first use.
    static HolidayListLoader* instance();

    // A loader filled from the local copy; the application uses instance().
    explicit HolidayListLoader(QObject* parent = nullptr);
    ~HolidayListLoader() override;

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

Q_SIGNALS:
    void loadingFinished();

private:
    QList<HolidayDefinition> mDefinitions;
};
