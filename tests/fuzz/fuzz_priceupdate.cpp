// A downloaded price file: each product element read as a price update and merged into a
// catalogue product of that id, whose prices are then asked.
#include "FuzzApplication.h"

#include "app/Utilities.h"
#include "model/catalogue/Product.h"
#include "online/PriceUpdate.h"

#include <QDomDocument>
#include <QFile>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

QDomDocument sCatalogue;

// A fresh product each time: merging changes it.
std::unique_ptr<Product> catalogueProduct()
{
    return std::make_unique<Product>(sCatalogue.firstChildElement(), QStringLiteral("fuzz"));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startFuzzApplication(false);
    QFile file(QStringLiteral(":/products/book_30x30.xml"));
    if (!file.open(QIODevice::ReadOnly) || !sCatalogue.setContent(file.readAll()))
        abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    QDomDocument document;
    if (!setXmlContentWithinLimit(document, fuzzBytes(data, size)))
        return 0;
    const QDomElement root = document.documentElement();
    QList<QDomElement> products{root};
    for (QDomElement child = root.firstChildElement(); !child.isNull(); child = child.nextSiblingElement())
        products << child;
    for (const QDomElement& element : products) {
        const PriceUpdate update(element);
        (void)update.isValid();
        std::unique_ptr<Product> product = catalogueProduct();
        if (!product->mergePrices(update))
            continue;
        for (int pages : {0, 1, 24, 200, -5}) {
            for (int quantity : {1, 3, 1000})
                (void)product->priceForPageCountAndQuantity(pages, quantity, false);
            (void)product->calculatePriceAddPerPage(pages, 0.5);
        }
    }
    return 0;
}
