#pragma once

#include "model/catalogue/AttributeValue.h"
#include "model/catalogue/Product.h"
#include "model/project/Project.h"

#include <QDomDocument>
#include <QFile>

#include <memory>

// The catalogue's signature book, with a maximum page count and a sheet-count rule the case sets.
class CappedProduct : public Product
{
public:
    explicit CappedProduct(const QDomElement& node)
        : Product(node, QStringLiteral("signature_flat_a4"))
    {
    }
    int pageCountMax() const override { return cap > 0 ? cap : Product::pageCountMax(); }
    ProductType productType() const override { return fixedSheets ? Product::Poster : Product::productType(); }

    int cap = 0;
    bool fixedSheets = false;
};

inline QDomElement productNode(QDomDocument* document)
{
    QFile file(QStringLiteral(":/products/signature_flat_a4.xml"));
    if (!file.open(QIODevice::ReadOnly) || !document->setContent(&file))
        return QDomElement();
    return document->documentElement();
}

// A signature book in its default state, with some of its attributes marked as changed.
struct ChangedBook {
    QDomDocument document;
    std::unique_ptr<CappedProduct> product;
    std::unique_ptr<Project> project;
    AttributeHash changed;

    ChangedBook()
    {
        product = std::make_unique<CappedProduct>(productNode(&document));
        QString error;
        project.reset(Project::projectFromProduct(product.get(), false, &error));
    }
    // The table holds the value that was replaced: another offered value of the kind.
    void markChanged(const char* kind)
    {
        AttributeValue old(kind);
        old.insert(AttributeValue::kIdKey, QStringLiteral("withdrawn-") + QLatin1String(kind));
        project->setChangedAttribute(kind, old);
        changed = project->changedAttributes();
    }
    int pageCount() const { return Project::pageCount(project->sheets()); }
};

