#pragma once

#include "sources/AlbumKey.h"
#include "sources/AlbumRefreshPayload.h"
#include "widgets/toolkit/TableViewCell.h"

#include <QPixmap>

class AnimationLabel;
class CheckBox;
class Document;
class ListWidgetDescriptionLabel;
class ListWidgetHeadlineLabel;
class QTimer;
class SvgImageButton;

// One album row: cover, name, source and image count or the reason it cannot be opened. Cells of
// a source's list can be marked for adding; cells of the document's albums can be removed.
class AlbumCell : public TableViewCell
{
    Q_OBJECT

public:
    // The refresh answer kept as the cell's state.
    enum State : int {
        NotRefreshed = 0,
        Available = 1,
        Unavailable = 2,
        FacebookLoginNeeded = 3,
        InstagramLoginNeeded = 4,
        FlickrLoginNeeded = 5,
        GoogleLoginNeeded = 6
    };

    AlbumCell(Document* document, const AlbumKey& key, TableView* table);
    ~AlbumCell() override;

    void setSelectable(bool selectable) { mSelectable = selectable; }
    bool isSelectable() const { return mSelectable; }
    void setRemovableRow(bool removable) { mRemovableRow = removable; }
    bool isInDocument() const { return mInDocument; }
    bool hasNoCover() const { return mNoCover; }
    AlbumKey key() const { return mKey; }
    int state() const { return mState; }
    QString headlineText() const;
    QString descriptionText() const;
    AnimationLabel* coverLabel() const { return mCoverLabel; }
    SvgImageButton* trashButton() const { return mTrashButton; }
    CheckBox* checkBox() const { return mCheckBox; }

    static QString linksCountString(int count);

public Q_SLOTS:
    void setup(QListWidgetItem* item, TableView* table, int row) override;
    void cellGetsVisible() override;
    void onPixmapLoaded(const LinkPixmapLoadPayload& payload) override;
    // The link cache's answer: the state and the key as the source reports it now.
    void onAlbumRefreshed(const AlbumRefreshPayload& payload);
    void onCheckBoxClicked(bool checked);
    void onDeleteButtonClicked();

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void refreshAlbumPrivate();
    void displayAlbum();
    QPixmap requestCover(bool* waiting);

    bool mSelectable = false;
    bool mRemovableRow = false;
    bool mInDocument = false;
    bool mNoCover = false;
    Document* mDocument = nullptr;
    AlbumKey mKey;
    int mState = NotRefreshed;
    QPixmap mCover;
    AnimationLabel* mCoverLabel = nullptr;
    ListWidgetHeadlineLabel* mHeadline = nullptr;
    SvgImageButton* mTrashButton = nullptr;
    CheckBox* mCheckBox = nullptr;
    ListWidgetDescriptionLabel* mDescription = nullptr;
    QTimer* mClickTimer = nullptr;
    bool mDoubleClicked = false;
    bool mRefreshedOnce = false;
};
