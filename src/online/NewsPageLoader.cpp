#include "online/NewsPageLoader.h"

#include "app/ApplicationDefault.h"
#include "online/ProductUpdater.h"

NewsPageLoader* NewsPageLoader::instance()
{
    // Lives for the whole run.
    static NewsPageLoader* loader = new NewsPageLoader();
    return loader;
}

NewsPageLoader::NewsPageLoader()
{
    ProductUpdater::fetchForLoader(this, ApplicationDefault::newsPageUrl(), QStringLiteral("NewsPageLoader"), [this](const QByteArray&) {
        mReady = true;
        Q_EMIT ready();
    });
}
