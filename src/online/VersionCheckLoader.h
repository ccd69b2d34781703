#pragma once

#include <QObject>

// Fetches the version rules of the update feed once per run; ready() follows the request's end,
// successful or not.
class VersionCheckLoader : public QObject
{
    Q_OBJECT

public:
    // Made, and its request started, on first use.
    static VersionCheckLoader* instance();

    // Whether this version may order; until the downloaded rules are read it may.
    bool isOrderingAllowed() const { return mOrderingAllowed; }
    void setOrderingAllowed(bool allowed) { mOrderingAllowed = allowed; }
    bool isReady() const { return mReady; }

Q_SIGNALS:
    void ready();

private:
    VersionCheckLoader();

    bool mReady = false;
    bool mOrderingAllowed = true;
};
