#pragma once

#include "images/LinkPixmapLoadPayload.h"
#include "widgets/toolkit/StyleAbleWidget.h"

#include <QPixmap>
#include <QSize>
#include <QUrl>

class Document;
class QListWidgetItem;
class TableView;

// The base of the cell widgets of a TableView; loads thumbnails through the image pipeline.
class TableViewCell : public StyleAbleWidget
{
    Q_OBJECT

public:
    explicit TableViewCell(TableView* table);
    ~TableViewCell() override;

    // The size hint of every cell: the side bar's width, 60 high.
    static const QSize kDefaultCellSize;
    // The thumbnail size of the derived cells.
    static const QSize kDefaultPixmapSize;

    QSize sizeHint() const override;

    QListWidgetItem* listItem() const { return mItem; }
    TableView* table() const { return mTable; }
    int row() const { return mRow; }

    // The cached pixmap when there is one at this size; otherwise null or a scaled stand-in,
    // and the loaded pixmap arrives later in onPixmapLoaded().
    QPixmap loadPixmap(Document* document, const QUrl& url, const QSize& size, Qt::AspectRatioMode mode);

public Q_SLOTS:
    virtual void onPixmapLoaded(const LinkPixmapLoadPayload& payload);
    virtual void setup(QListWidgetItem* item, TableView* table, int row);
    virtual void cellGetsVisible();
    void onDelete();

private:
    QListWidgetItem* mItem = nullptr;
    TableView* mTable = nullptr;
    int mRow = -1;
};
