/*
 * Collects, page by page, which picture objects of a PDF may be optimised and turns the record
 * into a JSON list. A file render starts with resetForFile; pictures are then noted under
 * currentPage, so that number has to be current before a page's pictures are noted. The list is
 * read last, since the next reset clears it.
 */
#include "order/PdfRenderInfo.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

void PdfRenderInfo::resetForFile()
{
    error = NoError;
    currentPage = 1;
    imageOptimizationInfo.clear();
}

void PdfRenderInfo::setImageOptimizationInfo(int imageObjectId, bool include)
{
    if (imageObjectId < 1) {
        qWarning() << "PdfRenderInfo::setImageOptimizationInfo: imageObjectId is 0";
        return;
    }
    // A later note for the same object on the same page replaces the earlier one.
    imageOptimizationInfo[currentPage][imageObjectId] = include;
}

QByteArray PdfRenderInfo::imageOptimizationInfoJson(bool optimizationEnabled) const
{
    QJsonObject root;
    root.insert(QStringLiteral("version"), QStringLiteral("0.0.2"));
    root.insert(QStringLiteral("optimizationEnabled"), optimizationEnabled);
    // Without optimisation the key "pages" is absent, not an empty list.
    if (optimizationEnabled) {
        QJsonArray pages;
        for (auto page = imageOptimizationInfo.cbegin(); page != imageOptimizationInfo.cend(); ++page) {
            QJsonArray include;
            for (auto image = page.value().cbegin(); image != page.value().cend(); ++image) {
                if (image.value())
                    include.append(image.key());
            }
            // Notes 5: true and 7: false on page 2 give number 2 with include [5]; a page with
            // only false notes gets no entry.
            if (include.isEmpty())
                continue;
            QJsonObject entry;
            entry.insert(QStringLiteral("number"), page.key());
            entry.insert(QStringLiteral("include"), include);
            pages.append(entry);
        }
        root.insert(QStringLiteral("pages"), pages);
    }
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}
