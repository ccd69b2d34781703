// Property lists from disk images and the photo library, in the binary and the XML form.
#include "FuzzApplication.h"

#include "platform/PropertyListReader.h"

#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startFuzzApplication(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    (void)PropertyListReader::readBytes(fuzzBytes(data, size));
    return 0;
}
