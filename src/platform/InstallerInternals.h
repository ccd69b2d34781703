#pragma once

#include <QString>

#include <functional>

// The in-place installation: the new bundle replaces the installed tree, and every failed step
// puts the installed tree back as it was. Stateless; runs on the installing thread.
class InstallerInternals
{
public:
    static inline const QString kErrorDomain = QStringLiteral("TessaravondUpdateErrorDomain");
    static constexpr int kInstallationErrorCode = 4005;
    // The desktop's tags of a folder, carried from the old tree to the new one.
    static constexpr const char *kTagsAttribute = "user.xdg.tags";

    // What is known of the installed program.
    struct Host {
        QString bundlePath;
        // "CFBundleVersion" of the tree's "Contents/Info.plist"; empty without.
        QString bundleVersion;
    };
    static Host hostForBundle(const QString &bundlePath);

    using ProgressFunction = std::function<void(double fraction)>;

    // error receives "<domain> <code>: <text>" for the domain's errors, else the step's log text.
    bool performInstallationToURL(const QString &installationPath, const QString &newPath, const Host &host,
                                  const QString &fileOperationToolPath, const ProgressFunction &progress,
                                  QString *error) const;
    QString bundleVersionAppropriateForFilenameFromHost(const Host &host) const;
};
