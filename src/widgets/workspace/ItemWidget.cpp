/*
 * Offers the commands for one selected item as a row of tool buttons and passes each click on to
 * the part of the program that carries it out. The constructor reads the item, its project and its
 * product once and creates just the buttons that suit that combination; nothing updates the row
 * later. A click reaches its slot through the event queue, so each command slot first checks again
 * that the item view still exists. Some slots then act on the item directly, while others call the
 * shared action handler, which is not told which item is meant.
 */
#include "widgets/workspace/ItemWidget.h"

#include "controller/DocumentManager.h"
#include "edit/ActionHandler.h"
#include "model/catalogue/Product.h"
#include "model/page/CoverSheet.h"
#include "model/page/EmbossingTextItem.h"
#include "model/page/ImageItem.h"
#include "model/page/SpineTextItem.h"
#include "model/page/StickerItem.h"
#include "model/page/TextItem.h"
#include "model/project/Project.h"
#include "online/GoogleAnalyticsManager.h"
#include "view/items/ImageItemGraphics.h"
#include "view/items/ItemGraphics.h"
#include "view/items/ToastGraphicsItem.h"
#include "widgets/toolkit/SvgImageButton.h"

#include <QHBoxLayout>

namespace {

// How long the toast of a face detection without result stays.
constexpr double kNoFaceToastMilliseconds = 1500.0;

// Fetched anew for every command instead of being stored in the strip, so no pointer to the
// handler can go stale while the strip lives.
ActionHandler* actionHandler()
{
    return DocumentManager::instance()->actionHandler();
}

} // namespace

// Works out which commands fit the item and adds their buttons from left to right in the order of
// the checks below, so moving a check also moves its button.
ItemWidget::ItemWidget(ItemGraphics* itemView, QWidget* parent)
    : StyleAbleWidget(parent)
    , mItemGraphics(itemView)
{
    setObjectName(QStringLiteral("ItemWidget"));
    hide();
    // The layout must exist before the early return below, because hasAnyContent() reads it
    // without a null check.
    mLayout = new QHBoxLayout(this);
    mLayout->setContentsMargins(5, 5, 5, 5);
    mLayout->setSpacing(0);

    Item* item = itemView ? itemView->item() : nullptr;
    // With no view or no item the strip stays without buttons, and hasAnyContent() then reports
    // false.
    if (!item)
        return;
    Project* project = item->project();
    const Product* product = project ? project->product() : nullptr;

    // A missing project counts as writable and without auto layout, and a missing product as no
    // advent calendar. Such an item still gets its basic buttons.
    const bool readOnly = project && project->isItemReadOnly();
    const bool advent = product && product->isAdventCalendar();
    const bool autoLayout = project && project->autoLayoutActive();
    const bool text = qobject_cast<TextItem*>(item) != nullptr;
    const bool image = qobject_cast<ImageItem*>(item) != nullptr;
    const bool spineText = qobject_cast<SpineTextItem*>(item) != nullptr;
    auto* embossing = qobject_cast<EmbossingTextItem*>(item);
    // Two kinds of item count as spine text: the spine's own text, and an embossed text while it
    // sits on the spine. onRotateSpineText() repeats this test, so change both together.
    const bool spine = spineText || (embossing && embossing->isOnSpine());
    // An empty image box or a sticker does not count here, so it gets neither the rotate nor the
    // face detection button, and no edit button on account of being an image.
    const bool filledImage = image && item->hasContent() && !qobject_cast<StickerItem*>(item);
    // Auto layout blocks duplicating for text only. A writable image box under auto layout can
    // still be duplicated, but the next condition keeps it from the clipboard.
    const bool duplicateAllowed = !readOnly && !(text && autoLayout) && !spine;
    const bool clipboardAllowed = !embossing && !autoLayout && !readOnly && !spine;

    if (text || filledImage)
        createButton(QT_TR_NOOP("Edit"), QStringLiteral("ItemWidgetToolButtonEdit"), &ItemWidget::onEdit);
    if (spine)
        createButton(QT_TR_NOOP("rotate by 180°"), QStringLiteral("ItemWidgetToolButtonImageRotate"),
                     &ItemWidget::onRotateSpineText);
    if (filledImage)
        createButton(QT_TR_NOOP("Image rotate 90"), QStringLiteral("ItemWidgetToolButtonImageRotate"),
                     &ItemWidget::onRotateImage);
    if (duplicateAllowed)
        createButton(QT_TR_NOOP("Duplicate"), QStringLiteral("ItemWidgetToolButtonCopy"), &ItemWidget::onCopy);
    if (!readOnly && !spine)
        createButton(QT_TR_NOOP("Cut"), QStringLiteral("ItemWidgetToolButtonCut"), &ItemWidget::onCut);
    if (filledImage)
        createButton(QT_TR_NOOP("Face Detection"), QStringLiteral("ItemWidgetToolButtonToFaceDetection"),
                     &ItemWidget::onFaceDetection);
    if (clipboardAllowed)
        createButton(QT_TR_NOOP("To Clipboard"), QStringLiteral("ItemWidgetToolButtonToClipboard"),
                     &ItemWidget::onAddToClipboard);
    // An embossed text on the spine may be removed; the spine's own text may not.
    if (!readOnly && !spineText)
        createButton(QT_TR_NOOP("Delete"), QStringLiteral("ItemWidgetToolButtonDelete"), &ItemWidget::onDelete);
    // The two change buttons share one slot, which hands over the item without a target type. The
    // checks here merely decide which label is shown.
    if (advent && image)
        createButton(QT_TR_NOOP("Change to Text"), QStringLiteral("ItemWidgetToolButtonChangteToText"),
                     &ItemWidget::onToggleItemType);
    if (advent && text)
        createButton(QT_TR_NOOP("Change to Image"), QStringLiteral("ItemWidgetToolButtonChangteToImage"),
                     &ItemWidget::onToggleItemType);
}

ItemWidget::~ItemWidget() = default;

// The tool tip arrives as a plain literal marked with QT_TR_NOOP and is translated here by tr(). A
// caller that passes an unmarked text gets it shown untranslated, since the translation tools do
// not collect it.
SvgImageButton* ItemWidget::createButton(const char* toolTip, const QString& objectName,
                                         void (ItemWidget::*slot)())
{
    auto* button = new SvgImageButton(this);
    button->setToolTip(tr(toolTip));
    button->setObjectName(objectName);
    // Without this a click could take the keyboard focus away from the view in which the item is
    // being worked on.
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &SvgImageButton::clicked, this, slot, Qt::QueuedConnection);
    mLayout->addWidget(button, 0, Qt::AlignLeft);
    return button;
}

bool ItemWidget::hasAnyContent() const
{
    // The strip itself is still hidden when the frame asks, so the row's own state counts.
    for (int i = 0; i < mLayout->count(); ++i) {
        // A layout entry can be a spacer or a nested layout, for which widget() returns null.
        const QWidget* widget = mLayout->itemAt(i)->widget();
        if (widget && widget->isVisibleTo(this))
            return true;
    }
    return false;
}

// Returns null once the item view has been destroyed, because the strip holds it through a
// QPointer and does not own it.
ItemGraphics* ItemWidget::itemGraphics() const
{
    return mItemGraphics;
}

void ItemWidget::sendEvent(const QString& action) const
{
    GoogleAnalyticsManager::instance()->sendEvent(GoogleAnalyticsManager::Detailview, action, QString(), -1);
}

void ItemWidget::onEdit()
{
    // The click was queued, so the view may have been deleted before this runs. The QPointer is
    // null in that case and the command is dropped.
    if (!mItemGraphics)
        return;
    sendEvent(QStringLiteral("ItemMenuEdit"));
    actionHandler()->onChangeToEditMode();
}

// Turns the spine text round by flipping a flag on the cover sheet, not on the item. A second
// click therefore restores the first direction.
void ItemWidget::onRotateSpineText()
{
    Item* item = mItemGraphics ? mItemGraphics->item() : nullptr;
    if (!item)
        return;
    auto* embossing = qobject_cast<EmbossingTextItem*>(item);
    if (!qobject_cast<SpineTextItem*>(item) && !(embossing && embossing->isOnSpine()))
        return;
    // The flag exists on cover sheets only, so an item on another kind of sheet, or on none, ends
    // here before an event is sent.
    auto* cover = qobject_cast<CoverSheet*>(item->sheet());
    if (!cover)
        return;
    sendEvent(QStringLiteral("ItemMenuRotateSpineTextBy180"));
    cover->setSpineTextRotatedBy180(!cover->spineTextRotatedBy180());
}

void ItemWidget::onRotateImage()
{
    auto* image = mItemGraphics ? qobject_cast<ImageItem*>(mItemGraphics->item()) : nullptr;
    if (!image)
        return;
    sendEvent(QStringLiteral("ItemMenuRotateImage"));
    image->rotate90Degrees();
}

void ItemWidget::onCopy()
{
    if (!mItemGraphics)
        return;
    sendEvent(QStringLiteral("ItemMenuCopy"));
    // Duplicating goes through the application clipboard, which keeps the box afterwards.
    actionHandler()->onCopy();
    // Pasting relies on what onCopy() has just put on the clipboard, so the order of these two
    // calls matters. Whatever the clipboard held before is not restored.
    actionHandler()->onPaste();
}

void ItemWidget::onCut()
{
    if (!mItemGraphics)
        return;
    sendEvent(QStringLiteral("ItemMenuCut"));
    actionHandler()->onCut();
}

void ItemWidget::onFaceDetection()
{
    // The cast asks for the image view and not just the image item, because the toast below is
    // shown on that view. It yields null for a null pointer too, which covers a deleted view.
    auto* imageView = qobject_cast<ImageItemGraphics*>(mItemGraphics.data());
    ImageItem* image = imageView ? imageView->imageItem() : nullptr;
    if (!image)
        return;
    sendEvent(QStringLiteral("ItemMenuFaceDetection"));
    // The toast appears only when the detection returns false; a successful run gives no message
    // from here.
    if (!image->doFaceDetection(true))
        ToastGraphicsItem::showToastWithDuration(imageView, tr("No Face detected !"), kNoFaceToastMilliseconds);
}

void ItemWidget::onAddToClipboard()
{
    Item* item = mItemGraphics ? mItemGraphics->item() : nullptr;
    if (!item)
        return;
    sendEvent(QStringLiteral("ItemMenuAddToClipboard"));
    // The receiver takes a list, so the single item is wrapped in one.
    DocumentManager::instance()->addItemToClipboardWidget(QList<Item*>{item});
}

void ItemWidget::onDelete()
{
    Item* item = mItemGraphics ? mItemGraphics->item() : nullptr;
    if (!item)
        return;
    if (!item->hasContent())
        sendEvent(QStringLiteral("ItemMenuDelete"));
    actionHandler()->onDelete(false);
}

void ItemWidget::onToggleItemType()
{
    Item* item = mItemGraphics ? mItemGraphics->item() : nullptr;
    if (!item)
        return;
    // The item is passed along explicitly, unlike in the edit, copy, cut and delete commands, so
    // this one does not depend on what the action handler regards as selected.
    actionHandler()->onToggleItemType(item);
}
