#pragma once

#include <QGraphicsProxyWidget>

// A widget embedded in the editor scene. A press on it does not end a box's edit mode.
class WidgetProxyItem : public QGraphicsProxyWidget
{
    Q_OBJECT

public:
    explicit WidgetProxyItem(QGraphicsItem* parent = nullptr);
    ~WidgetProxyItem() override;

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;
};
