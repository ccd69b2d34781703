/*
 * Gives table cells a fixed size hint, their link to item, table and row, and pixmap loading.
 * loadPixmap() answers at once from the cache and, where needed, starts a load that reports to the
 * onPixmapLoaded() slot. That slot and cellGetsVisible() are empty here, for derived cells to
 * override.
 */
#include "widgets/toolkit/TableViewCell.h"

#include "app/ApplicationDefault.h"
#include "app/AsyncQueueManager.h"
#include "controller/DocumentManager.h"
#include "images/ImageManager.h"
#include "model/persistence/Document.h"
#include "widgets/toolkit/TableView.h"

#include <QDebug>
#include <QListWidgetItem>

// Initialised with the program's statics, normally before main(), so sideBarWidth() has to work
// without an application object.
const QSize TableViewCell::kDefaultCellSize(ApplicationDefault::sideBarWidth(), 60);
const QSize TableViewCell::kDefaultPixmapSize(50, 50);

TableViewCell::TableViewCell(TableView* table)
    : StyleAbleWidget(table ? table->viewport() : nullptr)
{
}

TableViewCell::~TableViewCell()
{
    // A load still queued for this cell has no one to deliver to.
    AsyncQueueManager::instance()->tryCancellingRunner(static_cast<QObject*>(this));
}

QSize TableViewCell::sizeHint() const
{
    return kDefaultCellSize;
}

QPixmap TableViewCell::loadPixmap(Document* document, const QUrl& url, const QSize& size, Qt::AspectRatioMode mode)
{
    ImageManager* manager = document ? document->imageManager() : nullptr;
    if (!manager || url.isEmpty() || size.width() <= 0 || size.height() <= 0) {
        qDebug() << "TableViewCell::loadPixmap()invalid settings" << url << size;
        return QPixmap();
    }
    const double ratio = DocumentManager::devicePixmapRatio();
    // Cache and loader are both asked in device pixels: 50 by 50 at a ratio of 2 becomes 100 by
    // 100.
    const QSize deviceSize(qRound(size.width() * ratio), qRound(size.height() * ratio));

    // The slot is named as text, so renaming it or its parameter type would break the delivery at
    // run time, not at compile time.
    LinkPixmapLoadPayload payload(this, SLOT(onPixmapLoaded(LinkPixmapLoadPayload)));
    payload.mUrl = url;
    payload.mSize = deviceSize;
    payload.mAspectMode = mode;
    payload.mUseThumbnail = true;

    bool scaled = false;
    const QPixmap pixmap = ImageManager::_cache.linkPixmap(url, deviceSize, mode, &scaled);
    if (pixmap.isNull() || scaled)
        manager->loadLinkPixmapAsync(payload, false);
    return pixmap;
}

void TableViewCell::onPixmapLoaded(const LinkPixmapLoadPayload& payload)
{
    Q_UNUSED(payload)
}

void TableViewCell::setup(QListWidgetItem* item, TableView* table, int row)
{
    mItem = item;
    mTable = table;
    mRow = row;
}

void TableViewCell::cellGetsVisible()
{
}

void TableViewCell::onDelete()
{
    // The table comes from setup(), not from the constructor; before that the call does nothing.
    if (mTable)
        mTable->deleteCell(mRow);
}
