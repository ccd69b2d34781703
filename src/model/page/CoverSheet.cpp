/*
 * Lays out a cover as back, spine and front, and keeps that layout in step with a spine width
 * computed from the project's pages and paper. Changes of the sheet list or of a paper attribute
 * lead to calculateAndSetSpineWidth, which stores the width, shifts the front items, resizes the
 * sheet and then places the spine's text and background. The geometry methods read the sheet's
 * current size and crop box, so these must be up to date before the spine is placed. The two spine
 * items are created by init or found, and if necessary repaired, after reading a file; guarded
 * pointers to them are shared by the methods that place or edit them.
 */
#include "model/page/CoverSheet.h"

#include "app/ApplicationDefault.h"
#include "app/ApplicationDirectories.h"
#include "app/Utilities.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/AttributeValue.h"
#include "model/page/BackgroundImageItem.h"
#include "model/styles/DefaultTextItemStyle.h"
#include "model/page/EmbossingTextItem.h"
#include "model/page/MaterialCoverSheet.h"
#include "edit/MagnetDefinition.h"
#include "model/catalogue/Product.h"
#include "model/project/Project.h"
#include "model/persistence/PropertyKeys.h"
#include "model/styles/SpineBackgroundColorStyle.h"
#include "model/page/SpineBackgroundImageItem.h"
#include "model/page/SpineTextItem.h"
#include "text/LocalResourceTextDocument.h"
#include "view/sheets/CoverSheetGraphics.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QTextCursor>

CoverSheet::CoverSheet(QObject* parent)
    : Sheet(parent)
{
}

CoverSheet::~CoverSheet() = default;

// Through the announcement the crop box follows, but the sheet's size, the front items and the
// spine items do not; calculateAndSetSpineWidth takes care of those.
void CoverSheet::setSpineWidth(double width)
{
    changeProperty(mSpineWidth, width, PropertyKeys::spineWidth, tr("Spine width changed"));
}

void CoverSheet::setSpineTextRotatedBy180(bool rotated)
{
    // In a project the announcement re-places the text, on undo and redo too; a cover on its
    // own hears none.
    if (changeProperty(mSpineTextRotatedBy180, rotated, PropertyKeys::spineTextRotatedBy180,
                       tr("Spine text rotated by 180°"))
        && !project())
        adjustSpineTextItemGeometry();
}

void CoverSheet::init(const QSizeF& sizeWithoutSpine, const QRectF& cropBoxWithoutSpine, const double& spineWidth)
{
    // Set before the base is initialised, because sizeWithSpine() and cropBoxWithSpine() compute
    // its arguments from these fields.
    mSpineWidth = spineWidth;
    mSizeWithoutSpine = sizeWithoutSpine;
    mCropBoxWithoutSpine = cropBoxWithoutSpine;
    mSpineTextRotatedBy180 = false;
    Sheet::init(Sheet::CoverSheet, sizeWithSpine(), cropBoxWithSpine());

    // The position and the size of -1 are placeholders; adjustSpineTextItemGeometry gives both
    // items their real place. It finds them through the member pointers, so these are assigned
    // before it is called.
    SpineTextItem* text = new SpineTextItem();
    text->init(QPointF(0.0, 0.0), QSizeF(-1.0, -1.0));
    SpineBackgroundImageItem* background = new SpineBackgroundImageItem();
    background->init(DataTypes::Spine, QPointF(0.0, 0.0), QSizeF(-1.0, -1.0));
    text->setSpineBackgroundItem(background);
    mSpineTextItem = text;
    mSpineBackgroundItem = background;
    adjustSpineTextItemGeometry();
    if (Layer* foreground = forgroundLayer())
        foreground->appendItem(text);
    if (Layer* backgroundLayer = this->backgroundLayer())
        backgroundLayer->appendItem(background);
    // Without a project additionalSpineWidth() has just answered 9, which may turn out wrong;
    // setProject checks it once the project is there.
    mHingeLayoutPending = !project();
}

void CoverSheet::setProject(Project* project)
{
    Sheet::setProject(project);
    // Laid out for the hinge of a hard cover until the product is known; a soft cover re-places
    // its spine once, as part of being made.
    if (!project || !mHingeLayoutPending)
        return;
    // Cleared for hard covers too, so the check happens once and a later change of project does
    // not lay out the spine again.
    mHingeLayoutPending = false;
    // The exact comparison works because additionalSpineWidth() returns one of two literals, 7.0
    // or 9.0, and never a computed value.
    if (additionalSpineWidth() == 9.0)
        return;
    // The correction belongs to making the cover and must not show up as something the user can
    // undo.
    lockUndoStack();
    adjustSpineTextItemGeometry();
    recalulatBackgroundGeometry();
    unlockUndoStack();
}

void CoverSheet::setupCustomObservations()
{
    Sheet::setupCustomObservations();
    if (Project* owner = project()) {
        // Removing the earlier connection first keeps repeated calls from recalculating the spine
        // several times for one change of the sheet list.
        disconnect(owner, &Project::didModifySheetList, this, nullptr);
        connect(owner, &Project::didModifySheetList, this, [this]() { calculateAndSetSpineWidth(); });
    }
}

void CoverSheet::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
    Sheet::initFromNode(element, mode);
    // Only the two cover types are kept as read; any other becomes a plain cover.
    if (type() != Sheet::CoverSheet && type() != Sheet::SingleCoverSheet)
        setType(Sheet::CoverSheet);
    mSpineWidth = element.attribute(QStringLiteral("spineWidth"), QStringLiteral("0")).toDouble();
    mSizeWithoutSpine = loadSizeFFromElement(element, QStringLiteral("sizeWithoutSpine"));
    mCropBoxWithoutSpine = loadRectFFromElement(element, QStringLiteral("cropBoxWithoutSpine"));
    const QString rotated = element.attribute(QStringLiteral("spineTextRotatedBy180"), QStringLiteral("false"));
    // Empty, "0" and "false" in any case mean not rotated, anything else means rotated. This
    // accepts the "1" and "0" written by saveToNode as well as spelled-out values.
    mSpineTextRotatedBy180 = !(rotated.isEmpty() || rotated == QLatin1String("0")
                               || rotated.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
    // A cover read from a file brings its own geometry, so setProject must not lay it out anew.
    mHingeLayoutPending = false;
    // Repairing the spine items changes the sheet, but is no step the user should be able to undo.
    lockUndoStack();
    findSpineItemsAfterReading();
    unlockUndoStack();
}

// Leaves the cover with one spine text and one spine background to work with, creating what is
// absent and thinning out duplicate backgrounds. It runs after the spine width has been read,
// since a new layout depends on it.
void CoverSheet::findSpineItemsAfterReading()
{
    Layer* foreground = forgroundLayer();
    Layer* background = backgroundLayer();
    if (!foreground || !background) {
        qWarning() << "CoverSheet::initFromNode(): no foreground or background layer, spine items not repaired"
                   << debug();
        return;
    }
    SpineTextItem* text = nullptr;
    for (Item* item : foreground->items()) {
        if ((text = qobject_cast<SpineTextItem*>(item)))
            break;
    }

    // Set only when an item was created or duplicates were found; otherwise the items keep the
    // positions and sizes read from the file.
    bool relayout = false;
    const QList<SpineBackgroundImageItem*> found = itemsOfType<SpineBackgroundImageItem>();
    SpineBackgroundImageItem* spine = nullptr;
    if (found.size() == 1) {
        spine = found.first();
    } else if (found.isEmpty()) {
        spine = new SpineBackgroundImageItem();
        spine->init(DataTypes::Spine, QPointF(0.0, 0.0), QSizeF(-1.0, -1.0));
        background->appendItem(spine);
        relayout = true;
    } else {
        // Among duplicates the first one with a visible colour wins: with alpha values 0, 255 and
        // 128 the second stays. If none has a visible colour, the first is kept.
        for (SpineBackgroundImageItem* candidate : found) {
            const auto* style = qobject_cast<const SpineBackgroundColorStyle*>(candidate->itemStyle());
            if (style && style->color().alpha() != 0) {
                spine = candidate;
                break;
            }
        }
        if (!spine)
            spine = found.first();
        // Only duplicates in the background layer are removed. Each is taken out of the layer
        // before it is deleted, so the layer keeps no pointer to a dead item.
        for (SpineBackgroundImageItem* other : found) {
            if (other == spine || !background->items().contains(other))
                continue;
            background->removeItem(other);
            delete other;
        }
        relayout = true;
    }

    if (!text) {
        text = new SpineTextItem();
        text->init(QPointF(0.0, 0.0), QSizeF(-1.0, -1.0));
        foreground->appendItem(text);
        relayout = true;
    }
    // adjustSpineTextItemGeometry reaches the items through these members, so they are set before
    // the layout.
    mSpineTextItem = text;
    mSpineBackgroundItem = spine;
    if (relayout)
        adjustSpineTextItemGeometry();
    // Needed for items read from the file as much as for new ones, so it does not depend on
    // relayout.
    text->setSpineBackgroundItem(spine);
}

void CoverSheet::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
    Sheet::saveToNode(element, mode);
    // Seventeen digits restore the same double, so calculateAndSetSpineWidth sees no change when
    // the project still yields the same width.
    element.setAttribute(QStringLiteral("spineWidth"), QString::number(mSpineWidth, 'g', 17));
    saveSizeFToElement(element, mSizeWithoutSpine, QStringLiteral("sizeWithoutSpine"));
    saveRectFToElement(element, mCropBoxWithoutSpine, QStringLiteral("cropBoxWithoutSpine"));
    element.setAttribute(QStringLiteral("spineTextRotatedBy180"),
                         mSpineTextRotatedBy180 ? QStringLiteral("1") : QStringLiteral("0"));
}

int CoverSheet::pageCount() const
{
    return 0;
}

QString CoverSheet::pageNumberString() const
{
    return tr("Cover");
}

QMap<DataTypes::Location, QString> CoverSheet::pageDescriptions() const
{
    return {{DataTypes::LocationLeft, tr("Cover back")},
            {DataTypes::LocationRight, tr("Cover front")},
            {DataTypes::LocationSheet, tr("Spine")}};
}

// The hinges belong to the spine's rectangle, so the two pages and the spine cover the sheet
// without gap or overlap. On a sheet 440 wide with a spine of 12 and hinges of 9, the left page
// spans 0 to 205, the spine 205 to 235 and the right page 235 to 440.
QRectF CoverSheet::backgroundRect(DataTypes::BackgroundPosition position) const
{
    const QRectF spine = spineRect();
    const double width = size().width();
    const double height = size().height();
    switch (position) {
    case DataTypes::Spine:
        return spine;
    case DataTypes::LeftPage:
        return QRectF(0.0, 0.0, spine.left(), height);
    case DataTypes::RightPage:
        return QRectF(spine.right(), 0.0, width - spine.right(), height);
    case DataTypes::FullPage:
        break;
    }
    return QRectF(0.0, 0.0, width, height);
}

bool CoverSheet::needsToDrawBarcode() const
{
    return true;
}

QString CoverSheet::coatingTexturePath() const
{
    const Project* owner = project();
    if (!owner)
        return QString();
    const AttributeValue coating = owner->attribute(AttributeName::Coating);
    const QString texture = coating.text(AttributeValue::kTextureKey);
    // The texture comes from downloaded catalogue text: it names a picture, never a path.
    if (coating.text(AttributeValue::kIdKey).isEmpty() || !isPlainFileName(texture))
        return QString();
    const QString relative = QStringLiteral("coatings/%1.jpg").arg(texture);
    QString path = QDir(ApplicationDirectories::resourceDirectory()).filePath(relative);
    if (!QFileInfo::exists(path))
        path = QDir(ApplicationDefault::productUpdateDirectory(false)).filePath(relative);
    return QFileInfo::exists(path) ? path : QString();
}

QImage CoverSheet::createThumbnail(const QSizeF& aspectSize, PaintContextType context, const ThumbnailCanvas& canvas)
{
    QImage thumbnail = Sheet::createThumbnail(aspectSize, context, canvas);
    // The editor's cover view multiplies the coating itself; thumbnails get it here, once.
    if (thumbnail.isNull() || context == PaintContextEditor || context == PaintContextPrintPdf
        || context == PaintContextThemePackThumbnail)
        return thumbnail;
    const QString path = coatingTexturePath();
    if (path.isEmpty())
        return thumbnail;
    const QPixmap picture = cachedPixmapFromFile(path);
    if (picture.isNull())
        return thumbnail;
    QPainter painter(&thumbnail);
    painter.save();
    // Multiplying lets the artwork show through: white parts of the texture leave it as it is,
    // darker parts darken it.
    painter.setCompositionMode(QPainter::CompositionMode_Multiply);
    // The painter works in logical units, so the pixel size is divided by the device pixel ratio:
    // an image of 800 x 400 pixels at ratio 2 is filled by a rectangle of 400 x 200.
    painter.drawPixmap(QRectF(QPointF(0.0, 0.0), QSizeF(thumbnail.size()) / thumbnail.devicePixelRatio()), picture,
                       QRectF(picture.rect()));
    painter.restore();
    return thumbnail;
}

bool CoverSheet::canChangeThemePack(int type) const
{
    return type == 1;
}

// Grid 0 is the trimmed back, grid 1 the trimmed front, both without the hinges. The front reuses
// the width of the back, which fits because the spine is centred: with a crop box from 3 to 437
// and a spine rectangle from 205 to 235, both are 202 wide.
QHash<int, QRectF> CoverSheet::magneticGridsBoundingRects() const
{
    const QRectF crop = cropBox();
    const QRectF spine = spineRect();
    const double panel = spine.left() - crop.left();
    return {{0, QRectF(crop.left(), crop.top(), panel, crop.height())},
            {1, QRectF(spine.right(), crop.top(), panel, crop.height())}};
}

// From left to right: back, hinge, spine, hinge, front, over the full height with the bleed. For a
// sheet of 440, a spine of 12 and hinges of 9 the borders lie at 205, 214, 226 and 235.
QList<QRectF> CoverSheet::magneticGridAdditionalSheetRects() const
{
    const double a = additionalSpineWidth();
    const double left = spineRect().left();
    const double height = size().height();
    const double front = left + 2.0 * a + mSpineWidth;
    return {QRectF(0.0, 0.0, left, height), QRectF(left, 0.0, a, height), QRectF(left + a, 0.0, mSpineWidth, height),
            QRectF(left + a + mSpineWidth, 0.0, a, height), QRectF(front, 0.0, size().width() - front, height)};
}

SheetGraphics* CoverSheet::createSheetGraphics(GraphicsScene* scene)
{
    return withLayerGraphics(new CoverSheetGraphics(this, scene, nullptr), scene);
}

// Only the spine itself is added, 428 + 12 = 440; the hinges take their room from the two panels.
QSizeF CoverSheet::sizeWithSpine() const
{
    return QSizeF(mSizeWithoutSpine.width() + mSpineWidth, mSizeWithoutSpine.height());
}

QRectF CoverSheet::cropBoxWithSpine() const
{
    QRectF box = mCropBoxWithoutSpine;
    box.setWidth(box.width() + mSpineWidth);
    return box;
}

// The 9 also applies while there is no project or product, the state that mHingeLayoutPending
// remembers.
double CoverSheet::additionalSpineWidth() const
{
    const Project* owner = project();
    const Product* product = owner ? owner->product() : nullptr;
    return product && product->productType() == Product::SoftCoverBook ? 7.0 : 9.0;
}

// Centred on the sheet's current size, not on sizeWithSpine(); after a change of the width the
// result is right only once setSize has run.
QRectF CoverSheet::spineRect() const
{
    const double band = mSpineWidth + 2.0 * additionalSpineWidth();
    return QRectF((size().width() - band) / 2.0, 0.0, band, size().height());
}

// Null before the item exists and again once its layer has deleted it, so callers have to check.
SpineTextItem* CoverSheet::spineTextItem() const
{
    return qobject_cast<SpineTextItem*>(mSpineTextItem.data());
}

SpineBackgroundImageItem* CoverSheet::spineBackgroundItem() const
{
    return qobject_cast<SpineBackgroundImageItem*>(mSpineBackgroundItem.data());
}

DefaultTextItemStyle* CoverSheet::spineText(QString* text) const
{
    // A material cover's spine text is the embossed text on its spine.
    if (qobject_cast<const MaterialCoverSheet*>(this)) {
        // The search does not stop at the first match, so with several embossed texts on the spine
        // the last one counts. When none is found, the caller's text stays untouched.
        const EmbossingTextItem* found = nullptr;
        for (const Layer* layer : layers()) {
            if (layer->type() != Layer::CurrentLayer)
                continue;
            for (Item* item : layer->items()) {
                const auto* embossed = qobject_cast<const EmbossingTextItem*>(item);
                if (embossed && embossed->isOnSpine())
                    found = embossed;
            }
        }
        if (!found)
            return nullptr;
        if (text)
            *text = found->plainText();
        return found->textItemStyle();
    }
    SpineTextItem* item = spineTextItem();
    if (!item)
        return nullptr;
    if (text)
        *text = item->plainText();
    return item->textItemStyle();
}

// Works on a scratch document loaded from the item's HTML and writes the result back in one call.
// Without a spine text item nothing happens; without a style the new text takes the format of the
// item's own style.
void CoverSheet::setSpineText(const QString& text, DefaultTextItemStyle* style)
{
    SpineTextItem* item = spineTextItem();
    if (!item)
        return;
    LocalResourceTextDocument document;
    document.setHtml(item->htmlString());
    QTextCursor cursor(&document);
    cursor.select(QTextCursor::Document);
    DefaultTextItemStyle* own = item->textItemStyle();
    QTextCharFormat format = own ? own->format() : QTextCharFormat();
    if (style) {
        format = style->format();
        if (own) {
            // The alignment goes into the item's style and, below, into the paragraphs of the
            // document, so that both agree.
            own->setAlignment(style->alignment());
            own->setVAlignment(style->vAlignment());
        }
        QTextBlockFormat block;
        block.setAlignment(style->alignment());
        cursor.mergeBlockFormat(block);
    }
    cursor.mergeCharFormat(format);
    // The whole document is still selected, so inserting replaces the old text instead of adding
    // to it.
    cursor.insertText(text, format);
    item->setHtmlString(document.toHtml());
}

void CoverSheet::adjustItemPositionsAfterSpineWidthChanged(double delta)
{
    // The middle of the sheet as it is now, so this has to run before the new size is set. On a
    // sheet of 440 and a delta of 4, an item at 240 moves to 244 and one at 100 stays. The spine
    // text can be caught by this as well; adjustSpineTextItemGeometry places it again afterwards.
    const double half = size().width() / 2.0;
    for (Layer* layer : layers()) {
        for (Item* item : layer->items()) {
            // Backgrounds follow their rectangles instead.
            if (qobject_cast<BackgroundImageItem*>(item))
                continue;
            if (item->pos().x() >= half)
                item->setPos(QPointF(item->pos().x() + delta, item->pos().y()));
        }
    }
}

// The text runs along the spine and ends 15 short of the crop height at both ends. For a sheet of
// 440 x 210, a crop height of 204 and a spine of 12, x0 is 214, y0 is 192 and length is 174. Size
// and crop box must already be the new ones.
void CoverSheet::adjustSpineTextItemGeometry()
{
    const QSizeF sheetSize = size();
    const QRectF crop = cropBox();
    const double x0 = (sheetSize.width() - mSpineWidth) / 2.0;
    const double y0 = sheetSize.height() - (sheetSize.height() - crop.height()) / 2.0 - 15.0;
    const double length = crop.height() - 30.0;
    if (SpineTextItem* text = spineTextItem()) {
        text->setRotationOrigin(QPointF(0.0, 0.0));
        text->setSize(QSizeF(length, mSpineWidth));
        // The item turns about its own top-left corner, so each direction needs another corner of
        // the same strip: (214, 192) for reading upwards, (226, 18) for reading downwards. Both
        // cover 214 to 226 across and 18 to 192 down.
        if (!mSpineTextRotatedBy180) {
            text->setPos(QPointF(x0, y0));
            text->setRotation(270.0);
        } else {
            text->setPos(QPointF(x0 + mSpineWidth, y0 - length));
            text->setRotation(90.0);
        }
    }
    if (SpineBackgroundImageItem* background = spineBackgroundItem()) {
        // Unlike the text, the background also covers the hinges.
        const QRectF spine = spineRect();
        background->setRotationOrigin(QPointF(0.0, 0.0));
        background->setPos(spine.topLeft());
        background->setSize(spine.size());
    }
    if (qobject_cast<MaterialCoverSheet*>(this)) {
        for (EmbossingTextItem* embossed : itemsOfType<EmbossingTextItem>()) {
            if (embossed->isOnSpine())
                embossed->updateIsOnSpineGeometry();
        }
    }
}

void CoverSheet::calculateAndSetSpineWidth()
{
    calculateAndSetSpineWidth(-1.0);
}

void CoverSheet::calculateAndSetSpineWidth(double themePackSpineWidth)
{
    // In this mode the spine keeps the width it has.
    if (ApplicationDefault::isThemePackVersion())
        return;
    Project* owner = project();
    const Product* product = owner ? owner->product() : nullptr;
    if (!product)
        return;
    const int pages = Project::pageCount(owner->sheets());
    const double paper =
        owner->attribute(AttributeName::ContentPaper).text(AttributeValue::kPaperWidthKey).toDouble();
    // -1 stands for no theme pack width. If the sheet already has 12 and its items were arranged
    // for 10, a computed 12 still gives a delta of 2, and the front items move although the width
    // stays.
    const double old = themePackSpineWidth == -1.0 ? mSpineWidth : themePackSpineWidth;
    const double computed = product->spineWidthForPageCount(pages, paper);
    const double delta = computed - old;
    if (computed == mSpineWidth && delta == 0.0)
        return;
    // One undo step for the width and everything that follows it; inside a recorded change (a
    // paper attribute being set, undone or redone) the stack is locked and the change carries it.
    const bool ownStep = !undoStackIsLocked();
    if (ownStep)
        beginMacro(tr("Spine width changed"));
    // The new crop box and size are computed from the stored width, so it is set first.
    setSpineWidth(computed);
    if (delta != 0.0) {
        // The order matters: items are sorted into back and front by the old middle, then crop box
        // and size change, and only then can the spine items, grid and backgrounds take their
        // places from the new size.
        adjustItemPositionsAfterSpineWidthChanged(delta);
        setCropBox(cropBoxWithSpine());
        setSize(sizeWithSpine());
        adjustSpineTextItemGeometry();
        triggerMagneticGridRecreation();
        recalulatBackgroundGeometry();
    }
    if (ownStep)
        endMacro();
}

void CoverSheet::onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, QVariant oldValue,
                                     QVariant newValue)
{
    // Without a project, project() is null; the first test keeps a null observer from passing for
    // it.
    if (observer && observer == project() && key == PropertyKeys::attribute) {
        // Undoing the first choice of a paper restores an empty value without kind: either side names it.
        auto isPaper = [](const QVariant& variant) {
            const char* const kind = variant.value<AttributeValue>().kind();
            return kind == AttributeName::CoverPaper || kind == AttributeName::ContentPaper;
        };
        // A change of either paper starts the calculation, although the width read there is that
        // of the content paper.
        if (isPaper(newValue) || isPaper(oldValue))
            calculateAndSetSpineWidth(-1.0);
    } else if (observer == this && key == PropertyKeys::spineTextRotatedBy180) {
        adjustSpineTextItemGeometry();
    } else if (observer == this && key == PropertyKeys::spineWidth) {
        // The crop box is a plain value derived from the spine: undo and redo keep it in step.
        setCropBox(cropBoxWithSpine());
    }
    Sheet::onPropertyDidChange(observer, key, oldValue, newValue);
}

void CoverSheet::setupMagnetDefinitionAddAdditionalSheetLines(MagnetDefinition* definition) const
{
    Sheet::setupMagnetDefinitionAddAdditionalSheetLines(definition);
    if (!definition)
        return;
    // The lines halve each half of the sheet, hinge and spine share included: at 110 and 330 for a
    // width of 440.
    const double w = size().width();
    definition->addLine(w / 4.0, 0.0, size().height(), 1);
    definition->addLine(3.0 * w / 4.0, 0.0, size().height(), 1);
}
