/*
 * Keeps the analytics consent, two generated ids, the upload errors and the settings version in
 * the user's store. The ids are made on first request and read back afterwards. The error list is
 * a count plus numbered entries inside one settings group, so it bypasses write() and syncs
 * itself.
 */
#include "app/UserDefault.h"

#include "online/GoogleAnalyticsManager.h"

#include <QSettings>
#include <QUuid>

// ---------------------------------------------------------------------------------------------
// Analytics, crash reports, upload errors and the settings version

bool UserDefault::googleAnalyticsAllowed()
{
    return value(QStringLiteral("googleAnalyticsAllowedNew"), false).toBool();
}

void UserDefault::setGoogleAnalyticsAllowed(bool allowed)
{
    write(QStringLiteral("googleAnalyticsAllowedNew"), allowed);
    write(QStringLiteral("googleLastAskedVersion"), Version::applicationVersion().toString());
    // Comes after both writes, so the new choice is already stored when the manager refreshes.
    GoogleAnalyticsManager::instance()->refreshRights();
}

QString UserDefault::generatedId(const QString& key)
{
    // Tests for the key, not for a usable value: an existing entry is returned as it stands.
    if (store().contains(key))
        return value(key).toString();
    const QString id = QUuid::createUuid().toString(QUuid::WithBraces);
    write(key, id);
    return id;
}

QString UserDefault::googleAnalyticsUniqueId()
{
    return generatedId(QStringLiteral("googleAnalyticsUUID"));
}

QString UserDefault::sentryUserID()
{
    return generatedId(QStringLiteral("sentryUserId"));
}

QList<QString> UserDefault::uploadErrorList()
{
    QSettings& settings = store();
    settings.beginGroup(QStringLiteral("UploadErrorList"));
    const int count = settings.value(QStringLiteral("ErrorCount"), 0).toInt();
    QList<QString> errors;
    // Runs backwards: "a", "b" stored as Error0 and Error1 come back as "b", "a".
    for (int i = count - 1; i >= 0; --i)
        errors.append(settings.value(QStringLiteral("Error") + QString::number(i), QString()).toString());
    settings.endGroup();
    return errors;
}

void UserDefault::setUploadErrorList(const QList<QString>& errors)
{
    QSettings& settings = store();
    settings.beginGroup(QStringLiteral("UploadErrorList"));
    // The count limits what is read, so higher-numbered entries of a longer, older list are
    // ignored.
    settings.setValue(QStringLiteral("ErrorCount"), qint64(errors.size()));
    for (int i = 0; i < errors.size(); ++i)
        settings.setValue(QStringLiteral("Error") + QString::number(i), errors.at(i));
    settings.endGroup();
    settings.sync();
}

Version UserDefault::userDefaultVersion()
{
    return Version(value(QStringLiteral("userDefaultVersion"), QStringLiteral("1.0.0")).toString());
}

void UserDefault::setUserDefaultVersion(const Version& version)
{
    write(QStringLiteral("userDefaultVersion"), version.toString());
}
