#pragma once

#include "model/PropertyObserver.h"
#include "model/Storable.h"

// The calendar settings of a project.
class Calendar : public PropertyObserver, public Storable
{
    Q_OBJECT
    Q_PROPERTY(int startYear READ startYear WRITE setStartYear)

public:
    explicit Calendar(QObject* parent = nullptr);
    ~Calendar() override;

    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;

    // The first year of the calendar.
    int startYear() const { return mStartYear; }
    void setStartYear(int year) { mStartYear = year; }

private:
    int mStartYear = 0;
};
