#pragma once

#include <QGraphicsPathItem>
#include <QPainterPath>
#include <QPointF>
#include <QString>

#include <optional>

class GridContainerGraphics;

// The caption under a grid cell: a rounded plate with the text, elided in the middle when it is
// wider than the column.
class GridCaptionGraphics : public QGraphicsPathItem
{
public:
    // The plate and the text shown on it.
    struct TextPath {
        QPainterPath path;
        QString text;
    };

    explicit GridCaptionGraphics(GridContainerGraphics *container);

    GridContainerGraphics *gridContainer() const { return mContainer; }
    bool hasTextPath() const { return mTextPath.has_value(); }
    QString displayedText() const { return mTextPath ? mTextPath->text : QString(); }

    void calculateTextLayout(double columnWidth, double captionHeight);
    void adjustPosition(const QPointF &anchor, double columnWidth, double captionHeight);
    void destroyTextLayout();

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    GridContainerGraphics *mContainer = nullptr;
    QString mText;
    double mColumnWidth = -1;
    std::optional<TextPath> mTextPath;
};
