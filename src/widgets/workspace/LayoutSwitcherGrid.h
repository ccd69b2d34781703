#pragma once

#include "model/persistence/PropertyObserver.h"
#include "model/themepacks/ThemePack.h"
#include "widgets/toolkit/GridGraphicsDelegate.h"

#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>

class AutoScrollGraphicsView;
class GraphicsScene;
class GridGraphics;
class Project;
class QLabel;
class Sheet;

typedef QList<Sheet*> SheetList;

// One tab of the layout switcher: the layouts of the master pack or the user's own layouts
// for one element type of the current sheet, as a grid of thumbnails. A click lays the current
// sheet out after the layout.
class LayoutSwitcherGrid : public QWidget, public GridGraphicsDelegate
{
    Q_OBJECT

public:
    enum ThemePackType { MasterThemePack = 0, LayoutThemePack = 1 };
    Q_ENUM(ThemePackType)

    LayoutSwitcherGrid(Project* project, LayoutSwitcherGrid::ThemePackType themePackType,
                       ThemePack::ThemePackElementType elementType, QWidget* parent = nullptr);
    ~LayoutSwitcherGrid() override;

    void refresh();
    void setFilter(int filter);
    int filter() const { return mFilter; }
    // The layouts to show and, in selectedIndex, the one to preselect (-1 for none).
    QList<Sheet*> refreshSheetList(int* selectedIndex) const;
    // The template project of the grid's pack for the project's product, or null.
    Project* themePackProject() const;
    void selectSheet(Sheet* sheet);
    void updateEmptyIndicator(bool empty);
    void applyLayout(Sheet* layoutSheet);
    void onAddLayout();

    Project* project() const { return mProject; }
    ThemePackType themePackType() const { return mThemePackType; }
    ThemePack::ThemePackElementType elementType() const { return mElementType; }
    // The sheets shown, cell i showing sheet i; a sheet that went meanwhile is null.
    QList<Sheet*> layoutSheets() const;
    GridGraphics* grid() const { return mGrid; }
    AutoScrollGraphicsView* view() const { return mView; }
    QLabel* emptyLabel() const { return mEmptyLabel; }

    int gridCount() const override;
    GridDelegateItem* gridCreateDelegateItemForIndex(int index, bool* selected) const override;
    QString gridCaptionForIndex(int index) const override;
    void gridDidClickOnIndex(int index) override;
    void gridDidDoubleClickOnIndex(int index) override;
    void gridWillDeleteIndices(const QList<int>& indices) override;
    void gridContextMenuEvent(int index, const QPoint& screenPos) override;

public Q_SLOTS:
    void onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, QVariant oldValue, QVariant newValue);
    void onRenameLayout();
    void onDeleteLayout();
    bool onLayoutSheetAdded(Sheet* sheet);
    void onLayoutSheetsRenamed(Sheet* sheet);
    void onLayoutSheetsDeleted(SheetList sheets);

private:
    int indexOfSheet(const Sheet* sheet) const;
    Sheet* selectedSheet() const;
    void selectIndex(int index, bool scroll);

    QPointer<Project> mProject;
    ThemePackType mThemePackType;
    ThemePack::ThemePackElementType mElementType;
    // Held weakly: a template sheet removed before the manager's signal arrives is skipped.
    QList<QPointer<Sheet>> mLayoutSheets;
    int mFilter = 0;
    AutoScrollGraphicsView* mView = nullptr;
    GraphicsScene* mScene = nullptr;
    GridGraphics* mGrid = nullptr;
    QLabel* mEmptyLabel = nullptr;
};
