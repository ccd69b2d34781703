/*
 * Draws the caption plate of one grid container. The container calls adjustPosition, which has
 * calculateTextLayout fetch the caption, elide it and store plate and text in mTextPath; paint
 * then draws from that stored layout and asks the container for its selected and hovered state. An
 * empty mTextPath means there is no caption to show, and the item hides itself.
 */
#include "widgets/toolkit/GridCaptionGraphics.h"

#include "app/UserDefault.h"
#include "widgets/toolkit/GridContainerGraphics.h"
#include "widgets/toolkit/GridGraphics.h"

#include <QFontMetricsF>
#include <QPainter>

GridCaptionGraphics::GridCaptionGraphics(GridContainerGraphics *container)
    : QGraphicsPathItem(container)
    , mContainer(container)
{
    // The plate keeps its size on screen when the view is scaled.
    setFlag(QGraphicsItem::ItemIgnoresTransformations);
    setPen(Qt::NoPen);
}

void GridCaptionGraphics::calculateTextLayout(double columnWidth, double captionHeight)
{
    const GridGraphics *grid = mContainer->grid();
    QString caption;
    if (grid && grid->showCaptions() && grid->gridCaptionHeight() > 0)
        caption = mContainer->delegateCaption();
    if (captionHeight <= 0 || caption.isEmpty()) {
        mContainer->setToolTip(QString());
        destroyTextLayout();
        return;
    }
    // With the same caption and column width the stored plate, text and tooltip stay, and nothing
    // is measured again.
    if (mTextPath && caption == mText && columnWidth == mColumnWidth)
        return;

    const QFontMetricsF metrics(grid->captionFont());
    QString shown = caption;
    double width = metrics.horizontalAdvance(shown);
    QString toolTip;
    // The plate is 8 wider than its text, so a column of 100 leaves 92 for the text. A longer
    // caption is elided to that and shown whole in the tooltip.
    if (width > columnWidth - 8) {
        shown = metrics.elidedText(caption, Qt::ElideMiddle, columnWidth - 8);
        width = metrics.horizontalAdvance(shown);
        toolTip = caption;
    }
    mContainer->setToolTip(toolTip);
    // Centred on x = 0, the anchor's column: a text 92 wide with a caption height of 30 gives x
    // -50, y 5, width 100, height 20.
    const QRectF plate(-(width + 8) / 2, 5, width + 8, captionHeight - 10);
    if (mTextPath && mTextPath->text == shown && mTextPath->path.boundingRect() == plate)
        return;
    destroyTextLayout();
    mText = caption;
    mColumnWidth = columnWidth;
    TextPath textPath;
    textPath.path.addRoundedRect(plate, 4, 4);
    textPath.text = shown;
    mTextPath = textPath;
}

void GridCaptionGraphics::adjustPosition(const QPointF &anchor, double columnWidth, double captionHeight)
{
    calculateTextLayout(columnWidth, captionHeight);
    if (mTextPath) {
        setPos(anchor);
        setPath(mTextPath->path);
    }
    setVisible(mTextPath.has_value());
}

void GridCaptionGraphics::destroyTextLayout()
{
    mText.clear();
    mColumnWidth = -1;
    mTextPath.reset();
}

void GridCaptionGraphics::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    Q_UNUSED(option);
    Q_UNUSED(widget);
    const GridGraphics *grid = mContainer->grid();
    if (!mTextPath || !grid)
        return;
    QColor fill = Qt::transparent;
    QColor text = UserDefault::gridForeGroundColor();
    if (mContainer->isGridSelected()) {
        fill = grid->selectionColor();
        text = Qt::white;
    } else if (mContainer->isGridHovered()) {
        fill = Qt::darkGray;
        text = Qt::white;
    }
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->fillPath(mTextPath->path, fill);
    painter->setPen(text);
    painter->setFont(grid->captionFont());
    painter->drawText(mTextPath->path.boundingRect(), Qt::AlignCenter, mTextPath->text);
    painter->restore();
}
