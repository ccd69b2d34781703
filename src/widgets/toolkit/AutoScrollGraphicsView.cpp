#include "widgets/toolkit/AutoScrollGraphicsView.h"

AutoScrollGraphicsView::AutoScrollGraphicsView(QWidget *parent)
    : QGraphicsView(parent)
{
    setRubberBandSelectionMode(Qt::IntersectsItemShape);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}
