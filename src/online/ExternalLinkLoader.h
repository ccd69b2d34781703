#pragma once

#include "online/ExternalLink.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QUrl>

// Keeps the external-links list of the maker's server for the run and answers look-ups by key.
class ExternalLinkLoader : public QObject
{
    Q_OBJECT

public:
    // Whether the singleton exists; never creates it, so a look-up can be skipped without
    // starting the loader.
    static bool isInitialized();
    static ExternalLinkLoader* instance();
    // The singleton is the one the program asks.
    explicit ExternalLinkLoader(QObject* parent = nullptr);

    // A copy of the available link under the key; the empty record when there is none or the
    // server switched it off.
    ExternalLink externalLinkForKey(const QString& key) const;

    // Fills the table from a list document (the downloaded body). A document that does not parse
    // leaves the table empty.
    void loadLinkList(const QByteArray& data);
    // The address of the available link under the key for the UI language; empty when there
    // is none in that language.
    QUrl localizedUrlForKey(const QString& key) const;
    // Starts the one download of the list of the run; ready() follows its end, successful or
    // not (a failed download leaves the table empty).
    void downloadLinkList();
    bool isReady() const { return mReady; }

Q_SIGNALS:
    void ready();

private:
    Q_DISABLE_COPY(ExternalLinkLoader)

    QHash<QString, ExternalLink> mLinks;
    bool mDownloadStarted = false;
    bool mReady = false;

    static ExternalLinkLoader* sInstance;
};
