#pragma once

#include "widgets/toolkit/TransparentWidget.h"

#include <QPointer>

class Calendar;
class CalendarHolidaySet;
class CheckBox;
class Sheet;
class SvgImageButton;

// One saved holiday set in the calendar panel: its switch for this calendar, edit and remove.
class CalendarSetWidget : public TransparentWidget
{
    Q_OBJECT

public:
    CalendarSetWidget(Calendar* calendar, CalendarHolidaySet* set, Sheet* sheet, QWidget* parent = nullptr);
    ~CalendarSetWidget() override;

    // Shows whether the set is switched on for the calendar, reporting nothing.
    void refreshActiveState();

    CalendarHolidaySet* holidaySet() const;
    CheckBox* checkBox() const { return mCheckBox; }
    SvgImageButton* modifyButton() const { return mModifyButton; }
    SvgImageButton* removeButton() const { return mRemoveButton; }

Q_SIGNALS:
    void reloadList();

public Q_SLOTS:
    void onRemoveSet();
    void onModifySet();
    void onSetActive();

private:
    QPointer<Calendar> mCalendar;
    QPointer<CalendarHolidaySet> mSet;
    QPointer<Sheet> mSheet;
    CheckBox* mCheckBox = nullptr;
    SvgImageButton* mModifyButton = nullptr;
    SvgImageButton* mRemoveButton = nullptr;
};
