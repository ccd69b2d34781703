// An effect-preset list as the settings or the bundled presets file hold it: read as the global
// and as the user's list, written out and read back.
#include "FuzzApplication.h"

#include "model/ImageEffects/ImageEffectFactory.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startFuzzApplication(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    for (bool isGlobal : {true, false}) {
        for (bool wantAll : {true, false}) {
            const ImageEffectContainerList list = ImageEffectFactory::loadEffectContainerList(bytes, isGlobal, wantAll);
            if (list.isEmpty())
                continue;
            // What we write we must read back, container for container.
            const QByteArray saved = ImageEffectFactory::saveEffectContainerList(list);
            if (ImageEffectFactory::loadEffectContainerList(saved, isGlobal, wantAll).size() != list.size())
                abort();
        }
    }
    return 0;
}
