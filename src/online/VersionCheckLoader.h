#pragma once

#include "app/Version.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <optional>

// Fetches the version rules of the update feed once per run; ready() follows the request's end,
// successful or not.
class VersionCheckLoader : public QObject
{
    Q_OBJECT

public:
    // Made, and its request started, on first use.
    static VersionCheckLoader* instance();

    // Starts the request at once; the singleton is the one the program asks.
    explicit VersionCheckLoader(QObject* parent = nullptr);

    // Whether this version may order. Before the rules arrive, and when none could be read, it may.
    bool isOrderingAllowed() const;
    // Test hook: once called, the given answer stands instead of the rules.
    void setOrderingAllowed(bool allowed) { mOrderingOverride = allowed; }
    bool isReady() const { return mReady; }

    // Replaces the rules with those of a feed document; a body that is not XML gives none.
    void readRules(const QByteArray& feed);

Q_SIGNALS:
    void ready();

private:
    void onRequestFinished(const QByteArray& body);

    QList<Version> mAllowedVersions;
    QList<Version> mDeniedVersions;
    Version mMinimumVersion;
    std::optional<bool> mOrderingOverride;
    bool mReady = false;
};
