#pragma once

#include <QDrag>
#include <QObject>
#include <QPointer>

class ImageItemGraphics;
class QPixmap;
class QWidget;
class ReferenceLine;

// Runs every drag that starts inside the program: one at a time, with in-process drag data,
// and tells the rest of the program when a drag starts and ends.
class DragManager : public QObject
{
    Q_OBJECT

public:
    static DragManager* instance();

    // The running drag; null when none runs.
    QDrag* currentDrag() const { return mCurrentDrag; }
    // Returns once the drag has ended; the drop may have removed the box by then.
    void startImageContentDrag(ImageItemGraphics* box);
    // Moves an existing guide line; the drop decides where it goes or whether it is removed.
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
    // Runs the drag loop with the bookkeeping every drag shares; returns once it has ended.
    void runDrag(QDrag* drag, Qt::DropActions supported, Qt::DropAction defaultAction);
    ~DragManager() override;

    QPointer<QDrag> mCurrentDrag;
};
