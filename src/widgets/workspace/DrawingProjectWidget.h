#pragma once

#include "app/DataTypes.h"
#include "model/persistence/PropertyObserver.h"
#include "model/project/Project.h"
#include "model/themepacks/ThemePack.h"
#include "widgets/toolkit/PreviewIndicator.h"
#include "widgets/workspace/ProjectWidget.h"

#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QPointF>
#include <QPointer>
#include <QSize>
#include <QVariant>

class DrawingProjectWidgetSideBar;
class DrawingView;
class GraphicsScene;
class Item;
class ItemClipboardWidget;
class ItemGraphics;
class MagnetPopoverWidget;
class NavigationWidget;
class PopOverNew;
class QStackedWidget;
class Ruler;
class SensitiveSideBar;
class Sheet;
class TitleBar;
class ToolBar;

// The editing workspace of one project: the title bar above the drawing view and its rulers,
// the item clipboard column left of them, the tool bar below and the side bar at the right.
// Only while active is it wired to its project, the settings and the document manager.
class DrawingProjectWidget : public ProjectWidget
{
    Q_OBJECT

public:
    DrawingProjectWidget(Project* project, QWidget* parent);
    ~DrawingProjectWidget() override;

    TitleBar* titleBar() const { return mTitleBar; }
    ToolBar* toolBar() const { return mToolBar; }
    DrawingProjectWidgetSideBar* sideBar() const { return mSideBar; }
    Ruler* ruler() const { return mRuler; }
    PreviewIndicator* previewIndicator() const { return mPreviewIndicator; }
    // Made when first asked for (or at the grid button's first press), from the project as it is then.
    MagnetPopoverWidget* magnetPopover();
    SensitiveSideBar* sensitiveSideBar() const { return mSensitiveSideBar; }
    // Hosts the application's item clipboard while this workspace is active.
    QStackedWidget* itemClipboardColumn() const { return mItemClipboardColumn; }
    NavigationWidget* obtainDetailNavigator() const { return mDetailNavigator; }

    GraphicsScene* graphicsScene() const override;
    DrawingView* drawingView() const override;
    void setActive(ItemClipboardWidget* clipboard) override;
    void setInActive();
    bool isActive() const { return !mConnections.isEmpty(); }

    // Shows the sheet alone and selects exactly these of its items.
    void displaySheet(Sheet* sheet, const QList<Item*>& items);
    // Whether the project runs a long operation; the editing commands wait for its end.
    bool isLongRunningProcess() const { return mProjectBusy; }

    // Opens the choice of layouts of that element type above a scene position; one popover per
    // type, kept until cleanupAllLayoutSwitcher().
    void showLayoutSwitcher(ThemePack::ThemePackElementType type, const QPointF& scenePos);
    void cleanupAllLayoutSwitcher();
    PopOverNew* layoutSwitcherPopover(ThemePack::ThemePackElementType type) const;
    struct LayoutSwitcherRequest {
        int layoutKind = 0;
        QPointF scenePos;
    };
    // What the scene's controls asked for, oldest first.
    QList<LayoutSwitcherRequest> layoutSwitcherRequests() const { return mLayoutSwitcherRequests; }
    PopOverNew* layoutSwitcherPopover(int layoutKind) const;

    // Called by the document manager for the active workspace.
    void onSceneSelectionChanged(const QList<ItemGraphics*>& views);
    void onSceneDisplayModeChanged();

public Q_SLOTS:
    void onPrevSheetButtonClicked();
    void onNextSheetButtonClicked();
    void enablePainting();
    void onDisplaySheet(Sheet* sheet);
    void onBackButtonClicked();
    void onSwitchAdventCalendarViewMode();
    void onEffectSaveButtonClicked();
    void onZoomChanged(qreal zoomScale);
    void onSheetRemoveButtonClicked();
    void onDirtyFlagChanged();
    void onUndoStackIndexChanged();
    void onProjectWillModifySheetList();
    void onProjectDidModifySheetList(SheetIndexList sheets, DataTypes::ContainerModifyCommand command);
    void onProjectPageNumberStringsChanged();
    void onOrientationChanged();
    void onLongRunningProcessStarted(QString text);
    void onLongRunningProcessStep(qreal step);
    void onLongRunningProcessFinished();
    void onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, QVariant oldValue, QVariant newValue);
    void onRulerActiveChanged();
    void onPreviewDrawingModeChangedButton();
    void onUseOpenGLChanged();
    void onProjectThemePackChanged();
    void onEditItemChanged();
    void onItemClipboardVisibleChanged(bool active);
    void switchToNewProjectMode();
    // Brings the bars in line with the scene's display mode, the selection and the project.
    void updateComponents();
    void updateSidebar();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void updateRuler();
    void updatePreviewIndicator(bool preview, int mode);
    void emitCheckOutstandingVisibility();
    bool productWithdrawn() const;
    void releaseItemClipboard();

    bool mSheetListChanging = false;
    TitleBar* mTitleBar = nullptr;
    Ruler* mRuler = nullptr;
    QPointer<PreviewIndicator> mPreviewIndicator;
    QPointer<DrawingView> mDrawingView;
    ToolBar* mToolBar = nullptr;
    DrawingProjectWidgetSideBar* mSideBar = nullptr;
    NavigationWidget* mDetailNavigator = nullptr;
    SensitiveSideBar* mSensitiveSideBar = nullptr;
    MagnetPopoverWidget* mMagnetPopover = nullptr;
    // Taken when the workspace opens, as the popover has always measured them.
    QSize mMagnetMarginLimits;
    QHash<int, QPointer<PopOverNew>> mLayoutSwitchers;
    QList<LayoutSwitcherRequest> mLayoutSwitcherRequests;
    QStackedWidget* mItemClipboardColumn = nullptr;
    bool mLongRunningProcess = false;
    bool mProjectBusy = false;
    QList<QMetaObject::Connection> mConnections;
};
