#pragma once

#include <QString>
#include <QVariant>

// Description of one effect parameter: its property, label, range, default and editor control.
struct ImageEffectValueSpec
{
    enum WidgetType : int {
        SliderControl = 0,
        CheckBoxControl = 2
    };

    // Static text; the property key of the parameter.
    const char* propertyName = nullptr;
    QString displayName;
    QVariant minimum;
    QVariant defaultValue;
    QVariant maximum;
    int widgetType = SliderControl;
};
