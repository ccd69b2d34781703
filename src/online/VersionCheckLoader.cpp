#include "online/VersionCheckLoader.h"

#include "app/ApplicationDefault.h"
#include "online/ProductUpdater.h"

VersionCheckLoader* VersionCheckLoader::instance()
{
    // Lives for the whole run.
    static VersionCheckLoader* loader = new VersionCheckLoader();
    return loader;
}

VersionCheckLoader::VersionCheckLoader()
{
    ProductUpdater::fetchForLoader(this, ApplicationDefault::applicationUpdateUrl(), QStringLiteral("VersionCheckLoader"), [this](const QByteArray&) {
        mReady = true;
        Q_EMIT ready();
    });
}
