/*
 * Declares the page that shows one album's links as a thumbnail grid. It is a navigation page and
 * also answers the grid's callbacks, which address photos by index. The title bar drives it from
 * outside: choices of filter, sorting, size and captions arrive through the public slots. Links
 * come in by request and answer: newRequest describes what is wanted, and a payload slot receives
 * the result. The filter, sorting, link list and page token are the state shared between these
 * steps.
 */
#pragma once

#include "model/persistence/PropertyObserver.h"
#include "sources/AlbumDataTypes.h"
#include "sources/AlbumKey.h"
#include "sources/LinkInformation.h"
#include "sources/LinkInformationsRefreshPayload.h"
#include "widgets/toolkit/GridGraphics.h"
#include "widgets/toolkit/GridGraphicsNavigationPage.h"
#include "widgets/toolkit/PixmapGridItem.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QVariant>

class AlbumContentGridTitleBar;
class Document;
class GooglePhotosPickerWidget;
class LinkPixmapGridItem;
class QFileSystemWatcher;
class TransparentWidget;

// The photos of one album as a thumbnail grid, filtered and sorted as chosen in its title bar.
// Photos are dragged from here onto sheets.
class AlbumContentGridNavigator : public GridGraphicsNavigationPage
{
    Q_OBJECT

public:
    AlbumContentGridNavigator(Document* document, const AlbumKey& key, const QString& title,
                              NavigationWidget* stack, NavigationPage* previous, bool pickerFlag);
    ~AlbumContentGridNavigator() override;

    // The links in order, without those whose thumbnail failed to load.
    QList<LinkInformation> linkInfos() const;
    // The link at a grid index over all links; an empty link out of range.
    LinkInformation linkAt(int gridIndex) const;
    // Holds every link, including those linkInfos() leaves out, so positions here agree with grid
    // indices. If the second of five links failed to load, linkInfos() has four entries and grid
    // index 2 is its entry 1.
    QList<LinkInformation> links() const { return mLinks; }
    AlbumKey albumKey() const { return mKey; }
    Document* document() const { return mDocument; }
    AlbumDataTypes::LinkFilter filter() const { return mFilter; }
    AlbumDataTypes::Sorting sorting() const { return mSorting; }
    bool isPicker() const { return mPickerFlag; }
    AlbumContentGridTitleBar* titleBar() const { return mTitleBar; }
    GridGraphics* grid() const { return mGrid; }
    GooglePhotosPickerWidget* pickerPanel() const { return mPickerPanel; }
    void setButton(bool enabled, bool feature);

    // GridGraphicsDelegate
    int gridCount() const override;
    GridDelegateItem* gridCreateDelegateItemForIndex(int index, bool* selected) const override;
    QString gridCaptionForIndex(int index) const override;
    void gridFetchAhead(const QList<int>& indices, const QList<QSizeF>& sizes) override;
    void gridDidMoveMouseOnIndex(int index) override;
    void gridDidDoubleClickOnIndex(int index) override;
    void gridDidKeyPress(QKeyEvent* event) override;
    void gridContextMenuEvent(int index, const QPoint& screenPos) override;
    void popupShowImageOnSheetContextMenu(int index, const QPoint& screenPos);

    // NavigationPage
    QString title() const override;
    QWidget* cornerWidget() const override;
    void fullyShown() override;
    bool showEmptyIndicator() const override;
    QString emptyIndicationText() const override;
    void drawEmptyIndication(QPainter* painter, const QString& text) override;
    ApplicationStyle applicationStyle() const override;

Q_SIGNALS:
    void contentCountChanged();
    // Emitted by the title bar when its add-all button is clicked; the bar does no adding itself.
    void addAllImages();
    void indexDoubleClicked(int index);
    void gridSizeChanged();

public Q_SLOTS:
    void onBtnRefreshClicked();
    // The title bar has already stored the new value in UserDefault when it calls this slot or
    // onFilterChanged.
    void onSortingChanged(AlbumDataTypes::Sorting sorting);
    void onFilterChanged(AlbumDataTypes::LinkFilter filter);
    // The title bar calls this only when the size differs from the stored one, and stores the new
    // size first.
    void onGridSizeChanged(GridGraphics::ZoomScale size);
    void onResetFavorites();
    // Receives the wanted state. The title bar does not write this setting itself, unlike filter,
    // sorting and grid size.
    void onShowCaptionChanged(bool show);
    void onShowImageOnSheet();

private Q_SLOTS:
    void onPropertyDidChange(PropertyObserver* property, PropertyKeyType propertyKey, QVariant oldValue,
                             QVariant newValue);
    void onScrollBarValueChanged();
    void onUniqueImageIdsChanged(QSet<QString> imageUniqueIds);
    void onLinkInformationsRefreshed(const LinkInformationsRefreshPayload& payload);
    // This slot and onFileChanged have the parameter that QFileSystemWatcher's directoryChanged
    // and fileChanged signals deliver.
    void onDirectoryChanged(const QString& path);
    void onFileChanged(const QString& path);
    // The title bar's repick button invokes this by name through the meta-object system. It must
    // stay a slot called refresh with one bool parameter; a rename would still compile but the
    // call would fail at run time.
    void refresh(bool force);
    void softRefresh();
    void unlockMutex();
    void onLoadNextItems();
    void refreshGrid();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void anchorAfterChange();
    // A request for the links of this page's album with the current filter and sorting.
    LinkInformationsRefreshPayload newRequest(bool force, bool loadNext, const QString& pageToken) const;
    void updateAdditionalButtons();

    bool mPickerFlag = false;
    // Held while a further page or a folder reload is pending; tried, never waited for.
    bool mBusy = false;
    Document* mDocument = nullptr;
    AlbumKey mKey;
    QString mTitle;
    // This default and the one for sorting are the neutral values: the title bar marks its filter
    // and sort buttons active for anything else.
    AlbumDataTypes::LinkFilter mFilter = AlbumDataTypes::FilterAll;
    AlbumDataTypes::Sorting mSorting = AlbumDataTypes::CreationDateAscending;
    PixmapGridItem::RatingType mRatingType = PixmapGridItem::RatingCount;
    QList<LinkInformation> mLinks;
    // Mutable so that const methods can update it. A QPointer becomes null when its item is
    // destroyed, so a lookup must allow for a null entry as well as a missing key.
    mutable QHash<QString, QPointer<LinkPixmapGridItem>> mCellsByUniqueId;
    // A whole link instead of an index, because an index would mean another photo once mLinks is
    // sorted or filtered differently.
    LinkInformation mAnchor;
    QFileSystemWatcher* mWatcher = nullptr;
    bool mDetailView = true;
    QString mNextPageToken;
    AlbumContentGridTitleBar* mTitleBar = nullptr;
    TransparentWidget* mPlaceholder = nullptr;
    GooglePhotosPickerWidget* mPickerPanel = nullptr;
};
