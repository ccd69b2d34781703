#pragma once

#include "view/sheets/SheetGraphics.h"

#include <QLinearGradient>

class DoublePageSheet;

// The view of two facing pages: the shadow of the binding towards the fold, the fold line and
// the first-page hint.
class DoublePageSheetGraphics : public SheetGraphics
{
    Q_OBJECT

public:
    DoublePageSheetGraphics(Sheet* sheet, GraphicsScene* scene, QGraphicsItem* parent = nullptr);
    ~DoublePageSheetGraphics() override;

    QString firstPageHint() const override;
    void paintLookAndFeel(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    DoublePageSheet* doublePageSheet() const;

    // Lay-flat and folded products open flat: they show the fold but no binding shadow.
    static bool opensFlat(Product::ProductType type);

protected:
    // Whether a change is the project's choice of an attribute of kind: the bindings and end
    // leaves repaint on theirs.
    bool isProjectAttributeChange(PropertyObserver* observer, PropertyKeyType key, const QVariant& newValue,
                                  const char* kind) const;

private:
    QLinearGradient mLeftPageGradient;
    QLinearGradient mRightPageGradient;
};
