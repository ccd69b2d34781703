/*
 * Keeps the geometry, flags, style and ordered children of a page item, reads and writes them as
 * XML, and routes changes through the undo stack. Several setters work in two modes: with the
 * stack unlocked they only push a command and return, and with it locked they change the state and
 * announce it. A value is therefore not changed by the pushing branch itself. The child list is
 * also the stacking order, so inserting, removing and restacking all work on it, and layer, sheet
 * and project are found by walking up the parents.
 */
#include "model/page/Item.h"

#include "app/ApplicationDefault.h"
#include "app/Utilities.h"
#include "edit/AddItemUndoCommand.h"
#include "edit/RemoveItemUndoCommand.h"
#include "model/page/BackgroundImageItem.h"
#include "model/styles/DefaultItemStyle.h"
#include "model/styles/DefaultTextItemStyle.h"
#include "model/page/ImageItem.h"
#include "model/page/ItemGroup.h"
#include "model/styles/ItemStyleFactory.h"
#include "model/page/Layer.h"
#include "model/page/MaterialCoverSheet.h"
#include "model/project/Project.h"
#include "model/persistence/PropertyKeys.h"
#include "model/page/Sheet.h"
#include "model/styles/SpineBackgroundColorStyle.h"
#include "model/themepacks/ThemePackChangeElement.h"
#include "model/themepacks/ThemePackPreset.h"
#include "view/scene/GraphicsScene.h"

#include <QBrush>
#include <QCoreApplication>
#include <QGraphicsItem>
#include <QLocale>
#include <QPainter>
#include <QThread>
#include <QUuid>

#include <cmath>

namespace {

// Only has to exceed the number of siblings, because setZValue cuts it down to the last index.
constexpr int kTopIndex = 99999;
// One pixel per point: 72 / 25.4 pixels per millimetre.
constexpr double kScreenShotPixelsPerMillimetre = 2.834645669291339;

bool isFinitePoint(const QPointF& point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

bool isFiniteSize(const QSizeF& size)
{
    return std::isfinite(size.width()) && std::isfinite(size.height());
}

double finiteOrZero(double value)
{
    return std::isfinite(value) ? value : 0.0;
}

// The default text stands in only for an absent attribute; one that is present is parsed as it is.
bool boolAttribute(const QDomElement& element, const QString& name, const QString& defaultText)
{
    return textToBool(element.attribute(name, defaultText));
}

// Uses the fewest digits that still read back as the same double, so 0.1 prints as 0.1.
QString shortestNumber(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString boolText(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

Item::Item(QObject* parent)
    : PropertyObserver(parent)
{
}

Item::~Item()
{
    // An item deleted while its parent lives must not stay in the parent's list. While the parent
    // itself is being destroyed it is no longer an Item, and its list goes with it.
    if (Item* parent = qobject_cast<Item*>(QObject::parent()))
        parent->mItems.removeAll(this);
}

// Works down the tree: the style first, then this item, then each child does the same for its own
// part.
void Item::setupCustomObservations()
{
    if (mItemStyle)
        mItemStyle->setupCustomObservations();
    connectPropertyObserver(this);
    for (Item* child : std::as_const(mItems))
        child->setupCustomObservations();
}

void Item::setPos(const QPointF& pos)
{
    // A NaN or infinite coordinate would spread through every later transform, so the call is
    // dropped and the old position stays.
    if (!isFinitePoint(pos))
        return;
    changeProperty(mPos, pos, PropertyKeys::pos, tr("Item position changed"));
}

void Item::setSize(const QSizeF& size)
{
    // Only finiteness is checked here; zero and negative sizes pass, and code that divides by or
    // paints with the size has to allow for them.
    if (!isFiniteSize(size))
        return;
    changeProperty(mSize, size, PropertyKeys::size, tr("Item size changed"));
}

void Item::setRotationOrigin(const QPointF& origin)
{
    if (!isFinitePoint(origin))
        return;
    changeProperty(mRotationOrigin, origin, PropertyKeys::rotationOrigin, tr("Item rotation origin changed"));
}

void Item::setGeometryLock(bool lock)
{
    changeProperty(mGeometryLock, lock, PropertyKeys::geometryLock, tr("Item geometry lock changed"));
}

void Item::setIsVisible(bool visible)
{
    changeProperty(mIsVisible, visible, PropertyKeys::isVisible, tr("Visible changed"));
}

// Turns the item about its rotation origin although placing turns it about the top-left corner. To
// keep the origin still on the sheet, the position is moved along with the angle.
void Item::setRotation(double rotation)
{
    // Angles are compared as they are and not normalised, so 0 and 360 count as different values.
    if (!std::isfinite(rotation) || rotation == mRotation)
        return;
    if (!undoStackIsLocked()) {
        pushPropertyUndoCommand(PropertyKeys::rotation, mRotation, rotation, tr("Item rotation changed"));
        return;
    }
    // The position change is announced but not gathered as a change of its own: undoing the
    // rotation recomputes it.
    disableChangeTracking();
    const QPointF origin(mSize.width() * mRotationOrigin.x(), mSize.height() * mRotationOrigin.y());
    // Tells how far the top-left corner travels when the item turns about its origin. For a size
    // of 100 x 50 and origin (0.5, 0.5), the turning point is (50, 25), and 90 degrees takes the
    // corner to (75, -25).
    auto cornerShift = [&origin](double angle) {
        QTransform transform;
        transform.translate(origin.x(), origin.y());
        transform.rotate(angle);
        transform.translate(-origin.x(), -origin.y());
        return transform.map(QPointF(0.0, 0.0));
    };
    const double oldRotation = mRotation;
    const QPointF position = mPos;
    const QPointF oldShift = cornerShift(oldRotation);
    // Set before the position, so that code reacting to the announced position already reads the
    // matching angle.
    mRotation = rotation;
    // The old shift is taken out before the new one goes in, so turns do not add up. In the
    // example above, going from 0 to 90 degrees moves the position by (75, -25), and going back to
    // 0 subtracts the same amount.
    setPos(position - oldShift + cornerShift(rotation));
    enableChangeTracking();
    trackPropertyChange(this, PropertyKeys::rotation, oldRotation, rotation);
}

void Item::init(const QPointF& pos, const QSizeF& size)
{
    ThemePackElement::init();
    // Items may be built by workers; they live on the main thread like the trees they join.
    const QCoreApplication* application = QCoreApplication::instance();
    // Qt moves an object only from the thread it lives in and only while it has no parent, so both
    // are tested before the move.
    if (application && !parent() && thread() != application->thread() && thread() == QThread::currentThread())
        moveToThread(application->thread());
    // The fields are written directly, so a reset of the geometry pushes no undo step and
    // announces nothing.
    mPos = QPointF(finiteOrZero(pos.x()), finiteOrZero(pos.y()));
    mSize = QSizeF(finiteOrZero(size.width()), finiteOrZero(size.height()));
    mRotation = 0.0;
    // The origin is a fraction of the size, so this is the centre whatever the size becomes later.
    mRotationOrigin = QPointF(0.5, 0.5);
    mGeometryLock = false;
    mIsMoving = false;
    mIsEditing = false;
    mIsResizing = false;
    mIsRotating = false;
    mIsShapeChanging = false;
    mIsVisible = true;
    mIsOutstanding = false;
    mIndexBeforeEditing = -1;
    mUuid.clear();
    // When the factory returns null, the style the item already has stays in place.
    if (ItemStyle* style = ItemStyleFactory::createDefaultStyle(this))
        setItemStyle(style);
}

void Item::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
    ThemePackElement::initFromNode(element, mode);
    const QPointF pos = loadPointFFromElement(element, QStringLiteral("pos"));
    const QSizeF size = loadSizeFFromElement(element, QStringLiteral("size"));
    const QPointF origin = loadPointFFromElement(element, QStringLiteral("rotationOrigin"));
    // One bad coordinate discards the whole pair here, while init replaces only the bad
    // coordinate.
    mPos = isFinitePoint(pos) ? pos : QPointF();
    mSize = isFiniteSize(size) ? size : QSizeF(0.0, 0.0);
    bool ok = false;
    // A missing rotation reads as 0, and so does text that fails to parse or a number that is not
    // finite.
    const double rotation = textToDouble(element.attribute(QStringLiteral("rotation"), QStringLiteral("0")), &ok);
    mRotation = ok ? finiteOrZero(rotation) : 0.0;
    mRotationOrigin = isFinitePoint(origin) ? origin : QPointF();
    mGeometryLock = boolAttribute(element, QStringLiteral("geometryLock"), QStringLiteral("false"));
    mIsVisible = boolAttribute(element, QStringLiteral("isVisible"), QStringLiteral("true"));
    mIsOutstanding = boolAttribute(element, QStringLiteral("isOutstanding"), QStringLiteral("false"));
    mIsShapeChanging = false;
    mIsMoving = false;
    mIsEditing = false;
    mIsResizing = false;
    mIsRotating = false;
    mIndexBeforeEditing = -1;

    // Reading is never an undo step of its own, whatever tree the item already hangs in.
    lockUndoStack();
    for (const QDomElement& child : childElements(element)) {
        const QString tag = child.tagName();
        // A true answer means the child element has been dealt with, and the general construction
        // below is not tried.
        if (appendInitFromNodeChild(tag, child, mode))
            continue;
        // A null result skips the element together with its subtree. Anything made here must find
        // an owner: it is inserted, set as the style, taken by the storable hook, or deleted at
        // the end of the chain.
        Storable* made = construct(tag);
        if (!made)
            continue;
        if (QObject* object = asObject(made))
            adoptToThreadOf(object, this);
        // The child reads its own subtree before it is inserted, so whoever hears of the insertion
        // sees a complete item.
        made->initFromNode(child, mode);
        // Each child goes on top of the ones read before it, so document order becomes stacking
        // order, matching the order in which saveToNode writes them.
        if (Item* item = dynamic_cast<Item*>(made))
            insertItem(mItems.count(), item);
        else if (ItemStyle* style = dynamic_cast<ItemStyle*>(made))
            setItemStyle(style);
        else if (!appendInitFromNodeStorableChild(made))
            delete made;
    }
    unlockUndoStack();
    mUuid.clear();
}

// Made on first request and then kept until init or initFromNode clears it, so it must not be
// remembered across a new reading.
QString Item::uuid() const
{
    if (mUuid.isEmpty())
        mUuid = QUuid::createUuid().toString(QUuid::WithBraces);
    return mUuid;
}

// Mostly asks the virtual getters instead of the fields, so a kind that overrides pos or size
// saves its own answer. The moving, editing, resizing, rotating and shape-changing flags are not
// written here, and reading sets them to false.
void Item::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
    ThemePackElement::saveToNode(element, mode);
    savePointFToElement(element, pos(), QStringLiteral("pos"));
    saveSizeFToElement(element, size(), QStringLiteral("size"));
    element.setAttribute(QStringLiteral("rotation"), rotation());
    savePointFToElement(element, rotationOrigin(), QStringLiteral("rotationOrigin"));
    element.setAttribute(QStringLiteral("geometryLock"), boolText(geometryLock()));
    element.setAttribute(QStringLiteral("isVisible"), boolText(isVisible()));
    element.setAttribute(QStringLiteral("isOutstanding"), boolText(mIsOutstanding));
    // Written bottom first; changing this order would restack the children at the next reading.
    for (const Item* child : std::as_const(mItems)) {
        QDomElement childElement = createAndAppendElement(element, child);
        child->saveToNode(childElement, mode);
    }
    if (mItemStyle) {
        QDomElement styleElement = createAndAppendElement(element, mItemStyle);
        mItemStyle->saveToNode(styleElement, mode);
    }
}

void Item::updateProjectDesignStyle(ProjectDesignStyle* style)
{
    if (mItemStyle)
        mItemStyle->resetUseOwn();
}

void Item::setItemStyle(ItemStyle* style)
{
    if (style == mItemStyle)
        return;
    if (!undoStackIsLocked()) {
        // The step carries bare pointers to both styles, so neither may be deleted while the step
        // can still be undone or redone.
        pushPropertyUndoCommand(PropertyKeys::itemStyle, QVariant::fromValue(mItemStyle), QVariant::fromValue(style),
                                tr("ItemStyle Changed"));
        return;
    }
    // The previous style stays the item's child, so that undo can set it again.
    ItemStyle* previous = mItemStyle;
    if (style)
        adoptToThreadOf(style, this);
    mItemStyle = style;
    // Null is accepted and leaves the item without a style, which is why the other methods test
    // mItemStyle before using it.
    if (style) {
        style->setItem(this);
        style->setupCustomObservations();
    }
    trackPropertyChange(this, PropertyKeys::itemStyle, QVariant::fromValue(previous), QVariant::fromValue(style));
}

QRectF Item::boundingRect() const
{
    return QRectF(QPointF(0.0, 0.0), size());
}

QRectF Item::stencilboundingRect() const
{
    return boundingRect();
}

// Leaves the rotation out, unlike sheetBoundingRect.
QRectF Item::relativeBoundingRect() const
{
    return QRectF(pos(), size());
}

bool Item::hasContent() const
{
    return false;
}

QString Item::emptyIndicatorPixmapName() const
{
    return QString();
}

bool Item::canSwitchToEditMode() const
{
    return false;
}

bool Item::canSwitchToZoomMode() const
{
    return true;
}

// The mark for an empty box is left out while the box is edited, and also when its style has a
// fill colour, since the box can then be seen without it.
bool Item::shouldDrawEmptyIndication() const
{
    if (hasContent() || isEditing())
        return false;
    return !(mItemStyle && mItemStyle->hasFillColor());
}

// A read-only project forbids resizing unless the application is the theme pack version. An item
// that belongs to no project can be resized.
bool Item::isResizeAble() const
{
    const Project* owner = project();
    return !(owner && owner->isItemReadOnly()) || ApplicationDefault::isThemePackVersion();
}

// A direct child of a group is not hit by itself. Only the immediate parent is looked at, and an
// item without a parent counts as relevant.
bool Item::isHitTestRelevant() const
{
    return !qobject_cast<ItemGroup*>(parentItem());
}

// Brings the item to the top of its siblings while it is edited and puts it back afterwards. An
// item at index 2 of 5 goes to index 4, and ending the edit asks for index 2 again.
void Item::setIsEditing(bool editing)
{
    if (editing == mIsEditing)
        return;
    // Locked so that setZValue moves the item at once and the temporary restacking does not become
    // an undo step.
    lockUndoStack();
    int target = mIndexBeforeEditing;
    if (editing) {
        mIndexBeforeEditing = zValue();
        target = kTopIndex;
    }
    setZValue(target);
    const bool previous = mIsEditing;
    // Changed only after the restacking, so during the reorder announcement isEditing still gives
    // the old answer.
    mIsEditing = editing;
    emitFakePropertyChange(this, PropertyKeys::isEditing, previous, editing);
    unlockUndoStack();
}

void Item::clearContents()
{
}

void Item::applySheetChanges(Sheet* sheet)
{
}

// Paints the item upright into a scene of its own and turns the finished picture afterwards if
// asked. The item's own rotation is not touched, only that of its graphics.
QImage Item::screenShot(bool rotated)
{
    GraphicsScene scene(PaintContextThumbnail);
    QGraphicsItem* graphics = graphicsItem(&scene);
    const double rememberedRotation = rotation();
    if (graphics)
        graphics->setRotation(0.0);

    // The size is rounded to whole millimetres before it is scaled: 100.4 becomes 100 and then 283
    // pixels. A negative size gives 0, which makes the image null, so painting and turning are
    // guarded below.
    const int width = qMax(0, qRound(std::round(size().width()) * kScreenShotPixelsPerMillimetre));
    const int height = qMax(0, qRound(std::round(size().height()) * kScreenShotPixelsPerMillimetre));
    QImage picture(width, height, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);

    if (graphics) {
        // The scene takes ownership of the graphics item, which is destroyed with the local scene
        // on return.
        scene.addItem(graphics);
        graphics->setPos(0.0, 0.0);
    }
    if (!picture.isNull()) {
        // The enclosing block ends the painter before the picture is turned or returned.
        QPainter painter(&picture);
        scene.render(&painter);
    }

    // Any turn counts, negative angles too: a picture of a turned item shows it turned.
    if (rotated && rememberedRotation != 0.0 && !picture.isNull()) {
        QTransform turn;
        turn.translate(picture.width() / 2.0, picture.height() / 2.0);
        turn.rotate(rememberedRotation);
        turn.translate(-picture.width() / 2.0, -picture.height() / 2.0);
        // The result grows to hold the turned corners, so 100 x 50 pixels turned by 90 degrees
        // come back as 50 x 100.
        return picture.transformed(turn, Qt::SmoothTransformation);
    }
    return picture;
}

// Looks up each replacement by the original colour or image, not by the one now shown. A second
// preset therefore still finds its entries after a first one has changed the look.
void Item::applyThemePackPreset(ThemePackPreset* preset)
{
    if (!preset)
        return;
    // A null answer means the preset has no entry for this colour, and each caller then keeps the
    // current one.
    auto elementForColor = [preset](const QColor& color) {
        return preset->elementForKey(nullptr, thempackPresetColorKey(color));
    };

    if (ItemStyle* style = mItemStyle) {
        if (style->hasShadow()) {
            if (ThemePackChangeElement* element = elementForColor(style->originalShadowColor()))
                style->setShadowColor(element->color());
        }
        if (DefaultItemStyle* box = qobject_cast<DefaultItemStyle*>(style)) {
            if (box->hasFillColor()) {
                if (ThemePackChangeElement* element = elementForColor(box->originalFillColor()))
                    box->setFillColor(element->color());
            }
            if (box->hasBorder()) {
                if (ThemePackChangeElement* element = elementForColor(box->originalBorderColor()))
                    box->setBorderColor(element->color());
            }
        }
        SpineBackgroundColorStyle* spine = qobject_cast<SpineBackgroundColorStyle*>(style);
        if (spine && spine->color() != QColor(Qt::transparent)) {
            if (ThemePackChangeElement* element = elementForColor(spine->originalColor()))
                spine->setColor(element->color());
        }
        if (DefaultTextItemStyle* text = qobject_cast<DefaultTextItemStyle*>(style)) {
            if (ThemePackChangeElement* element = elementForColor(text->originalTextColor())) {
                QTextCharFormat colour;
                colour.setForeground(QBrush(element->color()));
                // Only the foreground is merged into a copy of the format, so font and other
                // settings survive the new colour.
                QTextCharFormat merged = text->format();
                merged.merge(colour);
                text->setFormat(merged);
            }
        }
    }

    if (ImageItem* image = qobject_cast<ImageItem*>(this)) {
        // The current hash serves as the key only while no original hash is recorded.
        const QString key = image->originalImageHash().isEmpty() ? image->imageHash() : image->originalImageHash();
        if (key.isEmpty())
            return;
        if (ThemePackChangeElement* element = preset->elementForKey(nullptr, key))
            image->setImageHash(element->value());
    }
}

// Under automatic layout or in a read-only project, images and text boxes can be moved only while
// they are edited, and their lock is not consulted. In all other cases the geometry lock alone
// decides.
bool Item::canStartGeometryChange() const
{
    const Project* owner = project();
    const bool autoLayout = owner && owner->autoLayoutActive();
    const bool readOnly = owner && owner->isItemReadOnly();
    if (!autoLayout && !readOnly)
        return !geometryLock();
    const QString name = className();
    // Compares the exact class name, so a derived kind that reports another name falls under the
    // lock rule below.
    if (name == QLatin1String("ImageItem") || name == QLatin1String("TextItem"))
        return isEditing();
    return !geometryLock();
}

// Adds the position of the directly enclosing group only; a rotation of the group is not applied.
QPointF Item::absolutePosition() const
{
    if (const ItemGroup* group = qobject_cast<ItemGroup*>(parentItem()))
        return pos() + group->pos();
    return pos();
}

Layer* Item::layer() const
{
    // Asked several times on every paint of every box: a layer overrides this and answers
    // itself, so no item casts itself on the way up.
    const Item* parent = parentItem();
    return parent ? parent->layer() : nullptr;
}

Sheet* Item::sheet() const
{
    const Layer* owner = layer();
    return owner ? owner->sheet() : nullptr;
}

Project* Item::project() const
{
    const Sheet* owner = sheet();
    return owner ? owner->project() : nullptr;
}

Item* Item::parentItem() const
{
    // An item is an observer itself: one cast of the parent says all.
    return qobject_cast<Item*>(parent());
}

bool Item::isOnMaterialCoverSheet() const
{
    // Casting a null sheet gives null, so an item on no sheet answers false.
    return qobject_cast<MaterialCoverSheet*>(sheet()) != nullptr;
}

QPointF Item::mapToUserCoord(const QPointF& point) const
{
    const Sheet* owner = sheet();
    return owner ? point + owner->itemUserCoordinateOffset() : QPointF(0.0, 0.0);
}

QPointF Item::mapFromUserCoord(const QPointF& point) const
{
    const Sheet* owner = sheet();
    return owner ? point - owner->itemUserCoordinateOffset() : QPointF(0.0, 0.0);
}

// Gives the upright rectangle around the turned item. At (10, 20) with size 100 x 50 and 90
// degrees, it starts at (-40, 20) and measures 50 x 100.
QRectF Item::sheetBoundingRect() const
{
    QTransform transform;
    transform.translate(pos().x(), pos().y());
    transform.rotate(rotation());
    return transform.mapRect(boundingRect());
}

// Turns about the rotation origin in the item's own coordinates. The calls act on a point in
// reverse order: the origin is moved to (0, 0), the turn is made, and the origin is moved back.
QTransform Item::rotationTransform() const
{
    const QPointF origin(width() * rotationOrigin().x(), height() * rotationOrigin().y());
    QTransform transform;
    transform.translate(origin.x(), origin.y());
    transform.rotate(rotation());
    transform.translate(-origin.x(), -origin.y());
    return transform;
}

void Item::insertItem(int index, Item* item)
{
    if (!item)
        return;
    // An item cannot hold itself or one of its ancestors: the tree would become a cycle.
    for (const PropertyObserver* ancestor = this; ancestor; ancestor = ancestor->parentObserver()) {
        if (ancestor == item)
            return;
    }
    if (!undoStackIsLocked()) {
        Project* owner = project();
        // Counted only when the insertion is pushed as a step. Insertions made with the stack
        // locked, such as those during reading, pass this by.
        if (owner && item->className() == QLatin1String("ImageItem")) {
            if (owner->autoLayoutActive())
                owner->setCountImagesWithAutoLayout(owner->countImagesWithAutoLayout() + 1);
            else
                owner->setCountImagesWithoutAutoLayout(owner->countImagesWithoutAutoLayout() + 1);
        }
        pushUndoCommand(new AddItemUndoCommand(item, this, index));
        return;
    }
    // Comes before the insertion, so within the same parent the index refers to the list without
    // the item: moving A to index 2 in A B C gives B C A.
    if (Item* previousParent = item->parentItem())
        previousParent->removeItem(item);
    // A negative index lands at the bottom and one past the end lands on top.
    mItems.insert(qBound(0, index, mItems.count()), item);
    adoptToThreadOf(item, this);
    item->setParentObserver(this);
    addChildItemToAllItems(item);
    // Announced last, when the list and the parent observer already agree.
    emitFakePropertyChange(this, PropertyKeys::insertItem, QVariant(), QVariant::fromValue(item));
}

void Item::appendItem(Item* item)
{
    insertItem(mItems.count(), item);
}

void Item::removeItem(Item* item)
{
    if (!item || !mItems.contains(item))
        return;
    if (!undoStackIsLocked()) {
        // The index goes into the step because the place in the list is the stacking order, which
        // would otherwise be lost.
        pushUndoCommand(new RemoveItemUndoCommand(item, this, mItems.indexOf(item)));
        return;
    }
    mItems.removeAll(item);
    // Sent while the item still has its parent observer, which the next call takes away. The item
    // is already out of the list, so its zValue is -1 by now.
    emitFakePropertyChange(item, PropertyKeys::beforeRemoveItem, QVariant::fromValue(item), QVariant());
    item->setParentObserver(nullptr);
    item->deleteGraphicsItems();
    emitFakePropertyChange(this, PropertyKeys::removeItem, QVariant::fromValue(item), QVariant());
}

// The stacking position is the index in the parent's list, with 0 at the bottom. It is searched
// for on each call, and -1 means no parent or not in its list.
int Item::zValue() const
{
    const Item* parent = parentItem();
    return parent ? int(parent->mItems.indexOf(const_cast<Item*>(this))) : -1;
}

void Item::setZValue(int z)
{
    Item* parent = parentItem();
    if (!parent)
        return;
    const int current = parent->mItems.indexOf(this);
    if (current < 0)
        return;
    // The clamp comes before the comparison, so asking for the top when already there changes
    // nothing. With 5 children, 99999 becomes 4 and -1 becomes 0.
    if (z > parent->mItems.count() - 1)
        z = parent->mItems.count() - 1;
    if (z <= 0)
        z = 0;
    if (current == z)
        return;
    if (!undoStackIsLocked()) {
        pushPropertyUndoCommand(PropertyKeys::zValue, current, z, tr("Item zValue changed"));
        return;
    }
    // The siblings in between close up by one: moving index 0 to 2 in A B C D gives B C A D.
    parent->mItems.move(current, z);
    // The new order is announced on the parent, whose list changed, while the index is tracked as
    // a change of this item.
    emitFakePropertyChange(parent, PropertyKeys::reorderItem, current, z);
    trackPropertyChange(this, PropertyKeys::zValue, current, z);
}

QSet<QString> Item::usedImageHashSet() const
{
    QSet<QString> hashes;
    if (const ImageItem* image = qobject_cast<const ImageItem*>(this)) {
        if (image->hasContent() && !image->imageHash().isEmpty())
            hashes.insert(image->imageHash());
    }
    // Goes through the whole subtree, so a call on a layer or group gathers the images nested in
    // it; an image used twice appears once.
    for (const Item* child : std::as_const(mItems))
        hashes.unite(child->usedImageHashSet());
    return hashes;
}

QString Item::debug() const
{
    const Sheet* owningSheet = sheet();
    const Layer* owningLayer = layer();
    const QString coordinates = QStringLiteral("QRectF(%1, %2 %3x%4)")
                                    .arg(shortestNumber(x()), shortestNumber(y()), shortestNumber(width()),
                                         shortestNumber(height()));
    // All values go into one arg call, so a percent sign inside one of them is not taken for a
    // place marker.
    return QStringLiteral("p(%1) s(%2) l(%3) %4(index(%5) coord(%6) content(%7))")
        .arg(Sheet::debugProjectText(project()), owningSheet ? owningSheet->pageNumberString() : QString(),
             QString::number(owningLayer ? int(owningLayer->type()) : -1), className(), QString::number(zValue()),
             coordinates, hasContent() ? QStringLiteral("1") : QStringLiteral("0"));
}

// Compares list indexes, so the result has a meaning only for items of the same parent.
bool Item::zValueSorterDesc(const Item* first, const Item* second)
{
    return first->zValue() > second->zValue();
}

bool Item::zValueSorterAsc(const Item* first, const Item* second)
{
    return first->zValue() < second->zValue();
}

namespace {

double sizeRatio(const Item* item)
{
    const QSizeF size = item->size();
    // The fixed ratio avoids a division by zero, whose NaN would leave a sort without a consistent
    // order. A size of 200 x 100 gives 2.0 and sorts before such an item.
    if (size.width() <= 0.0 || size.height() <= 0.0)
        return 1.0;
    return size.width() / size.height();
}

} // namespace

bool Item::aspectRatioSorter(const Item* first, const Item* second)
{
    return sizeRatio(first) > sizeRatio(second);
}

void Item::onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, QVariant oldValue, QVariant newValue)
{
}
