#include "platform/PropertyListReader.h"

#include <QFile>
#include <QVariantList>
#include <QVariantMap>

#include <plist/plist.h>

#include <cstdlib>

namespace {

// Nesting this deep is no album list; it would only run the stack out.
constexpr int kMaxDepth = 64;

QVariant toVariant(plist_t node, int depth)
{
    if (!node || depth > kMaxDepth)
        return QVariant();
    switch (plist_get_node_type(node)) {
    case PLIST_BOOLEAN: {
        uint8_t value = 0;
        plist_get_bool_val(node, &value);
        return bool(value);
    }
    case PLIST_UINT: {
        uint64_t value = 0;
        plist_get_uint_val(node, &value);
        // Negative integers arrive in two's complement.
        return qint64(value);
    }
    case PLIST_REAL: {
        double value = 0;
        plist_get_real_val(node, &value);
        return value;
    }
    case PLIST_STRING: {
        char *value = nullptr;
        plist_get_string_val(node, &value);
        const QString text = QString::fromUtf8(value);
        std::free(value);
        return text;
    }
    case PLIST_ARRAY: {
        QVariantList list;
        const uint32_t size = plist_array_get_size(node);
        for (uint32_t i = 0; i < size; ++i)
            list.append(toVariant(plist_array_get_item(node, i), depth + 1));
        return list;
    }
    case PLIST_DICT: {
        QVariantMap map;
        plist_dict_iter iter = nullptr;
        plist_dict_new_iter(node, &iter);
        if (!iter)
            return map;
        for (;;) {
            char *key = nullptr;
            plist_t value = nullptr;
            plist_dict_next_item(node, iter, &key, &value);
            if (!key)
                break;
            map.insert(QString::fromUtf8(key), toVariant(value, depth + 1));
            std::free(key);
        }
        std::free(iter);
        return map;
    }
    default:
        return QVariant();
    }
}

} // namespace

QVariant PropertyListReader::readBytes(const QByteArray &bytes)
{
    if (bytes.isEmpty() || bytes.size() > kMaxSize)
        return QVariant();
    plist_t root = nullptr;
    plist_from_memory(bytes.constData(), uint32_t(bytes.size()), &root);
    if (!root)
        return QVariant();
    const QVariant result = toVariant(root, 0);
    plist_free(root);
    return result;
}

QVariant PropertyListReader::readFile(const QString &path)
{
    QFile file(path);
    if (!file.exists() || file.size() > kMaxSize || !file.open(QIODevice::ReadOnly))
        return QVariant();
    return readBytes(file.readAll());
}
