// Builds the theme packs shipped with the program from their description:
//   themepackgen <description.xml> <output folder>
// Exits with 1 and a message on standard error when any pack cannot be built; no pack file of
// the description is then left in the folder.

#include "ThemePackDescription.h"
#include "ThemePackGenerator.h"

#include "model/catalogue/ProductManager.h"

#include <QApplication>
#include <QTextStream>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    QTextStream err(stderr);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        err << "usage: themepackgen <description.xml> <output folder>" << Qt::endl;
        return 2;
    }
    ProductManager::instance()->loadProducts();

    ThemePackDescription description;
    QString error;
    if (!description.read(arguments.at(1), &error)) {
        err << "themepackgen: " << error << Qt::endl;
        return 1;
    }
    ThemePackGenerator generator(description, arguments.at(2));
    if (!generator.run(&error)) {
        err << "themepackgen: " << error << Qt::endl;
        return 1;
    }
    return 0;
}
