/*
 * Suppresses the context menu by handling its event with an empty override.
 */
#include "widgets/workspace/CustomWebEngineView.h"

CustomWebEngineView::CustomWebEngineView(QWidget *parent)
    : QWebEngineView(parent)
{
}

void CustomWebEngineView::contextMenuEvent(QContextMenuEvent *event)
{
    Q_UNUSED(event);
}
