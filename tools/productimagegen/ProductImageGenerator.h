#pragma once

#include <QHash>
#include <QImage>
#include <QString>

class Product;
class ThemePack;

// Makes the start page's product pictures: each product's is the first sheet of its template
// project in the master pack, each group's is its first product's. The files land where the
// start page's data layer lists them: <folder>/<group>/<group>.jpg and
// <folder>/<group>/<product>/<product>.jpg.
class ProductImageGenerator
{
public:
    ProductImageGenerator(ThemePack* masterPack, const QString& folder, int width);

    // Writes every picture, or fails with a message; a failed run leaves no picture behind.
    bool run(QString* error);

    // The first sheet of the product's template project, width pixels wide on white; null when
    // the pack has no template for the product.
    QImage render(Product* product) const;

    // The folders one group's pictures go to: its key as the data layer looks it up and, when
    // that differs, in lower case as the page's paths name it.
    static QStringList groupFolders(const QString& folder, const QString& groupKey);

private:
    ThemePack* mPack;
    QString mFolder;
    int mWidth;
};
