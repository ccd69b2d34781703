#include "online/VersionCheckLoader.h"

#include "app/ApplicationDefault.h"
#include "app/Utilities.h"
#include "online/ProductUpdater.h"

#include <QDomDocument>
#include <QDomElement>
#include <QtDebug>
#include <algorithm>

namespace {

void appendValidVersions(const QDomElement& element, QList<Version>& versions, const char* kind)
{
    const QStringList entries = element.attribute(QStringLiteral("versions")).split(QLatin1Char('|'), Qt::SkipEmptyParts);
    for (const QString& entry : entries) {
        // Entries are taken as written: one with a blank around it is not a version.
        const Version version(entry);
        if (version.isValid())
            versions.append(version);
        else
            qDebug().noquote() << QStringLiteral("(VersionCheckLoader) invalid %1 detected:").arg(QLatin1String(kind)) << entry;
    }
}

bool containsEqual(const QList<Version>& versions, const Version& version)
{
    return std::any_of(versions.cbegin(), versions.cend(), [&version](const Version& v) { return v == version; });
}

} // namespace

VersionCheckLoader* VersionCheckLoader::instance()
{
    // Lives for the whole run.
    static VersionCheckLoader* loader = new VersionCheckLoader();
    return loader;
}

VersionCheckLoader::VersionCheckLoader(QObject* parent)
    : QObject(parent)
{
    // The fetch gives up after the transfer time-out; a time-out counts as a failed request.
    ProductUpdater::fetchForLoader(this, ApplicationDefault::applicationUpdateUrl(), QStringLiteral("VersionCheckLoader"),
                                   [this](const QByteArray& body) { onRequestFinished(body); });
}

void VersionCheckLoader::onRequestFinished(const QByteArray& body)
{
    if (!body.isEmpty())
        readRules(body);
    mReady = true;
    Q_EMIT ready();
}

void VersionCheckLoader::readRules(const QByteArray& feed)
{
    mAllowedVersions.clear();
    mDeniedVersions.clear();
    mMinimumVersion = Version();
    QDomDocument document;
    // A document nested too deep counts as no XML.
    if (!setXmlContentWithinLimit(document, feed))
        return;
    const QDomElement root = document.documentElement();
    for (QDomElement channel = root.firstChildElement(); !channel.isNull(); channel = channel.nextSiblingElement()) {
        for (QDomElement item = channel.firstChildElement(QStringLiteral("item")); !item.isNull();
             item = item.nextSiblingElement(QStringLiteral("item"))) {
            appendValidVersions(item.firstChildElement(QStringLiteral("forbiddenversions")), mDeniedVersions, "forbiddenVersion");
            appendValidVersions(item.firstChildElement(QStringLiteral("allowedversions")), mAllowedVersions, "allowedVersion");
            // The last item's minimum stands, read or not.
            mMinimumVersion = Version(item.firstChildElement(QStringLiteral("minversion")).text());
        }
    }
}

bool VersionCheckLoader::isOrderingAllowed() const
{
    if (mOrderingOverride)
        return *mOrderingOverride;
    const Version application = Version::applicationVersion();
    if (application < mMinimumVersion && !containsEqual(mAllowedVersions, application))
        return false;
    return !containsEqual(mDeniedVersions, application);
}
