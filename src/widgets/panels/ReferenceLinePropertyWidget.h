#pragma once

#include "widgets/panels/PropertyWidget.h"

#include <QPointer>

class DoubleSpinBox;
class GraphicsScene;
class ReferenceLine;
class Sheet;
class SideBarContainerWidget;
class SwitchCheckBox;

// "Reference Line": the selected guide line's position from the crop box's edge, always in
// millimetres, and the application-wide switch that fixes all guide lines in place.
class ReferenceLinePropertyWidget : public PropertyWidget
{
    Q_OBJECT

public:
    explicit ReferenceLinePropertyWidget(QWidget* parent = nullptr);

    void rowToMask(const DrawingProjectWidgetInfo& info) override;
    void propertyToControl();

    DoubleSpinBox* positionBox() const { return mPositionBox; }
    SwitchCheckBox* fixationSwitch() const { return mFixationSwitch; }

protected:
    void setupConnections() override;

protected Q_SLOTS:
    void onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, const QVariant& oldValue,
                             const QVariant& newValue) override;

private:
    // The edge the position is measured from and the extent it may reach, across the line.
    bool offsetAndLimit(double* offset, double* limit) const;
    void onPositionChanged(double value);
    void onFixationClicked();
    void onFixationSettingChanged();

    SideBarContainerWidget* mContainer = nullptr;
    DoubleSpinBox* mPositionBox = nullptr;
    SwitchCheckBox* mFixationSwitch = nullptr;
    QPointer<ReferenceLine> mLine;
    QPointer<GraphicsScene> mScene;
    QPointer<Sheet> mSheet;
};
