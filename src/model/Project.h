#pragma once

#include "model/Document.h"
#include "model/RootPropertyObserver.h"

class DbFile;

// The central document: a product made of sheets; the root of its model tree.
class Project : public RootPropertyObserver, public Document
{
    Q_OBJECT

public:
    Project();
    // A project over an open container, which it takes over.
    explicit Project(DbFile* dbFile);
    ~Project() override;

    void initFromNode(const QDomElement& element, Storable::SaveMode mode) override;
    void saveToNode(QDomElement& element, Storable::SaveMode mode) const override;

    QList<ImageItem*> imageItemsForHashes(const QList<QString>& imageIds) const override;
    QString initialDocumentName() const override;

Q_SIGNALS:
    void albumsChanged() override;
};
