// A catalogue file as a product update may deliver it: the bytes the product manager parses and
// reads into a product.
#include "FuzzApplication.h"

#include "app/Utilities.h"
#include "model/catalogue/AttributeValue.h"
#include "model/catalogue/Product.h"

#include <QDomDocument>

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startFuzzApplication(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QDomDocument document;
    // Parsed as the product manager parses it, with the depth check first.
    if (!setXmlContentWithinLimit(document, fuzzBytes(data, size)))
        return 0;
    const Product product(document.firstChildElement(), QStringLiteral("fuzz"));
    const QList<const char*> kinds = product.attributeNames();
    for (const char* kind : kinds) {
        if (product.defaultAttributeValue(kind).kind() != kind)
            abort();
        for (const AttributeValue& value : product.attributeValues(kind)) {
            // Catalogue text must never lead a picture path out of its folder.
            const QString path = value.texture();
            if (!path.isEmpty()) {
                const int folder = qMax(path.lastIndexOf(QLatin1String("/materialCovers/")),
                                        path.lastIndexOf(QLatin1String("/adventCalendarStyles/")));
                const QString name = path.mid(path.indexOf(QLatin1Char('/'), folder + 1) + 1);
                if (folder < 0 || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\'))
                    || name.contains(QLatin1String("..")))
                    abort();
            }
            (void)value.color();
            (void)value.size();
            (void)value.font();
            (void)value.orderQuantity();
            (void)value.priceAddPerPage();
        }
    }
    (void)product.orderQuantity();
    (void)product.doublePageSheetSize();
    return 0;
}
