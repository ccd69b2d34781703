// The update feed as the server sends it: any bytes give either offers or the error text, never
// both, and no offer without its address and checksum.
#include "FuzzApplication.h"

#include "platform/Appcast.h"
#include "platform/AppcastItem.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startFuzzApplication(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Appcast appcast;
    const QString error = appcast.parseAppcast(fuzzBytes(data, size));
    if (!error.isEmpty() && !appcast.items.isEmpty())
        abort();
    for (const AppcastItem* offer : std::as_const(appcast.items)) {
        if (!offer->isValid())
            abort();
    }
    return 0;
}
