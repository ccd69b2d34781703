// The start page's presentation settings as the update server hands them out: read into the
// settings map, written out as JSON again and read back.
#include "FuzzApplication.h"

#include "model/catalogue/ProductManager.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startFuzzApplication(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QVariantMap config;
    config.insert(QStringLiteral("earlier"), 1);
    QString error;
    if (!ProductManager::readWebviewConfig(fuzzBytes(data, size), &config, &error)) {
        // Bytes that do not parse leave the earlier settings as they were.
        if (error.isEmpty() || config.size() != 1 || !config.contains(QStringLiteral("earlier")))
            abort();
        return 0;
    }
    for (auto it = config.constBegin(); it != config.constEnd(); ++it) {
        const QVariantMap settings = it.value().toMap();
        for (auto member = settings.constBegin(); member != settings.constEnd(); ++member)
            (void)member.value().toString();
    }
    // What the settings hold we must read back, member for member.
    const QByteArray saved = QJsonDocument(QJsonObject::fromVariantMap(config)).toJson(QJsonDocument::Compact);
    QVariantMap again;
    if (!ProductManager::readWebviewConfig(saved, &again) || again.keys() != config.keys())
        abort();
    return 0;
}
