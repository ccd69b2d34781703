/*
 * Declares a start screen page that is at the same time the delegate of the grid it contains. The
 * grid pulls its content through the four overrides, while clicks and selection changes arrive at
 * the slots. Both sides work on the project list and child widgets set up by the constructor, so
 * the pointers handed out by the accessors stay owned by the widget tree.
 */
#pragma once

#include "app/RecentProjectInfo.h"
#include "startscreen/FullScreenStartScreenNavigationPage.h"
#include "widgets/toolkit/GridGraphicsDelegate.h"

#include <QList>
#include <QTimer>

class GridGraphicsWidget;
class QLabel;
class QScrollArea;

// The start screen's projects: the five last opened as cards, the older ones as rows below.
class RecentProjectsNavigationPage : public FullScreenStartScreenNavigationPage, public GridGraphicsDelegate
{
    Q_OBJECT

public:
    RecentProjectsNavigationPage(StartScreenWidget* startScreen, NavigationWidget* stack,
                                 NavigationPage* previous = nullptr);

    int gridCount() const override;
    QString gridCaptionForIndex(int index) const override;
    // Ignores the index and opens whatever the grid has selected.
    void gridDidDoubleClickOnIndex(int index) override;
    GridDelegateItem* gridCreateDelegateItemForIndex(int index, bool* selected) const override;

    // Checks the path with the recent-projects manager, then ends the start screen with it.
    void openProjectAndClose(const QString& path);

    GridGraphicsWidget* gridWidget() const { return mGridWidget; }
    QLabel* allProjectsLabel() const { return mAllProjectsLabel; }
    QWidget* rowsWidget() const { return mRowsWidget; }
    QPushButton* openButton() const { return mOpenButton; }
    QPushButton* newProjectButton() const { return mNewProjectButton; }
    // Six columns filling the grid widget's width.
    static int cellWidth(int gridWidth, double spacing, double inset);

public Q_SLOTS:
    void beforeFullyShown() override;
    void onNextButtonClicked() override;
    void onSelectionChanged();
    void onResizeGrid();
    void onProjectLabelClicked();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyGridPolicy();
    void onOpenClicked();

    GridGraphicsWidget* mGridWidget = nullptr;
    // Filled once in the constructor; a card's index is its position in this list.
    QList<RecentProjectInfo> mProjects;
    // Single shot, it triggers onResizeGrid once after construction.
    QTimer mResizeTimer;
    QLabel* mAllProjectsLabel = nullptr;
    QScrollArea* mScrollArea = nullptr;
    // Belongs to mScrollArea, which replaces its size by its own as the area is resizable.
    QWidget* mRowsWidget = nullptr;
    QPushButton* mOpenButton = nullptr;
    QPushButton* mNewProjectButton = nullptr;
};
