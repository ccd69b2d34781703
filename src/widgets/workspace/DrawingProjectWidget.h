#pragma once

#include "widgets/workspace/ProjectWidget.h"

#include <QHash>
#include <QList>
#include <QPointF>
#include <QPointer>

class DrawingProjectWidgetSideBar;
class DrawingView;
class ItemClipboardWidget;
class PopOverNew;
class GraphicsScene;
class Item;
class NavigationWidget;
class Sheet;
class QStackedWidget;
class TitleBar;
class ToolBar;

// The editing workspace of one project: the title bar above the drawing view, the item
// clipboard column left of it, the side bar right of it and the tool bar below.
class DrawingProjectWidget : public ProjectWidget
{
    Q_OBJECT

public:
    DrawingProjectWidget(Project* project, QWidget* parent);
    ~DrawingProjectWidget() override;

    TitleBar* titleBar() const { return mTitleBar; }
    ToolBar* toolBar() const { return mToolBar; }
    DrawingProjectWidgetSideBar* sideBar() const { return mSideBar; }
    // The Details tab's navigation stack; the document side bar shows it.
    NavigationWidget* obtainDetailNavigator() const;
    // Hosts the application's item clipboard while this workspace is active.
    QStackedWidget* itemClipboardColumn() const { return mItemClipboardColumn; }
    // The editor view of the workspace; none until the workspace shows one.
    DrawingView* drawingView() const;
    GraphicsScene* graphicsScene() const override;
    // Shows the sheet alone and selects exactly these of its items.
    void displaySheet(Sheet* sheet, const QList<Item*>& items);
    // Whether the project runs a long operation; the editing commands wait for its end.
    bool isLongRunningProcess() const { return mLongRunningProcess; }

    // The document manager makes one workspace at a time the active one and hands it the item
    // clipboard, which it only hosts; setInActive releases it again.
    void setActive(ItemClipboardWidget* clipboard);
    void setInActive();
    bool isActive() const { return mActive; }

    struct LayoutSwitcherRequest {
        int layoutKind = 0;
        QPointF scenePos;
    };
    // Asks for the choice of layouts of that kind beside a scene position. Until the workspace
    // has its layout popover the requests are only kept, oldest first.
    void showLayoutSwitcher(int layoutKind, const QPointF& scenePos);
    QList<LayoutSwitcherRequest> layoutSwitcherRequests() const { return mLayoutSwitcherRequests; }
    // Layout switcher popovers, one per element type, made on first use and kept for reuse.
    PopOverNew* layoutSwitcherPopover(int layoutKind) const;
    void cleanupAllLayoutSwitcher();

public Q_SLOTS:
    // The zoom slider moved.
    void onZoomChanged(qreal zoomScale);
    // The user's preview drawing mode changed; the view runs its transition once events settle.
    void onPreviewDrawingModeChangedButton(bool on);
    void onPrevSheetButtonClicked();
    void onNextSheetButtonClicked();
    // Brings the bars in line with the project and the user's settings.
    void updateComponents();
    void updateSidebar();
    // The project's long operation: input is shut off and the scene shows its progress display
    // with the text until the operation ends.
    void onLongRunningProcessStarted(QString processText);
    void onLongRunningProcessFinished();
    // Opens the sheet alone, as the overview asks.
    void onDisplaySheet(Sheet* sheet);

private:
    void switchSheet(int step);

    TitleBar* mTitleBar = nullptr;
    QPointer<DrawingView> mDrawingView;
    ToolBar* mToolBar = nullptr;
    DrawingProjectWidgetSideBar* mSideBar = nullptr;
    QPointer<NavigationWidget> mDetailNavigator;
    QStackedWidget* mItemClipboardColumn = nullptr;
    QList<LayoutSwitcherRequest> mLayoutSwitcherRequests;
    QHash<int, QPointer<PopOverNew>> mLayoutSwitchers;
    bool mLongRunningProcess = false;
    bool mActive = false;
};
