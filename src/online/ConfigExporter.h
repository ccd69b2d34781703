#pragma once

#include <QByteArray>
#include <QString>

// Writes the server-side configuration files built from the catalogue into a folder: the price
// update, the web-view configuration template, the shop's product JSON and the product-link page.
class ConfigExporter
{
public:
    explicit ConfigExporter(const QString& folder);

    // Runs every writer, each on its own; true when all four files were written whole.
    bool exportConfigs();

    bool createPriceUpdateXml() const;
    bool createWebviewConfig() const;
    bool createPrestaJSON() const;
    bool createProductLinks() const;

private:
    // Replaces "<folder>/<name>" only once bytes are written whole; logs the outcome.
    bool commitFile(const QString& name, const QByteArray& bytes, const QString& messageName) const;

    QString mFolder;
};
