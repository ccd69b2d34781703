#include "widgets/browser/AlbumCell.h"

#include "app/Utilities.h"
#include "controller/DocumentManager.h"
#include "model/persistence/Document.h"
#include "sources/LinkCache.h"
#include "widgets/toolkit/AnimationLabel.h"
#include "widgets/toolkit/CheckBox.h"
#include "widgets/toolkit/ListWidgetDescriptionLabel.h"
#include "widgets/toolkit/ListWidgetHeadlineLabel.h"
#include "widgets/toolkit/MessageBox.h"
#include "widgets/toolkit/SvgImageButton.h"
#include "widgets/toolkit/TableView.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

namespace {

constexpr int kClickInterval = 200;

} // namespace

AlbumCell::AlbumCell(Document* document, const AlbumKey& key, TableView* table)
    : TableViewCell(table)
    , mDocument(document)
    , mKey(key)
{
}

AlbumCell::~AlbumCell()
{
    if (mTrashButton)
        disconnect(mTrashButton, nullptr, this, nullptr);
    if (mCheckBox)
        disconnect(mCheckBox, nullptr, this, nullptr);
}

QString AlbumCell::headlineText() const
{
    return mHeadline ? mHeadline->text() : QString();
}

QString AlbumCell::descriptionText() const
{
    return mDescription ? mDescription->text() : QString();
}

QString AlbumCell::linksCountString(int count)
{
    if (count == 1)
        return tr("%1 image").arg(1);
    return tr("%1 images").arg(count == 0 ? QStringLiteral("--") : QString::number(count));
}

void AlbumCell::setup(QListWidgetItem* item, TableView* table, int row)
{
    TableViewCell::setup(item, table, row);
    if (mDocument && !mKey.key.isEmpty()) {
        const QList<AlbumKey> albums = mDocument->albums();
        for (const AlbumKey& album : albums) {
            if (album.key == mKey.key) {
                mInDocument = true;
                mSelectable = false;
                break;
            }
        }
    }

    mCoverLabel = new AnimationLabel(this);
    mCoverLabel->setFixedSize(kDefaultPixmapSize);
    mHeadline = new ListWidgetHeadlineLabel(this);
    mHeadline->setTextFormat(Qt::PlainText);
    mHeadline->setWordWrap(true);
    mDescription = new ListWidgetDescriptionLabel(this);
    mDescription->setTextFormat(Qt::PlainText);
    mTrashButton = new SvgImageButton(this);
    mTrashButton->setObjectName(QStringLiteral("toolbarTrashButton"));
    mTrashButton->hide();
    mCheckBox = new CheckBox(this);
    mCheckBox->setVisible(!mInDocument);

    auto* row_ = new QHBoxLayout(this);
    row_->setContentsMargins(5, 0, 3, 0);
    row_->setSpacing(10);
    row_->addWidget(mCoverLabel);
    auto* text = new QVBoxLayout;
    text->setContentsMargins(0, 0, 0, 5);
    text->setSpacing(0);
    text->addStretch();
    text->addWidget(mHeadline);
    text->addWidget(mDescription);
    text->addStretch();
    row_->addLayout(text, 1);
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 10, 0);
    grid->setSpacing(0);
    grid->addWidget(mTrashButton, 0, 0, Qt::AlignRight);
    grid->addWidget(mCheckBox, 0, 0, Qt::AlignRight);
    row_->addLayout(grid);

    connect(mTrashButton, &SvgImageButton::clicked, this, &AlbumCell::onDeleteButtonClicked);
    connect(mCheckBox, &CheckBox::clicked, this, &AlbumCell::onCheckBoxClicked);

    displayAlbum();

    mClickTimer = new QTimer(this);
    mClickTimer->setSingleShot(true);
    mClickTimer->setInterval(kClickInterval);
    QPointer<AlbumCell> self(this);
    connect(mClickTimer, &QTimer::timeout, this, [self] {
        if (!self)
            return;
        self->mCheckBox->setChecked(!self->mCheckBox->isChecked());
        if (TableView* owner = self->table()) {
            if (self->mCheckBox->isChecked())
                owner->addAlbumtoAdd(self->mKey);
            else
                owner->removeAlbumtoAdd(self->mKey);
        }
    });
}

void AlbumCell::cellGetsVisible()
{
    if (mRefreshedOnce)
        return;
    mRefreshedOnce = true;
    refreshAlbumPrivate();
}

void AlbumCell::refreshAlbumPrivate()
{
    if (mSelectable) {
        const QPixmap cover = loadPixmap(mDocument, mKey.coverLink, kDefaultPixmapSize, Qt::KeepAspectRatioByExpanding);
        if (!cover.isNull()) {
            mCover = cover;
            mCover.setDevicePixelRatio(DocumentManager::devicePixmapRatio());
            mState = Available;
            displayAlbum();
        }
        return;
    }
    // The answer goes to this cell's slot only while the cell exists.
    AlbumRefreshPayload request(this, SLOT(onAlbumRefreshed(AlbumRefreshPayload)));
    request.albumKey = mKey;
    request.reload = false;
    LinkCache::refreshAlbumAsync(mDocument, request);
}

void AlbumCell::onAlbumRefreshed(const AlbumRefreshPayload& payload)
{
    const AlbumKey& requested = payload.albumKey;
    const AlbumKey& refreshed = payload.refreshedKey;
    mState = payload.result;
    if (mState == Available) {
        mKey = refreshed;
        if (refreshed.isApplePhotos() || refreshed.isLazyLoadSource()) {
            if (requested.lastKnownSize == -1)
                mCover = QPixmap();
            if (mDocument)
                mDocument->updateAlbumKey(refreshed);
        }
    }
    displayAlbum();
}

QPixmap AlbumCell::requestCover(bool* waiting)
{
    QPixmap cover = loadPixmap(mDocument, mKey.coverLink, kDefaultPixmapSize, Qt::KeepAspectRatioByExpanding);
    if (!cover.isNull())
        cover.setDevicePixelRatio(DocumentManager::devicePixmapRatio());
    else
        *waiting = true;
    return cover;
}

void AlbumCell::onPixmapLoaded(const LinkPixmapLoadPayload& payload)
{
    if (payload.success() && !payload.mPixmap.isNull()) {
        mCover = payload.mPixmap;
        mCover.setDevicePixelRatio(DocumentManager::devicePixmapRatio());
        if (mSelectable) {
            mState = Available;
            displayAlbum();
        }
    } else {
        mCover = cachedPixmapFromFile(QStringLiteral(":/images/no_album_cover.png"));
        mNoCover = true;
    }
    if (!mCover.isNull() && mCoverLabel) {
        mCoverLabel->clearImageAnimation();
        mCoverLabel->applyPixmap(mCover);
    }
}

void AlbumCell::displayAlbum()
{
    if (!mHeadline)
        return;
    QString description;
    bool waiting = false;
    const bool libraryAlbum = mKey.type == AlbumDataTypes::ApplePhotosOld || mKey.type == AlbumDataTypes::ApplePhotos;
    if (mState == Available && !(libraryAlbum && mKey.lastKnownSize == 0)) {
        if (mCover.isNull()) {
            if (mNoCover)
                mCover = cachedPixmapFromFile(QStringLiteral(":/images/no_album_cover.png"));
            else
                mCover = requestCover(&waiting);
        }
        description = linksCountString(mKey.lastKnownSize);
    } else {
        switch (mState) {
        case NotRefreshed:
            description = linksCountString(0);
            waiting = true;
            break;
        case Unavailable:
            description = tr("Unavailible");
            mCover = cachedPixmapFromFile(QStringLiteral(":/images/ic_warning_red_24px.png"));
            break;
        case FacebookLoginNeeded:
            if (mKey.type == AlbumDataTypes::Facebook) {
                description = tr("Not connected to Facebook");
                mCover = cachedPixmapFromFile(QStringLiteral(":/images/facebook.png"));
            }
            break;
        case InstagramLoginNeeded:
            description = tr("Not connected to Instagram");
            mCover = cachedPixmapFromFile(QStringLiteral(":/images/instagram.png"));
            break;
        case FlickrLoginNeeded:
            description = tr("Not connected to Flickr");
            mCover = cachedPixmapFromFile(QStringLiteral(":/images/flickr.png"));
            break;
        case GoogleLoginNeeded:
            if (mKey.type == AlbumDataTypes::GooglePhotos) {
                description = tr("Not connected to Google");
                mCover = cachedPixmapFromFile(QStringLiteral(":/images/google.png"));
            }
            break;
        default:
            break;
        }
    }

    QString source;
    switch (mKey.type) {
    case AlbumDataTypes::Facebook: source = tr("Facebook"); break;
    case AlbumDataTypes::Local: source = tr("Local"); break;
    case AlbumDataTypes::IPhotoEvent: source = tr("IPhoto Roll"); break;
    case AlbumDataTypes::IPhotoAlbum: source = tr("iPhoto Album"); break;
    case AlbumDataTypes::Aperture: source = tr("Aperture Album"); break;
    case AlbumDataTypes::Instagram: source = tr("Instagram"); break;
    case AlbumDataTypes::Dropbox: source = tr("Dropbox"); break;
    case AlbumDataTypes::Flickr: source = tr("Flickr"); break;
    case AlbumDataTypes::ApplePhotosOld:
    case AlbumDataTypes::ApplePhotos: source = tr("Photos Album"); break;
    case AlbumDataTypes::GooglePhotos: source = tr("Google Photos"); break;
    default: break;
    }
    if (mState != Unavailable) {
        if (mKey.type == AlbumDataTypes::Instagram) {
            description.clear();
            if (mState != NotRefreshed && !mKey.coverLink.isValid())
                mCover = cachedPixmapFromFile(QStringLiteral(":/images/instagram.png"));
        } else if (libraryAlbum || mKey.type == AlbumDataTypes::GooglePhotos) {
            if (mKey.lastKnownSize == -1)
                description.clear();
            else if (mKey.lastKnownSize == 0)
                description = tr("No Images");
            if (mState != NotRefreshed && !mKey.coverLink.isValid())
                mCover = cachedPixmapFromFile(QStringLiteral(":/images/placeholder_photos_folder.png"));
        }
    }

    mHeadline->setText(mKey.lastUsedName);
    mDescription->setText(description.isEmpty() ? QStringLiteral("%1").arg(source)
                                                 : QStringLiteral("%1 - %2").arg(source, description));
    if (mCover.isNull()) {
        if (waiting)
            mCoverLabel->animateImage();
        else
            mCoverLabel->clearImageAnimation();
    } else {
        mCoverLabel->clearImageAnimation();
        mCoverLabel->applyPixmap(mCover);
    }
}

void AlbumCell::enterEvent(QEnterEvent* event)
{
    if (mInDocument && mTrashButton)
        mTrashButton->show();
    TableViewCell::enterEvent(event);
}

void AlbumCell::leaveEvent(QEvent* event)
{
    if (mTrashButton)
        mTrashButton->hide();
    TableViewCell::leaveEvent(event);
}

void AlbumCell::mousePressEvent(QMouseEvent* event)
{
    if (mSelectable && mClickTimer && event->button() == Qt::LeftButton) {
        if (mDoubleClicked)
            mDoubleClicked = false;
        else
            mClickTimer->start();
    }
    TableViewCell::mousePressEvent(event);
}

void AlbumCell::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (mSelectable && mClickTimer) {
        mClickTimer->stop();
        mDoubleClicked = true;
    }
    TableViewCell::mouseDoubleClickEvent(event);
}

void AlbumCell::onCheckBoxClicked(bool checked)
{
    TableView* owner = table();
    if (!owner)
        return;
    if (checked)
        owner->addAlbumtoAdd(mKey);
    else
        owner->removeAlbumtoAdd(mKey);
}

void AlbumCell::onDeleteButtonClicked()
{
    QPointer<AlbumCell> self(this);
    const int answer = MessageBox::warning(
        nullptr, tr("Remove Favorite"), tr("Do you really want to remove %1 from your favourites?").arg(mKey.lastUsedName),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (!self)
        return;
    if (answer == QMessageBox::Yes) {
        const bool removable = mRemovableRow;
        Document* document = mDocument;
        const AlbumKey key = mKey;
        if (removable)
            onDelete();
        if (document)
            document->removeAlbum(key);
    }
    if (self && mTrashButton)
        mTrashButton->hide();
}
