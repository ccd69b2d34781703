#pragma once

#include "view/dragdrop/ImageDragInformation.h"

#include <QDrag>
#include <QList>
#include <QObject>
#include <QPointer>

class ImageItemGraphics;
class QMimeData;
class QPixmap;
class QWidget;
class ReferenceLine;
class Sheet;
struct ItemClipBoardItem;

// Runs every drag that starts inside the program: one at a time, with in-process drag data,
// and tells the rest of the program when a drag starts and ends. Every start operation returns
// only once the drag has ended; by then the drop may have removed what was dragged.
class DragManager : public QObject
{
    Q_OBJECT

public:
    static DragManager* instance();

    // The running drag; null when none runs.
    QDrag* currentDrag() const { return mCurrentDrag; }

    void startSheetDrag(const QList<Sheet*>& sheets, const QPixmap& pixmap);
    // Runs even while another drag is recorded.
    void startItemDrag(const QList<ItemClipBoardItem*>& entries, const QPixmap& pixmap);
    void startImageContentDrag(ImageItemGraphics* box);
    void startAlbumImageDrag(const QList<ImageDragInformation>& photos, const QPixmap& pixmap, QWidget* source);
    void startGridSortDrag(const QList<int>& indices, const QPixmap& pixmap, QWidget* source);
    void startCreateReferenceLine(bool horizontal, QWidget* source);
    void startReferenceLineMove(ReferenceLine* line, QWidget* source);

    // Ends the bookkeeping of the running drag (the drop arrived).
    void clearDrag();
    static void setDragPixmap(QDrag* drag, const QPixmap& pixmap);

Q_SIGNALS:
    void dragFinished();
    void dragStarted();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DragManager();
    ~DragManager() override;

    // The workspace of the active project, where sheet, item and content drags come from.
    static QObject* workspaceSource();
    // Takes the data; returns when the drag loop has ended.
    void runDrag(QObject* source, QMimeData* data, const QPixmap& pixmap, Qt::DropActions supported,
                 Qt::DropAction defaultAction);

    QPointer<QDrag> mCurrentDrag;
};
