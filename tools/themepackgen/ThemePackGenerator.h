#pragma once

#include "ThemePackDescription.h"

#include <QHash>
#include <QList>
#include <QRectF>
#include <QSet>
#include <QString>
#include <QStringList>

class Product;
class Sheet;
class ThemePack;

// Builds the shipped theme packs from their description: per theme-pack key of the catalogue one
// template project with the layouts its products need, the pictures drawn here, the presets.
// Every id is derived from names, so two builds give the same ids.
class ThemePackGenerator
{
public:
    ThemePackGenerator(const ThemePackDescription& description, const QString& folder);

    // Writes every pack of the description into the folder, or none: a failure removes what
    // this run wrote and leaves the message.
    bool run(QString* error);

    // The MD5 text of the parts joined by "|".
    static QString stableId(const QStringList& parts);
    // The layout kinds a product's own sheets ask of its template project.
    static QSet<QString> neededKinds(const Product* product);
    // The pack file names of a description, in its order.
    static QStringList fileNames(const ThemePackDescription& description);

private:
    struct Pictures {
        QHash<QString, QString> stickers;    // role -> image id
        QHash<QString, QString> backgrounds; // role -> image id
    };

    bool checkLayoutKeys(QString* error) const;
    bool writePack(const ThemePackDescription::Pack& pack, const QString& path, QString* error);
    bool storePictures(ThemePack* themePack, const ThemePackDescription::Pack& pack, Pictures* pictures,
                       QString* error) const;
    bool appendTemplate(ThemePack* themePack, const ThemePackDescription::Pack& pack, const QString& key,
                        const Pictures& pictures, QString* error) const;
    Sheet* createLayoutSheet(const ThemePackDescription::Layout& layout, Product* product,
                             const ThemePackDescription::Pack& pack, const QString& key,
                             const Pictures& pictures, QString* error) const;
    void addPresets(ThemePack* themePack, const ThemePackDescription::Pack& pack) const;
    bool setThumbnail(ThemePack* themePack, const ThemePackDescription::Pack& pack, QString* error) const;

    // The product a key's template project is made for.
    Product* templateProduct(const QString& key) const;

    const ThemePackDescription& mDescription;
    QString mFolder;
    QStringList mKeys;
};
