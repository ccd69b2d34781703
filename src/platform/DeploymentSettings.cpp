/*
 * Looks up deployment values in two tables, the file in use and the embedded template, and loads
 * both on the first query. The public queries take sMutex, call ensureLoaded() and then read the
 * shared sState; setSourceFile() only resets that state, so the next query does the reading. The
 * chosen file overrides the template key by key, and the caller's default counts only when neither
 * has the key.
 */
#include "platform/DeploymentSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>
#include <QTextStream>

#include "platform/PlatformPaths.h"

// The embedded template lives in the core library's resources; a static library needs its
// resources pulled in explicitly.
static void initDeploymentResource()
{
    // This macro cannot be used inside a namespace, so the function stands outside the unnamed one
    // below.
    Q_INIT_RESOURCE(deployment);
}

namespace {

using Values = QHash<QString, QString>;

Values readIniFile(const QString &path)
{
    Values values;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return values;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    QString group;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';')))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            group = line.mid(1, line.size() - 2).trimmed();
            continue;
        }
        const int equals = line.indexOf(QLatin1Char('='));
        // The first '=' splits the line, so "a=b=c" gives key "a" and value "b=c". Lines without
        // '=' or with nothing before it are skipped.
        if (equals <= 0)
            continue;
        const QString key = line.left(equals).trimmed();
        QString value = line.mid(equals + 1).trimmed();
        // Quotes come off after trimming, so blanks inside them survive. The size test leaves a
        // lone quote character as it is.
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2);
        // A key repeated in the same group replaces the earlier value.
        values.insert(group.isEmpty() ? key : group + QLatin1Char('/') + key, value);
    }
    return values;
}

struct State
{
    bool loaded = false;
    QString explicitPath;
    QString sourcePath;
    Values values;   // the file in use
    Values defaults; // the embedded template, for keys the file in use leaves out
};

QMutex sMutex;
State sState;

QString packagedPath()
{
    return QDir::cleanPath(PlatformPaths::executableDirectory() + QStringLiteral("/../Resources/deployment.ini"));
}

// Called with sMutex held.
void ensureLoaded()
{
    if (sState.loaded)
        return;
    initDeploymentResource();
    sState.defaults = readIniFile(DeploymentSettings::embeddedTemplatePath());
    QString path = sState.explicitPath;
    // An installation (or a test run that must stay on the machine) may name its file outright.
    if (path.isEmpty())
        path = qEnvironmentVariable("TESSARAVOND_DEPLOYMENT_FILE");
    if (path.isEmpty()) {
        const QString packaged = packagedPath();
        path = QFileInfo(packaged).isFile() ? packaged : DeploymentSettings::embeddedTemplatePath();
    }
    sState.sourcePath = path;
    // A named file that cannot be read gives an empty table: the template then answers for its
    // keys, while sourcePath() still reports the named file.
    sState.values = path == DeploymentSettings::embeddedTemplatePath() ? sState.defaults : readIniFile(path);
    sState.loaded = true;
}

} // namespace

QString DeploymentSettings::value(const QString &key, const QString &defaultValue)
{
    QMutexLocker locker(&sMutex);
    ensureLoaded();
    auto found = sState.values.constFind(key);
    // A key present with an empty value counts as found, so neither the template nor defaultValue
    // replaces it.
    if (found != sState.values.constEnd())
        return found.value();
    found = sState.defaults.constFind(key);
    if (found != sState.defaults.constEnd())
        return found.value();
    return defaultValue;
}

bool DeploymentSettings::contains(const QString &key)
{
    QMutexLocker locker(&sMutex);
    ensureLoaded();
    return sState.values.contains(key) || sState.defaults.contains(key);
}

QString DeploymentSettings::sourcePath()
{
    QMutexLocker locker(&sMutex);
    ensureLoaded();
    return sState.sourcePath;
}

void DeploymentSettings::setSourceFile(const QString &path)
{
    QMutexLocker locker(&sMutex);
    // The whole state is replaced, which also clears loaded; tables read from the earlier file
    // must not outlive the change.
    sState = State();
    sState.explicitPath = path;
}

QString DeploymentSettings::embeddedTemplatePath()
{
    return QStringLiteral(":/deployment/deployment.ini");
}
