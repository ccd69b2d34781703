/*
 * The text is kept as an HTML string, and an empty string is what counts as no content. To restyle
 * it, the methods load the HTML into a temporary document, change the formats there and store the
 * result through setHtmlString. The look for new text comes from the item's text style, which can
 * be missing or of another kind, so it is checked before use. The type number selects the
 * placeholder and switches some behaviour, with 4 standing apart because its text comes from the
 * calendar.
 */
#include "model/page/TextItem.h"

#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "edit/TextItemContent.h"
#include "model/page/BackgroundImageItem.h"
#include "model/calendar/Calendar.h"
#include "model/styles/DefaultTextItemStyle.h"
#include "model/styles/ItemStyleFactory.h"
#include "model/catalogue/Product.h"
#include "model/project/Project.h"
#include "model/project/ProjectDesignStyle.h"
#include "model/persistence/PropertyKeys.h"
#include "model/page/Sheet.h"
#include "text/LocalResourceTextDocument.h"
#include "text/SavedTextStyle.h"
#include "text/TextHelper.h"
#include "view/items/TextItemGraphics.h"
#include "view/scene/GraphicsScene.h"

#include <QDebug>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <memory>

TextItem::TextItem(QObject* parent)
    : Item(parent)
{
}

TextItem::~TextItem() = default;

void TextItem::setHtmlString(const QString& html)
{
    changeProperty(mHtmlString, html, PropertyKeys::htmlString, tr("Text edited"));
}

void TextItem::setHtmlStringNoUndo(const QString& html)
{
    // The old text is copied first because the announcement needs both values after the member has
    // changed.
    const QString old = mHtmlString;
    mHtmlString = html;
    emitFakePropertyChange(this, PropertyKeys::htmlString, old, mHtmlString);
}

void TextItem::setTypeNumber(int type)
{
    changeProperty(mTypeNumber, type, PropertyKeys::typeNumber, tr("type number changed"));
}

bool TextItem::hasDefaultText(QTextDocument* document) const
{
    // A box with type number -1 reports no default text, although defaultText() still returns the
    // title prompt for it.
    return mTypeNumber != -1 && !hasContent();
}

QTextCharFormat TextItem::defaultTextCharFormat() const
{
    const DefaultTextItemStyle* style = textItemStyle();
    // Without a text style callers get an empty format, so they need no null check of their own.
    return style ? style->format() : QTextCharFormat();
}

QTextBlockFormat TextItem::defaultTextBlockFormat() const
{
    const DefaultTextItemStyle* style = textItemStyle();
    return style ? style->blockFormatWithAlignment() : QTextBlockFormat();
}

double TextItem::documentMargin() const
{
    return 3.0;
}

bool TextItem::appendInitFromNodeChild(const QString& tagName, const QDomElement& element, Storable::SaveMode mode)
{
    if (tagName == QLatin1String("htmlString")) {
        mHtmlString = element.text();
        return true;
    }
    return Item::appendInitFromNodeChild(tagName, element, mode);
}

bool TextItem::showDefaultTextOverlay(GraphicsScene* scene) const
{
    if (!scene || scene->paintContextType() != PaintContextEditor || scene->displayMode() != DisplayModeSheet)
        return false;
    if (UserDefault::instance()->_previewDrawingMode())
        return false;
    // Type 4 gets no typing prompt, since its default text is the calendar's start year. The last
    // condition keeps the prompt and the empty indication from showing together.
    return !isEditing() && !hasContent() && mTypeNumber != 4 && !shouldDrawEmptyIndication();
}

QGraphicsItem* TextItem::createGraphicsItemForScene(GraphicsScene* scene)
{
    return new TextItemGraphics(this, scene, nullptr);
}

void TextItem::init(const QPointF& pos, const QSizeF& size)
{
    Item::init(pos, size);
    // Assigned directly rather than through setTypeNumber, so no property change is recorded.
    // Subclasses that want another number set it after this call.
    mTypeNumber = -1;
    mHasTextOverFlow = false;
}

void TextItem::initFromNode(const QDomElement& element, Storable::SaveMode mode)
{
    // The base has to run first so that the attributes read below have the last word.
    Item::initFromNode(element, mode);
    // A text attribute of older documents wins over the child element.
    if (element.hasAttribute(QStringLiteral("text")))
        mHtmlString = element.attribute(QStringLiteral("text"));
    else if (element.hasAttribute(QStringLiteral("htmlString")))
        mHtmlString = element.attribute(QStringLiteral("htmlString"));
    // Text that is no 32-bit decimal integer reads as 0.
    mTypeNumber = element.attribute(QStringLiteral("typeNumber"), QStringLiteral("-1")).toInt();
    // A missing attribute, an empty value, "0" and "false" in any case read as false; any other
    // value, such as the "1" written on saving, reads as true.
    const QString overflow = element.attribute(QStringLiteral("hasTextOverFlow"), QStringLiteral("false"));
    mHasTextOverFlow = !(overflow.isEmpty() || overflow == QLatin1String("0")
                         || overflow.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0);
}

void TextItem::saveToNode(QDomElement& element, Storable::SaveMode mode) const
{
    Item::saveToNode(element, mode);
    QDomDocument document = element.ownerDocument();
    // The text goes into a child element, which appendInitFromNodeChild reads back, while the type
    // number and overflow flag are attributes.
    QDomElement html = document.createElement(QStringLiteral("htmlString"));
    // CDATA keeps the HTML markup from being escaped or read as XML elements. The round trip
    // through UTF-8 replaces unpaired surrogates, which XML cannot hold.
    html.appendChild(document.createCDATASection(QString::fromUtf8(mHtmlString.toUtf8())));
    element.appendChild(html);
    element.setAttribute(QStringLiteral("typeNumber"), QString::number(mTypeNumber));
    element.setAttribute(QStringLiteral("hasTextOverFlow"), mHasTextOverFlow ? QStringLiteral("1") : QStringLiteral("0"));
}

QTextDocument* TextItem::createDocument(QObject* parent) const
{
    // With a null parent the caller owns the document; the callers here hold it in a unique_ptr.
    QTextDocument* document = new LocalResourceTextDocument(parent);
    document->setHtml(mHtmlString);
    return document;
}

void TextItem::updateProjectDesignStyle(ProjectDesignStyle* designStyle)
{
    Item::updateProjectDesignStyle(designStyle);
    DefaultTextItemStyle* style = textItemStyle();
    if (!designStyle || !style)
        return;
    // Holds only family, size and colour, so merging it leaves other formatting, such as bold or
    // italic words, as it was.
    QTextCharFormat design;
    design.setFontFamilies(QStringList{designStyle->fontFamily()});
    design.setFontPointSize(designStyle->fontSize());
    design.setForeground(QBrush(designStyle->textColor()));
    QTextCharFormat format = style->format();
    format.merge(design);
    style->setFormat(format);
    // An empty document still exports an HTML skeleton, so going on would store a non-empty string
    // and make hasContent() true for a box without text.
    if (!hasContent())
        return;
    std::unique_ptr<QTextDocument> document(createDocument(nullptr));
    QTextCursor cursor(document.get());
    cursor.select(QTextCursor::Document);
    cursor.mergeCharFormat(design);
    setHtmlString(document->toHtml());
}

void TextItem::setItemStyle(ItemStyle* itemStyle)
{
    Item::setItemStyle(itemStyle);
    // Stops for the same reason as in updateProjectDesignStyle, and also skips the clipboard step
    // below.
    if (!hasContent())
        return;
    DefaultTextItemStyle* style = textItemStyle();
    if (style) {
        std::unique_ptr<QTextDocument> document(createDocument(nullptr));
        QTextCursor cursor(document.get());
        cursor.select(QTextCursor::Document);
        // Only paragraph formatting is merged into the text; fonts and colours set on single words
        // stay.
        cursor.mergeBlockFormat(style->blockFormatWithAlignment());
        setHtmlString(document->toHtml());
    }
    // The instance is asked for only once the manager has been set up, so styles can also be set
    // before that.
    if (DocumentManager::isInitialized())
        DocumentManager::instance()->setTextStyleToClipboard(this);
}

bool TextItem::hasContent() const
{
    return !mHtmlString.isEmpty();
}

QString TextItem::emptyIndicatorPixmapName() const
{
    return QStringLiteral(":/images/baseline-title-24px.svg");
}

bool TextItem::canSwitchToEditMode() const
{
    return !ApplicationDefault::isThemePackVersion();
}

bool TextItem::canSwitchToZoomMode() const
{
    const DefaultTextItemStyle* style = textItemStyle();
    // Only a shadowed text can be refused zooming.
    if (!style || !style->hasShadow())
        return true;
    // A shadowed text in the colour behind it would vanish in the zoomed view.
    const Sheet* owner = sheet();
    // Without a sheet the colour behind the text is taken to be white.
    const QColor behind = owner ? owner->backgroundColor(DataTypes::FullPage) : QColor(Qt::white);
    const BackgroundImageItem* picture = owner ? owner->backgroundItem(DataTypes::FullPage) : nullptr;
    const bool pictureBehind = picture && picture->hasContent();
    // White shadowed text on a white page is refused, unless a background picture lies behind it;
    // black text on the same page is allowed.
    return style->format().foreground().color() != behind || pictureBehind;
}

bool TextItem::shouldDrawEmptyIndication() const
{
    if (mTypeNumber == 4 || !Item::shouldDrawEmptyIndication())
        return false;
    const DefaultTextItemStyle* style = textItemStyle();
    // A style with a background image already makes the box visible, so no indication is needed.
    return !style || style->backgroundImageId().isEmpty();
}

bool TextItem::isResizeAble() const
{
    const Project* owner = project();
    // While auto layout is active the box can't be resized, whatever the base would allow.
    if (owner && owner->autoLayoutActive())
        return false;
    return Item::isResizeAble();
}

void TextItem::clearContents()
{
    // Returning before the macro begins keeps an already empty box from opening one for nothing.
    if (!hasContent())
        return;
    beginMacro(tr("Text removed"));
    setHtmlString(QString());
    endMacro();
}

void TextItem::applySheetChanges(Sheet* sheet)
{
    // The metaObject comparison demands exactly TextItem, so subclasses such as SpineTextItem keep
    // their size.
    if (!sheet || !sheet->project() || metaObject() != &TextItem::staticMetaObject)
        return;
    const Project* owner = sheet->project();
    DefaultTextItemStyle* style = textItemStyle();
    // A project design brings its own font size, which the product's preferred size must not
    // replace.
    if (owner->designStyle() || !style || !owner->product())
        return;
    QTextCharFormat format = style->format();
    // Only a style at exactly 12 points takes the product's size; one at 14 stays as it is.
    if (format.fontPointSize() != 12.0)
        return;
    format.setFontPointSize(owner->product()->preferedFontPointSize());
    style->setFormat(format);
}

bool TextItem::canStartGeometryChange() const
{
    // The box's geometry stays fixed while its text is being edited.
    return Item::canStartGeometryChange() && !isEditing();
}

DefaultTextItemStyle* TextItem::textItemStyle() const
{
    return qobject_cast<DefaultTextItemStyle*>(itemStyle());
}

QString TextItem::plainText(QTextDocument* document) const
{
    if (document)
        return document->toPlainText();
    // Parses the stored HTML anew on each call, so avoid calling this without a document in tight
    // loops.
    std::unique_ptr<QTextDocument> own(createDocument(nullptr));
    return own->toPlainText();
}

QString TextItem::defaultText() const
{
    switch (mTypeNumber) {
    case 0:
        return tr("You can enter the spinetext here");
    case 2:
        return tr("You can enter the headline here");
    case 3:
        return tr("You can enter text here. Lorem ipsum dolor sit amet, consectetuer adipiscing elit. Aenean "
                  "commodo ligula eget dolor. Aenean massa.");
    case 4: {
        const Project* owner = project();
        const Calendar* calendar = owner ? owner->calendar() : nullptr;
        // Without a project or calendar the year is an empty string.
        return calendar ? QString::number(calendar->startYear()) : QString();
    }
    // Covers -1 and 1 as well as unknown numbers.
    default:
        return tr("You can enter the title here");
    }
}

QRectF TextItem::contentRect() const
{
    const QRectF box = boundingRect();
    const DefaultTextItemStyle* style = textItemStyle();
    if (!style)
        return box;
    // On each side the larger of border and picture margin counts, not their sum, and the inner
    // margin is added to it. With a border of 2, a left picture margin of 5 and a horizontal
    // margin of 3, the left inset is 8; with no right picture margin the right inset is 5.
    const double border = style->hasBorder() ? std::max(0.0, style->borderWidth()) : 0.0;
    const double horizontal = std::max(0.0, style->horizontalMargin());
    const double vertical = std::max(0.0, style->verticalMargin());
    const QMarginsF picture = style->backgroundImageMargins();
    return box.adjusted(std::max(picture.left(), border) + horizontal, std::max(picture.top(), border) + vertical,
                        -(std::max(picture.right(), border) + horizontal),
                        -(std::max(picture.bottom(), border) + vertical));
}

TextItemGraphics* TextItem::drawingSceneTextItemGraphics(GraphicsScene* scene)
{
    // Text, group and calendar views share one type code, so the object model tells them apart.
    QGraphicsItem* existing = scene ? existingGraphicsItem(scene) : nullptr;
    // Both steps can give null, for an item that is no graphics object or for a view of another
    // kind.
    TextItemGraphics* view = existing ? qobject_cast<TextItemGraphics*>(existing->toGraphicsObject()) : nullptr;
    if (!view)
        qDebug() << "must noooot be null!!";
    return view;
}

int TextItem::savedTextStyleIndex(GraphicsScene* scene)
{
    DefaultTextItemStyle* style = textItemStyle();
    // Subclasses and boxes without a text style report 0, the index that setSavedTextStyleIndex
    // treats as the default style.
    if (className() != QLatin1String("TextItem") || !style)
        return 0;
    if (hasContent()) {
        TextItemGraphics* view = drawingSceneTextItemGraphics(scene);
        // Text in mixed formats matches no single saved style. The check reads the view's
        // document, so without a view in this scene the answer is 0 too.
        if (!view || !TextHelper::hasUniqueFormat(view->document()))
            return 0;
    }
    return UserDefault::instance()->_savedTextStyleIndex(style);
}

void TextItem::setSavedTextStyleIndex(int index)
{
    if (index < 0)
        return;
    // Index 0 means the default style and never reaches the saved styles; a negative index changes
    // nothing.
    if (index == 0) {
        setItemStyle(ItemStyleFactory::createDefaultStyle(this));
        qDebug() << "want to assign default style?";
        return;
    }
    const SavedTextStyle saved = UserDefault::instance()->_savedTextStyle(index);
    // Missing data or a failed conversion returns before setItemStyle, so the box keeps its
    // present style.
    if (saved.data.isEmpty()) {
        qDebug() << "TextItem::setSavedTextStyleIndex(): data is empty!";
        return;
    }
    DefaultTextItemStyle* style = saved.toTextStyle();
    if (!style) {
        qDebug() << "TextItem::setSavedTextStyleIndex(): can not create DefaultTextItemStyle!";
        return;
    }
    setItemStyle(style);
}

void TextItem::registerContent(const TextItemContent& content)
{
    // Goes through clearContents because storing an empty document's HTML would count as content.
    if (content.html().isEmpty()) {
        clearContents();
        return;
    }
    beginMacro(tr("Text assigned"));
    LocalResourceTextDocument document;
    document.setHtml(content.html());
    QTextCursor cursor(&document);
    cursor.select(QTextCursor::Document);
    // Replaces the character formats instead of merging, so bold words or colours of the source
    // text are lost, while its paragraph formats stay.
    cursor.setCharFormat(defaultTextCharFormat());
    setHtmlString(document.toHtml());
    endMacro();
}
