#pragma once

#include "widgets/toolkit/StyleAbleWidget.h"

#include <QPointer>

class PreviewSheetGraphics;
class SvgImageButton;

// The row of tool buttons that floats above the first selected (or the hovered) preview.
class SheetWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    SheetWidget(PreviewSheetGraphics* preview, bool enabled, QWidget* parent);
    ~SheetWidget() override;

    // Above the preview, or over its top in the first row, kept inside the viewport.
    void adjustGeometry();
    QList<SvgImageButton*> buttons() const { return mButtons; }

private Q_SLOTS:
    void onExpand();
    void onShowImages();
    void onShowDetails();
    void onRemoveSheet();

private:
    QPointer<PreviewSheetGraphics> mPreview;
    QList<SvgImageButton*> mButtons;
};
