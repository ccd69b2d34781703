#pragma once

#include <QFont>
#include <QGraphicsPathItem>
#include <QPainterPath>
#include <QSizeF>

class PreviewSheetGraphics;

// The page-number pill under a preview; it keeps its pixel size at every zoom.
class PreviewSheetCaptionGraphics : public QGraphicsPathItem
{
public:
    explicit PreviewSheetCaptionGraphics(PreviewSheetGraphics* preview);
    ~PreviewSheetCaptionGraphics() override;

    PreviewSheetGraphics* previewSheet() const;
    QFont textFont() const;
    QSizeF textSize(const QString& text, const QFont& font) const;
    // The text shown: the page number, or the sheet id and kind in the theme-pack edition.
    QString captionText() const;
    // The rounded background for a text, centred under the caption's position.
    QPainterPath pillForText(const QString& text) const;
    void adjustPosition(const QPointF& pos);
    void updateCaption();

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

private:
    // The text width the pill was made for; the pill depends on nothing else.
    double mPillTextWidth = -1.0;
};
