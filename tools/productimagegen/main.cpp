// Makes the start page's product pictures from the master pack's template projects:
//   productimagegen <master pack> <picture folder>
// Exits with 1 and a message on standard error when a picture cannot be made; the folder then
// holds none.

#include "BuildToolMain.h"
#include "ProductImageGenerator.h"

#include "model/catalogue/ProductManager.h"
#include "model/persistence/Document.h"
#include "model/themepacks/ThemePack.h"

#include <memory>

int main(int argc, char** argv)
{
    return buildToolMain(argc, argv, "productimagegen", "<master pack> <picture folder>",
                         [](const QString& packPath, const QString& folder, QString* error) {
                             ProductManager::instance()->createProductGroups();
                             QString reason;
                             Document* document = Document::createFromFile(packPath, &reason);
                             std::unique_ptr<ThemePack> pack(Document::toThemePack(document));
                             if (!pack) {
                                 delete document;
                                 *error = QStringLiteral("cannot open %1: %2").arg(packPath, reason);
                                 return false;
                             }
                             // The start page shows its pictures at most this wide.
                             ProductImageGenerator generator(pack.get(), folder, 400);
                             return generator.run(error);
                         });
}
