#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationVersion(QStringLiteral("6.0.3"));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tessaravond"));
    window.resize(1200, 800);
    window.show();
    return app.exec();
}
