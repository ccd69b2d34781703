#pragma once

#include "model/page/DoublePageSheet.h"

// Two facing pages of a wire-bound product.
class WiredDoublePageSheet : public DoublePageSheet
{
    Q_OBJECT

public:
    explicit WiredDoublePageSheet(QObject* parent = nullptr);
    ~WiredDoublePageSheet() override;

    // A wire-bound product shows the hook; other products using this sheet show a booklet spread.
    SheetGraphics* createSheetGraphics(GraphicsScene* scene) override;
    // A folded card takes no theme-pack layouts.
    bool canChangeThemePack(int type) const override;
};
