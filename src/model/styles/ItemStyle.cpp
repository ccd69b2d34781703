/*
 * Holds the outline, the shadow and the own-value flags of a style and reads, writes and changes
 * them. The shadow getters ask valueSource(), which picks this style or the project's design
 * style, while the setters change this style's own fields. The _useOwn setters go through
 * changeOwnValue(), which raises the flag and stores the value in one macro. The owning item is
 * the parent object; setItem() must have set it before valueSource() can reach a project. Until
 * then the style answers for itself.
 */
#include "model/styles/ItemStyle.h"

#include "app/Utilities.h"
#include "model/page/ImageItem.h"
#include "model/page/Item.h"
#include "model/project/Project.h"
#include "model/project/ProjectDesignStyle.h"
#include "model/persistence/PropertyKeys.h"
#include "text/StretchImageDefinition.h"
#include "view/items/PaintContext.h"

#include <QCoreApplication>
#include <QLocale>
#include <QVariant>

#include <cmath>

namespace {

// Files of older versions kept the shadow offsets in pixels at 300 dpi.
constexpr double kLegacyShadowDpi = 300.0;
constexpr double kMillimetresPerInch = 25.4;
// Equals the 7.0 that readShadowOffsets() uses for an absent blur; change both together.
constexpr double kDefaultShadowBlurRadius = 7.0;

// Compares meta objects by address, so a Q_OBJECT subclass of ImageItem is refused where
// qobject_cast would accept it.
bool isExactlyImageItem(const Item* item)
{
    return item && item->metaObject() == &ImageItem::staticMetaObject;
}

} // namespace

ItemStyle::ItemStyle(QObject* parent)
    : PropertyObserver(parent)
{
}

ItemStyle::~ItemStyle() = default;

void ItemStyle::setupCustomObservations()
{
    if (mShapePath)
        mShapePath->setupCustomObservations();
}

ShapePath* ItemStyle::shapePath() const
{
    return mShapePath;
}

void ItemStyle::setShapePath(ShapePath* shapePath)
{
    // A style always has an outline: a shape that could not be made changes nothing.
    if (!shapePath || shapePath == mShapePath)
        return;
    // With the stack locked, the outline is swapped at once and the change reported with both
    // pointers; the old outline is not deleted here. Otherwise mShapePath is left alone and a
    // command holding both outlines is pushed.
    if (undoStackIsLocked()) {
        ShapePath* old = mShapePath;
        mShapePath = shapePath;
        mShapePath->setItemStyle(this);
        trackPropertyChange(this, PropertyKeys::shapePath, QVariant::fromValue(old), QVariant::fromValue(mShapePath));
        return;
    }
    pushPropertyUndoCommand(PropertyKeys::shapePath, QVariant::fromValue(mShapePath), QVariant::fromValue(shapePath),
                            tr("Shape Changed"));
}

QString ItemStyle::shapeId() const
{
    return mShapePath ? mShapePath->shapeId() : QString();
}

// Asks for an outline even if the id is already in use. If create() gives null, the current one
// stays.
void ItemStyle::setShapeId(const QString& shapeId)
{
    setShapePath(ShapePath::create(shapeId));
}

const ItemStyle* ItemStyle::valueSource(UseOwnPropertyEnum flag) const
{
    return valueSource(flag, nullptr, nullptr);
}

// Picks the style whose field answers for a flag. An image box without OverrideShadowColor shows
// the design's shadow colour; with the flag set, its own stored colour counts. If owner, project
// or design style is missing, this style answers, so the result is never null.
const ItemStyle* ItemStyle::valueSource(UseOwnPropertyEnum flag, const Item* knownItem,
                                        const Project* knownProject) const
{
    if (getUseOwn(flag))
        return this;
    // Only plain image boxes follow the design style; their kinds keep their own look.
    const Item* owner = ownerItem(knownItem);
    if (!isExactlyImageItem(owner))
        return this;
    // The given project is used only if the given item is the real owner; otherwise the owner is
    // asked. A null owner has already returned above.
    const Project* project = owner == knownItem ? knownProject : owner->project();
    const ProjectDesignStyle* design = project ? project->designStyle() : nullptr;
    return design ? design : this;
}

// Reads the field of the chosen style and not its getter, so the choice is not made a second time
// on the design style. The other shadow getters do the same.
bool ItemStyle::hasShadow() const
{
    return valueSource(OverrideHasShadow)->mHasShadow;
}

// Leaves the flags alone: on an image box that follows the design style, hasShadow() goes on
// giving the design's value until the flag is raised.
void ItemStyle::setHasShadow(bool hasShadow)
{
    changeProperty(mHasShadow, hasShadow, PropertyKeys::hasShadow, tr("has Shadow changed"));
}

QColor ItemStyle::shadowColor() const
{
    return valueSource(OverrideShadowColor)->mShadowColor;
}

void ItemStyle::setShadowColor(const QColor& color)
{
    changeProperty(mShadowColor, color, PropertyKeys::shadowColor, tr("Shadow color changed"));
}

void ItemStyle::setOriginalShadowColor(const QColor& color)
{
    mOriginalShadowColor = color;
}

double ItemStyle::shadowOffsetX() const
{
    return valueSource(OverrideShadowOffsetX)->mShadowOffsetX;
}

void ItemStyle::setShadowOffsetX(double offset)
{
    changeProperty(mShadowOffsetX, offset, PropertyKeys::shadowOffsetX, tr("shadowXOffset changed"));
}

double ItemStyle::shadowOffsetY() const
{
    return valueSource(OverrideShadowOffsetY)->mShadowOffsetY;
}

void ItemStyle::setShadowOffsetY(double offset)
{
    changeProperty(mShadowOffsetY, offset, PropertyKeys::shadowOffsetY, tr("shadowYOffset changed"));
}

double ItemStyle::shadowBlurRadius() const
{
    return valueSource(OverrideShadowBlurRadius)->mShadowBlurRadius;
}

void ItemStyle::setShadowBlurRadius(double radius)
{
    changeProperty(mShadowBlurRadius, radius, PropertyKeys::shadowBlurRadius, tr("shadowBlurRadius changed"));
}

double ItemStyle::shadowOpacity() const
{
    return valueSource(OverrideShadowOpacity)->mShadowOpacity;
}

void ItemStyle::setShadowOpacity(double opacity)
{
    changeProperty(mShadowOpacity, opacity, PropertyKeys::shadowOpacity, tr("Shadow opacity changed"));
}

UseOwnPropertyEnum ItemStyle::useOwnProperty() const
{
    return mUseOwnProperty;
}

void ItemStyle::setUseOwnProperty(UseOwnPropertyEnum flags)
{
    changeProperty(mUseOwnProperty, flags, PropertyKeys::useOwnProperty, tr("Own property changed"));
}

QPainterPath ItemStyle::shape() const
{
    return shape(nullptr);
}

// Gives an empty path as long as no outline has been set.
QPainterPath ItemStyle::shape(Item* knownItem) const
{
    if (!mShapePath)
        return QPainterPath();
    // Asked twice on every paint of a box: the outline's owner is known here without its casts.
    if (mShapePath->parent() == this)
        return mShapePath->path(ownerItem(knownItem));
    return mShapePath->path();
}

void ItemStyle::init()
{
    const QCoreApplication* application = QCoreApplication::instance();
    // Without an application object the style stays in its present thread.
    if (application)
        adoptToThreadOf(this, application);
    setShapePath(ShapePath::create(QString()));
    mHasShadow = false;
    mShadowColor = Qt::black;
    mOriginalShadowColor = Qt::black;
    mShadowOffsetX = 0.0;
    mShadowOffsetY = 0.0;
    mShadowBlurRadius = kDefaultShadowBlurRadius;
    mShadowOpacity = 1.0;
    mUseOwnProperty = UseOwnNothing;
}

// Makes an object from each child element and settles who owns it: an outline is kept here, others
// are offered to appendInitFromNodeStorableChild(), and refused ones are deleted. Tags that
// construct() does not know are skipped. The attributes then go straight into the fields, past the
// setters.
void ItemStyle::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
    bool hasShape = false;
    for (const QDomElement& child : childElements(element)) {
        Storable* made = construct(child.tagName());
        if (!made)
            continue;
        // Held as a child while it reads: an object that sends itself to the main thread after
        // reading would otherwise leave a style read by a worker, and could never join it.
        QObject* object = asObject(made);
        // Qt accepts a parent only from the same thread, and a parent the object already has must
        // not be taken away. In both cases it reads without being held.
        const bool held = object && !object->parent() && object->thread() == thread();
        if (held)
            object->setParent(this);
        made->initFromNode(child, mode);
        // Must come before adoptToThreadOf(): Qt does not move an object that has a parent to
        // another thread.
        if (held)
            object->setParent(nullptr);
        if (object)
            adoptToThreadOf(object, this);
        if (ShapePath* shape = dynamic_cast<ShapePath*>(made)) {
            mShapePath = shape;
            shape->setItemStyle(this);
            hasShape = true;
        } else if (!appendInitFromNodeStorableChild(made)) {
            delete made;
        }
    }
    // An element without an outline gets the default one, even if the style held another before.
    if (!hasShape)
        setShapePath(ShapePath::create(QString()));

    mHasShadow = textToBool(element.attribute(QStringLiteral("hasShadow"), QStringLiteral("0")));
    mShadowColor = loadColorFromElement(element, QStringLiteral("shadowColor"), Qt::black);
    mOriginalShadowColor = loadColorFromElement(element, QStringLiteral("originalShadowColor"), mShadowColor);
    // The presence of shadowXOffset alone selects the older layout. saveToNode() writes
    // shadowOffsetX, so what it saves takes the other branch.
    if (element.hasAttribute(QStringLiteral("shadowXOffset")))
        readLegacyShadowOffsets(element);
    else
        readShadowOffsets(element);
    mShadowOpacity = doubleAttribute(element, QStringLiteral("shadowOpacity"), QStringLiteral("1.0"));
    // An absent attribute gives the default mask, while unreadable text clears the flags. A number
    // is taken as bits: 5 sets the first and the third.
    if (element.hasAttribute(QStringLiteral("useOwnProperty"))) {
        bool ok = false;
        const quint64 mask = element.attribute(QStringLiteral("useOwnProperty")).trimmed().toULongLong(&ok);
        mUseOwnProperty = UseOwnPropertyEnum(ok ? mask : 0);
    } else {
        mUseOwnProperty = UseOwnPropertyEnum(kUseOwnPropertyDefaultMask);
    }
}

void ItemStyle::readShadowOffsets(const QDomElement& element)
{
    mShadowOffsetX = doubleAttribute(element, QStringLiteral("shadowOffsetX"), QStringLiteral("0.0"));
    mShadowOffsetY = doubleAttribute(element, QStringLiteral("shadowOffsetY"), QStringLiteral("0.0"));
    mShadowBlurRadius = doubleAttribute(element, QStringLiteral("shadowBlurRadius"), QStringLiteral("7.0"));
}

// Older files: pixel offsets and a blur the current shadow does not use.
void ItemStyle::readLegacyShadowOffsets(const QDomElement& element)
{
    mShadowOffsetX = doubleAttribute(element, QStringLiteral("shadowXOffset"), QStringLiteral("0.0")) / kLegacyShadowDpi
                     / kMillimetresPerInch;
    mShadowOffsetY = doubleAttribute(element, QStringLiteral("shadowYOffset"), QStringLiteral("0.0")) / kLegacyShadowDpi
                     / kMillimetresPerInch;
    mShadowBlurRadius = kDefaultShadowBlurRadius;
}

// Writes the stored fields and the flags, not the resolved getters, so shadow values taken from
// the design style are not copied into the item's data. Without an outline no child is written,
// and reading then makes the default one.
void ItemStyle::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
    if (mShapePath) {
        QDomElement shapeElement = createAndAppendElement(element, mShapePath);
        mShapePath->saveToNode(shapeElement, mode);
    }
    element.setAttribute(QStringLiteral("hasShadow"), mHasShadow ? 1 : 0);
    saveColorToElement(element, mShadowColor, QStringLiteral("shadowColor"));
    saveColorToElement(element, mOriginalShadowColor, QStringLiteral("originalShadowColor"));
    element.setAttribute(QStringLiteral("shadowOffsetX"), doubleText(mShadowOffsetX));
    element.setAttribute(QStringLiteral("shadowOffsetY"), doubleText(mShadowOffsetY));
    element.setAttribute(QStringLiteral("shadowBlurRadius"), doubleText(mShadowBlurRadius));
    element.setAttribute(QStringLiteral("shadowOpacity"), doubleText(mShadowOpacity));
    element.setAttribute(QStringLiteral("useOwnProperty"), QString::number(quint64(mUseOwnProperty)));
}

void ItemStyle::setItem(Item* item)
{
    // The parent comes first, because item() and all that valueSource() resolves depend on it.
    setParentObserver(item);
    setupCustomObservations();
}

Item* ItemStyle::item() const
{
    // An item is an observer itself: one cast of the parent says all.
    return qobject_cast<Item*>(parent());
}

// Uses the caller's item only if it is the actual parent; a null or different one leads to the
// cast in item().
Item* ItemStyle::ownerItem(const Item* knownItem) const
{
    // The parent is the item that the caller already holds: no cast needed to tell.
    if (knownItem && parent() == knownItem)
        return const_cast<Item*>(knownItem);
    return item();
}

QRectF ItemStyle::adjustedBoundingRect(const QRectF& rect) const
{
    return rect;
}

bool ItemStyle::hasFillColor() const
{
    return false;
}

bool ItemStyle::paintRestoresPainter(const PaintContext& context) const
{
    return false;
}

void ItemStyle::paint(const PaintContext& context) const
{
    if (!context.canPaint())
        return;
    context.itemGraphics->paintContent(context);
    if (context.canPaint())
        context.itemGraphics->paintWarning(context);
}

// All the asked bits must be set: with a mask of 6, asking for 2 or 6 gives true, asking for 3
// gives false.
bool ItemStyle::getUseOwn(UseOwnPropertyEnum flags) const
{
    return (mUseOwnProperty & flags) == flags;
}

// Copies the shadow the other style shows and raises the flag for each value, so this shadow stops
// following the design style. Each call is a macro of its own.
void ItemStyle::applyWithProjectDesignStyle(ItemStyle* other)
{
    if (!other)
        return;
    setHasShadow_useOwn(other->hasShadow());
    setShadowColor_useOwn(other->shadowColor());
    setShadowOffsetX_useOwn(other->shadowOffsetX());
    setShadowOffsetY_useOwn(other->shadowOffsetY());
    setShadowBlurRadius_useOwn(other->shadowBlurRadius());
    setShadowOpacity_useOwn(other->shadowOpacity());
}

// Other bits are kept: from a mask of 5, switching 2 on gives 7, and switching 4 off then gives 3.
void ItemStyle::setUseOwn(UseOwnPropertyEnum flags, bool on)
{
    setUseOwnProperty(on ? (mUseOwnProperty | flags) : (mUseOwnProperty & ~flags));
}

// The stored values stay, so raising a flag again later brings back the earlier own value.
void ItemStyle::resetUseOwn()
{
    setUseOwnProperty(UseOwnNothing);
}

// The macro lets one undo take back flag and value together. With the flag raised first, a getter
// asked while change() runs already answers from this style. change() runs before this returns, so
// callers can capture their arguments by reference.
void ItemStyle::changeOwnValue(UseOwnPropertyEnum flag, const QString& undoText, const std::function<void()>& change)
{
    beginMacro(undoText);
    setUseOwn(flag, true);
    change();
    endMacro();
}

void ItemStyle::setHasShadow_useOwn(bool hasShadow)
{
    changeOwnValue(OverrideHasShadow, tr("has Shadow changed"), [&] { setHasShadow(hasShadow); });
}

void ItemStyle::setShadowColor_useOwn(const QColor& color)
{
    changeOwnValue(OverrideShadowColor, tr("Shadow color changed"), [&] { setShadowColor(color); });
}

void ItemStyle::setShadowOffsetX_useOwn(double offset)
{
    changeOwnValue(OverrideShadowOffsetX, tr("shadowXOffset changed"), [&] { setShadowOffsetX(offset); });
}

void ItemStyle::setShadowOffsetY_useOwn(double offset)
{
    changeOwnValue(OverrideShadowOffsetY, tr("shadowYOffset changed"), [&] { setShadowOffsetY(offset); });
}

void ItemStyle::setShadowBlurRadius_useOwn(double radius)
{
    changeOwnValue(OverrideShadowBlurRadius, tr("shadowBlurRadius changed"), [&] { setShadowBlurRadius(radius); });
}

void ItemStyle::setShadowOpacity_useOwn(double opacity)
{
    changeOwnValue(OverrideShadowOpacity, tr("Shadow opacity changed"), [&] { setShadowOpacity(opacity); });
}

// The default stands in for an absent attribute only. With a default of 1.0, no attribute gives
// 1.0, but text that is no finite number gives 0.0.
double ItemStyle::doubleAttribute(const QDomElement& element, const QString& name, const QString& absent)
{
    bool ok = false;
    const double value = textToDouble(element.attribute(name, absent).trimmed(), &ok);
    return ok && std::isfinite(value) ? value : 0.0;
}

// Follows the same rule for whole numbers: an empty text or 1.5 gives 0, not the default.
int ItemStyle::intAttribute(const QDomElement& element, const QString& name, const QString& absent)
{
    bool ok = false;
    const int value = element.attribute(name, absent).trimmed().toInt(&ok);
    return ok ? value : 0;
}

// Writes the shortest text that still reads back as the same double, so 0.1 stays 0.1 and repeated
// saving does not drift.
QString ItemStyle::doubleText(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

const StretchImageDefinition* ItemStyle::stretchImageDefinition(int type, const QString& id)
{
    // Only frames and backgrounds are stretch images; other kinds are plain definitions.
    if (type != ResourceFactory::TypeBorder && type != ResourceFactory::TypeBackground)
        return nullptr;
    const ResourceFactory::Definition* definition =
        ResourceFactory::instance()->definition(ResourceFactory::Type(type), id);
    // The type is checked before the static_cast, which itself checks nothing. An unknown id gives
    // null, so callers must test the result.
    return definition && definition->type == type ? static_cast<const StretchImageDefinition*>(definition) : nullptr;
}
