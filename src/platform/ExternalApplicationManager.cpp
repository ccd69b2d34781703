/*
 * Collects the programs that can open an image and starts one of them with a file. Programs come
 * from the stored user settings and from the desktop entries registered for a file type; both go
 * through addApplication(), which keeps a single list without repeated locations or names. To
 * launch, the program's location is turned into an argument list, the handle is recorded under the
 * file's local path and a detached process is started. Later code can find that handle again by
 * the same path.
 */
#include "platform/ExternalApplicationManager.h"

#include "app/UserDefault.h"
#include "app/Utilities.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QStyle>
#include <QUrl>

#include <optional>

namespace {

// The keys of a ".desktop" file's main group that matter here.
struct DesktopEntry
{
    QString name;
    QString icon;
    // The raw command line, still with quotes and field codes; commandLineForFile() resolves them
    // at launch.
    QString exec;
    QStringList mimeTypes;
};

// Upper limit for desktop entries and "mimeapps.list" files alike, 262144 bytes; a larger file is
// treated like one that cannot be opened.
constexpr qint64 kMaxDesktopFileSize = 256 * 1024;

// Gives nothing for a file that is too large or unreadable, for an entry marked Hidden or
// NoDisplay, and for one without a name or command. Callers can therefore rely on name and exec
// being filled.
std::optional<DesktopEntry> readDesktopEntry(const QString& path)
{
    QFile file(path);
    if (file.size() > kMaxDesktopFileSize || !file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    DesktopEntry entry;
    bool inMainGroup = false;
    bool hidden = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // Other groups, such as those for extra actions, have Name and Exec keys of their own,
            // which must not overwrite those of the main group.
            inMainGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inMainGroup || line.startsWith(QLatin1Char('#')))
            continue;
        const int equals = line.indexOf(QLatin1Char('='));
        if (equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        // Keys are compared whole, so a translated "Name[de]" does not replace the plain name.
        if (key == QLatin1String("Name"))
            entry.name = value;
        else if (key == QLatin1String("Icon"))
            entry.icon = value;
        else if (key == QLatin1String("Exec"))
            entry.exec = value;
        else if (key == QLatin1String("MimeType"))
            entry.mimeTypes = value.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        else if ((key == QLatin1String("Hidden") || key == QLatin1String("NoDisplay")) && value == QLatin1String("true"))
            hidden = true;
    }
    if (hidden || entry.name.isEmpty() || entry.exec.isEmpty())
        return std::nullopt;
    return entry;
}

QStringList applicationFolders()
{
    QStringList folders;
    for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        folders.append(QDir(data).filePath(QStringLiteral("applications")));
    return folders;
}

// The entry file names "mimeapps.list" names as defaults for the type, in its order.
QStringList defaultEntriesFor(const QString& mimeType)
{
    // The configuration folders are read before the application folders, and a name keeps the
    // place of its first appearance, so the earlier lists decide the order of the defaults.
    QStringList lists;
    for (const QString& config : QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation))
        lists.append(QDir(config).filePath(QStringLiteral("mimeapps.list")));
    for (const QString& folder : applicationFolders())
        lists.append(QDir(folder).filePath(QStringLiteral("mimeapps.list")));
    QStringList names;
    for (const QString& path : std::as_const(lists)) {
        QFile file(path);
        if (file.size() > kMaxDesktopFileSize || !file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        bool inDefaults = false;
        while (!file.atEnd()) {
            const QString line = QString::fromUtf8(file.readLine()).trimmed();
            if (line.startsWith(QLatin1Char('['))) {
                inDefaults = line == QLatin1String("[Default Applications]");
                continue;
            }
            // The type must be followed directly by '='. For image/png, the line
            // "image/png=a.desktop;b.desktop;" adds a.desktop and then b.desktop; the empty part
            // after the last semicolon is skipped.
            if (inDefaults && line.startsWith(mimeType + QLatin1Char('=')))
                for (const QString& name : line.mid(mimeType.size() + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts))
                    if (!names.contains(name))
                        names.append(name);
        }
    }
    return names;
}

// The ".desktop" files that open the type: the defaults first, then the rest by folder and name.
QStringList desktopFilesFor(const QString& mimeType)
{
    QStringList found;
    // File names already taken. They keep a default from being listed again by the folder scan and
    // let one name stand for one program across folders.
    QStringList seenNames;
    const QStringList folders = applicationFolders();
    for (const QString& name : defaultEntriesFor(mimeType)) {
        for (const QString& folder : folders) {
            const QString path = QDir(folder).filePath(name);
            if (QFileInfo(path).isFile()) {
                found.append(QFileInfo(path).absoluteFilePath());
                seenNames.append(name);
                // The first folder that has the file wins, so a copy in an earlier folder takes
                // the place of one further down.
                break;
            }
        }
    }
    for (const QString& folder : folders) {
        const QStringList names = QDir(folder).entryList({QStringLiteral("*.desktop")}, QDir::Files, QDir::Name);
        for (const QString& name : names) {
            if (seenNames.contains(name))
                continue;
            const QString path = QDir(folder).filePath(name);
            // Unlike the defaults, which are accepted by name, these files are read to see whether
            // they declare the type.
            const std::optional<DesktopEntry> entry = readDesktopEntry(path);
            if (entry && entry->mimeTypes.contains(mimeType)) {
                found.append(QFileInfo(path).absoluteFilePath());
                seenNames.append(name);
            }
        }
    }
    return found;
}

// Splits an "Exec=" line into arguments by the quoting rules of desktop entries; none when a
// quote is left open.
std::optional<QStringList> splitExecLine(const QString& line)
{
    // One pass over the characters with two flags. The line view "a b" %f becomes the three
    // arguments view, a b and %f.
    QStringList arguments;
    QString current;
    bool quoted = false;
    bool inArgument = false;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            // Inside quotes a backslash makes the next character literal, so an escaped quote does
            // not end the argument. Outside quotes it is an ordinary character.
            if (c == QLatin1Char('\\') && i + 1 < line.size()) {
                current += line.at(++i);
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                current += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
            // Set at the opening quote already, so that "" yields an empty argument instead of
            // vanishing like a run of blanks.
            inArgument = true;
        } else if (c.isSpace()) {
            if (inArgument)
                arguments.append(current);
            current.clear();
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (quoted)
        return std::nullopt;
    if (inArgument)
        arguments.append(current);
    return arguments;
}

// Locations are held either as file URLs or as plain paths. A plain path such as /usr/bin/view has
// no file scheme and comes back unchanged.
QString localPathOf(const QString& location)
{
    const QUrl url(location);
    return url.isLocalFile() ? url.toLocalFile() : location;
}

} // namespace

// The state behind the manager: the list of known programs, and the handles of files handed over,
// keyed by local file path.
class ExternalApplicationManager::ExternalApplicationManagerPrivate
{
public:
    ExternalApplication addApplication(const QString& location, bool store);
    // Returns a reference to the member list itself, not a copy; later calls that add programs or
    // clear the list change what the caller sees.
    const QList<ExternalApplication>& applicationsForExtension(const QString& extension);
    bool contains(const QString& location) const;

    QList<ExternalApplication> applications;
    QHash<QString, ExternalApplicationHandle> handles;
};

bool ExternalApplicationManager::ExternalApplicationManagerPrivate::contains(const QString& location) const
{
    // Both sides are reduced to local paths first, so a program known by its file URL is also
    // found by its plain path.
    const QString path = localPathOf(location);
    for (const ExternalApplication& application : applications)
        if (isSameFilePath(localPathOf(application.path), path))
            return true;
    return false;
}

// Adds a program unless it is known already. The result is empty for an empty or known location,
// an unusable desktop entry or a missing name. When only the name is taken, the new object is
// returned but neither listed nor stored.
ExternalApplication ExternalApplicationManager::ExternalApplicationManagerPrivate::addApplication(const QString& location,
                                                                                                  bool store)
{
    if (location.isEmpty() || contains(location))
        return {};
    ExternalApplication application;
    const QString path = localPathOf(location);
    if (path.endsWith(QLatin1String(".desktop"))) {
        const std::optional<DesktopEntry> entry = readDesktopEntry(path);
        if (!entry)
            return {};
        // The location is kept in the form it came in; commandLineForFile() converts it again when
        // the program is started.
        application.path = location;
        application.name = entry->name;
        // An entry may name its icon by an absolute file path instead of a theme name.
        const QIcon icon = QFileInfo(entry->icon).isAbsolute() ? QIcon(entry->icon) : QIcon::fromTheme(entry->icon);
        if (!icon.isNull())
            application.icon = QIcon(icon.pixmap(16, 16));
    } else {
        application = ExternalApplicationManager::applicationForPath(location);
        // The location may be a URL, so its file name may be encoded: "My%20Viewer" becomes "My
        // Viewer".
        application.name = QUrl::fromPercentEncoding(application.name.toLocal8Bit());
    }
    if (application.name.isEmpty())
        return {};
    // Equality compares names only. A second "Viewer" from another folder therefore stops here,
    // and the one added first stays in the list.
    if (applications.contains(application))
        return application;
    applications.append(application);
    // Only programs the user registers are stored. Those read back from the settings or found
    // through desktop entries arrive with store false, which keeps them from being written to the
    // settings.
    if (store)
        UserDefault::addExternalApplication(location);
    return application;
}

const QList<ExternalApplication>&
ExternalApplicationManager::ExternalApplicationManagerPrivate::applicationsForExtension(const QString& extension)
{
    // Only the name is matched, so no such file has to exist: "png" is looked up as "x.png". An
    // unknown extension gives the default type, and then no desktop entries are searched.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(QStringLiteral("x.") + extension, QMimeDatabase::MatchExtension);
    if (type.isValid() && !type.isDefault())
        for (const QString& path : desktopFilesFor(type.name()))
            addApplication(QUrl::fromLocalFile(path).toString(), false);
    return applications;
}

ExternalApplicationManager::ExternalApplicationManager()
    : d(std::make_unique<ExternalApplicationManagerPrivate>())
{
    qRegisterMetaType<ExternalApplication>();
}

ExternalApplicationManager::~ExternalApplicationManager() = default;

ExternalApplicationManager* ExternalApplicationManager::instance()
{
    // Built on the first call and shared by later ones.
    static ExternalApplicationManager manager;
    return &manager;
}

namespace {

bool isExecutableFile(const QString& path)
{
    const QFileInfo file(path);
    // Folders can carry the execute permission too, hence the separate test for a regular file.
    return !path.isEmpty() && file.isFile() && file.isExecutable();
}

} // namespace

// Describes a program from its location alone, without checking that the file exists; callers that
// need that test do it themselves.
ExternalApplication ExternalApplicationManager::applicationForPath(const QString& path)
{
    ExternalApplication application;
    application.path = path;
    application.name = QFileInfo(path).fileName();
    QIcon icon = QIcon::fromTheme(QStringLiteral("application-x-executable"));
    // The style belongs to QApplication, so the fallback is taken only when the running
    // application is one. Otherwise a missing theme icon leaves the icon empty.
    if (icon.isNull() && qobject_cast<QApplication*>(QCoreApplication::instance()))
        icon = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    if (!icon.isNull())
        application.icon = QIcon(icon.pixmap(16, 16));
    return application;
}

const QList<ExternalApplication>& ExternalApplicationManager::applicationsForExtension(const QString& extension)
{
    // The stored programs go in first, so on a fresh list they win over desktop entries of the
    // same name. On repeated calls the known locations are dropped by addApplication().
    for (const QString& path : UserDefault::externalApplications())
        d->addApplication(path, false);
    return d->applicationsForExtension(extension);
}

bool ExternalApplicationManager::contains(const QString& location) const
{
    return d->contains(location);
}

// Builds the program and its arguments, or an empty list when nothing can be started. A plain
// program must be an executable file and gets the file as its only argument. For an entry with
// "view --new %U" and /tmp/a.png the result is view, --new, /tmp/a.png.
QStringList ExternalApplicationManager::commandLineForFile(const QString& location, const QString& file)
{
    const QString path = localPathOf(location);
    if (!path.endsWith(QLatin1String(".desktop")))
        return isExecutableFile(path) ? QStringList{path, file} : QStringList();
    const std::optional<DesktopEntry> entry = readDesktopEntry(path);
    if (!entry)
        return {};
    const std::optional<QStringList> split = splitExecLine(entry->exec);
    if (!split || split->isEmpty())
        return {};
    QStringList arguments;
    for (const QString& argument : *split) {
        static const QStringList fileCodes{QStringLiteral("%f"), QStringLiteral("%F"), QStringLiteral("%u"),
                                           QStringLiteral("%U")};
        // A code is replaced only when it is a whole argument. The file goes in as a single
        // argument, so blanks in its name do not split it.
        if (fileCodes.contains(argument)) {
            arguments.append(file);
            continue;
        }
        // Other field codes stand for nothing here and go.
        if (argument.size() == 2 && argument.startsWith(QLatin1Char('%')) && argument != QLatin1String("%%"))
            continue;
        // A doubled percent sign stands for one: "50%%" is passed on as "50%".
        QString literal = argument;
        literal.replace(QLatin1String("%%"), QLatin1String("%"));
        arguments.append(literal);
    }
    return arguments;
}

bool ExternalApplicationManager::launchFileWithApplication(const ExternalApplicationHandle& handle)
{
    // A URL that is not a local file gives an empty path, which leads to the refusal below.
    const QString file = handle.url.toLocalFile();
    const QStringList command = file.isEmpty() ? QStringList() : commandLineForFile(handle.application.path, file);
    if (command.isEmpty()) {
        qWarning() << "ExternalApplicationManager: no program to start for" << handle.application.path;
        return false;
    }
    // Recorded before the start, so the handle can already be found when the program begins to
    // change the file.
    registerExternalApplicationHandle(file, handle);
    // An argument list: neither the program path nor the file name is ever read by a shell.
    if (!QProcess::startDetached(command.first(), command.mid(1))) {
        qWarning() << "ExternalApplicationManager: could not start" << command.first();
        return false;
    }
    return true;
}

// There is one handle per file path: handing the same file over again replaces the earlier one,
// including its application and recorded file state.
void ExternalApplicationManager::registerExternalApplicationHandle(const QString& path,
                                                                   const ExternalApplicationHandle& handle)
{
    d->handles.remove(path);
    d->handles.insert(path, handle);
}

// The pointer leads into the hash, so use it before handles are added or replaced and do not keep
// it. It is null for a path that was not handed over.
ExternalApplicationHandle* ExternalApplicationManager::externalApplicationHandle(const QString& path)
{
    auto found = d->handles.find(path);
    return found == d->handles.end() ? nullptr : &found.value();
}

ExternalApplication ExternalApplicationManager::registerNewApplication()
{
    // A cancelled dialog gives an empty path, for which registerApplication() returns an empty
    // program without a warning.
    const QString path = QFileDialog::getOpenFileName(QApplication::activeWindow(), QObject::tr("Choose a program"));
    return registerApplication(path);
}

ExternalApplication ExternalApplicationManager::registerApplication(const QString& path)
{
    // The check belongs here because addApplication() does not test whether a file can be run. It
    // applies to a chosen desktop entry as well.
    if (!isExecutableFile(path)) {
        if (!path.isEmpty())
            qWarning() << "ExternalApplicationManager: not an executable program:" << path;
        return {};
    }
    return d->addApplication(path, true);
}

void ExternalApplicationManager::removeExternalApplications()
{
    // The settings and the list are cleared together; otherwise the next
    // applicationsForExtension() would bring the stored programs back. Programs found through
    // desktop entries return on that call. The handles stay, so files already handed over can
    // still be looked up.
    UserDefault::removeExternalApplications();
    d->applications.clear();
}
