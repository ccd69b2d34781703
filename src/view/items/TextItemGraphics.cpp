/*
 * Connects a text box in the model with the editor child that shows it. The editor child's
 * document is the working copy and the box's HTML string is the stored one: setup() loads the
 * first from the second, and leaving edit mode or a drop outside it writes the text back. Model
 * changes arrive in onPropertyDidChange(), which picks a reload, a new layout or a reformat by
 * observer and key. Geometry crosses between the child's text units and this view's coordinates,
 * so rectangles and points are mapped before use.
 */
#include "view/items/TextItemGraphics.h"

#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "edit/TextEditUndoTrackingCommand2.h"
#include "model/page/EmbossingTextItem.h"
#include "model/page/TextItem.h"
#include "model/persistence/PropertyKeys.h"
#include "model/project/Project.h"
#include "model/styles/DefaultTextItemStyle.h"
#include "text/SpellChecker.h"
#include "view/items/PaintContext.h"
#include "view/items/TextItemContentGraphics.h"
#include "view/items/WarningOverlayGraphics.h"
#include "view/scene/DrawingView.h"
#include "view/scene/GraphicsScene.h"

#include <QAbstractTextDocumentLayout>
#include <QDebug>
#include <QGraphicsSceneDragDropEvent>
#include <QMimeData>
#include <QPainter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QUndoStack>

#include <cstring>

namespace {

// Equal pointers settle the match without reading the text; otherwise the characters are compared,
// so a key with the same spelling at another address still matches. A null key matches nothing,
// but name must not be null.
bool isKey(PropertyKeyType key, const char* name)
{
    return key && (key == name || std::strcmp(key, name) == 0);
}

} // namespace

TextItemGraphics::TextItemGraphics(TextItem* item, GraphicsScene* scene, QGraphicsItem* parent)
    : ItemGraphics(item, scene, parent)
    , mContent(new TextItemContentGraphics(this))
{
    // Runs before setup(), so document settings are in place when the text is loaded and laid out.
    setupDocument(mContent->document());
    mContent->setup();
}

TextItemGraphics::~TextItemGraphics() = default;

TextItem* TextItemGraphics::textItem() const
{
    // Null when the item is missing or is not a text box, so callers test the result before using
    // it.
    return qobject_cast<TextItem*>(item());
}

QTextDocument* TextItemGraphics::document() const
{
    if (!mContent) {
        qDebug() << "document is null";
        return nullptr;
    }
    return mContent->document();
}

QTextCursor TextItemGraphics::textCursor() const
{
    return mContent ? mContent->textCursor() : QTextCursor();
}

void TextItemGraphics::setTextCursor(const QTextCursor& cursor)
{
    if (mContent)
        mContent->setTextCursor(cursor);
}

void TextItemGraphics::setupDocument(QTextDocument* document)
{
}

QTextDocument* TextItemGraphics::laidOutDocument() const
{
    // This is the editor child's live document and not a copy: a change made through it changes
    // the text on display.
    return document();
}

QRectF TextItemGraphics::idealTextRect() const
{
    const TextItem* text = textItem();
    QTextDocument* shown = document();
    if (!text || !shown || (!text->hasContent() && text->typeNumber() != 4))
        return QRectF();
    QAbstractTextDocumentLayout* layout = shown->documentLayout();
    QRectF lines;
    for (QTextBlock block = shown->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* blockLayout = block.layout();
        if (!blockLayout)
            continue;
        // Line rectangles are relative to their block, so the block's origin is added to get
        // document coordinates: a line at (0, 15) in a block at (4, 40) lands at (4, 55).
        const QPointF origin = layout->blockBoundingRect(block).topLeft();
        for (int i = 0; i < blockLayout->lineCount(); ++i) {
            const QTextLine line = blockLayout->lineAt(i);
            // A line without characters has no width but still its height; it adds nothing.
            if (line.textLength() == 0)
                continue;
            // Uniting with a null rectangle returns the other one, so the first line with text
            // sets the start value.
            lines = lines.united(line.naturalTextRect().translated(origin));
        }
    }
    if (lines.isNull())
        return QRectF();
    // The lines are measured in the editor child's text units; mapping to the parent applies the
    // child's scale and position.
    return mContent->mapRectToParent(lines);
}

bool TextItemGraphics::checkIfOverlapsOther(TextItemGraphics* other) const
{
    if (!other || !other->mContent || !mContent)
        return false;
    const QRectF mine = mContent->idealTextRect();
    // Both rectangles are compared in this editor child's coordinates. If the other box is rotated
    // against this one, its upright bounding rectangle is used, which is larger: a 100 by 100
    // square turned by 45 degrees counts as about 141 by 141. Rectangles that merely share an edge
    // do not intersect.
    const QRectF theirs = other->mContent->mapToItem(mContent, other->mContent->idealTextRect()).boundingRect();
    return theirs.intersects(mine);
}

// --- Edit mode -------------------------------------------------------------------------------

void TextItemGraphics::setEditing(bool editing, const QPointF& scenePos, bool flag)
{
    TextItem* text = textItem();
    // Asking for the state the box is already in does nothing, so the text is not reloaded or
    // stored twice.
    if (!text || !mContent || editing == text->isEditing())
        return;
    ItemGraphics::setEditing(editing, scenePos, flag);
    QTextDocument* doc = mContent->document();

    if (editing) {
        setAcceptHoverEvents(false);
        setFlag(QGraphicsItem::ItemIsFocusable, false);
        mContent->setup();
        mContent->setTextInteractionFlags(Qt::TextEditorInteraction);
        mContent->setFocus(Qt::MouseFocusReason);
        // Comes after setup(), so undo cannot step back past the text as it was loaded.
        doc->clearUndoRedoStacks();
        mContent->setCursorForPos(scenePos);
        // An empty document has no characters to carry a look, so the box's default formats go
        // onto the cursor and the next typed text picks them up.
        if (doc->isEmpty()) {
            QTextCursor cursor = mContent->textCursor();
            const QTextCharFormat format = text->defaultTextCharFormat();
            cursor.setCharFormat(format);
            cursor.setBlockFormat(text->defaultTextBlockFormat());
            mContent->setTextCursor(cursor);
            doc->setDefaultFont(format.font());
            doc->setDefaultStyleSheet(QStringLiteral("style=\"color:#000000;\""));
        }
        return;
    }

    setFlag(QGraphicsItem::ItemIsFocusable, true);
    mContent->setTextInteractionFlags(Qt::NoTextInteraction);
    QTextCursor cursor = mContent->textCursor();
    cursor.clearSelection();
    mContent->setTextCursor(cursor);
    Project* project = text->project();
    // These steps belong to the edit session that is ending, so they are dropped before the text
    // is stored.
    if (project && project->textUndoStack())
        project->textUndoStack()->clear();

    QString html;
    // toHtml() returns markup even for an empty document, so an empty one is stored as an empty
    // string instead.
    if (!doc->isEmpty()) {
        html = doc->toHtml();
        html.remove(QChar(0));
    }
    // Unchanged text is not written, so entering and leaving edit mode alone stores nothing.
    if (html != text->htmlString())
        text->setHtmlString(html);
    if (DocumentManager::isInitialized())
        DocumentManager::instance()->setTextStyleToClipboard(text);
    mContent->setup();
}

void TextItemGraphics::setCursorForPosition(const QPointF& scenePos, bool selectMisspelled)
{
    // An existing selection is left as it is.
    if (!mContent || !mContent->textCursor().selectedText().isEmpty())
        return;
    QTextDocument* doc = mContent->document();
    const int position = doc->documentLayout()->hitTest(mContent->mapFromScene(scenePos), Qt::FuzzyHit);
    if (position < 0)
        return;
    QTextCursor cursor = mContent->textCursor();
    cursor.setPosition(position);
    cursor.select(QTextCursor::WordUnderCursor);
    // Without selectMisspelled the spell checker is not asked. Selecting the word moved the cursor
    // to its end, so clearing the selection is not enough: the position that was hit has to be set
    // again.
    if (!selectMisspelled || SpellChecker::spell(cursor.selectedText())) {
        cursor.clearSelection();
        cursor.setPosition(position);
    }
    mContent->setTextCursor(cursor);
    emitCursorPositionChanged();
}

void TextItemGraphics::pushUndo()
{
    TextItem* text = textItem();
    // Only typing in the edited box is a text-edit step; that stack is emptied when editing ends.
    if (!text || text->undoStackIsLocked() || !text->isEditing())
        return;
    Project* project = text->project();
    // The stack takes ownership of the command, and push() calls its redo() immediately.
    if (project && project->textUndoStack())
        project->textUndoStack()->push(new TextEditUndoTrackingCommand2(this));
}

void TextItemGraphics::emitCursorPositionChanged()
{
    Q_EMIT cursorPositionChanged();
}

void TextItemGraphics::recalculateShadow()
{
    const GraphicsScene* scene = graphicsScene();
    const TextItem* text = textItem();
    DrawingView* view = scene ? scene->drawingView() : nullptr;
    // Cached effects are dropped during editing at an edit zoom scale of exactly 1.0; at another
    // scale the cache stays.
    if (view && text && text->isEditing() && view->editZoomScale() == 1.0)
        clearItemEffectCache();
}

// --- Painting --------------------------------------------------------------------------------

QRectF TextItemGraphics::boundingRect() const
{
    // The bounds come from the shape, so shape() must not be computed from boundingRect(), as the
    // QGraphicsItem default does, or the two would call each other without end.
    return shape().boundingRect();
}

void TextItemGraphics::paintContent(const PaintContext& context)
{
    // The text itself is the editor child's; the view adds the shadow behind it.
    if (!context.canPaint() || context.effectRendersSource || context.effectImage.isNull() || !context.painter)
        return;
    QPainter* painter = context.painter;
    const QTransform world = painter->worldTransform();
    // The image is drawn without the item's scaling or rotation, with effectOffset as its place.
    // The saved transform is put back for whatever paints next.
    painter->setWorldTransform(QTransform());
    painter->drawImage(context.effectOffset, context.effectImage);
    painter->setWorldTransform(world);
}

void TextItemGraphics::paintWarning(const PaintContext& context) const
{
    ItemGraphics::paintWarning(context);
    const TextItem* text = textItem();
    if (!text || context.contextType != PaintContextEditor || UserDefault::instance()->_previewDrawingMode())
        return;
    // An empty box that is not being edited gives no overflow warning, unless its type number is
    // 4.
    const bool shown = text->hasContent() || text->isEditing() || text->typeNumber() == 4;
    if (shown && text->hasTextOverFlow() && warningOverlay())
        warningOverlay()->paintWarning(context, QString());
}

bool TextItemGraphics::paintItemHovering() const
{
    const TextItem* text = textItem();
    if (!text)
        return false;
    // Compares the exact class, which a cast would not do as it also accepts subclasses.
    // Subclasses get the hover painting even when selected; a plain text box gets it while
    // unselected.
    if (text->metaObject() != &TextItem::staticMetaObject)
        return true;
    return !isSelected();
}

// --- Drops and mouse -------------------------------------------------------------------------

void TextItemGraphics::handleDropEvent(QGraphicsSceneDragDropEvent* event)
{
    TextItem* text = textItem();
    const QMimeData* data = event ? event->mimeData() : nullptr;
    if (!text || !mContent || !data || !data->hasText())
        return;
    // Inserted where it was dropped; nothing the cursor had selected is replaced.
    QTextCursor cursor = mContent->textCursor();
    const int position =
        mContent->document()->documentLayout()->hitTest(mContent->mapFromScene(event->scenePos()), Qt::FuzzyHit);
    // Setting the position also moves the anchor, which drops the selection just as
    // clearSelection() does in the other case; otherwise insertText() would replace the selected
    // text.
    if (position >= 0)
        cursor.setPosition(position);
    else
        cursor.clearSelection();
    cursor.insertText(data->text());
    mContent->setTextCursor(cursor);
    // Outside edit mode nothing else writes the text back: store it now, as one step.
    if (!text->isEditing()) {
        QTextDocument* doc = mContent->document();
        QString html = doc->isEmpty() ? QString() : doc->toHtml();
        html.remove(QChar(0));
        // Follows the same rules as leaving edit mode: an empty document becomes an empty string,
        // and equal text is not stored again.
        if (html != text->htmlString())
            text->setHtmlString(html);
    }
}

void TextItemGraphics::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    ItemGraphics::mousePressEvent(event);
}

// --- Model observation -----------------------------------------------------------------------

void TextItemGraphics::onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, QVariant oldValue,
                                           QVariant newValue)
{
    ItemGraphics::onPropertyDidChange(observer, key, oldValue, newValue);
    TextItem* text = textItem();
    if (!text || !mContent)
        return;
    DefaultTextItemStyle* style = text->textItemStyle();

    if (observer == text) {
        if (isKey(key, PropertyKeys::size)) {
            mContent->adjustSize();
        } else if (isKey(key, PropertyKeys::htmlString)) {
            clearItemEffectCache();
            if (text->isEditing())
                qDebug() << "onPropChange Text item htmlChange during editing";
            mContent->setup();
        } else if (isKey(key, PropertyKeys::typeNumber)) {
            if (ApplicationDefault::isThemePackVersion())
                mContent->setup();
        } else if (isKey(key, PropertyKeys::itemStyle)) {
            QTextDocument* doc = document();
            if ((text->hasContent() || text->isEditing()) && doc && style) {
                QTextCursor all(doc);
                all.select(QTextCursor::Document);
                // Replaces the character format of the whole text, so a look given to single words
                // is lost too. The result is then written back so that the box's HTML matches the
                // document.
                all.setCharFormat(style->format());
                text->setHtmlStringNoUndo(doc->toHtml());
            } else {
                mContent->setup();
            }
        }
        return;
    }

    if (style && observer == style) {
        if (isKey(key, PropertyKeys::borderLineType) || isKey(key, PropertyKeys::borderWidth)
            || isKey(key, PropertyKeys::vAlignment) || isKey(key, PropertyKeys::horizontalMargin)
            || isKey(key, PropertyKeys::verticalMargin) || isKey(key, PropertyKeys::backgroundImageId)) {
            mContent->adjustSize();
        } else if (isKey(key, PropertyKeys::opacity)) {
            mContent->adjustOpacity();
        } else if (isKey(key, PropertyKeys::alignment)) {
            // The alignment is pushed into the document for default text and for embossing boxes;
            // other text just gets a new layout.
            if (text->hasDefaultText(document()) || qobject_cast<EmbossingTextItem*>(text))
                mContent->adjustHorizontalAlignment();
            mContent->adjustSize();
        } else if (isKey(key, PropertyKeys::format) || isKey(key, PropertyKeys::blockFormat)) {
            // A plain box's own text keeps its look, and reloading it would hand the text's look
            // back to the style, undoing the change just made.
            const bool ownText = text->hasContent() && !qobject_cast<EmbossingTextItem*>(text);
            // With no editing under way, an empty box or an embossing box reloads, while a plain
            // box with text of its own does not.
            if (!text->isEditing() && !ownText)
                mContent->setup();
        }
        return;
    }

    // Reached for observers other than the box and its style, since both branches above return.
    if (isKey(key, PropertyKeys::startYear) && text->typeNumber() == 4)
        mContent->setup();
}
