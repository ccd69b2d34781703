/*
 * Holds the external links in a table by key, filled from an XML list that is downloaded at most
 * once per loader. The download hands its body to loadLinkList and then announces the end through
 * ready(). Look-ups before that find an empty table and return empty results instead of waiting.
 */
#include "online/ExternalLinkLoader.h"

#include <QDomDocument>
#include <QDomElement>
#include <QDomNode>

#include "app/ApplicationDefault.h"
#include "app/LocalisationUtilities.h"
#include "app/Utilities.h"
#include "online/ProductUpdater.h"

ExternalLinkLoader* ExternalLinkLoader::sInstance = nullptr;

bool ExternalLinkLoader::isInitialized()
{
    return sInstance != nullptr;
}

ExternalLinkLoader* ExternalLinkLoader::instance()
{
    // Lives for the whole run.
    if (!sInstance)
        sInstance = new ExternalLinkLoader();
    return sInstance;
}

ExternalLinkLoader::ExternalLinkLoader(QObject* parent)
    : QObject(parent)
{
}

ExternalLink ExternalLinkLoader::externalLinkForKey(const QString& key) const
{
    const auto found = mLinks.constFind(key);
    if (found == mLinks.cend() || !found->available)
        return ExternalLink();
    return *found;
}

void ExternalLinkLoader::loadLinkList(const QByteArray& data)
{
    // Cleared before parsing, so a new list replaces the old one instead of merging with it.
    mLinks.clear();
    QDomDocument document;
    if (!setXmlContentWithinLimit(document, data))
        return;

    // The first node is the list, whatever it is; each of its children is one link. The XML
    // declaration is not a node of the document, although the DOM reports it as one.
    QDomNode root = document.firstChild();
    if (root.isProcessingInstruction() && root.nodeName() == QLatin1String("xml"))
        root = root.nextSibling();
    for (QDomNode entryNode = root.firstChild(); !entryNode.isNull(); entryNode = entryNode.nextSibling()) {
        const QDomElement entry = entryNode.toElement();
        ExternalLink link;
        link.key = entry.attribute(QStringLiteral("key"));
        bool isNumber = false;
        const int available = entry.attribute(QStringLiteral("available")).toInt(&isNumber);
        // Nothing but the number 1 switches a link on; a missing attribute, "true" or "2" leaves
        // it off.
        link.available = isNumber && available == 1;
        for (QDomElement address = entry.firstChildElement(); !address.isNull();
             address = address.nextSiblingElement()) {
            // Lower-cased to match the look-up in localizedUrlForKey: an element DE is stored as
            // "de".
            link.urls.insert(address.tagName().toLower(), QUrl(address.text(), QUrl::TolerantMode));
        }
        // A repeated key replaces the earlier entry.
        mLinks.insert(link.key, link);
    }
}

QUrl ExternalLinkLoader::localizedUrlForKey(const QString& key) const
{
    return externalLinkForKey(key).urls.value(LocalisationUtilities::lanId().toLower());
}

void ExternalLinkLoader::downloadLinkList()
{
    if (mDownloadStarted)
        return;
    // Never reset, so a failed download is not repeated.
    mDownloadStarted = true;
    ProductUpdater::fetchForLoader(this, ApplicationDefault::externalLinksUrl(), QStringLiteral("ExternalLinkLoader"),
                                   [this](const QByteArray& body) {
                                       if (!body.isEmpty())
                                           loadLinkList(body);
                                       // Set before the signal, so slots calling isReady() already
                                       // see true.
                                       mReady = true;
                                       Q_EMIT ready();
                                   });
}
