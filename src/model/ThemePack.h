#pragma once

#include "app/Version.h"
#include "model/Document.h"
#include "model/PropertyObserver.h"

class DbFile;

// A theme pack document: page layouts, backgrounds, stickers and presets for projects.
class ThemePack : public PropertyObserver, public Document
{
    Q_OBJECT
    Q_PROPERTY(Version version READ version WRITE setVersion)

public:
    ThemePack();
    // A theme pack over an open container, which it takes over.
    explicit ThemePack(DbFile* dbFile);
    ~ThemePack() override;

    Version version() const { return mVersion; }
    virtual void setVersion(const Version& version);

    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;

    QList<ImageItem*> imageItemsForHashes(const QList<QString>& imageIds) const override;
    QString initialDocumentName() const override;

    // The pack whose file is the master theme pack's.
    bool isMasterThemePack() const;

Q_SIGNALS:
    void albumsChanged() override;

private:
    Version mVersion;
};
