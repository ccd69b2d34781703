#pragma once

#include "model/persistence/DbFile.h"
#include "model/persistence/Document.h"

#include <QDomElement>
#include <QList>
#include <QString>

// A project document with nothing of its own: its container, image registry and jobs only.
class TestDocument : public Document
{
public:
    TestDocument()
        : Document(DbFile::DocumentTypeProject)
    {
    }
    // Background jobs stop while the whole object still exists, as in Project.
    ~TestDocument() override { destroy(); }
    QList<ImageItem*> imageItemsForHashes(const QList<QString>&) const override { return {}; }
    void albumsChanged() override {}
    QString initialDocumentName() const override { return QStringLiteral("test"); }
    void initFromNode(const QDomElement&, Storable::SaveMode) override {}
    void saveToNode(QDomElement&, Storable::SaveMode) const override {}
};
