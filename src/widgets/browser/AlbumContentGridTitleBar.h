#pragma once

#include "sources/AlbumKey.h"
#include "widgets/toolkit/GridGraphics.h"
#include "widgets/toolkit/StyleAbleWidget.h"

#include <QPointer>

class AlbumContentGridNavigator;
class Menu;
class NavigationWidget;
class QAction;
class QLabel;
class SvgImageButton;

// The bar above an album grid: back, grid sizes, filter, sorting, display options, and the
// actions that use the album's photos at once.
class AlbumContentGridTitleBar : public StyleAbleWidget
{
    Q_OBJECT

public:
    AlbumContentGridTitleBar(NavigationWidget* stack, AlbumContentGridNavigator* grid, const AlbumKey& key);

    void setHasImageFillFeature(bool on) { mImageFillFeature = on; }
    void setHasAddAllFeature(bool on) { mAddAllFeature = on; }
    void setHasRepickFeature(bool on) { mRepickFeature = on; }
    void setAddAllEnabled(bool on);
    // Image Fill, add-all and repick show only while v (the grid scrolled near its top).
    void setAdditionalButtonsVisible(bool v);
    // Re-applies the visibility for the last value given.
    void updateButtons() { setAdditionalButtonsVisible(mLastVisible); }

    SvgImageButton* backButton() const { return mBackButton; }
    SvgImageButton* sizeButton(int size) const { return mSizeButtons[std::clamp(size, 0, 2)]; }
    SvgImageButton* filterButton() const { return mFilterButton; }
    SvgImageButton* sortButton() const { return mSortButton; }
    SvgImageButton* moreButton() const { return mMoreButton; }
    SvgImageButton* imageFillButton() const { return mImageFillButton; }
    SvgImageButton* addAllButton() const { return mAddAllButton; }
    SvgImageButton* repickButton() const { return mRepickButton; }
    QLabel* titleLabel() const { return mTitleLabel; }

    // The entries the three menus offer, as (text, value); the display menu's values are its
    // entry positions.
    QList<QPair<QString, int>> filterEntries() const;
    QList<QPair<QString, int>> sortEntries() const;

public Q_SLOTS:
    void onChangeGridSize(GridGraphics::ZoomScale size, bool sendSignal);
    void showFilterMenu();
    void showSortMenu();
    void showMoreMenu();

private Q_SLOTS:
    void onBackButtonClicked();
    void onImageFillClicked();
    void onAddAllImagesClicked();
    void onShowTitlesChanged();
    void onShowFolderNameChanged();
    void onChangeSorting(int sorting);
    void onChangeFilter(int filter);

private:
    static void setActive(SvgImageButton* button, bool active);
    Menu* newMenu() const;
    void runMenu(Menu* menu, SvgImageButton* button);

    QPointer<NavigationWidget> mStack;
    AlbumContentGridNavigator* mGrid = nullptr;
    AlbumKey mKey;
    bool mImageFillFeature = true;
    bool mAddAllFeature = false;
    bool mRepickFeature = false;
    bool mLastVisible = true;
    SvgImageButton* mBackButton = nullptr;
    SvgImageButton* mSizeButtons[3] = {nullptr, nullptr, nullptr};
    SvgImageButton* mFilterButton = nullptr;
    SvgImageButton* mSortButton = nullptr;
    SvgImageButton* mMoreButton = nullptr;
    SvgImageButton* mImageFillButton = nullptr;
    SvgImageButton* mAddAllButton = nullptr;
    SvgImageButton* mRepickButton = nullptr;
    QLabel* mTitleLabel = nullptr;
    QAction* mShowFolderNameAction = nullptr;
    QAction* mShowFileNamesAction = nullptr;
};
