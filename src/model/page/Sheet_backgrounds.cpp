// The sheet's own-colour flags, the colour behind an item and the choice of the shown background.

#include "model/page/Sheet.h"

#include "model/page/BackgroundImageItem.h"
#include "model/page/PosterSheet.h"

void Sheet::setOriginalBackgroundColor(DataTypes::BackgroundPosition position, const QColor& color)
{
    if (!hasBackground(position) || position == DataTypes::Spine)
        return;
    // The change is made on a copy and handed over whole, so the map-wide setter runs only when
    // the entry is new or its colour differs; setting the same colour twice has no second effect.
    BackgroundColorMap colors = mOriginalBackgroundColor;
    colors.insert(position, color);
    if (colors != mOriginalBackgroundColor)
        setOriginalBackgroundColor(colors);
}

bool Sheet::getUseOwn(UseOwnPropertyEnum flags) const
{
    // Every bit of a combined mask has to be set, and an empty mask gives true.
    return (useOwnProperty() & flags) == flags;
}

void Sheet::setUseOwn(UseOwnPropertyEnum flags, bool on)
{
    setUseOwnProperty(on ? useOwnProperty() | flags : useOwnProperty() & ~flags);
}

void Sheet::resetUseOwn()
{
    setUseOwnProperty(UseOwnNothing);
}

bool Sheet::getUseOwnBackgroundColor(DataTypes::BackgroundPosition position) const
{
    const UseOwnPropertyEnum flags = useOwnProperty();
    switch (position) {
    case DataTypes::FullPage:
        // Any one of the three bits is enough here, unlike getUseOwn(). With only the left-page
        // bit set, FullPage and LeftPage give true and RightPage gives false.
        return (flags
                & (OverrideBackgroundColorFullPage | OverrideBackgroundColorLeftPage | OverrideBackgroundColorRightPage))
               != UseOwnNothing;
    case DataTypes::LeftPage:
        return (flags & (OverrideBackgroundColorLeftPage | OverrideBackgroundColorFullPage)) != UseOwnNothing;
    case DataTypes::RightPage:
        return (flags & (OverrideBackgroundColorRightPage | OverrideBackgroundColorFullPage)) != UseOwnNothing;
    case DataTypes::Spine:
        break;
    }
    // The spine has no flag of its own among these, so it never counts as own.
    return false;
}

void Sheet::setUseOwnBackgroundColor(DataTypes::BackgroundPosition position)
{
    setUseOwnBackgroundColor(position, true);
}

void Sheet::setUseOwnBackgroundColor(DataTypes::BackgroundPosition position, bool on)
{
    // A whole-sheet colour replaces the page colours and the other way round.
    switch (position) {
    case DataTypes::FullPage:
        // With on false this clears all three bits, the page bits included.
        setUseOwn(OverrideBackgroundColorFullPage, on);
        setUseOwn(OverrideBackgroundColorLeftPage, false);
        setUseOwn(OverrideBackgroundColorRightPage, false);
        break;
    case DataTypes::LeftPage:
        setUseOwn(OverrideBackgroundColorLeftPage, on);
        // The whole-sheet bit goes whatever the value of on, while the right page's own bit is
        // left as it is.
        setUseOwn(OverrideBackgroundColorFullPage, false);
        break;
    case DataTypes::RightPage:
        setUseOwn(OverrideBackgroundColorRightPage, on);
        setUseOwn(OverrideBackgroundColorFullPage, false);
        break;
    case DataTypes::Spine:
        break;
    }
}

QColor Sheet::backgroundColorBehindItem(const Item* item, bool* hasImage) const
{
    const QPointF at = item ? item->pos() : QPointF(0.0, 0.0);
    // QRectF::contains() counts the edges as inside, so a point on an edge shared by both pages
    // belongs to the left one. A missing item is looked up at (0, 0).
    const bool onLeft = backgroundRect(DataTypes::LeftPage).contains(at);
    const bool onRight = !onLeft && backgroundRect(DataTypes::RightPage).contains(at);

    const BackgroundImageItem* background = nullptr;
    // The picture is chosen by mode() and the colour below by backgroundColorMode(). The two are
    // independent, so a whole-sheet picture can be paired with a page colour.
    if (mode() != MultipleBackgroundMode)
        background = backgroundItem(DataTypes::FullPage);
    else if (onLeft)
        background = backgroundItem(DataTypes::LeftPage);
    else if (onRight)
        background = backgroundItem(DataTypes::RightPage);

    // White stays when colours go by page and the point lies on neither page.
    QColor color(Qt::white);
    if (backgroundColorMode() != 0)
        color = backgroundColor(DataTypes::FullPage);
    else if (onLeft)
        color = backgroundColor(DataTypes::LeftPage);
    else if (onRight)
        color = backgroundColor(DataTypes::RightPage);

    const bool picture = background && background->hasContent();
    // Nothing shows through a transparent colour without a picture: the paper is white.
    if (color.alpha() == 0 && !picture)
        color = Qt::white;
    if (background && hasImage)
        *hasImage = picture;
    return color;
}

void Sheet::setActiveBackgroundImageItem(BackgroundImageItem* item)
{
    if (!item)
        return;
    const DataTypes::BackgroundPosition position = item->backgroundPosition();
    // The spine's picture lies beside the others and competes with none of them.
    if (position == DataTypes::Spine)
        return;
    if (position != DataTypes::FullPage) {
        setMode(MultipleBackgroundMode);
        if (BackgroundImageItem* full = backgroundItem(DataTypes::FullPage))
            full->clearContents();
    } else {
        setMode(SingleBackgroundMode);
        // A PosterSheet can carry the cover type too, so the class is checked as well as the type.
        const bool pagedCover = mType == CoverSheet && !qobject_cast<const PosterSheet*>(this);
        // For other types the page backgrounds keep their contents and only the mode changes.
        if (mType == DoublePage || mType == FirstAndLast || pagedCover) {
            for (DataTypes::BackgroundPosition page : {DataTypes::LeftPage, DataTypes::RightPage}) {
                if (BackgroundImageItem* background = backgroundItem(page))
                    background->clearContents();
            }
        }
    }
    // Comes last, once the mode is set and the competing contents are gone.
    initBackgroundVisibility();
}
