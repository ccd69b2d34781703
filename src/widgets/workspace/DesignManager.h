#pragma once

#include "widgets/workspace/DesignDefinition.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

// The design list of the theme server, downloaded once per run when the singleton is made and
// never stored.
class DesignManager : public QObject
{
    Q_OBJECT

public:
    // Quoted documents and elements in warnings are cut to this many characters, so a large or
    // hostile answer cannot flood the log.
    static constexpr int kQuotedTextLimit = 2000;

    // Made on first use, which starts the download; lives for the whole run.
    static DesignManager *instance();

    // The address the thumbnail paths are appended to, on the request base's server when that
    // has been moved away from the deployment's.
    static QString designsBaseAddress();
    static QUrl designsListAddress();

    void refreshDesignList();
    QList<DesignDefinition> designs() const { return mDesigns; }

Q_SIGNALS:
    void designsChanged();

private:
    DesignManager() = default;

    void handleDesignList(const QByteArray &data, const QString &error);

    QList<DesignDefinition> mDesigns;
};
