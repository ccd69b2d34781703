/*
 * Declares a side panel built around a list of Control records, each pairing a model key with the
 * widget that edits it. Its slots carry values in both directions: propertyToControl and
 * propertyToPresetWidget towards the controls, controlToProperty and presetControlToProperty
 * towards the model. The calendar, the sheets and the family member edits are held as QPointers,
 * which turn null once the object is destroyed, so they need a check before use. The remaining
 * widget members are raw pointers that start out null.
 */
#pragma once

#include "widgets/panels/PropertyWidget.h"
#include "widgets/toolkit/TransparentWidget.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>

class Calendar;
class CalendarColorPreset;
class CalendarColorPresetWidget;
class CalendarSetWidget;
class ComboBox;
class FlatImageButton;
class HolidayListChooser;
class QLineEdit;
class QTimer;
class QVBoxLayout;
class SideBarContainerWidget;
class Sheet;

// The calendar settings of a calendar project: start month and year, language, style, the
// month grid's colours by preset or one by one, background opacity, the family planner's
// column titles, week numbers and holidays. Every write goes to the project's calendar or its
// style attribute, one undo step each.
class CalendarPropertyWidget : public PropertyWidget
{
    Q_OBJECT

public:
    // One choice of a combo box: its text and the value written when it is chosen.
    struct ComboData {
        QString text;
        QVariant value;
    };

    explicit CalendarPropertyWidget(QWidget* parent = nullptr);
    ~CalendarPropertyWidget() override;

    void rowToMask(const DrawingProjectWidgetInfo& info) override;

    Calendar* calendar() const;
    // The control of a key; null for a key without one.
    QWidget* control(PropertyKeyType key) const;
    ComboBox* styleComboBox() const { return mStyleCombo; }
    ComboBox* startYearComboBox() const { return mStartYearCombo; }
    HolidayListChooser* holidayListChooser() const { return mChooser; }
    QWidget* colorArea() const { return mColorArea; }
    QWidget* familyMemberColorRow() const { return mFamilyMemberColorRow; }
    QWidget* countColumnsRow() const { return mCountColumnsRow; }
    // Hands out plain pointers by value while the field stores QPointers. An entry in the returned
    // list does not turn null when its edit is deleted, so use the list at once and do not keep
    // it.
    QList<QLineEdit*> familyMemberEdits() const;
    QList<CalendarColorPresetWidget*> presetWidgets() const { return mPresetWidgets; }
    QWidget* holidaySetArea() const { return mHolidaySetArea; }
    FlatImageButton* addSetButton() const { return mAddSetButton; }
    QList<CalendarSetWidget*> holidaySetWidgets() const;

public Q_SLOTS:
    void propertyToControl(PropertyKeyType property, bool force);
    // Two overloads share this name, so a connect by member pointer has to pick one with
    // qOverload.
    void propertyToControl(PropertyKeyType property) { propertyToControl(property, false); }
    void controlToProperty();
    void onSliderStarted();
    void onSliderFinished();
    void onAddHolidaySet();
    void reloadCalendarStyleList();
    void propertyToPresetWidget();
    void presetControlToProperty();
    void createFamilyMembersWidget();
    void onFamilyMemberEditFinished();
    void onFamilyMemberEdited();

protected:
    void setupConnections() override;

protected Q_SLOTS:
    void onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, const QVariant& oldValue,
                             const QVariant& newValue) override;

private:
    // Ties a model key to its caption and widget. The choices stay empty for a widget that has no
    // fixed list of values, which is also the default in addControl.
    struct Control {
        PropertyKeyType key = nullptr;
        QString caption;
        QWidget* widget = nullptr;
        QList<ComboData> choices;
    };

    QWidget* addControl(PropertyKeyType key, const QString& caption, QWidget* widget,
                        const QList<ComboData>& choices = {});
    QWidget* colorWidget(PropertyKeyType key, const QString& caption);
    void setComboValues(ComboBox* box, const QList<ComboData>& choices);
    void reloadStartYearList();
    void updateStartYearInactiveState();
    void setCalendarPropertiesVisibility(PropertyKeyType key);
    void fillStyleList();
    const Control* controlFor(PropertyKeyType key) const;
    const Control* controlOf(const QObject* widget) const;
    QVariant modelValue(PropertyKeyType key) const;
    void writeValue(PropertyKeyType key, const QVariant& value);
    bool isFamilyPlanner() const;
    bool isMonthlyPlanner() const;
    void setColorAreaVisible(bool visible);

    QPointer<Calendar> mCalendar;
    QList<QPointer<Sheet>> mSheets;
    // The records are stored by value, so a pointer to one of them can dangle after the list
    // grows. Finish adding controls before holding on to such a pointer.
    QList<Control> mControls;
    SideBarContainerWidget* mContainer = nullptr;
    ComboBox* mStyleCombo = nullptr;
    ComboBox* mStartYearCombo = nullptr;
    HolidayListChooser* mChooser = nullptr;
    TransparentWidget* mColorArea = nullptr;
    QWidget* mFamilyMemberColorRow = nullptr;
    QWidget* mCountColumnsRow = nullptr;
    TransparentWidget* mFamilyMembersArea = nullptr;
    // An edit that is deleted on its own leaves a null entry here rather than a shorter list, so
    // the size can exceed the number of live edits.
    QList<QPointer<QLineEdit>> mFamilyMemberEdits;
    QList<CalendarColorPresetWidget*> mPresetWidgets;
    QList<CalendarColorPreset*> mPresets;
    TransparentWidget* mHolidaySetArea = nullptr;
    FlatImageButton* mAddSetButton = nullptr;
    QTimer* mFamilyMemberTimer = nullptr;
    bool mPresetGuard = false;
};
