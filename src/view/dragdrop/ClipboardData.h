#pragma once

#include <QDataStream>
#include <QString>

// The summary a copy of sheets or items writes beside them, so that menus can decide what a
// paste would bring without reading the copied XML.
struct ClipboardData {
    QString documentId;
    QString productId;
    qint32 pageCount = 0;
    qint32 sheetCount = 0;
    qint32 itemCount = 0;
    qint32 imageCount = 0;
    bool textItemsOnly = false;
    bool imageItemsOnly = false;
    bool embossingTextItemsOnly = false;

    void clear() { *this = ClipboardData(); }

    // The format the record is stored under on the system clipboard.
    static QString mimeType() { return QStringLiteral("application/tessaravond.copy.clipData"); }
};

inline QDataStream& operator<<(QDataStream& stream, const ClipboardData& data)
{
    return stream << data.documentId << data.productId << data.pageCount << data.sheetCount << data.itemCount
                  << data.imageCount << data.textItemsOnly << data.imageItemsOnly << data.embossingTextItemsOnly;
}

inline QDataStream& operator>>(QDataStream& stream, ClipboardData& data)
{
    return stream >> data.documentId >> data.productId >> data.pageCount >> data.sheetCount >> data.itemCount
           >> data.imageCount >> data.textItemsOnly >> data.imageItemsOnly >> data.embossingTextItemsOnly;
}
