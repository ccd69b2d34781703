#pragma once

#include "widgets/panels/PropertyWidget.h"

#include <QPointer>

class EffectPropertyWidget;
class EffectValueWidget;
class FlatImageButton;
class ImageEffect;
class ImageItem;
class SideBarContainerWidget;
class TransparentWidget;

// "Image editing": the selected image box's own correction, changed on the box as undo steps,
// a way back to the original photo, and the effect summary below.
class EffectCorrectionPropertyWidget : public PropertyWidget
{
    Q_OBJECT

public:
    explicit EffectCorrectionPropertyWidget(QWidget* parent = nullptr);
    ~EffectCorrectionPropertyWidget() override;

    void init(const DrawingProjectWidgetInfo& info) override;
    void rowToMask(const DrawingProjectWidgetInfo& info) override;

    // Null while no box is shown or once it is gone.
    ImageEffect* correctionEffect() const;
    void ensureEffectEnabled();

    ImageItem* imageItem() const { return mImageItem.data(); }
    SideBarContainerWidget* container() const { return mContainer; }
    FlatImageButton* resetButton() const { return mResetButton; }
    EffectPropertyWidget* effectSummary() const { return mSummary; }
    // The correction editor of the current box, or null.
    EffectValueWidget* correctionEditor() const;

public Q_SLOTS:
    void onBackToOriginalImage();
    void onEffectActiveChanged(bool on);
    void onBackButtonHoverStateChanged(bool hovered);

protected Q_SLOTS:
    void onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, const QVariant& oldValue,
                             const QVariant& newValue) override;

protected:
    void setupConnections() override;

private:
    // The box while it is still in a document.
    ImageItem* liveImageItem() const;

    QPointer<ImageItem> mImageItem;
    // Keeps a rebuild from starting while one runs.
    bool mRebuilding = false;
    SideBarContainerWidget* mContainer = nullptr;
    TransparentWidget* mHolder = nullptr;
    FlatImageButton* mResetButton = nullptr;
    EffectPropertyWidget* mSummary = nullptr;
    QPointer<EffectValueWidget> mEditor;
};
