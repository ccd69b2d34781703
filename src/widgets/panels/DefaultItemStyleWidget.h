#pragma once

#include "app/DataTypes.h"
#include "widgets/panels/PropertyWidget.h"

#include <QList>
#include <functional>
#include <QPointer>

class CheckBox;
class ColorPicker;
class ComboGrid;
class DefaultItemStyle;
class DoubleSpinBox;
class FlatImageButton;
class ImageItem;
class NonHideAbleSideBarContainerWidget;
class QFrame;
class QHBoxLayout;
class QLineEdit;
class SliderValueWidget;
class SvgImageButton;
class SwitchCheckBox;

// The box style of the selected image boxes, or embedded in the text panel, of the selected text
// boxes: fill, opacity, border, outline, stencil, shadow and print optimisation. Every change goes
// to all edited styles at once.
class DefaultItemStyleWidget : public PropertyWidget
{
    Q_OBJECT

public:
    // The parts of the print-optimisation row, which the background panel shows as well.
    struct OptimizeImageInPdfToggle {
        SwitchCheckBox* toggle = nullptr;
        SvgImageButton* infoButton = nullptr;
        QHBoxLayout* layout = nullptr;
    };

    DefaultItemStyleWidget(QWidget* parent, bool textMode);
    ~DefaultItemStyleWidget() override;

    static OptimizeImageInPdfToggle createOptimizeImageInPdfToggle(QWidget* parent);
    // The information page of the print optimisation, when the server names a web address.
    static void openOptimizeImageInformation();

    // The typed width brought onto the spin box's quarter steps, ties upward.
    static double snapToQuarter(double value);
    // A spin box of a shadow offset or blur radius.
    static DoubleSpinBox* createShadowSpinBox(double minimum, double maximum, QWidget* parent);

    bool isTextMode() const { return mTextMode; }
    // The edited styles that still live, in selection order.
    QList<DefaultItemStyle*> editedStyles() const;

    // The controls, for the hosts and the tests that drive them.
    ColorPicker* fillColorPicker() const { return mFillColorPicker; }
    SliderValueWidget* backgroundOpacitySlider() const { return mBackgroundOpacitySlider; }
    SliderValueWidget* opacitySlider() const { return mOpacitySlider; }
    SwitchCheckBox* optimizeImageInPdfToggle() const { return mOptimize.toggle; }
    SvgImageButton* optimizeImageInPdfButton() const { return mOptimize.infoButton; }
    ComboGrid* shapePicker() const { return mShapePicker; }
    ComboGrid* stencilPicker() const { return mStencilPicker; }
    CheckBox* borderCheckBox() const { return mBorderCheckBox; }
    DoubleSpinBox* borderWidthSpinBox() const { return mBorderWidthSpinBox; }
    ColorPicker* borderColorPicker() const { return mBorderColorPicker; }
    CheckBox* roundCornersCheckBox() const { return mRoundCornersCheckBox; }
    SliderValueWidget* roundCornerSlider() const { return mRoundCornerSlider; }
    CheckBox* shadowCheckBox() const { return mShadowCheckBox; }
    DoubleSpinBox* shadowOffsetXSpinBox() const { return mShadowOffsetXSpinBox; }
    DoubleSpinBox* shadowOffsetYSpinBox() const { return mShadowOffsetYSpinBox; }
    DoubleSpinBox* shadowBlurRadiusSpinBox() const { return mShadowBlurRadiusSpinBox; }
    ColorPicker* shadowColorPicker() const { return mShadowColorPicker; }
    SliderValueWidget* shadowOpacitySlider() const { return mShadowOpacitySlider; }
    FlatImageButton* useProjectDesignStyleButton() const { return mUseProjectDesignStyleButton; }
    QLineEdit* imageLabelEdit() const { return mImageLabelEdit; }

    QWidget* optimizeRow() const { return mOptimizeRow; }
    QWidget* shapeRow() const { return mShapeRow; }
    QWidget* stencilRow() const { return mStencilRow; }
    QWidget* borderDetailsRow() const { return mBorderDetailsRow; }
    QWidget* roundCornersRow() const { return mRoundCornersRow; }
    QWidget* roundCornerSliderRow() const { return mRoundCornerSliderRow; }
    QWidget* shadowDetailsRow() const { return mShadowDetailsRow; }
    QWidget* imageLabelRow() const { return mImageLabelRow; }

public Q_SLOTS:
    void rowToMask(const DrawingProjectWidgetInfo& info) override;

protected:
    void setupConnections() override;

private Q_SLOTS:
    void onUseProjectDesignStyleClicked();
    void onFillColorChanged(QColor color);
    void onBorderColorChanged(QColor color);
    void onPenstyleChanged();
    void onAlphaChanged(double value);
    void onBackgroundAlphaChanged(double value);
    void onRoundCornersValueChanged(double value);
    void onBorderWidthChanged(double value);
    void onShapePathChanged();
    void onStencilChanged();
    void onImageLabelChanged(QString text);
    void onHasShadowChanged();
    void onHasRoundCornersChanged();
    void onShadowOffsetXChanged(double value);
    void onShadowOffsetYChanged(double value);
    void onShadowBlurRadiusChanged(double value);
    void onShadowColorChanged(QColor color);
    void onShadowOpacityChanged(double value);
    void onOptimizeImageInPdfChanged();
    void onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, const QVariant& oldValue,
                             const QVariant& newValue) override;

private:
    void buildControls();
    SliderValueWidget* createPercentSlider(double value);

    // The common value of a property over the edited styles, or an invalid variant when they differ.
    QVariant commonValue(const char* property) const;
    QString commonShapeId(bool* common) const;

    void updateFillColorPicker();
    void updateBorderColorPicker();
    void updateBorderWidthSlider();
    void updateAlphaSlider();
    void updateBackgroundAlphaSlider();
    void updatePenStyleCombo();
    void updateShadowColorPicker();
    void updateShadowOpacitySlider();
    void updateShadowOffsetXSpinBox();
    void updateShadowOffsetYSpinBox();
    void updateShadowBlurRadiusSpinBox();
    void updateHasShadowCheckBox();
    void updateHasRoundCornersCheckBox();
    void updateroundCornerSlider();
    void updateShapePathCombo();
    void updateStencilCombo();
    void updateImagelabel();
    void updateOptimizeImageInPdfToggle();

    // Writes every edited style under the guard, inside one macro unless the text is empty.
    void writeStyles(const QString& macroText, const std::function<void(DefaultItemStyle*)>& write);
    void beginMacro(const QString& text);
    void endMacro();
    // Half the shorter side of the style's item; 0 when it has none or a side is empty.
    static double cornerBase(const DefaultItemStyle* style);
    bool isEditedStyle(const QObject* object) const;

    bool mTextMode = false;
    bool mHasImageItems = false;
    DataTypes::Unit mUnit = DataTypes::UnitMillimeter;
    QList<QPointer<DefaultItemStyle>> mStyles;

    NonHideAbleSideBarContainerWidget* mContainer = nullptr;
    ColorPicker* mFillColorPicker = nullptr;
    SliderValueWidget* mBackgroundOpacitySlider = nullptr;
    SliderValueWidget* mOpacitySlider = nullptr;
    OptimizeImageInPdfToggle mOptimize;
    ComboGrid* mShapePicker = nullptr;
    ComboGrid* mStencilPicker = nullptr;
    CheckBox* mBorderCheckBox = nullptr;
    DoubleSpinBox* mBorderWidthSpinBox = nullptr;
    ColorPicker* mBorderColorPicker = nullptr;
    CheckBox* mRoundCornersCheckBox = nullptr;
    SliderValueWidget* mRoundCornerSlider = nullptr;
    CheckBox* mShadowCheckBox = nullptr;
    DoubleSpinBox* mShadowOffsetXSpinBox = nullptr;
    DoubleSpinBox* mShadowOffsetYSpinBox = nullptr;
    DoubleSpinBox* mShadowBlurRadiusSpinBox = nullptr;
    ColorPicker* mShadowColorPicker = nullptr;
    SliderValueWidget* mShadowOpacitySlider = nullptr;
    FlatImageButton* mUseProjectDesignStyleButton = nullptr;
    QLineEdit* mImageLabelEdit = nullptr;

    QWidget* mOptimizeRow = nullptr;
    QWidget* mShapeRow = nullptr;
    QWidget* mShapeSeparator = nullptr;
    QWidget* mStencilRow = nullptr;
    QWidget* mBorderDetailsRow = nullptr;
    QWidget* mRoundCornersRow = nullptr;
    QWidget* mRoundCornerSliderRow = nullptr;
    QWidget* mRoundCornersSeparator = nullptr;
    QWidget* mShadowDetailsRow = nullptr;
    QWidget* mImageLabelRow = nullptr;
};
