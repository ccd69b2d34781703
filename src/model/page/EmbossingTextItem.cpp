/*
 * Keeps an embossed text in step with what the product and project allow: font, colour, length,
 * characters and place. Loading reads just the font's id; setupCustomObservations later turns it
 * into a full font value, once the project's product can be asked. Two flags, on spine and static,
 * decide whether the user may move or resize the text. applySheetChanges gives the text its fixed
 * place from the embossing box, while updateIsOnSpine lets it follow the cover's spine text.
 */
#include "model/page/EmbossingTextItem.h"

#include "app/ApplicationDefault.h"
#include "controller/DocumentManager.h"
#include "model/catalogue/AttributeName.h"
#include "model/styles/DefaultTextItemStyle.h"
#include "model/page/MaterialCoverSheet.h"
#include "model/catalogue/Product.h"
#include "model/project/Project.h"
#include "model/persistence/PropertyKeys.h"
#include "model/page/SpineTextItem.h"
#include "view/items/EmbossingTextItemGraphics.h"
#include "view/scene/GraphicsScene.h"

#include <QBrush>

EmbossingTextItem::EmbossingTextItem(QObject* parent)
    : InputValidatingTextItem(parent)
{
}

EmbossingTextItem::~EmbossingTextItem() = default;

void EmbossingTextItem::setEmbossingFont(const AttributeValue& font)
{
    changeProperty(mEmbossingFont, font, PropertyKeys::embossingFont, tr("embossing color changed"));
}

void EmbossingTextItem::setIsOnSpine(bool onSpine)
{
    changeProperty(mIsOnSpine, onSpine, PropertyKeys::isOnSpine, QStringLiteral("isOnSpine changed"));
}

void EmbossingTextItem::setEmbossingFontNoUndo(const AttributeValue& font)
{
    mEmbossingFont = font;
    // The id is kept beside the value because setupCustomObservations searches the product's fonts
    // by id.
    mEmbossingFontId = font.text(AttributeValue::kIdKey);
}

void EmbossingTextItem::setupCustomObservations()
{
    Item::setupCustomObservations();
    Project* owner = project();
    const Product* product = owner ? owner->product() : nullptr;
    bool found = false;
    if (product && !mEmbossingFontId.isEmpty()) {
        for (const AttributeValue& value : product->attributeValues(AttributeName::EmbossingFont)) {
            if (value.text(AttributeValue::kIdKey) == mEmbossingFontId) {
                mEmbossingFont = value;
                found = true;
                break;
            }
        }
    }
    // A font the product does not offer, or an empty id, is replaced by the project's font. The
    // project is told of the change, since the text no longer has the font it was loaded with.
    if (!found && owner) {
        mEmbossingFont = owner->attribute(AttributeName::EmbossingFont);
        owner->setAttributeChanged(true);
        owner->setChangedAttribute(AttributeName::EmbossingFont, mEmbossingFont);
    }
    // The font feeds defaultTextCharFormat, so listeners are told that the style changed although
    // the style object is the same; the empty values carry no meaning.
    emitFakePropertyChange(this, PropertyKeys::itemStyle, QVariant(), QVariant());
}

void EmbossingTextItem::init(const QPointF& pos, const QSizeF& size)
{
    TextItem::init(pos, size);
    mIsOnSpine = false;
    mIsStatic = false;
    // Made while no project is active, the text waits for its font until it is loaded into one.
    Project* active = DocumentManager::isInitialized() ? DocumentManager::instance()->activeProject() : nullptr;
    if (active)
        setEmbossingFontNoUndo(active->attribute(AttributeName::EmbossingFont));
}

void EmbossingTextItem::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
    TextItem::initFromNode(element, mode);
    // Just the id is taken here, with a default when the attribute is missing. Until
    // setupCustomObservations has run, mEmbossingFont does not reflect it.
    mEmbossingFontId = element.attribute(QStringLiteral("embossingFont"), QStringLiteral("GR/28"));
    mIsStatic = loadBoolFromElement(element, QStringLiteral("isStatic"));
    mIsOnSpine = loadBoolFromElement(element, QStringLiteral("isOnSpine"));
    // Setting the lock while loading must not become a step the user can undo.
    lockUndoStack();
    setGeometryLock(mIsOnSpine || mIsStatic);
    unlockUndoStack();
}

void EmbossingTextItem::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
    TextItem::saveToNode(element, mode);
    element.setAttribute(QStringLiteral("embossingFont"), mEmbossingFont.text(AttributeValue::kIdKey));
    element.setAttribute(QStringLiteral("isStatic"), mIsStatic ? QStringLiteral("1") : QStringLiteral("0"));
    element.setAttribute(QStringLiteral("isOnSpine"), mIsOnSpine ? QStringLiteral("1") : QStringLiteral("0"));
}

bool EmbossingTextItem::isResizeAble() const
{
    // The automatic-layout rule of text boxes does not hold for embossing.
    return Item::isResizeAble() && !mIsOnSpine && !mIsStatic;
}

void EmbossingTextItem::applySheetChanges(Sheet* sheet)
{
    TextItem::applySheetChanges(sheet);
    const Project* owner = sheet ? sheet->project() : nullptr;
    if (!owner)
        return;
    const AttributeValue box = owner->attribute(AttributeName::EmbossingBox);
    const QSizeF boxSize = box.size();
    // A negative side means that the box has no size; the text then keeps its place and stays
    // free. Zero passes this test.
    if (boxSize.width() < 0.0 || boxSize.height() < 0.0)
        return;
    setIsStatic(true);
    setSize(boxSize);
    const double marginBottom = box.text(AttributeValue::kMarginBottomKey).toDouble();
    // The box has no side margins; its top margin keeps it off the right edge.
    const double marginRight = box.text(AttributeValue::kMarginTopKey).toDouble();
    const QRectF crop = sheet->cropBox();
    const QRectF bounds = boundingRect();
    // The size is set before the bounds are read, so the text is aligned by its new size. With the
    // crop edge at 213, a width of 60 and a margin of 10, x is 213 - 60 - 10 = 143.
    setPos(QPointF(crop.right() - bounds.width() - marginRight, crop.bottom() - bounds.height() - marginBottom));
    if (DefaultTextItemStyle* style = textItemStyle()) {
        style->setVAlignment(Qt::AlignBottom);
        style->setAlignment(Qt::AlignRight);
    }
}

bool EmbossingTextItem::canStartGeometryChange() const
{
    return TextItem::canStartGeometryChange() && !mIsOnSpine && !mIsStatic;
}

QTextCharFormat EmbossingTextItem::defaultTextCharFormat() const
{
    QTextCharFormat format;
    if (!mEmbossingFont.isEmpty())
        format.setFont(mEmbossingFont.font(), QTextCharFormat::FontPropertiesAll);
    if (const Project* owner = project())
        format.setForeground(QBrush(owner->attribute(AttributeName::EmbossingColor).color()));
    return format;
}

QGraphicsItem* EmbossingTextItem::createGraphicsItemForScene(GraphicsScene* scene)
{
    return new EmbossingTextItemGraphics(this, scene, nullptr);
}

int EmbossingTextItem::maxTextLength() const
{
    const Project* owner = project();
    if (!owner)
        return -1;
    // Text that is missing or no number reads as 0, which selects the application's own limit
    // below.
    const int limit = owner->attribute(AttributeName::EmbossingBox).text(AttributeValue::kMaxCharsKey).toInt();
    return limit != 0 ? limit : ApplicationDefault::maxEmbossingLength();
}

QString EmbossingTextItem::validationRegularExpressionPattern() const
{
    return validationPatternForApplicationType(ApplicationDefault::applicationType());
}

QString EmbossingTextItem::validationPatternForApplicationType(int applicationType)
{
    if (applicationType == 0)
        return QStringLiteral("[A-Za-zÉéÈèÊêûùÜüÄäàÖöôç0-9.,':«»\"/()&@=%∞\\-]");
    // The hyphen is escaped because between the apostrophe and the parenthesis it would be read as
    // a range.
    return QStringLiteral("[A-Z0-9=„!?:;'\\-().,\"/+@§*&\\s]");
}

void EmbossingTextItem::updateIsOnSpine(bool onSpine)
{
    // Alignment is touched only when the flag really changes, but the geometry below is taken
    // again on each call while the text is on the spine, so it follows a spine text that has
    // moved. Leaving the spine keeps the last position and size.
    if (onSpine != mIsOnSpine) {
        setIsOnSpine(onSpine);
        if (DefaultTextItemStyle* style = textItemStyle())
            style->setVAlignment(Qt::AlignVCenter);
    }
    if (mIsOnSpine)
        updateIsOnSpineGeometry();
    updateGeometryLock();
}

void EmbossingTextItem::updateGeometryLock()
{
    setGeometryLock(mIsOnSpine || mIsStatic);
}

void EmbossingTextItem::updateIsOnSpineGeometry()
{
    const auto* cover = qobject_cast<const MaterialCoverSheet*>(sheet());
    const SpineTextItem* spine = cover ? cover->spineTextItem() : nullptr;
    if (!spine)
        return;
    setRotation(spine->rotation());
    setPos(spine->pos());
    setSize(spine->size());
    AttributeValue smallest;
    // The font is set only when a smaller one exists, so a text already at the smallest size gets
    // no needless change.
    if (hasSmallestCurrentFont(&smallest))
        setEmbossingFont(smallest);
}

bool EmbossingTextItem::hasSmallestCurrentFont(AttributeValue* out) const
{
    const Project* owner = project();
    const Product* product = owner ? owner->product() : nullptr;
    // On this early exit out is left untouched.
    if (!product || !out)
        return false;
    *out = mEmbossingFont;
    const QString family = mEmbossingFont.text(AttributeValue::kFontFamilyKey);
    bool replaced = false;
    for (const AttributeValue& value : product->attributeValues(AttributeName::EmbossingFont)) {
        if (value.text(AttributeValue::kFontFamilyKey) != family)
            continue;
        // Compared with the best found so far, not with the current font: from 28 with 36, 20 and
        // 14 on offer, out becomes 20 and then 14. Of equal sizes the first one stays.
        if (value.text(AttributeValue::kPointSizeDisplayKey).toInt()
            < out->text(AttributeValue::kPointSizeDisplayKey).toInt()) {
            *out = value;
            replaced = true;
        }
    }
    return replaced;
}

bool EmbossingTextItem::checkIfOverlapsOther(EmbossingTextItem* other) const
{
    // A text never stands in its own way.
    if (!other || other == this)
        return false;
    // The rectangles come from graphics objects that already exist, and the other text is looked
    // up in the same scene, so both are measured in one coordinate system.
    auto* mine = dynamic_cast<EmbossingTextItemGraphics*>(existingGraphicsItemInContext(PaintContextEditor));
    GraphicsScene* scene = mine ? mine->graphicsScene() : nullptr;
    auto* theirs = scene ? dynamic_cast<EmbossingTextItemGraphics*>(other->existingGraphicsItem(scene)) : nullptr;
    return mine && theirs && mine->checkIfOverlapsOther(theirs);
}
