#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include "app/Version.h"

// One product-update control file: the version window it is meant for and the name, digest and
// size of its data file, with the control file's own bytes.
class ProductUpdate
{
public:
    explicit ProductUpdate(const QString& path);
    explicit ProductUpdate(const QByteArray& data);

    // All six control attributes were read.
    bool isConsistent() const { return mConsistent; }
    // Consistent, and the running version lies inside the window.
    bool isUsable() const { return mUsable; }
    QByteArray controlData() const { return mControlData; }
    Version updateVersion() const { return mUpdateVersion; }
    Version minAppVersion() const { return mMinAppVersion; }
    Version maxAppVersion() const { return mMaxAppVersion; }
    QString dataFileName() const { return mDataFileName; }
    QString dataFileHash() const { return mDataFileHash; }
    int dataFileSize() const { return mDataFileSize; }

    void parseControlData();
    // Not empty, of the announced size and digest.
    bool verifyContentData(const QByteArray& data) const;
    // The catalogue files of the data file in folder (ending with a separator) by file name;
    // empty when the data file is missing, altered or damaged.
    QHash<QString, QByteArray> productData(const QString& folder) const;

private:
    bool mConsistent = false;
    bool mUsable = false;
    QByteArray mControlData;
    Version mUpdateVersion;
    Version mMinAppVersion;
    Version mMaxAppVersion;
    QString mDataFileName;
    QString mDataFileHash;
    int mDataFileSize = 0;
};
