#pragma once

#include "model/page/InputValidatingTextItem.h"

#include <QPointer>

class SpineBackgroundColorStyle;
class SpineBackgroundImageItem;

// The text on the spine of a book. The cover places it along the spine and links it to the
// spine's background; the user types into it but never moves, resizes or turns it.
class SpineTextItem : public InputValidatingTextItem
{
    Q_OBJECT

public:
    explicit SpineTextItem(QObject* parent = nullptr);
    ~SpineTextItem() override;

    void init(const QPointF& pos, const QSizeF& size) override;
    bool canStartGeometryChange() const override;
    double documentMargin() const override;
    // Keeps the spine text's own size while taking the design's family and colour.
    void updateProjectDesignStyle(ProjectDesignStyle* style) override;
    bool isTabAllowed() const override;
    QGraphicsItem* createGraphicsItemForScene(GraphicsScene* scene) override;

    virtual void setSpineBackgroundItem(SpineBackgroundImageItem* item);
    SpineBackgroundImageItem* spineBackgroundItem() const;
    // The linked background's colour style; null without one or for a style of another kind.
    SpineBackgroundColorStyle* spineBackgroundStyle() const;

private:
    // The background layer owns the item.
    QPointer<Item> mSpineBackgroundItem;
};
