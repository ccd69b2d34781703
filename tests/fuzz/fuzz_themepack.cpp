// A theme pack's document XML as its container holds it: read in both modes through the
// pack's own reader (nesting guard included), its template-project records and presets asked,
// written out and read back.
#include "FuzzApplication.h"

#include "model/catalogue/Product.h"
#include "model/catalogue/ProductManager.h"
#include "model/themepacks/ThemePack.h"
#include "model/themepacks/ThemePackPreset.h"

#include <QByteArray>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

QByteArray readAndSave(const QByteArray& bytes, Storable::SaveMode mode, bool* read)
{
    ThemePack pack;
    *read = pack.initFromData(bytes, mode);
    if (!*read)
        return QByteArray();
    // Records without a container load nothing, but every one is looked at.
    (void)pack.ensureProjects();
    if (!pack.projectInfos().isEmpty())
        (void)pack.project(pack.projectInfos().constLast()->id);
    if (!ProductManager::instance()->products().isEmpty())
        (void)pack.projectsForProduct(ProductManager::instance()->products().constFirst());
    for (const ThemePackPreset* preset : pack.presets())
        std::unique_ptr<ThemePackPreset>(preset->clone());
    QByteArray saved;
    pack.saveToData(saved, mode);
    return saved;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startFuzzApplication(true);
    // Packs know the products their template projects are for.
    ProductManager::instance()->loadProducts();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    for (Storable::SaveMode mode : {Storable::SaveModeDocument, Storable::SaveModeCopy}) {
        bool read = false;
        const QByteArray saved = readAndSave(bytes, mode, &read);
        if (!read)
            continue;
        // What we write we must read back. The first round may still change the text (an
        // empty record list reads as one empty record), from then on it must stay the same.
        bool readAgain = false;
        const QByteArray again = readAndSave(saved, mode, &readAgain);
        if (!readAgain || readAndSave(again, mode, &readAgain) != again || !readAgain)
            abort();
    }
    return 0;
}
