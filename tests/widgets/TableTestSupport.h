/*
 * Lets a test drive a table without a real page. TablePage is handed to its base as the delegate,
 * answers the table's questions from rows and urls, and creates a RecordingCell for a row on
 * request. The cells and the page's own click and delete handlers write into the one Record the
 * page holds, which the test then reads. Pictures supplies image files and a project to load them;
 * a test copies its urls into the page and sets document, otherwise the cells load nothing.
 */
#pragma once

// A table page that is its own delegate, with cells that record what the table asks of them and
// show the thumbnail of a local picture.

#include "TestSupport.h"

#include "images/LinkPixmapLoadPayload.h"
#include "model/project/Project.h"
#include "widgets/toolkit/TableView.h"
#include "widgets/toolkit/TableViewCell.h"
#include "widgets/toolkit/TableViewDelegate.h"
#include "widgets/toolkit/TableViewDoneNavigationPage.h"

#include <QCoreApplication>
#include <QMap>
#include <QPainter>
#include <QPointer>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

namespace TableTestSupport {

// Keyed by row number, not by cell, so a row whose cell is created again adds to the same counts.
// loaded and payloads grow together: entry i of both belongs to the same delivery.
struct Record {
    QList<int> setups;
    QMap<int, int> visible;
    QList<int> loaded;
    QList<LinkPixmapLoadPayload> payloads;
    QList<int> clicks;
    QList<int> doubleClicks;
    QList<QList<int>> deletes;
};

// Steps the hue by 47 degrees and wraps at 360: row 7 gets 329, row 8 gets 376 - 360 = 16. As 47
// and 360 share no divisor, a hue comes back only after 360 rows.
inline QColor colourFor(int row)
{
    return QColor::fromHsv((row * 47) % 360, 220, 230);
}

class RecordingCell : public TableViewCell
{
    Q_OBJECT

public:
    RecordingCell(TableView* table, Record* record, Document* document, const QUrl& url)
        : TableViewCell(table)
        , mRecord(record)
        , mDocument(document)
        , mUrl(url)
    {
    }

    void setup(QListWidgetItem* item, TableView* table, int row) override
    {
        TableViewCell::setup(item, table, row);
        mRecord->setups.append(row);
    }
    void cellGetsVisible() override
    {
        ++mRecord->visible[row()];
        // Asks only while there is no picture. If loadPixmap() returns a null pixmap, mPixmap
        // stays null, so the next time the cell becomes visible it asks again, unless
        // onPixmapLoaded() has filled it by then.
        if (mDocument && !mUrl.isEmpty() && mPixmap.isNull())
            mPixmap = loadPixmap(mDocument, mUrl, kDefaultPixmapSize, Qt::KeepAspectRatio);
        update();
    }
    void onPixmapLoaded(const LinkPixmapLoadPayload& payload) override
    {
        mRecord->loaded.append(row());
        mRecord->payloads.append(payload);
        // A null pixmap is recorded like any other delivery but does not wipe a picture already
        // shown.
        if (!payload.mPixmap.isNull())
            mPixmap = payload.mPixmap;
        update();
    }
    QPixmap shown() const { return mPixmap; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        if (!mPixmap.isNull())
            painter.drawPixmap(QRect(QPoint(5, 5), kDefaultPixmapSize), mPixmap);
    }

private:
    // Not owned: it points into the page, which has to outlive the calls the table makes on its
    // cells.
    Record* mRecord;
    Document* mDocument;
    QUrl mUrl;
    QPixmap mPixmap;
};

class TablePage : public TableViewDoneNavigationPage, public TableViewDelegate
{
    Q_OBJECT

public:
    // The base receives this before rows, urls and record are initialised, so its constructor can
    // keep the pointer but must not call rowCount() or ask for a cell.
    explicit TablePage(int rows, NavigationWidget* stack = nullptr, NavigationPage* previous = nullptr)
        : TableViewDoneNavigationPage(this, stack, previous)
        , rows(rows)
    {
    }

    TableView* table() const { return mTableView; }
    QStackedWidget* stack() const { return mStackedWidget; }

    int rowCount() const override { return rows; }
    TableViewCell* tableViewCreateCellForIndex(int row, bool* flag) const override
    {
        // A row beyond urls gets an empty URL from value(), and its cell then loads no picture.
        Q_UNUSED(flag)
        return new RecordingCell(mTableView, &record, document, urls.value(row));
    }
    void tableViewDidClickOnIndex(int row) override { record.clicks.append(row); }
    void tableViewDidDoubleClickOnIndex(int row) override { record.doubleClicks.append(row); }
    // Each removal shifts the rows behind it, so the numbers fit the old list only when they come
    // highest first: {3, 1} removes the old rows 3 and 1. The refresh comes last, when rows and
    // urls already have their new size.
    void tableViewWillDeleteIndices(const QList<int>& indices) override
    {
        record.deletes.append(indices);
        for (int row : indices) {
            --rows;
            if (row < urls.size())
                urls.removeAt(row);
        }
        mTableView->refresh();
    }

    RecordingCell* cell(int row) const { return qobject_cast<RecordingCell*>(mTableView->tableViewCellForIndex(row)); }

    int rows;
    QList<QUrl> urls;
    Document* document = nullptr;
    // Mutable because the const tableViewCreateCellForIndex() hands out a writable pointer to it.
    mutable Record record;
};

// Local pictures of distinct colours, one per row, and a project whose image manager loads them.
struct Pictures {
    // Stops at the first failure and leaves created false, so a test has to check created before
    // it uses urls. error can be filled only by createFile(), not by a picture that could not be
    // written.
    explicit Pictures(int count, const QSize& size = QSize(400, 300))
    {
        project = std::make_unique<Project>();
        created = dir.isValid() && project->createFile(&error);
        for (int i = 0; i < count && created; ++i) {
            const QString path = dir.filePath(QStringLiteral("photo%1.png").arg(i));
            created = writeBytes(path, pngBytes(colourFor(i), size));
            urls.append(QUrl::fromLocalFile(path));
        }
    }

    // Declared before project, so it is destroyed after it: the picture files stay on disk as long
    // as the project lives.
    QTemporaryDir dir;
    std::unique_ptr<Project> project;
    QList<QUrl> urls;
    bool created = false;
    QString error;
};

// Moves the vertical scroll bar to its end and waits until the queued batch creation ran.
inline void scrollToEnd(TableView* table)
{
    QScrollBar* bar = table->verticalScrollBar();
    bar->setValue(bar->maximum());
    QCoreApplication::processEvents();
}

} // namespace TableTestSupport
