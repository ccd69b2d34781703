#include "widgets/panels/TextStyleWidget.h"

#include "app/ApplicationDefault.h"
#include "app/Utilities.h"
#include "controller/DocumentManager.h"
#include "edit/DrawingProjectWidgetInfo.h"
#include "model/page/TextItem.h"
#include "model/persistence/Storable.h"
#include "model/project/Project.h"
#include "model/styles/DefaultTextItemStyle.h"
#include "text/FontManager.h"
#include "text/TextHelper.h"
#include "view/items/TextItemGraphics.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"
#include "widgets/panels/DefaultItemStyleWidget.h"
#include "widgets/panels/SavedTextStyleChanger.h"
#include "widgets/panels/SideBarContainerWidget.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QDebug>
#include <QHBoxLayout>
#include <QScopedValueRollback>
#include <QTextCursor>
#include <QTextDocument>

#include <cmath>

namespace {

template <typename Format>
void appendDistinct(QList<Format>& list, const Format& format)
{
    if (!list.contains(format))
        list.append(format);
}

// The class of a block's alignment: 0 and anything with the left bit read as left.
int alignmentClass(int value)
{
    if (value == 0 || (value & Qt::AlignLeft))
        return Qt::AlignLeft;
    if (value & Qt::AlignRight)
        return Qt::AlignRight;
    if (value & Qt::AlignHCenter)
        return Qt::AlignHCenter;
    if (value & Qt::AlignJustify)
        return Qt::AlignJustify;
    return 0;
}

bool differs(double a, double b)
{
    return std::isnan(a) || std::isnan(b) || a != b;
}

QTextCursor wholeDocument(QTextDocument* document)
{
    QTextCursor cursor(document);
    cursor.select(QTextCursor::Document);
    return cursor;
}

} // namespace

TextStyleWidget::TextStyleWidget(QWidget* parent)
    : PropertyWidget(parent)
{
    setupControls();
}

TextStyleWidget::~TextStyleWidget() = default;

void TextStyleWidget::setupControls()
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mContainer = new SideBarContainerWidget(tr("Textstyle"), this);
    setSideBarContainer(mContainer);
    layout->addWidget(mContainer);
    mSavedStyleChanger = new SavedTextStyleChanger(mContainer);
    mSavedStyleRow = mContainer->addWidget(tr("Saved Text Style:"), mSavedStyleChanger);
    connect(mSavedStyleChanger, &SavedTextStyleChanger::changed, this, &TextStyleWidget::onSavedStyleChanged);
    mBoxStylePanel = new DefaultItemStyleWidget(mContainer, true);
    mBoxStylePanel->setParentPropertyWidget(this);
    mContainer->addWidgetWithoutSpace(mBoxStylePanel);
}

QList<TextItem*> TextStyleWidget::items() const
{
    QList<TextItem*> items;
    for (const QPointer<TextItem>& item : mItems) {
        if (item)
            items.append(item.data());
    }
    return items;
}

void TextStyleWidget::init(const DrawingProjectWidgetInfo& info)
{
    mBoxStylePanel->init(info);
    PropertyWidget::init(info);
}

void TextStyleWidget::rowToMask(const DrawingProjectWidgetInfo& info)
{
    mContainer->setIsCollapseable(false);
    mItems.clear();
    mEditedGraphics.clear();
    for (TextItem* item : info.selection.selectedItemsOfType<TextItem>())
        mItems.append(item);
    if ((info.editing.flags & EditingInfo::EditingText) != 0) {
        TextItemGraphics* edited = info.editing.editTextItemGraphics();
        mEditedGraphics = edited;
        TextItem* item = edited ? edited->textItem() : nullptr;
        if (item && !mItems.contains(item) && qstrcmp(item->metaObject()->className(), "SpineTextItem") != 0)
            mItems.append(item);
    }
    // Without a text box only the spine text is handled, which has no box appearance.
    const bool textMode = !mItems.isEmpty();
    mBoxStylePanel->setVisible(textMode);
    mSavedStyleRow->setVisible(textMode);
    mContainer->setTitle(textMode ? tr("Textstyle") : tr("Spine box"));
    mBoxStylePanel->rowToMask(info);
    refreshGuarded([this] { savedStyleToControl(); });
    triggerAnimation();
}

TextItemGraphics* TextStyleWidget::editedGraphics() const
{
    return mEditedGraphics.data();
}

QTextDocument* TextStyleWidget::documentOf(TextItem* item) const
{
    DrawingProjectWidget* workspace = drawingProjectWidget();
    GraphicsScene* scene = workspace ? workspace->graphicsScene() : nullptr;
    TextItemGraphics* view = item && scene ? item->drawingSceneTextItemGraphics(scene) : nullptr;
    return view ? view->document() : nullptr;
}

QList<QTextCharFormat> TextStyleWidget::charFormatsForCursor(const QTextCursor& cursor) const
{
    QList<QTextCharFormat> formats;
    if (!cursor.hasSelection()) {
        appendDistinct(formats, cursor.charFormat());
        return formats;
    }
    QTextCursor walker(cursor);
    for (int position = cursor.selectionStart() + 1; position <= cursor.selectionEnd(); ++position) {
        walker.setPosition(position);
        appendDistinct(formats, walker.charFormat());
    }
    return formats;
}

QList<QTextBlockFormat> TextStyleWidget::blockFormatsForCursor(const QTextCursor& cursor) const
{
    QList<QTextBlockFormat> formats;
    if (!cursor.hasSelection()) {
        appendDistinct(formats, cursor.blockFormat());
        return formats;
    }
    QTextCursor walker(cursor);
    for (int position = cursor.selectionStart() + 1; position <= cursor.selectionEnd(); ++position) {
        walker.setPosition(position);
        appendDistinct(formats, walker.blockFormat());
    }
    return formats;
}

TextStyleWidget::TextControlProperties TextStyleWidget::calculateProperties() const
{
    QList<QTextCharFormat> chars;
    QList<QTextBlockFormat> blocks;
    TextItemGraphics* edited = mEditedGraphics.data();
    TextItem* editedItem = edited ? edited->textItem() : nullptr;
    DefaultTextItemStyle* editedStyle = editedItem ? editedItem->textItemStyle() : nullptr;
    if (edited && editedStyle) {
        QTextDocument* document = edited->document();
        if (!document || document->isEmpty()) {
            chars << editedStyle->format();
            blocks << editedStyle->blockFormatWithAlignment();
        } else {
            const QTextCursor cursor = edited->textCursor();
            chars = charFormatsForCursor(cursor);
            blocks = blockFormatsForCursor(cursor);
            if (chars.isEmpty()) {
                qDebug() << "can not get textCharFormat from textCursor()!!!";
                chars << editedStyle->format();
                blocks << editedStyle->blockFormat();
            }
        }
    } else {
        for (TextItem* item : items()) {
            DefaultTextItemStyle* style = item->textItemStyle();
            if (item->hasContent()) {
                // A box whose view is not in the scene has nothing to read.
                if (QTextDocument* document = documentOf(item)) {
                    const QTextCursor cursor = wholeDocument(document);
                    chars << charFormatsForCursor(cursor);
                    blocks << blockFormatsForCursor(cursor);
                }
            } else if (style) {
                chars << style->format();
                blocks << style->blockFormatWithAlignment();
            }
        }
    }
    TextControlProperties record;
    calculateFormat(&record, chars);
    calculateBlockFormat(&record, blocks);
    calculateOthers(&record);
    return record;
}

void TextStyleWidget::calculateFormat(TextControlProperties* record, const QList<QTextCharFormat>& formats) const
{
    bool first = true;
    for (const QTextCharFormat& format : formats) {
        const QString family = textFontFamily(format.property(QTextFormat::FontFamilies));
        const double size = format.fontPointSize();
        const QColor colour = format.foreground().color();
        const int weight = format.hasProperty(QTextFormat::FontWeight) ? format.fontWeight() : QFont::Normal;
        const bool bold = weight == QFont::Bold;
        if (record->boldAvailable)
            record->boldAvailable = FontManager::hasStyle(family, FontManager::Bold);
        if (record->italicAvailable)
            record->italicAvailable = FontManager::hasStyle(family, FontManager::Italic);
        if (first) {
            record->fontFamily = family;
            record->fontSize = size;
            record->textColor = colour;
            record->bold = bold;
            record->italic = format.fontItalic();
            record->underline = format.fontUnderline();
            record->strikeOut = format.fontStrikeOut();
            first = false;
            continue;
        }
        record->fontFamilyFlag = record->fontFamilyFlag || family != record->fontFamily;
        record->fontSizeFlag = record->fontSizeFlag || differs(size, record->fontSize);
        record->textColorFlag = record->textColorFlag || colour != record->textColor;
        record->boldFlag = record->boldFlag || bold != record->bold;
        record->italicFlag = record->italicFlag || format.fontItalic() != record->italic;
        record->underlineFlag = record->underlineFlag || format.fontUnderline() != record->underline;
        record->strikeOutFlag = record->strikeOutFlag || format.fontStrikeOut() != record->strikeOut;
    }
}

void TextStyleWidget::calculateBlockFormat(TextControlProperties* record, const QList<QTextBlockFormat>& formats) const
{
    bool first = true;
    for (const QTextBlockFormat& format : formats) {
        const double height = TextHelper::lineHeightFromBlockFormat(format);
        if (first) {
            record->lineHeight = height;
            first = false;
        } else if (differs(height, record->lineHeight)) {
            record->lineHeightFlag = true;
        }
        if (const int kind = alignmentClass(format.intProperty(QTextFormat::BlockAlignment)))
            record->alignments.insert(kind);
    }
    for (TextItem* item : items()) {
        DefaultTextItemStyle* style = item->textItemStyle();
        if (!style)
            continue;
        if (formats.isEmpty())
            record->alignments.insert(int(style->alignment()));
        record->vAlignments.insert(int(style->vAlignment()));
    }
    record->alignmentFlag = record->alignments.size() != 1;
    record->vAlignmentFlag = record->vAlignments.size() != 1;
}

void TextStyleWidget::calculateOthers(TextControlProperties* record) const
{
    DrawingProjectWidget* workspace = drawingProjectWidget();
    GraphicsScene* scene = workspace ? workspace->graphicsScene() : nullptr;
    bool first = true;
    for (TextItem* item : items()) {
        DefaultTextItemStyle* style = item->textItemStyle();
        if (!style)
            continue;
        // Once the indices differ the rest is not asked.
        const int index = record->savedStyleFlag ? 0 : item->savedTextStyleIndex(scene);
        if (first) {
            record->horizontalMargin = style->horizontalMargin();
            record->verticalMargin = style->verticalMargin();
            record->backgroundImageId = style->backgroundImageId();
            record->savedStyleIndex = index;
            first = false;
            continue;
        }
        record->horizontalMarginFlag = record->horizontalMarginFlag
                                       || differs(style->horizontalMargin(), record->horizontalMargin);
        record->verticalMarginFlag = record->verticalMarginFlag || differs(style->verticalMargin(), record->verticalMargin);
        record->backgroundImageFlag = record->backgroundImageFlag || style->backgroundImageId() != record->backgroundImageId;
        record->savedStyleFlag = record->savedStyleFlag || (!record->savedStyleFlag && index != record->savedStyleIndex);
    }
}

void TextStyleWidget::applyToDocument(TextItem* item, const std::function<void(QTextCursor&)>& change)
{
    if (!item->hasContent())
        return;
    QTextDocument* document = documentOf(item);
    if (!document)
        return;
    QTextCursor cursor = wholeDocument(document);
    change(cursor);
    item->setHtmlString(document->toHtml());
}

void TextStyleWidget::controlToProperty(const TextControlProperties& record)
{
    if (mUpdating)
        return;
    QScopedValueRollback<bool> guard(mUpdating, true);
    TextItemGraphics* edited = mEditedGraphics.data();
    TextItem* editedItem = edited ? edited->textItem() : nullptr;
    const QList<TextItem*> boxes = items();
    const auto markOwn = [&record](DefaultTextItemStyle* style) {
        if (record.fontFamilyFlag)
            style->setUseOwn(OverrideFontFamily, true);
        else if (record.fontSizeFlag)
            style->setUseOwn(OverrideFontSize, true);
        else if (record.textColorFlag)
            style->setUseOwn(OverrideFontColor, true);
    };

    if (record.charFormatFlag) {
        asOneUndoStep(tr("Text Format Changed"), [&] {
            if (edited && editedItem && editedItem->textItemStyle()) {
                DefaultTextItemStyle* style = editedItem->textItemStyle();
                markOwn(style);
                if (!edited->document() || edited->document()->isEmpty()) {
                    QTextCharFormat merged = style->format();
                    merged.merge(record.charFormat);
                    style->setFormat(merged);
                }
                QTextCursor cursor = edited->textCursor();
                cursor.mergeCharFormat(record.charFormat);
                edited->setTextCursor(cursor);
                if (record.fontSizeFlag && drawingProjectWidget() && drawingProjectWidget()->drawingView())
                    drawingProjectWidget()->drawingView()->setFocus(Qt::OtherFocusReason);
                return;
            }
            for (TextItem* item : boxes) {
                DefaultTextItemStyle* style = item->textItemStyle();
                if (!style)
                    continue;
                markOwn(style);
                QTextCharFormat merged = style->format();
                merged.merge(record.charFormat);
                style->setFormat(merged);
                if (ApplicationDefault::isThemePackVersion())
                    style->setOriginalTextColor(record.charFormat.hasProperty(QTextFormat::ForegroundBrush)
                                                    ? record.charFormat.foreground().color()
                                                    : QColor(Qt::black));
                applyToDocument(item, [&record](QTextCursor& cursor) { cursor.mergeCharFormat(record.charFormat); });
            }
        });
    }
    if (record.blockFormatFlag) {
        if (edited && editedItem && editedItem->textItemStyle()) {
            DefaultTextItemStyle* style = editedItem->textItemStyle();
            if (!edited->document() || edited->document()->isEmpty()) {
                QTextBlockFormat merged = style->blockFormat();
                merged.merge(record.blockFormat);
                style->setBlockFormat(merged);
            }
            QTextCursor cursor = edited->textCursor();
            cursor.mergeBlockFormat(record.blockFormat);
            edited->setTextCursor(cursor);
        } else {
            asOneUndoStep(tr("Line break changed"), [&] {
                for (TextItem* item : boxes) {
                    DefaultTextItemStyle* style = item->textItemStyle();
                    if (!style)
                        continue;
                    QTextBlockFormat merged = style->blockFormatWithAlignment();
                    merged.merge(record.blockFormat);
                    style->setBlockFormat(merged);
                    applyToDocument(item, [&record](QTextCursor& cursor) { cursor.mergeBlockFormat(record.blockFormat); });
                }
            });
        }
    }
    if (record.alignmentFlag && record.alignments.size() == 1) {
        const int value = *record.alignments.constBegin();
        QTextBlockFormat aligned;
        aligned.setAlignment(Qt::Alignment(value));
        asOneUndoStep(tr("alignment changed"), [&] {
            if (edited && editedItem && editedItem->textItemStyle()) {
                editedItem->textItemStyle()->setAlignment(Qt::Alignment(value));
                QTextCursor cursor = edited->textCursor();
                cursor.mergeBlockFormat(aligned);
                edited->setTextCursor(cursor);
                return;
            }
            for (TextItem* item : boxes) {
                if (DefaultTextItemStyle* style = item->textItemStyle()) {
                    style->setAlignment(Qt::Alignment(value));
                    applyToDocument(item, [&aligned](QTextCursor& cursor) { cursor.mergeBlockFormat(aligned); });
                }
            }
        });
    }
    const auto eachStyle = [&boxes](const std::function<void(DefaultTextItemStyle*)>& change) {
        for (TextItem* item : boxes) {
            if (DefaultTextItemStyle* style = item->textItemStyle())
                change(style);
        }
    };
    if (record.vAlignmentFlag && record.vAlignments.size() == 1) {
        const auto value = Qt::Alignment(*record.vAlignments.constBegin());
        asOneUndoStep(tr("vAlignment changed"), [&] { eachStyle([value](DefaultTextItemStyle* s) { s->setVAlignment(value); }); });
    }
    if (record.horizontalMarginFlag && std::isfinite(record.horizontalMargin))
        asOneUndoStep(tr("Horizontal Margin changed"),
                      [&] { eachStyle([&record](DefaultTextItemStyle* s) { s->setHorizontalMargin(record.horizontalMargin); }); });
    if (record.verticalMarginFlag && std::isfinite(record.verticalMargin))
        asOneUndoStep(tr("Vertical Margin changed"),
                      [&] { eachStyle([&record](DefaultTextItemStyle* s) { s->setVerticalMargin(record.verticalMargin); }); });
    // The mixed mark "--" is shown, never written.
    if (record.backgroundImageFlag && record.backgroundImageId != QLatin1String("--"))
        asOneUndoStep(tr("Background Image changed"), [&] {
            eachStyle([&record](DefaultTextItemStyle* s) { s->setBackgroundImageId(record.backgroundImageId); });
        });
    if (record.savedStyleFlag && record.savedStyleIndex >= 0)
        asOneUndoStep(tr("Text style changed"), [&] {
            for (TextItem* item : boxes)
                item->setSavedTextStyleIndex(record.savedStyleIndex);
        });
    savedStyleToControl();
    if (DocumentManager* manager = DocumentManager::instance())
        manager->setLastStyleToClipboard();
}

void TextStyleWidget::savedStyleToControl()
{
    if (!mSavedStyleChanger)
        return;
    const QList<TextItem*> boxes = items();
    if (boxes.isEmpty())
        return;
    const TextControlProperties record = calculateProperties();
    if (record.savedStyleFlag)
        mSavedStyleChanger->setIndex(-1, nullptr);
    else
        mSavedStyleChanger->setIndex(record.savedStyleIndex,
                                     Storable::clone<DefaultTextItemStyle>(boxes.first()->textItemStyle()));
}

void TextStyleWidget::onSavedStyleChanged()
{
    TextControlProperties record;
    record.savedStyleFlag = true;
    record.savedStyleIndex = mSavedStyleChanger->index();
    controlToProperty(record);
}
