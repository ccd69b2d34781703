/*
 * Sets up in a fixed order: the application object comes first because
 * QCoreApplication::arguments() needs it, then the argument count, so a wrong call ends before the
 * catalogue is loaded or work has touched a file.
 */
#include "BuildToolMain.h"

#include "model/catalogue/ProductManager.h"

#include <QApplication>
#include <QTextStream>

int buildToolMain(int argc, char** argv, const char* name, const char* usage,
                  const std::function<bool(const QString& first, const QString& second, QString* error)>& work)
{
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TESSARAVOND_VERSION));
    QTextStream err(stderr);
    const QStringList arguments = QCoreApplication::arguments();
    // The list starts with the program's own name, so two arguments from the user make three
    // entries.
    if (arguments.size() != 3) {
        err << "usage: " << name << ' ' << usage << Qt::endl;
        return 2;
    }
    ProductManager::instance()->loadProducts();
    QString error;
    if (!work(arguments.at(1), arguments.at(2), &error)) {
        err << name << ": " << error << Qt::endl;
        return 1;
    }
    return 0;
}
