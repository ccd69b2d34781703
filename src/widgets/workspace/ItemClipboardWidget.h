#pragma once

#include "app/ImageRaw.h"
#include "widgets/toolkit/GridGraphicsDelegate.h"
#include "widgets/toolkit/StyleAbleWidget.h"
#include "widgets/workspace/ItemClipBoardItem.h"

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

class GridGraphics;
class Item;
class ItemClipBoardGraphicsView;
class Layer;
class Project;
class QGraphicsScene;
class QLabel;
class SvgImageButton;
class TransparentWidget;

// The item clipboard column beside the drawing view: boxes kept for reuse across projects and
// runs, in a project of their own stored in one container file. Its width is animatable between
// the bare chevron, a strip of thumbnails and the expanded column.
class ItemClipboardWidget : public StyleAbleWidget, public GridGraphicsDelegate
{
    Q_OBJECT
    Q_PROPERTY(double mCustomWidth READ customWidth WRITE setCustomWidth)

public:
    static constexpr int kWidthWithoutItems = 34;
    static constexpr int kWidthWithItems = 86;

    explicit ItemClipboardWidget(QWidget* parent = nullptr);
    ~ItemClipboardWidget() override;

    // Opens the clipboard file, or makes a new one, and fills the entries from it.
    void loadItems();
    // Takes over the copies (they join the clipboard layer) with one thumbnail each and the
    // bytes of their photos, then saves. While the grid animates the add waits for its end.
    void addItem(const QList<Item*>& items, const QList<QPixmap>& pixmaps, const QList<ImageRaw>& imageData);
    // Saves the clipboard project and compacts its file; nothing without a project.
    void saveItems();
    Layer* clipboardLayer() const;
    QString clipboardSavePath() const;
    Project* clipboardProject() const { return mProject; }

    double customWidth() const { return mCustomWidth; }
    void setCustomWidth(double width);
    // For the workspace that takes the column: the strip width when entries exist.
    void setInitialWidth();
    // Animates the width to target; -1 toggles between expanded and the strip (or bare).
    void collapseSideBar(double target);

    QList<ItemClipBoardItem*> items() const { return mItems; }
    GridGraphics* grid() const { return mGrid; }
    ItemClipBoardGraphicsView* view() const { return mView; }
    SvgImageButton* deleteButton() const { return mDeleteButton; }
    QLabel* titleLabel() const { return mTitleLabel; }
    TransparentWidget* titleBar() const { return mTitleBar; }
    // Adds waiting for the grid's animation to end.
    int pendingAdds() const { return int(mPendingAdds.size()); }

    int gridCount() const override { return int(mItems.size()); }
    GridDelegateItem* gridCreateDelegateItemForIndex(int index, bool* selected) const override;
    void gridDidMoveMouseOnIndex(int index) override;
    void gridWillDeleteIndices(const QList<int>& indices) override;

public Q_SLOTS:
    void onSelectionChanged();
    void onDeleteItem();
    void onAnimationFinished();

private:
    struct PendingAdd {
        QList<Item*> items;
        QList<QPixmap> pixmaps;
        QList<ImageRaw> imageData;
    };
    void storeItems(const PendingAdd& add);
    void flushPendingAdds();
    // An unreadable clipboard file is the user's data: it moves aside instead of being replaced.
    void setAsideUnreadableFile(const QString& path);
    void setAnimationStateOfActiveView(bool running);
    void refreshGrid(bool soft);

    QList<ItemClipBoardItem*> mItems;
    Project* mProject = nullptr;
    double mCustomWidth = kWidthWithoutItems;
    TransparentWidget* mTitleBar = nullptr;
    SvgImageButton* mIconButton = nullptr;
    QLabel* mTitleLabel = nullptr;
    SvgImageButton* mDeleteButton = nullptr;
    TransparentWidget* mGridWidget = nullptr;
    ItemClipBoardGraphicsView* mView = nullptr;
    QGraphicsScene* mScene = nullptr;
    GridGraphics* mGrid = nullptr;
    QList<PendingAdd> mPendingAdds;
    QTimer mPendingTimer;
};
