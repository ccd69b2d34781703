#pragma once

#include "view/items/InputValidatingTextItemGraphics.h"

class EmbossingTextItem;
class OutstandingErrorItem;

// The view of an embossed text. In the editor it marks a front text that stands outside the
// cover's embossing areas as outstanding and shows a badge on it; its text follows the
// project's embossing colour and the item's embossing font.
class EmbossingTextItemGraphics : public InputValidatingTextItemGraphics
{
    Q_OBJECT

public:
    EmbossingTextItemGraphics(EmbossingTextItem* item, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~EmbossingTextItemGraphics() override;

    EmbossingTextItem* embossingTextItem() const;
    OutstandingErrorItem* errorMarker() const { return mErrorMarker; }
    // The hover actor deletes its children with the scene, the badge among them.
    void forgetErrorMarker(OutstandingErrorItem* marker);
    // Sets the item's outstanding flag from where its text stands on a material cover.
    void checkItemIsOutstanding() override;
    void checkItemIsOutstandingVisibility() const override;
    void paintWarning(const PaintContext& context) const override;
    void updateColor();
    void updateFont();

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

public Q_SLOTS:
    void onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, QVariant oldValue,
                             QVariant newValue) override;

private:
    void mergeIntoDocument(const QTextCharFormat& format);

    OutstandingErrorItem* mErrorMarker = nullptr;
};
