/*
 * Shows the image named by a theme pack element and, when editable, lets a dropped background or
 * sticker replace it. The drag handlers share draggedImageId() as their test, and a drop stores
 * the id in the element before setImage() reads it back to load the picture.
 */
#include "widgets/panels/ThemePackPresetImage.h"

#include "controller/DocumentManager.h"
#include "images/ImageCacheKey.h"
#include "images/ImageManager.h"
#include "model/themepacks/ThemePack.h"
#include "model/themepacks/ThemePackChangeElement.h"
#include "view/dragdrop/BackgroundDragMimeData.h"
#include "view/dragdrop/StickerDragMimeData.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGridLayout>
#include <QLabel>
#include <QStyle>
#include <QVBoxLayout>

namespace {
// Side length in pixels of the grid pattern and of the picture, which have to match to overlap.
constexpr int kCellSize = 75;
} // namespace

ThemePackPresetImage::ThemePackPresetImage(bool editable, ThemePackChangeElement* element, QWidget* parent)
    : QWidget(parent)
    , mEditable(editable)
    , mElement(element)
{
    setAcceptDrops(editable);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* cell = new QGridLayout();
    cell->setContentsMargins(0, 0, 0, 0);
    auto* grid = new QLabel(this);
    grid->setPixmap(QPixmap(QStringLiteral(":/images/grid.png")));
    grid->setFixedSize(kCellSize, kCellSize);
    mImage = new QLabel(this);
    mImage->setFixedSize(kCellSize, kCellSize);
    mImage->setAlignment(Qt::AlignCenter);
    cell->addWidget(grid, 0, 0);
    // Same cell as the grid on purpose: the label was created later, so it is painted on top and
    // the pattern shows wherever the picture leaves room.
    cell->addWidget(mImage, 0, 0);
    layout->addLayout(cell);
    mName = new QLabel(element ? element->value() : QString(), this);
    mName->setFixedWidth(kCellSize);
    layout->addWidget(mName);
    setImage();
}

// With no pack, element, usable size or image, it returns early and the label keeps what it shows.
void ThemePackPresetImage::setImage()
{
    ThemePack* pack = DocumentManager::instance() ? DocumentManager::instance()->themePack() : nullptr;
    ImageManager* images = pack ? pack->imageManager() : nullptr;
    if (!images || !mElement)
        return;
    const QString id = mElement->value();
    // Fits the picture into the label and keeps its proportions: 300x150 becomes 75x37. The
    // division is in whole numbers, so a strip of 1000x5 gets height 0 and counts as empty below.
    const QSize size = images->imageSize(id).scaled(mImage->size(), Qt::KeepAspectRatio);
    if (size.isEmpty())
        return;
    const QImage image = images->image(ImageCacheKey(id, size), QByteArray());
    if (!image.isNull())
        mImage->setPixmap(QPixmap::fromImage(image));
}

QString ThemePackPresetImage::draggedImageId(const QMimeData* data)
{
    // The cast recognises the drag by its class, so it matches drags begun inside this program; a
    // null or foreign object falls through to the empty id.
    if (const auto* background = qobject_cast<const BackgroundDragMimeData*>(data))
        return background->imageId();
    if (const auto* sticker = qobject_cast<const StickerDragMimeData*>(data))
        return sticker->imageId();
    return QString();
}

void ThemePackPresetImage::setBorder(bool shown)
{
    // The QWidget selector matches the child labels too, so they take the border as well.
    setStyleSheet(shown ? QStringLiteral("QWidget {border: 2px solid red;}") : QStringLiteral("QWidget {border: none;}"));
    style()->unpolish(this);
    style()->polish(this);
}

void ThemePackPresetImage::dragEnterEvent(QDragEnterEvent* event)
{
    if (!mEditable || draggedImageId(event->mimeData()).isEmpty()) {
        // After an ignored enter event Qt sends no drop for this drag, so the border appears just
        // for drags that can be taken.
        event->ignore();
        return;
    }
    setBorder(true);
    event->acceptProposedAction();
}

void ThemePackPresetImage::dragLeaveEvent(QDragLeaveEvent*)
{
    setBorder(false);
}

void ThemePackPresetImage::dropEvent(QDropEvent* event)
{
    const QString id = mEditable ? draggedImageId(event->mimeData()) : QString();
    if (!id.isEmpty() && mElement) {
        mElement->setValue(id);
        setImage();
        mName->setText(id);
        // Otherwise closing the pack would drop the new image without asking.
        if (ThemePack* pack = DocumentManager::instance() ? DocumentManager::instance()->themePack() : nullptr)
            pack->setIsDirty(true);
    }
    // A drop is not followed by a leave event, so the border has to be removed here too.
    setBorder(false);
    event->accept();
}
