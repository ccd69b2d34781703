// Document XML as a container or a copy on the clipboard holds it: the root element names the
// class, every element below it is built by name the way the reader does, and each object
// reads itself from its element in both modes and writes itself out again.
#include "FuzzApplication.h"

#include "app/Utilities.h"
#include "model/catalogue/ProductManager.h"
#include "model/project/Project.h"
#include "model/persistence/Storable.h"
#include "model/themepacks/ThemePack.h"

#include <QDomDocument>

#include <cstdint>
#include <memory>

namespace {

Storable* makeStorable(const QString& name)
{
    if (name == QLatin1String("Project"))
        return new Project();
    if (name == QLatin1String("ThemePack"))
        return new ThemePack();
    return Storable::construct(name);
}

// What a reader takes from any element: the value helpers over its attributes, its string
// lists and its children, each child built by its element name unless an object built above
// it has read it already (building every level again made a project's read quadratic in its
// depth). Depth is bounded the way the XML parser bounds nesting.
void readElement(const QDomElement& element, int depth, bool readByObject)
{
    const QVariantMap attributes = Storable::createMapFromElement(element);
    for (auto it = attributes.constBegin(); it != attributes.constEnd(); ++it) {
        (void)Storable::loadRectFFromElement(element, it.key());
        (void)Storable::loadPointFFromElement(element, it.key());
        (void)Storable::loadSizeFFromElement(element, it.key());
        (void)Storable::loadColorFromElement(element, it.key(), QColor());
    }
    if (depth > 64)
        return;
    for (const QDomElement& child : Storable::childElements(element)) {
        (void)Storable::loadStringListFromElement(element, child.tagName());
        std::unique_ptr<Storable> made(readByObject ? nullptr : makeStorable(child.tagName()));
        if (made) {
            made->initFromNode(child, Storable::SaveModeDocument);
            QDomDocument out;
            QDomElement root = Storable::createRootCopyElement(out);
            made->appendSaveToNode(root, Storable::SaveModeCopy);
        }
        readElement(child, depth + 1, readByObject || made);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startFuzzApplication(true);
    // Projects of catalogue products are read whole, not only up to their product.
    ProductManager::instance()->loadProducts();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes = fuzzBytes(data, size);
    QDomDocument document;
    // The readers' own depth check: a deep document costs the DOM time with the square of its depth.
    if (!setXmlContentWithinLimit(document, QString::fromUtf8(bytes)))
        return 0;
    const QDomElement root = document.documentElement();

    for (Storable::SaveMode mode : {Storable::SaveModeDocument, Storable::SaveModeCopy}) {
        std::unique_ptr<Storable> storable(makeStorable(root.tagName()));
        if (!storable)
            continue;
        if (!storable->initFromData(bytes, mode))
            continue;
        QByteArray saved;
        storable->saveToData(saved, mode);
        std::unique_ptr<Storable> again(makeStorable(root.tagName()));
        if (again && !again->initFromData(saved, mode))
            abort(); // what we write we must read back
    }
    const bool rootIsObject = std::unique_ptr<Storable>(makeStorable(root.tagName())) != nullptr;
    readElement(root, 0, rootIsObject);
    return 0;
}
