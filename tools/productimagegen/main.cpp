// Makes the start page's product pictures from the master pack's template projects:
//   productimagegen <master pack> <picture folder>
// Exits with 1 and a message on standard error when a picture cannot be made; the folder then
// holds none.

#include "ProductImageGenerator.h"

#include "model/catalogue/ProductManager.h"
#include "model/persistence/Document.h"
#include "model/themepacks/ThemePack.h"

#include <QApplication>
#include <QTextStream>

#include <memory>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    QTextStream err(stderr);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        err << "usage: productimagegen <master pack> <picture folder>" << Qt::endl;
        return 2;
    }
    ProductManager::instance()->loadProducts();
    ProductManager::instance()->createProductGroups();

    QString error;
    Document* document = Document::createFromFile(arguments.at(1), &error);
    std::unique_ptr<ThemePack> pack(Document::toThemePack(document));
    if (!pack) {
        delete document;
        err << "productimagegen: cannot open " << arguments.at(1) << ": " << error << Qt::endl;
        return 1;
    }
    // The start page shows its pictures at most this wide.
    ProductImageGenerator generator(pack.get(), arguments.at(2), 400);
    if (!generator.run(&error)) {
        err << "productimagegen: " << error << Qt::endl;
        return 1;
    }
    return 0;
}
