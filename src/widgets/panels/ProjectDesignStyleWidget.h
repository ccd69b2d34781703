/*
 * Binds a set of controls to one project's design style, held by a weak pointer. Public slots take
 * the controls' signals, the private write helpers carry the values to the style, and
 * onPropertyDidChange() brings changes from elsewhere back into the controls. The mUpdating flag
 * and project() come from the base class, so the guard is not private to this panel.
 */
#pragma once

#include "app/DataTypes.h"
#include "model/styles/ItemStyle.h"
#include "widgets/panels/PropertyWidget.h"

#include <QPointer>
#include <QTextCharFormat>

class ColorPicker;
class DoubleSpinBox;
class FontFamilyComboBox;
class FontSizeComboBox;
class NonHideAbleSideBarContainerWidget;
class ProjectDesignStyle;
class SliderValueWidget;
class SwitchCheckBox;

// The project's design style: the text boxes' default font, size and colour, copied into the
// boxes that follow it, and the image boxes' default border and shadow, which they read live.
class ProjectDesignStyleWidget : public PropertyWidget
{
    Q_OBJECT

public:
    explicit ProjectDesignStyleWidget(QWidget* parent = nullptr);
    ~ProjectDesignStyleWidget() override;

    void rowToMask(const DrawingProjectWidgetInfo& info) override;
    void propertyToControl();

    // Null before rowToMask() has found a project with a style, and again once that style is
    // deleted.
    ProjectDesignStyle* designStyle() const;
    FontFamilyComboBox* fontFamilyCombo() const { return mFontFamilyCombo; }
    FontSizeComboBox* fontSizeCombo() const { return mFontSizeCombo; }
    ColorPicker* textColorPicker() const { return mTextColorPicker; }
    SwitchCheckBox* borderSwitch() const { return mBorderSwitch; }
    QWidget* borderDetails() const { return mBorderDetails; }
    DoubleSpinBox* borderWidthSpinBox() const { return mBorderWidth; }
    ColorPicker* borderColorPicker() const { return mBorderColorPicker; }
    SwitchCheckBox* shadowSwitch() const { return mShadowSwitch; }
    QWidget* shadowDetails() const { return mShadowDetails; }
    DoubleSpinBox* shadowOffsetXSpinBox() const { return mShadowOffsetX; }
    DoubleSpinBox* shadowOffsetYSpinBox() const { return mShadowOffsetY; }
    DoubleSpinBox* shadowBlurRadiusSpinBox() const { return mShadowBlurRadius; }
    ColorPicker* shadowColorPicker() const { return mShadowColorPicker; }
    SliderValueWidget* shadowOpacitySlider() const { return mShadowOpacity; }

public Q_SLOTS:
    // Meant to be reached by signal from the font family, font size or text colour control, as it
    // looks at sender() to learn which one changed.
    void onControlValueChanged();
    // Copies the change into every text box of the project that does not own that value.
    void updateTextItems(const QTextCharFormat& newCtrlCharFormat, UseOwnPropertyEnum useOwn, bool addSpine);
    void onBorderColorChanged(const QColor& color);
    void onPenstyleChanged();
    void onBorderWidthChanged(double value);
    void onHasShadowChanged();
    void onShadowOffsetXChanged(double value);
    void onShadowOffsetYChanged(double value);
    void onShadowBlurRadiusChanged(double value);
    void onShadowColorChanged(const QColor& color);
    // Takes percent, so 35 is stored as 0.35.
    void onShadowOpacityChanged(double value);

protected:
    void setupConnections() override;

protected Q_SLOTS:
    void onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, const QVariant& oldValue,
                             const QVariant& newValue) override;

private:
    // One setter of the design style under the guard; nothing without a style.
    void writeStyle(const std::function<void(ProjectDesignStyle*)>& write);
    // The change must hold the same value that write sets, since one goes to the text boxes and
    // the other to the style; useOwn names the property whose owners are passed over.
    void writeText(const QString& text, const std::function<void(ProjectDesignStyle*)>& write,
                   const QTextCharFormat& change, UseOwnPropertyEnum useOwn, bool addSpine);

    // Not owned here; the QPointer turns null when the style is deleted, which the slots check
    // before writing.
    QPointer<ProjectDesignStyle> mDesignStyle;
    // Set once from the user defaults in the constructor; border widths are converted through it,
    // while shadow offsets and blur are passed on as they are.
    DataTypes::Unit mUnit = DataTypes::UnitMillimeter;
    NonHideAbleSideBarContainerWidget* mContainer = nullptr;
    FontFamilyComboBox* mFontFamilyCombo = nullptr;
    FontSizeComboBox* mFontSizeCombo = nullptr;
    ColorPicker* mTextColorPicker = nullptr;
    SwitchCheckBox* mBorderSwitch = nullptr;
    QWidget* mBorderDetails = nullptr;
    DoubleSpinBox* mBorderWidth = nullptr;
    ColorPicker* mBorderColorPicker = nullptr;
    SwitchCheckBox* mShadowSwitch = nullptr;
    QWidget* mShadowDetails = nullptr;
    DoubleSpinBox* mShadowOffsetX = nullptr;
    DoubleSpinBox* mShadowOffsetY = nullptr;
    DoubleSpinBox* mShadowBlurRadius = nullptr;
    ColorPicker* mShadowColorPicker = nullptr;
    SliderValueWidget* mShadowOpacity = nullptr;
};
