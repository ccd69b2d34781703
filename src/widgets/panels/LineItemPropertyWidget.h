#pragma once

#include "widgets/panels/PropertyWidget.h"

#include <QColor>
#include <QList>
#include <QPointer>
#include <QString>

class CheckBox;
class ColorPicker;
class ComboGrid;
class DoubleSpinBox;
class Item;
class LineItem;
class PenStyleComboBox;
class RootPropertyObserver;
class SideBarContainerWidget;
class SliderValueWidget;
class SpinBox;

// What the line panel shows of a list of items, or, filled by a control, the change to write.
// Each flag tells, in a computed record, that the items differ and, in a change record, that the
// value is to be written.
struct LineControlProperties {
    LineControlProperties() = default;

    bool lineHeightFlag = false;
    double lineHeight = 1.0;
    bool penStyleFlag = false;
    int penStyle = Qt::SolidLine;
    bool opacityFlag = false;
    double lineOpacity = 1.0;
    bool verticalCountFlag = false;
    int verticalCount = 1;
    bool horizontalCountFlag = false;
    double horizontalCount = 1.0;
    bool colorFlag = false;
    QColor lineColor = QColor(0, 0, 0, 0);
    bool startFlag = false;
    QString lineTypeStart;
    bool endFlag = false;
    QString lineTypeEnd;
    bool capFlag = false;
    int capStyle = Qt::FlatCap;
    bool horizontalMarginFlag = false;
    double horizontalMargin = 0.0;
    bool verticalMarginFlag = false;
    double verticalMargin = 0.0;
    // The smallest item height of the selection: no line may be higher than its box.
    double largestLineHeight = 1.0;
};

// "Line Style": pen style, colour, opacity, height, count, caps and line ends of the selected
// lines. Each setter makes its own undo step; only an opacity drag is grouped into one.
class LineItemPropertyWidget : public PropertyWidget
{
    Q_OBJECT

public:
    explicit LineItemPropertyWidget(QWidget* parent = nullptr);
    ~LineItemPropertyWidget() override;

    void rowToMask(const DrawingProjectWidgetInfo& info) override;
    void propertyToControl();
    void controlToProperty(LineControlProperties* record);
    void calcLineControlProperties(LineControlProperties* record) const;

    PenStyleComboBox* penStyleBox() const { return mPenStyleBox; }
    DoubleSpinBox* lineHeightBox() const { return mLineHeightBox; }
    SpinBox* countBox() const { return mCountBox; }
    ColorPicker* colorPicker() const { return mColorPicker; }
    SliderValueWidget* opacitySlider() const { return mOpacitySlider; }
    ComboGrid* startPicker() const { return mStartPicker; }
    ComboGrid* endPicker() const { return mEndPicker; }
    CheckBox* roundCapsBox() const { return mRoundCapsBox; }

protected:
    void setupConnections() override;

protected Q_SLOTS:
    void onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, const QVariant& oldValue,
                             const QVariant& newValue) override;
    void onControlValueChanged();
    void onSliderValueChanging();
    void onSliderValueChanged();

private:
    QList<LineItem*> lines() const;

    QList<QPointer<Item>> mItems;
    PenStyleComboBox* mPenStyleBox = nullptr;
    DoubleSpinBox* mLineHeightBox = nullptr;
    SpinBox* mCountBox = nullptr;
    ColorPicker* mColorPicker = nullptr;
    SliderValueWidget* mOpacitySlider = nullptr;
    SideBarContainerWidget* mContainer = nullptr;
    ComboGrid* mStartPicker = nullptr;
    ComboGrid* mEndPicker = nullptr;
    CheckBox* mRoundCapsBox = nullptr;
    // The line the open opacity drag macro belongs to; null when none is open.
    QPointer<RootPropertyObserver> mDragMacroRoot;
};
