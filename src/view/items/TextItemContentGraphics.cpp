/*
 * Lays out, edits and paints the text inside a text box view. setup() loads the item's HTML into
 * the document and adjustSize() fits it to the item's content rectangle, which also refreshes the
 * overflow state, the spelling lines and the shadow. In an editor scene each document change runs
 * back through onDocumentContentsChanged(), which keeps the item's style in step, and undo steps
 * go out through the owner. Two flags, mStyleGuard and mDocumentChangeGuard, stop the format
 * changes made here from setting off further ones. Copy, cut, paste, undo and redo are routed to
 * the application's action handler.
 */
#include "view/items/TextItemContentGraphics.h"

#include "app/ApplicationDefault.h"
#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "edit/ActionHandler.h"
#include "model/page/EmbossingTextItem.h"
#include "model/page/TextItem.h"
#include "model/project/Project.h"
#include "model/styles/DefaultTextItemStyle.h"
#include "text/LocalResourceTextDocument.h"
#include "text/SpellChecker.h"
#include "text/TextHelper.h"
#include "view/items/PaintContext.h"
#include "view/items/TextItemGraphics.h"
#include "view/scene/GraphicsScene.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFocusEvent>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QStyleOptionGraphicsItem>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

bool nearlyEqual(double a, double b)
{
    // A tolerance relative to zero would be zero too, or would shrink with the other value, so a
    // comparison with zero uses an absolute one.
    if (a == 0.0 || b == 0.0)
        return std::abs(a - b) <= 1e-12;
    return std::abs(a - b) <= 1e-12 * std::max(std::abs(a), std::abs(b));
}

bool nearlyEqual(const QPointF& a, const QPointF& b)
{
    return nearlyEqual(a.x(), b.x()) && nearlyEqual(a.y(), b.y());
}

bool isEmbossing(const TextItem* item)
{
    return qobject_cast<const EmbossingTextItem*>(item) != nullptr;
}

ActionHandler* editActions()
{
    // Null until the document manager exists, so callers must check the result.
    return DocumentManager::isInitialized() ? DocumentManager::instance()->actionHandler() : nullptr;
}

} // namespace

TextItemContentGraphics::TextItemContentGraphics(TextItemGraphics* owner)
    : QGraphicsTextItem(owner)
    , mOwner(owner)
    , mItem(owner ? owner->textItem() : nullptr)
{
    // Stored texts must not reach files or the network through their links.
    setDocument(new LocalResourceTextDocument(this));
    // The document is laid out in text units and this scale brings it to the units of the box.
    // Sizes taken from the item must therefore be multiplied by the inverse before they are
    // compared with the document's, as adjustSize() does.
    setScale(ApplicationDefault::fontPointScale());
    resetItemSettings();
    // Only the editor follows the settings; other scenes paint the text as it was set up.
    if (isEditorScene()) {
        connect(UserDefault::instance(), &UserDefault::spellCheckLanguageChanged, this,
                &TextItemContentGraphics::onSpellCheckLanguageChanged);
        connect(UserDefault::instance(), &UserDefault::previewDrawingModeChanged, this,
                &TextItemContentGraphics::onPreviewDrawingModeChanged);
    }
}

TextItemContentGraphics::~TextItemContentGraphics() = default;

bool TextItemContentGraphics::isEditorScene() const
{
    const GraphicsScene* scene = mOwner ? mOwner->graphicsScene() : nullptr;
    return scene && scene->paintContextType() == PaintContextEditor;
}

QTextCharFormat TextItemContentGraphics::defaultCharFormat() const
{
    return mItem ? mItem->defaultTextCharFormat() : QTextCharFormat();
}

void TextItemContentGraphics::resetItemSettings()
{
    // setFlags replaces all flags at once. The extended style option is what narrows exposedRect
    // to the area to redraw, which paint() uses as its clip.
    setFlags(QGraphicsItem::ItemUsesExtendedStyleOption);
    setAcceptDrops(false);
    setAcceptHoverEvents(false);
    setFont(TextHelper::withoutHinting(QApplication::font()));
}

// Safe to repeat: it runs again whenever the preview mode changes. The order matters, since the
// size can be measured only after text, formats and margin are in place.
void TextItemContentGraphics::setup()
{
    resetItemSettings();
    QTextDocument* doc = document();
    if (!mItem || !doc)
        return;
    if (const Project* project = mItem->project()) {
        QTextOption option = doc->defaultTextOption();
        // Setting the option lays the document out again, so it is done only for a real
        // difference.
        if (option.tabStopDistance() != project->tabStopDistance()) {
            option.setTabStopDistance(project->tabStopDistance());
            doc->setDefaultTextOption(option);
        }
    }
    const bool editor = isEditorScene();
    // While the text is loaded, the handlers are off: otherwise loading would push undo steps and
    // start an adjustSize() for each change. Disconnecting first also keeps a repeated setup()
    // from connecting them twice.
    if (editor) {
        disconnect(doc, &QTextDocument::contentsChanged, this, &TextItemContentGraphics::onDocumentContentsChanged);
        disconnect(doc, &QTextDocument::undoCommandAdded, this, &TextItemContentGraphics::onDocumentUndoCommandAdded);
    }

    if (mItem->hasContent()) {
        const QString html = mItem->htmlString();
        // setHtml rebuilds the document and drops its undo history and cursor position, so equal
        // content is left alone.
        if (html != doc->toHtml())
            doc->setHtml(html);
        // The formats flow in opposite directions: an embossing text takes its look from the item,
        // while for other texts a format shared by the whole text is written into the style.
        if (isEmbossing(mItem)) {
            applyStyleFormat();
            adjustHorizontalAlignment();
        } else {
            uniqueFormatToStyleNoUndo();
        }
    } else {
        doc->clear();
        if (isEmbossing(mItem))
            applyStyleFormat();
        if (mItem->typeNumber() == 4)
            applyDefaultText();
        adjustHorizontalAlignment();
    }
    doc->setDocumentMargin(mItem->documentMargin());
    if (!mStyleGuard) {
        mStyleGuard = true;
        adjustOpacity();
        mStyleGuard = false;
    }
    adjustSize();

    if (editor) {
        connect(doc, &QTextDocument::contentsChanged, this, &TextItemContentGraphics::onDocumentContentsChanged);
        connect(doc, &QTextDocument::undoCommandAdded, this, &TextItemContentGraphics::onDocumentUndoCommandAdded);
    }
    checkSpelling();
}

void TextItemContentGraphics::adjustSize()
{
    QTextDocument* doc = document();
    if (!mItem || !doc)
        return;
    // The item's rectangle is converted to text units here; only the final position goes back to
    // the units of the box.
    const double toText = ApplicationDefault::fontPointScaleInverse();
    const QRectF content = mItem->contentRect();
    const double width = content.width() * toText;
    const double height = content.height() * toText;
    // The width comes first because it decides the line breaks, and so the height that doc->size()
    // returns next.
    if (!nearlyEqual(textWidth(), width))
        setTextWidth(width);

    const QSizeF size = doc->size();
    const double margin = doc->documentMargin();
    // Both margins and one unit of slack come off before the comparison: with a margin of 4, a
    // document height of 60 counts as 60 - 8 - 1 = 51. Without a margin the size is compared as it
    // is.
    const QSizeF extent = margin > 0.0 ? QSizeF(size.width() - 2.0 * margin - 1.0, size.height() - 2.0 * margin - 1.0)
                                       : size;
    const bool overflow = width < extent.width() || height < extent.height();

    const DefaultTextItemStyle* style = mItem->textItemStyle();
    const Qt::Alignment vertical = style ? style->vAlignment() : Qt::AlignTop;
    // For a box height of 100 and a text height of 60, bottom alignment gives 40 and centring
    // gives 20.
    double top = 0.0;
    if (vertical == Qt::AlignBottom)
        top = height - size.height();
    else if (vertical == Qt::AlignVCenter)
        top = (height - size.height()) * 0.5;
    // A text taller than the box starts at its top.
    if (top <= 0.0)
        top = 0.0;

    const QPointF target(content.x(), content.y() + top * ApplicationDefault::fontPointScale());
    if (!nearlyEqual(target, pos()))
        setPos(target);

    // The height is held to the box, so a text that overflows is not given a painting area below
    // it.
    const QSizeF bounding(width, std::min(size.height(), height));
    if (!nearlyEqual(bounding.width(), mBoundingSize.width()) || !nearlyEqual(bounding.height(), mBoundingSize.height())) {
        // boundingRect() reads mBoundingSize, so the scene must be told before the value changes;
        // otherwise it would keep the old area and leave traces on screen.
        prepareGeometryChange();
        mBoundingSize = bounding;
    }
    // Only the editor writes the overflow state to the model; a render scene leaves the item as it
    // found it.
    if (isEditorScene())
        mItem->setHasTextOverFlow(overflow);

    if (mOwner)
        mOwner->checkItemIsOutstanding();
    // The underlines hold layout positions, so they must be found again after the width or text
    // has changed.
    checkSpelling();
    if (mOwner)
        mOwner->recalculateShadow();
}

QRectF TextItemContentGraphics::idealTextRect() const
{
    const QTextDocument* doc = document();
    if (!doc)
        return QRectF();
    const double margin = doc->documentMargin();
    // In text units: idealWidth() is the width the text really uses, which may be less than the
    // width it is wrapped at.
    return QRectF(margin, margin, doc->idealWidth(), doc->size().height());
}

QRectF TextItemContentGraphics::boundingRect() const
{
    return QRectF(0.0, 0.0, mBoundingSize.width(), mBoundingSize.height());
}

QPainterPath TextItemContentGraphics::shape() const
{
    QPainterPath path;
    // The whole rectangle is hit, so a click between letters or beside a short line still reaches
    // the text.
    path.addRect(boundingRect());
    return path;
}

// --- Format upkeep ---------------------------------------------------------------------------

void TextItemContentGraphics::applyStyleFormat()
{
    // The format changes below make the document report a change, and for an empty document that
    // report leads straight back here. The guard ends the circle.
    if (mStyleGuard || !mItem)
        return;
    mStyleGuard = true;
    const QTextCharFormat format = defaultCharFormat();
    setFont(TextHelper::withoutHinting(format.font()));
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    cursor.setCharFormat(format);
    cursor.setBlockFormat(mItem->defaultTextBlockFormat());
    // Typing in an empty box starts in the box's own look.
    if (document()->isEmpty())
        setTextCursor(cursor);
    mStyleGuard = false;
}

void TextItemContentGraphics::uniqueFormatToStyleNoUndo()
{
    // Nothing happens for a text of mixed formats, or when its one format already matches the
    // style. Otherwise the style follows the text, through a setter meant to record no undo step.
    DefaultTextItemStyle* style = mItem ? mItem->textItemStyle() : nullptr;
    QTextCharFormat unique;
    if (!style || !TextHelper::hasUniqueFormat(document(), &unique) || TextHelper::isFormatEqual(unique, style->format()))
        return;
    // A format that names no font family is not fit to be the style's. The item's default format
    // is then written to both the style and the text.
    if (!unique.property(QTextFormat::FontFamilies).toStringList().isEmpty()) {
        style->setFormatNoUndo(unique);
        return;
    }
    const QTextCharFormat format = defaultCharFormat();
    style->setFormatNoUndo(format);
    setFont(TextHelper::withoutHinting(format.font()));
    QTextCursor cursor(document());
    cursor.select(QTextCursor::Document);
    cursor.setCharFormat(format);
    // Collapsed: a selection left here would paint highlighted outside editing and a drop would replace it.
    cursor.movePosition(QTextCursor::End);
    setTextCursor(cursor);
}

void TextItemContentGraphics::fixEmptyStyle(const QTextCursor& cursor)
{
    // A keystroke can leave the cursor with a format that has no point size, or whose first font
    // family is empty or starts with a dot. Text typed next would inherit it.
    const QTextCharFormat format = cursor.charFormat();
    const QStringList families = format.property(QTextFormat::FontFamilies).toStringList();
    const bool broken = format.fontPointSize() == 0.0
        || (!families.isEmpty() && (families.first().isEmpty() || families.first().startsWith(QLatin1Char('.'))));
    if (!broken)
        return;
    QTextCursor repaired(cursor);
    QTextCursor previous(cursor);
    // The look is borrowed from one position to the left. movePosition() fails at the start of the
    // document, where there is no such neighbour, and the item's defaults are used.
    if (previous.movePosition(QTextCursor::Left)) {
        repaired.setBlockCharFormat(previous.blockCharFormat());
        repaired.setCharFormat(previous.charFormat());
    } else {
        repaired.setCharFormat(defaultCharFormat());
        if (mItem)
            repaired.setBlockFormat(mItem->defaultTextBlockFormat());
    }
    // The cursor here is a copy; the repaired format takes effect for typing only once the item
    // gets it back.
    setTextCursor(repaired);
}

void TextItemContentGraphics::adjustHorizontalAlignment()
{
    const DefaultTextItemStyle* style = mItem ? mItem->textItemStyle() : nullptr;
    if (mStyleGuard || !style)
        return;
    mStyleGuard = true;
    // Only the alignment is set in this format, so merging it into each block leaves the other
    // block properties as they are.
    QTextBlockFormat alignment;
    alignment.setAlignment(style->alignment());
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next())
        QTextCursor(block).mergeBlockFormat(alignment);
    mStyleGuard = false;
}

void TextItemContentGraphics::applyDefaultText()
{
    const DefaultTextItemStyle* style = mItem ? mItem->textItemStyle() : nullptr;
    const QString text = mItem ? mItem->defaultText() : QString();
    // The default text only fills an empty document; text that is already there is not replaced.
    if (text.isEmpty() || !document()->isEmpty())
        return;
    QTextCursor cursor(document());
    cursor.insertText(text);
    cursor.select(QTextCursor::Document);
    if (style) {
        cursor.setCharFormat(style->format());
        cursor.setBlockFormat(style->blockFormatWithAlignment());
    }
}

void TextItemContentGraphics::adjustOpacity()
{
    const DefaultTextItemStyle* style = mItem ? mItem->textItemStyle() : nullptr;
    if (!style)
        return;
    // setup() calls this with the guard already set. Restoring the earlier value, rather than
    // clearing it, keeps the caller's guard in force.
    const bool outer = mStyleGuard;
    mStyleGuard = true;
    setOpacity(style->opacity());
    mStyleGuard = outer;
}

void TextItemContentGraphics::setIgnoreNewBlockInsert(bool on)
{
    // Calls must come in pairs: switching on opens an edit block and switching off closes it, so
    // the key press in between becomes part of a single undo step. The document holds back
    // contentsChanged until the block closes, and at that moment the guard is set, so the style is
    // not updated from the change.
    const bool outer = mDocumentChangeGuard;
    mDocumentChangeGuard = true;
    QTextCursor cursor = textCursor();
    QTextBlockFormat format = cursor.blockFormat();
    if (on) {
        format.setProperty(QTextFormat::BlockCodeLanguage, QStringLiteral("language-dummy"));
        cursor.beginEditBlock();
        cursor.mergeBlockFormat(format);
    } else {
        format.clearProperty(QTextFormat::BlockCodeLanguage);
        cursor.mergeBlockFormat(format);
        cursor.endEditBlock();
    }
    mDocumentChangeGuard = outer;
}

// --- Document changes ------------------------------------------------------------------------

void TextItemContentGraphics::onDocumentContentsChanged()
{
    // Removing the last character leaves nothing to carry a format, so an emptied document gets
    // the box's look again. The size is adjusted below even under the guard, because the text may
    // have grown or shrunk.
    if (!mDocumentChangeGuard) {
        if (document()->isEmpty())
            applyStyleFormat();
        else
            uniqueFormatToStyleNoUndo();
    }
    adjustSize();
}

void TextItemContentGraphics::onDocumentUndoCommandAdded()
{
    // The document's own command only signals that something was edited; the owner records the
    // step. While the item's undo stack is locked, nothing is recorded.
    if (!mItem || mItem->undoStackIsLocked() || !mOwner)
        return;
    mOwner->pushUndo();
}

void TextItemContentGraphics::onSpellCheckLanguageChanged()
{
    update();
    if (mOwner)
        mOwner->checkItemIsOutstanding();
}

void TextItemContentGraphics::onPreviewDrawingModeChanged()
{
    setup();
}

// --- Spelling --------------------------------------------------------------------------------

void TextItemContentGraphics::checkSpelling()
{
    // The lines are rebuilt from nothing on each call, in the coordinates of the document, ready
    // for paint() to draw.
    mUnderlines.clear();
    QTextDocument* doc = document();
    if (!doc)
        return;
    static const QRegularExpression boundary(QStringLiteral("\\b"), QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression nonWord(QStringLiteral("\\W"), QRegularExpression::UseUnicodePropertiesOption);
    // Splitting at word boundaries gives the words and also the text between them: "Helo, wrld"
    // becomes "Helo", ", " and "wrld". The separators turn into spaces below and vanish in the
    // second split.
    QStringList parts = doc->toPlainText().split(boundary, Qt::SkipEmptyParts);
    // std::unique drops only neighbouring repeats; the others are caught by the contains() test
    // below.
    parts.erase(std::unique(parts.begin(), parts.end()), parts.end());

    // Each word once: every occurrence is found below, and a word listed twice would only draw
    // the same lines again.
    QStringList misspelled;
    for (QString part : std::as_const(parts)) {
        part.replace(nonWord, QStringLiteral(" "));
        const QStringList words = part.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString& word : words) {
            if (!misspelled.contains(word) && !SpellChecker::spell(word))
                misspelled.append(word);
        }
    }

    QAbstractTextDocumentLayout* layout = doc->documentLayout();
    for (const QString& word : std::as_const(misspelled)) {
        QTextCursor found(doc);
        for (;;) {
            // The search goes on from the end of the last match, so the continue statements below
            // still make progress, and a null cursor ends the loop. Matching whole words keeps a
            // misspelled "wor" from being marked inside "word".
            found = doc->find(word, found, QTextDocument::FindCaseSensitively | QTextDocument::FindWholeWords);
            if (found.isNull())
                break;
            const QTextBlock block = doc->findBlock(found.selectionStart());
            const QTextLayout* blockLayout = block.isValid() ? block.layout() : nullptr;
            if (!blockLayout || blockLayout->lineCount() == 0)
                continue;
            // Line positions are relative to their block, so the block's own corner has to be
            // added to each underline.
            const QPointF origin = layout->blockBoundingRect(block).topLeft();
            // A text layout counts from the start of its block: in a block at position 40, a word
            // from 43 to 47 becomes 3 to 7.
            const int start = found.selectionStart() - block.position();
            const int end = found.selectionEnd() - block.position();
            const QTextLine first = blockLayout->lineForTextPosition(start);
            const QTextLine last = blockLayout->lineForTextPosition(end);
            if (!first.isValid() || !last.isValid())
                continue;
            // A word broken across lines gets one underline per line: from its start to the line's
            // end, across any full lines between, and from the last line's start to the word's
            // end.
            for (int i = first.lineNumber(); i <= last.lineNumber(); ++i) {
                const QTextLine line = blockLayout->lineAt(i);
                const double x1 = i == first.lineNumber() ? line.cursorToX(start) : line.cursorToX(line.textStart());
                const double x2 = i == last.lineNumber() ? line.cursorToX(end)
                                                         : line.cursorToX(line.textStart() + line.textLength());
                const double y = line.rect().top() + line.rect().height();
                mUnderlines.append(QLineF(origin.x() + x1, origin.y() + y, origin.x() + x2, origin.y() + y));
            }
        }
    }
}

// --- Painting --------------------------------------------------------------------------------

void TextItemContentGraphics::paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget)
{
    if (!painter || !mItem)
        return;
    // Built from the owner, since it is the box's effect and scene that decide which of the paths
    // below applies.
    const PaintContext context(mOwner, painter, option, widget);
    QTextDocument* doc = document();
    const QRectF exposed = option ? option->exposedRect : boundingRect();

    if (context.effectRendersSource) {
        // The shadow is made from the bare text.
        if (doc->isEmpty())
            return;
        painter->save();
        QAbstractTextDocumentLayout::PaintContext bare;
        // A position of -1 draws no text cursor, and with no selections passed on, no highlight
        // gets into the shadow either.
        bare.cursorPosition = -1;
        bare.palette = QPalette();
        bare.clip = exposed;
        // Clipping to an empty rectangle would hide the text altogether, so such an area is not
        // used as a clip.
        if (exposed.width() > 0.0 && exposed.height() > 0.0)
            painter->setClipRect(exposed, Qt::IntersectClip);
        doc->documentLayout()->draw(painter, bare);
        painter->restore();
        return;
    }

    if (context.contextType == PaintContextPrintPdf && isEmbossing(mItem)) {
        // The embossing die is made from black text, whatever colour the screen shows.
        std::unique_ptr<QTextDocument> black(doc->clone());
        // The recolouring is done on a clone, which leaves the document being edited untouched,
        // and merges just the foreground, so fonts and sizes stay as they are.
        QTextCursor all(black.get());
        all.select(QTextCursor::Document);
        QTextCharFormat ink;
        ink.setForeground(QBrush(Qt::black, Qt::SolidPattern));
        all.mergeCharFormat(ink);
        // The copy must wrap at the same width, or its lines would break elsewhere than in the
        // original.
        black->setTextWidth(doc->textWidth());
        painter->save();
        painter->setClipRect(boundingRect(), Qt::IntersectClip);
        QAbstractTextDocumentLayout::PaintContext plain;
        plain.clip = boundingRect();
        black->documentLayout()->draw(painter, plain);
        painter->restore();
        return;
    }

    if (mItem->showDefaultTextOverlay(context.scene))
        return;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    painter->setRenderHint(QPainter::TextAntialiasing, true);
    QStyleOptionGraphicsItem plainOption;
    if (option)
        plainOption = *option;
    else
        plainOption.exposedRect = boundingRect();
    // Clearing the state keeps the base class from drawing its dashed frame around a selected or
    // focused item.
    plainOption.state = QStyle::State_None;
    QGraphicsTextItem::paint(painter, &plainOption, widget);
    painter->restore();

    const UserDefault* settings = UserDefault::instance();
    // Spelling lines are an editing aid: they need an editor scene, the preview mode off and a
    // spelling language chosen.
    if (isEditorScene() && (mItem->hasContent() || !doc->isEmpty()) && !settings->_previewDrawingMode()
        && settings->_spellCheckLanguage() != SpellChecker::None && !mUnderlines.isEmpty()) {
        painter->save();
        painter->setPen(QPen(QBrush(Qt::red, Qt::SolidPattern), 1.5, Qt::DotLine, Qt::SquareCap, Qt::BevelJoin));
        for (const QLineF& line : std::as_const(mUnderlines)) {
            // With a bounding height of 50, an underline at 48 is drawn and one at 64 is left out,
            // as it would lie below the visible box.
            if (line.y1() <= mBoundingSize.height())
                painter->drawLine(line);
        }
        painter->restore();
    }

    if (ApplicationDefault::isThemePackVersion()) {
        painter->save();
        painter->setPen(Qt::magenta);
        painter->setFont(QFont(QStringLiteral("Arial"), 30));
        painter->drawText(boundingRect(), QString::number(mItem->typeNumber()), QTextOption());
        painter->restore();
    }
}

// --- Input -----------------------------------------------------------------------------------

void TextItemContentGraphics::setCursorForPos(const QPointF& scenePos)
{
    // The layout expects document coordinates, hence the mapping. A fuzzy hit gives the nearest
    // position for a point beside the text; a negative result leaves the cursor where it is.
    const int position = document()->documentLayout()->hitTest(mapFromScene(scenePos), Qt::FuzzyHit);
    if (position < 0)
        return;
    QTextCursor cursor = textCursor();
    cursor.setPosition(position);
    setTextCursor(cursor);
    if (mOwner)
        mOwner->emitCursorPositionChanged();
}

void TextItemContentGraphics::keyPressEvent(QKeyEvent* event)
{
    // Undo and redo belong to the edit actions, never to the document itself.
    if (event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo)) {
        event->accept();
        return;
    }
    if (document()->isEmpty() && event->matches(QKeySequence::SelectAll)) {
        event->accept();
        return;
    }
    if (event->matches(QKeySequence::InsertParagraphSeparator)) {
        // The new paragraph is wrapped in this pair so that the break and the format changes
        // around it are handled as one edit.
        setIgnoreNewBlockInsert(true);
        QGraphicsTextItem::keyPressEvent(event);
        setIgnoreNewBlockInsert(false);
    } else {
        QGraphicsTextItem::keyPressEvent(event);
    }
    // Must follow the base class, which has by now moved the cursor or removed text and may have
    // left it with an unusable format.
    fixEmptyStyle(textCursor());
    if (mOwner)
        mOwner->emitCursorPositionChanged();
}

bool TextItemContentGraphics::sceneEvent(QEvent* event)
{
    // Outside edit mode these events go to the base class unchanged.
    const bool editable = textInteractionFlags() & Qt::TextEditable;
    if (editable && (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool copy = key->matches(QKeySequence::Copy);
        const bool cut = key->matches(QKeySequence::Cut);
        const bool paste = key->matches(QKeySequence::Paste);
        const bool undo = key->matches(QKeySequence::Undo);
        const bool redo = key->matches(QKeySequence::Redo);
        if (copy || cut || undo || redo || paste) {
            // The override only claims the key; acting on it too would run the command twice.
            ActionHandler* actions = event->type() == QEvent::KeyPress ? editActions() : nullptr;
            // Reached for the shortcut override, and for a key press when there is no action
            // handler. Either way the key ends here and does not reach the document's own
            // commands.
            if (!actions) {
                event->accept();
                return true;
            }
            // Exactly one command runs per key. In the last branch the key is undo or redo, and
            // the flag says which.
            if (copy)
                actions->onCopy();
            else if (cut)
                actions->onCut();
            else if (paste)
                actions->onPaste();
            else
                actions->undoRedoHelper(undo);
            return true;
        }
    }
    if (editable && event->type() == QEvent::FocusOut) {
        // The editor keeps the keyboard until its box leaves edit mode.
        setFocus(Qt::OtherFocusReason);
        // The base class is not called, so focusOutEvent() does not run while the text is
        // editable.
        event->accept();
        return true;
    }
    return QGraphicsTextItem::sceneEvent(event);
}

void TextItemContentGraphics::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // The base class goes first, so the cursor has already moved when the owner announces it.
    QGraphicsTextItem::mousePressEvent(event);
    if (mOwner)
        mOwner->emitCursorPositionChanged();
}

void TextItemContentGraphics::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsTextItem::mouseMoveEvent(event);
    // Without the left button the pointer merely passes over the text and the cursor stays, so
    // nothing is announced.
    if (mOwner && (event->buttons() & Qt::LeftButton))
        mOwner->emitCursorPositionChanged();
}

void TextItemContentGraphics::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsTextItem::mouseDoubleClickEvent(event);
    if (mOwner)
        mOwner->emitCursorPositionChanged();
}

void TextItemContentGraphics::focusOutEvent(QFocusEvent* event)
{
    // Reached through sceneEvent() only when the text is not editable.
    QGraphicsTextItem::focusOutEvent(event);
}
