#pragma once

#include "sources/AlbumKey.h"
#include "sources/LinkInformation.h"
#include "widgets/toolkit/TableViewDelegate.h"
#include "widgets/toolkit/TableViewNavigationPage.h"

#include "widgets/browser/AlbumContentGridNavigator.h"

class AlbumCell;
class Document;
class QMimeData;

// The list of a document's albums, headed by the favourites row. A row opens the album's photo
// grid in the same stack; folders dropped onto the list become albums.
class AlbumNavigator : public TableViewNavigationPage, public TableViewDelegate
{
    Q_OBJECT

public:
    AlbumNavigator(Document* document, NavigationWidget* stack, NavigationPage* previous, bool pickerFlag);
    ~AlbumNavigator() override;

    void setUseGridRatingIndicator(bool on) { mUseGridRatingIndicator = on; }
    bool useGridRatingIndicator() const { return mUseGridRatingIndicator; }
    void setUseAutoResize(bool on) { mUseAutoResize = on; }
    TableView* tableView() const { return mTableView; }

    void showAlbumDetails(const AlbumKey& key, const QString& title);

    // The service logins, run modally and deleted here; true when the dialog was accepted.
    // Without the login dialogs in the build they answer false at once.
    static bool runFacebookLogin(QWidget* parent);
    static bool runGoogleLogin(QWidget* parent);

    // TableViewDelegate
    int rowCount() const override;
    TableViewCell* tableViewCreateCellForIndex(int row, bool* flag) const override;
    void tableViewDidClickOnIndex(int row) override;
    void tableViewDidDoubleClickOnIndex(int row) override;
    void tableViewWillDeleteIndices(const QList<int>& rows) override;

    // NavigationPage
    QString title() const override;
    QWidget* cornerWidget() const override;
    void prepareForShow() override;
    void fullyShown() override;
    ApplicationStyle applicationStyle() const override;

Q_SIGNALS:
    void albumContentCountChanged(AlbumContentGridNavigator* contentGrid);
    void indexDoubleClicked(LinkInformation info);

public Q_SLOTS:
    void onFacebookTokenChanged(QString token);
    void onInstagramTokenChanged(QString token);
    void onFlickrTokenChanged(QString token);
    void refresh();
    void onAlbumCountChanged();
    void onImageFillFinished();
    void onContentCountChanged();
    void onIndexDoubleClicked(int index);

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void relocateAlbum(AlbumCell* cell);
    static bool acceptsDrag(const QMimeData* data);

    bool mPickerFlag = false;
    Document* mDocument = nullptr;
    bool mUseGridRatingIndicator = false;
    bool mUseAutoResize = false;
    int mLastAlbumCount = 0;
};
