#include "platform/ExternalApplicationManager.h"

#include "app/UserDefault.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QStyle>

class ExternalApplicationManager::ExternalApplicationManagerPrivate
{
public:
    QHash<QString, ExternalApplicationHandle> handles;
};

ExternalApplicationManager::ExternalApplicationManager()
    : d(std::make_unique<ExternalApplicationManagerPrivate>())
{
    qRegisterMetaType<ExternalApplication>();
}

ExternalApplicationManager::~ExternalApplicationManager() = default;

ExternalApplicationManager* ExternalApplicationManager::instance()
{
    static ExternalApplicationManager manager;
    return &manager;
}

namespace {

bool isExecutableFile(const QString& path)
{
    const QFileInfo file(path);
    return !path.isEmpty() && file.isFile() && file.isExecutable();
}

} // namespace

ExternalApplication ExternalApplicationManager::applicationForPath(const QString& path)
{
    ExternalApplication application;
    application.path = path;
    application.name = QFileInfo(path).fileName();
    QIcon icon = QIcon::fromTheme(QStringLiteral("application-x-executable"));
    if (icon.isNull() && qobject_cast<QApplication*>(QCoreApplication::instance()))
        icon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    if (!icon.isNull())
        application.icon = QIcon(icon.pixmap(16, 16));
    return application;
}

QList<ExternalApplication> ExternalApplicationManager::applicationsForExtension(const QString&) const
{
    QList<ExternalApplication> applications;
    const QStringList paths = UserDefault::externalApplications();
    for (const QString& path : paths)
        applications << applicationForPath(path);
    return applications;
}

bool ExternalApplicationManager::launchFileWithApplication(const ExternalApplicationHandle& handle)
{
    const QString location = handle.application.path;
    const QString file = handle.url.toLocalFile();
    if (!isExecutableFile(location) || file.isEmpty()) {
        qWarning() << "ExternalApplicationManager: not an executable program, nothing started:" << location;
        return false;
    }
    // An argument list: neither the program path nor the file name is ever read by a shell.
    if (!QProcess::startDetached(location, {file})) {
        qWarning() << "ExternalApplicationManager: could not start" << location;
        return false;
    }
    d->handles.insert(file, handle);
    return true;
}

ExternalApplicationHandle* ExternalApplicationManager::externalApplicationHandle(const QString& path)
{
    auto found = d->handles.find(path);
    return found == d->handles.end() ? nullptr : &found.value();
}

ExternalApplication ExternalApplicationManager::registerNewApplication()
{
    const QString path = QFileDialog::getOpenFileName(QApplication::activeWindow(), QObject::tr("Choose a program"));
    return registerApplication(path);
}

ExternalApplication ExternalApplicationManager::registerApplication(const QString& path)
{
    if (!isExecutableFile(path)) {
        if (!path.isEmpty())
            qWarning() << "ExternalApplicationManager: not an executable program:" << path;
        return {};
    }
    UserDefault::addExternalApplication(path);
    return applicationForPath(path);
}

void ExternalApplicationManager::removeExternalApplications()
{
    UserDefault::removeExternalApplications();
}
