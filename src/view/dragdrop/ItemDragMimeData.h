#pragma once

#include <QList>
#include <QMimeData>

struct ItemClipBoardItem;

// In-process data of a drag of item-clipboard entries; the clipboard panel owns the entries.
class ItemDragMimeData : public QMimeData
{
    Q_OBJECT

public:
    explicit ItemDragMimeData(const QList<ItemClipBoardItem*>& entries);
    ~ItemDragMimeData() override;

    QStringList formats() const override;
    QList<ItemClipBoardItem*> entries() const { return mEntries; }

private:
    QList<ItemClipBoardItem*> mEntries;
};
