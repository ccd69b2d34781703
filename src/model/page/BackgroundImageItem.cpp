/*
 * Extends an image item with the part of the sheet it fills and keeps that position in the project
 * node. Such an item is locked on init, can change its geometry only while being edited, and on a
 * material cover not at all. When a newly registered picture arrives, it also makes itself the
 * sheet's active background.
 */
#include "model/page/BackgroundImageItem.h"

#include "model/page/Sheet.h"
#include "view/items/BackGroundImageGraphics.h"
#include "view/scene/GraphicsScene.h"

BackgroundImageItem::BackgroundImageItem(QObject* parent)
    : ImageItem(parent)
{
}

BackgroundImageItem::~BackgroundImageItem() = default;

void BackgroundImageItem::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
    ImageItem::initFromNode(element, mode);
    // Text that is no int, or names no position, reads as the whole page.
    const int stored = element.attribute(QStringLiteral("backgroundPosition"), QStringLiteral("0")).toInt();
    // The range is checked before the cast, so a stored number outside FullPage to Spine never
    // becomes an enum value.
    const bool known = stored >= int(DataTypes::FullPage) && stored <= int(DataTypes::Spine);
    setBackgroundPosition(known ? DataTypes::BackgroundPosition(stored) : DataTypes::FullPage);
}

void BackgroundImageItem::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
    ImageItem::saveToNode(element, mode);
    element.setAttribute(QStringLiteral("backgroundPosition"), QString::number(int(mBackgroundPosition)));
}

bool BackgroundImageItem::shouldDrawEmptyIndication() const
{
    return false;
}

bool BackgroundImageItem::canStartGeometryChange() const
{
    // Tested first, so on a material cover even editing does not allow a change.
    if (isOnMaterialCoverSheet())
        return false;
    return isEditing();
}

bool BackgroundImageItem::hasLowResolution(const Project* owner) const
{
    if (isOnMaterialCoverSheet())
        return false;
    return ImageItem::hasLowResolution(owner);
}

QGraphicsItem* BackgroundImageItem::createGraphicsItemForScene(GraphicsScene* scene)
{
    // Without a scene the graphics are created as non-editor ones.
    const bool editor = scene && scene->paintContextType() == PaintContextEditor;
    return new BackGroundImageGraphics(this, editor, scene, nullptr);
}

void BackgroundImageItem::init(DataTypes::BackgroundPosition position, const QPointF& pos, const QSizeF& size)
{
    mBackgroundPosition = position;
    ImageItem::init(pos, size);
    setGeometryLock(true);
}

void BackgroundImageItem::onRegisterImageUrlAsyncFinished(ImageRegisterPayload payload)
{
    // Leaves before the macro is opened, so a failed registration adds no undo step; only the
    // changing state is reset.
    if (!payload.success() || !payload.imageManager) {
        setIsChangingImage(false);
        return;
    }
    // The macro joins the picture change and the activation into one step. Every path from here
    // must reach endMacro.
    beginMacro(tr("Background Image assigned"));
    ImageItem::onRegisterImageUrlAsyncFinished(payload);
    if (Sheet* owner = sheet())
        owner->setActiveBackgroundImageItem(this);
    endMacro();
}
