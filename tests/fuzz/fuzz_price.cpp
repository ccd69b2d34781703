// A price text as the shop's catalogue sends it, e.g. "12.5@CHF;11.9@EUR".
#include "FuzzApplication.h"

#include "app/Price.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startFuzzApplication(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = QString::fromUtf8(fuzzBytes(data, size));
    for (bool optional : {false, true}) {
        Price price;
        price.setXmlPrice(text, optional);
        const QMap<QString, double> values = price.values();
        for (auto it = values.constBegin(); it != values.constEnd(); ++it) {
            // Only allowed currencies and real amounts may come out of a text.
            if (!Price::isCurrencyAllowedStatic(it.key()) || !std::isfinite(it.value()))
                abort();
        }
        (void)price.valueForHumans();
        (void)price.currencySign();
    }
    return 0;
}
