#pragma once

#include "sources/LinkInformation.h"
#include "widgets/toolkit/GridGraphicsNavigationPage.h"

#include <QList>
#include <QPointer>

class AlbumContentGridNavigator;
class CheckBox;
class HighlightButton;
class Project;
class QGraphicsSceneDragDropEvent;
class StartScreenWidget;
class SvgImageButton;

// The photos chosen for an automatic filling, in the order they will be placed. Photos come by
// double click, add-all and drops from the album grids; inside, they are reordered by drag and
// removed with the trash button or Delete/Backspace.
class AutoFillImageGridGraphicsNavigationPage : public GridGraphicsNavigationPage
{
    Q_OBJECT

public:
    AutoFillImageGridGraphicsNavigationPage(StartScreenWidget* startScreen, Project* project,
                                            NavigationWidget* navigation, NavigationPage* previous = nullptr);
    ~AutoFillImageGridGraphicsNavigationPage() override;

    QList<LinkInformation> selectedImages() const { return mSelected; }
    // Taken as it is, without the duplicate and limit checks of the add operations.
    void setSelectedImages(const QList<LinkInformation>& links);
    void addSelectedImages(const QList<LinkInformation>& links);
    // Every new link goes to the same position (-1: the end), so each lands before the one
    // inserted just before it.
    void addSelectedImagesPrivate(const QList<LinkInformation>& links, int position);
    void setCurrentContentNavigator(AlbumContentGridNavigator* grid);
    AlbumContentGridNavigator* currentContentNavigator() const;
    // The links a drag would add, opposite to the drag order; on the drop itself a folder with
    // images becomes an album of the project.
    QList<LinkInformation> dragLinksToAdd(QGraphicsSceneDragDropEvent* event, bool isDrop = false);

    SvgImageButton* trashButton() const { return mTrashButton; }
    CheckBox* faceDetectionBox() const { return mFaceDetectionBox; }
    HighlightButton* closeButton() const { return mCloseButton; }
    // The dashed frame the grid shows while it is empty, in scene units.
    QRectF emptyFrameRect() const;

    QString title() const override;
    QWidget* cornerWidget() const override;
    void fullyShown() override;

    int gridCount() const override;
    GridDelegateItem* gridCreateDelegateItemForIndex(int index, bool* selected) const override;
    void gridDidDrag(QGraphicsSceneDragDropEvent* event, int index) override;
    void gridDidDrop(QGraphicsSceneDragDropEvent* event, int index) override;
    void gridWillDeleteIndices(const QList<int>& indices) override;
    void gridWillMoveIndices(const QList<int>& indices, int target) override;

Q_SIGNALS:
    void selectedSizeChanged();

public Q_SLOTS:
    void removeSelectedItems();
    void onAlbumContentGridIndexDoubleClicked(int index);
    void onGridSizeChanged();
    void onUseFaceDetectionChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refreshSelection();
    void paintEmptyGrid(QPainter* painter) const;
    // The folder a dragged file address names, when it holds at least one image.
    static QString folderWithImages(const QUrl& url);
    int limit() const;

    QPointer<StartScreenWidget> mStartScreen;
    SvgImageButton* mTrashButton = nullptr;
    HighlightButton* mCloseButton = nullptr;
    QPointer<Project> mProject;
    QList<LinkInformation> mSelected;
    QPointer<AlbumContentGridNavigator> mCurrentContentNavigator;
    CheckBox* mFaceDetectionBox = nullptr;
};
