#pragma once

#include <QObject>
#include <QStringList>

// The design list of the theme server, read once per run.
class DesignManager : public QObject
{
    Q_OBJECT

public:
    // Made on first use; lives for the whole run.
    static DesignManager* instance();

    // The design names; the list is not fetched yet, so it is empty.
    QStringList designs() const { return mDesigns; }

private:
    DesignManager() = default;

    QStringList mDesigns;
};
