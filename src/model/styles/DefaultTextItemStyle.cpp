/*
 * Keeps the text settings of a box in two Qt formats and some separate fields, stores them as flat
 * attributes, and paints an optional stretched picture beneath the box. Horizontal alignment lives
 * outside the block format and is merged in by blockFormatWithAlignment(). Reading and writing
 * handle the box style's part first, then the text's. paint() draws the picture and leaves the
 * rest to DefaultItemStyle::paint(). Equality looks at text settings alone and ignores whatever
 * else the formats carry.
 */
#include "model/styles/DefaultTextItemStyle.h"

#include "app/Utilities.h"
#include "model/page/Item.h"
#include "model/persistence/PropertyKeys.h"
#include "text/StretchImageDefinition.h"
#include "text/TextHelper.h"
#include "view/items/PaintContext.h"

#include <QBrush>
#include <QPainter>
#include <QStringList>

#include <algorithm>

DefaultTextItemStyle::DefaultTextItemStyle(QObject* parent)
    : DefaultItemStyle(parent)
{
    // Gives the formats usable values before init() or initFromNode() runs.
    setTextDefaults();
}

DefaultTextItemStyle::~DefaultTextItemStyle() = default;

void DefaultTextItemStyle::init()
{
    DefaultItemStyle::init();
    setTextDefaults();
}

// Starts from empty formats, so character properties set earlier are dropped, unlike in
// initFromNode(). The constructor and init() share it and therefore agree on the defaults.
void DefaultTextItemStyle::setTextDefaults()
{
    mAlignment = Qt::AlignLeft;
    mVAlignment = Qt::AlignTop;
    mFormat = QTextCharFormat();
    mFormat.setForeground(QBrush(Qt::black, Qt::SolidPattern));
    mFormat.setFontPointSize(12);
    mFormat.setFontFamilies(QStringList{QStringLiteral("Arial")});
    mFormat.setFontWeight(400);
    mFormat.setFontItalic(false);
    mFormat.setUnderlineStyle(QTextCharFormat::NoUnderline);
    mFormat.setFontStrikeOut(false);
    mBlockFormat = QTextBlockFormat();
    TextHelper::setLineHeightOnBlockFormat(1.0, mBlockFormat);
    mHorizontalMargin = 0.0;
    mVerticalMargin = 0.0;
    mBackgroundImageId.clear();
    mOriginalTextColor = Qt::black;
}

void DefaultTextItemStyle::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
    DefaultItemStyle::saveToNode(element, mode);
    element.setAttribute(QStringLiteral("alignment"), mAlignment.toInt());
    element.setAttribute(QStringLiteral("vAlignment"), mVAlignment.toInt());
    // HexRgb writes #rrggbb without alpha; black becomes #000000.
    element.setAttribute(QStringLiteral("textColor"), mFormat.foreground().color().name(QColor::HexRgb));
    element.setAttribute(QStringLiteral("fontSize"), doubleText(mFormat.fontPointSize()));
    // One family name is stored, and reading turns it back into a list with a single entry.
    element.setAttribute(QStringLiteral("fontFamily"), textFontFamily(mFormat.fontFamilies()));
    // The attribute holds the numeric weight, 400 for the default text and 700 for QFont::Bold,
    // not a yes or no.
    element.setAttribute(QStringLiteral("bold"), mFormat.fontWeight());
    element.setAttribute(QStringLiteral("italic"), mFormat.fontItalic() ? 1 : 0);
    element.setAttribute(QStringLiteral("underline"), mFormat.fontUnderline() ? 1 : 0);
    element.setAttribute(QStringLiteral("strikeout"), mFormat.fontStrikeOut() ? 1 : 0);
    element.setAttribute(QStringLiteral("lineHeight"), doubleText(TextHelper::lineHeightFromBlockFormat(mBlockFormat)));
    element.setAttribute(QStringLiteral("horizontalMargin"), doubleText(mHorizontalMargin));
    element.setAttribute(QStringLiteral("verticalMargin"), doubleText(mVerticalMargin));
    element.setAttribute(QStringLiteral("backgroundImageId"), mBackgroundImageId);
    saveColorToElement(element, mOriginalTextColor, QStringLiteral("originalTextColor"));
}

void DefaultTextItemStyle::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
    DefaultItemStyle::initFromNode(element, mode);
    // Alignments are stored as the integer value of the flags: Qt::AlignLeft is 1, Qt::AlignTop is
    // 32. A missing attribute gives 0, which is no flag at all.
    mAlignment = Qt::Alignment::fromInt(intAttribute(element, QStringLiteral("alignment"), QStringLiteral("0")));
    mVAlignment = Qt::Alignment::fromInt(intAttribute(element, QStringLiteral("vAlignment"), QStringLiteral("0")));

    // Other character properties of the format the style already holds are kept.
    const QColor textColor = QColor::fromString(element.attribute(QStringLiteral("textColor")));
    mFormat.setForeground(QBrush(textColor, Qt::SolidPattern));
    // Qt wants point sizes above 0. Text that is no number reads as 0 and is raised to 1, while an
    // absent size means 12.
    mFormat.setFontPointSize(std::max(1.0, doubleAttribute(element, QStringLiteral("fontSize"), QStringLiteral("12"))));
    mFormat.setFontFamilies(QStringList{element.attribute(QStringLiteral("fontFamily"), QStringLiteral("Arial"))});
    mFormat.setFontWeight(intAttribute(element, QStringLiteral("bold"), QStringLiteral("0")));
    mFormat.setFontItalic(intAttribute(element, QStringLiteral("italic"), QStringLiteral("0")) != 0);
    // Saving writes fontUnderline() as 0 or 1; here the 1 is turned back into the single underline
    // style.
    mFormat.setUnderlineStyle(intAttribute(element, QStringLiteral("underline"), QStringLiteral("0")) != 0
                                  ? QTextCharFormat::SingleUnderline
                                  : QTextCharFormat::NoUnderline);
    mFormat.setFontStrikeOut(intAttribute(element, QStringLiteral("strikeout"), QStringLiteral("0")) != 0);
    const double lineHeight = doubleAttribute(element, QStringLiteral("lineHeight"), QStringLiteral("1.0"));
    TextHelper::setLineHeightOnBlockFormat(lineHeight, mBlockFormat);
    mHorizontalMargin = doubleAttribute(element, QStringLiteral("horizontalMargin"), QStringLiteral("0"));
    mVerticalMargin = doubleAttribute(element, QStringLiteral("verticalMargin"), QStringLiteral("0"));
    mBackgroundImageId = element.attribute(QStringLiteral("backgroundImageId"));
    // Without the attribute, the text colour read above is used, so both colours start out equal.
    mOriginalTextColor = loadColorFromElement(element, QStringLiteral("originalTextColor"), textColor);
}

// The setters here share one path: changeProperty() gets the field, the new value, the property's
// key and a text naming the change. The NoUndo setters of the class assign their field without it.
void DefaultTextItemStyle::setAlignment(Qt::Alignment alignment)
{
    changeProperty(mAlignment, alignment, PropertyKeys::alignment, tr("alignment changed"));
}

void DefaultTextItemStyle::setVAlignment(Qt::Alignment alignment)
{
    changeProperty(mVAlignment, alignment, PropertyKeys::vAlignment, tr("vAlignment changed"));
}

// Replaces the whole format. To change a single property, start from a copy of format(), or the
// others are lost.
void DefaultTextItemStyle::setFormat(const QTextCharFormat& format)
{
    changeProperty(mFormat, format, PropertyKeys::format, tr("Text Format changed"));
}

// An alignment inside the given format does not count for the text's blocks:
// blockFormatWithAlignment() overwrites it with mAlignment.
void DefaultTextItemStyle::setBlockFormat(const QTextBlockFormat& format)
{
    changeProperty(mBlockFormat, format, PropertyKeys::blockFormat, tr("Line break changed"));
}

void DefaultTextItemStyle::setHorizontalMargin(double margin)
{
    changeProperty(mHorizontalMargin, margin, PropertyKeys::horizontalMargin, tr("Horizontal Margin changed"));
}

void DefaultTextItemStyle::setVerticalMargin(double margin)
{
    changeProperty(mVerticalMargin, margin, PropertyKeys::verticalMargin, tr("Vertical Margin changed"));
}

void DefaultTextItemStyle::setBackgroundImageId(const QString& id)
{
    changeProperty(mBackgroundImageId, id, PropertyKeys::backgroundImageId, tr("Background Image changed"));
}

// An id without a definition counts as no picture. The offsets are passed on unscaled: with 4, 6,
// 4 and 10 for left, top, right and bottom, a box of 100 by 80 has 92 by 64 left inside them.
QMarginsF DefaultTextItemStyle::backgroundImageMargins() const
{
    if (mBackgroundImageId.isEmpty())
        return QMarginsF();
    const StretchImageDefinition* definition =
        stretchImageDefinition(ResourceFactory::TypeBackground, mBackgroundImageId);
    if (!definition)
        return QMarginsF();
    return QMarginsF(definition->offsetLeft, definition->offsetTop, definition->offsetRight, definition->offsetBottom);
}

QTextBlockFormat DefaultTextItemStyle::blockFormatWithAlignment() const
{
    // Works on a copy, so asking does not alter the stored format.
    QTextBlockFormat format = mBlockFormat;
    format.setAlignment(mAlignment);
    return format;
}

void DefaultTextItemStyle::applyWithProjectDesignStyle(ItemStyle* other)
{
    // Calls ItemStyle directly and so skips the version in DefaultItemStyle, which would copy the
    // border.
    ItemStyle::applyWithProjectDesignStyle(other);
    if (!qobject_cast<DefaultTextItemStyle*>(other))
        return;
    // Flags alone are raised; mFormat stays as it is. This happens for another text style, while
    // other kinds pass on just their shadow values.
    setUseOwn(OverrideFontFamily, true);
    setUseOwn(OverrideFontSize, true);
    setUseOwn(OverrideFontColor, true);
}

// False even for an image view, where the box style answers true, so no promise is made about the
// painter's state.
bool DefaultTextItemStyle::paintRestoresPainter(const PaintContext& context) const
{
    return false;
}

void DefaultTextItemStyle::paint(const PaintContext& context) const
{
    // The shadow pass grabs the text alone; the box is painted in the normal pass.
    if (context.effectRendersSource || !context.canPaint())
        return;
    const QRectF target(QPointF(0.0, 0.0), context.item->size());
    // The sizes are tested as not greater than zero, which turns away NaN as well as zero and
    // negative values before any lookup.
    const StretchImageDefinition* definition =
        mBackgroundImageId.isEmpty() || !(target.width() > 0.0) || !(target.height() > 0.0)
            ? nullptr
            : stretchImageDefinition(ResourceFactory::TypeBackground, mBackgroundImageId);
    if (definition) {
        QPainter* painter = context.painter;
        const double scale = deviceScale(painter);
        // Qt ties QPixmap largely to the GUI thread but not QImage, so using pixmaps in the other
        // contexts would bind them to that thread. The source rect is the picture's full pixel
        // size: a picture of 200 by 100 pixels, made for scale 2, still fits an item of 100 by 50.
        if (context.contextType == PaintContextEditor) {
            const QPixmap background = definition->pixmap(target, scale);
            if (!background.isNull())
                painter->drawPixmap(target, background, QRectF(background.rect()));
        } else {
            const QImage background = definition->image(target, scale);
            if (!background.isNull())
                painter->drawImage(target, background, QRectF(background.rect()));
        }
    }
    // The box comes after the picture, so an opaque fill hides it, and content and border lie
    // above it.
    DefaultItemStyle::paint(context);
}

// Compares the settings one by one, as comparing whole formats would also see properties that do
// not matter here. Numbers must match exactly: 12 and 12.01 points differ.
bool DefaultTextItemStyle::operator==(const DefaultTextItemStyle& other) const
{
    return mAlignment == other.mAlignment && mVAlignment == other.mVAlignment
        && mFormat.foreground() == other.mFormat.foreground()
        && mFormat.fontPointSize() == other.mFormat.fontPointSize()
        && textFontFamily(mFormat.fontFamilies()) == textFontFamily(other.mFormat.fontFamilies())
        && mFormat.fontWeight() == other.mFormat.fontWeight()
        && mFormat.fontItalic() == other.mFormat.fontItalic()
        && mFormat.fontUnderline() == other.mFormat.fontUnderline()
        && mFormat.fontStrikeOut() == other.mFormat.fontStrikeOut()
        && TextHelper::lineHeightFromBlockFormat(mBlockFormat)
               == TextHelper::lineHeightFromBlockFormat(other.mBlockFormat)
        && mHorizontalMargin == other.mHorizontalMargin && mVerticalMargin == other.mVerticalMargin
        && mOriginalTextColor == other.mOriginalTextColor && mBackgroundImageId == other.mBackgroundImageId;
}
