#pragma once

#include "sources/AlbumGroupTypeRefreshPayload.h"
#include "sources/AlbumKey.h"
#include "widgets/toolkit/TableViewDelegate.h"
#include "widgets/toolkit/TableViewDoneNavigationPage.h"

#include <QList>

class Document;

// The albums of one source that the document does not hold yet, to be marked and added.
class AlbumGroupTypeNavigator : public TableViewDoneNavigationPage, public TableViewDelegate
{
    Q_OBJECT

public:
    // The source groups of the list.
    enum Group : int { IPhotoGroup = 2, ApertureGroup = 3, DropboxGroup = 5, PhotosGroup = 7, PhotosUserGroup = 8 };
    enum LoadState : int { NotLoaded = 0, Loading = 1, Empty = 4, Loaded = 8 };

    AlbumGroupTypeNavigator(Document* document, int group, NavigationWidget* stack, NavigationPage* previous);
    ~AlbumGroupTypeNavigator() override;

    int group() const { return mGroup; }
    int loadState() const { return mLoadState; }
    QString message() const { return mMessage; }
    // The loaded albums less those the document holds, worked out afresh on every call.
    QList<AlbumKey> visibleAlbums() const;
    TableView* tableView() const { return mTableView; }

    // TableViewDelegate
    int rowCount() const override;
    TableViewCell* tableViewCreateCellForIndex(int row, bool* flag) const override;
    void tableViewDidDoubleClickOnIndex(int row) override;

    QString title() const override;
    void prepareForShow() override;
    void fullyShown() override;

public Q_SLOTS:
    void onDoneButtonClicked() override;
    void loadAlbums();
    void onAlbumsLoaded(const AlbumGroupTypeRefreshPayload& payload);

private:
    void loadDropBoxAlbums();

    Document* mDocument = nullptr;
    int mGroup = DropboxGroup;
    QString mMessage;
    int mLoadState = NotLoaded;
    QList<AlbumKey> mAlbums;
    bool mLoadedOnce = false;
};
