#pragma once

#include <QDate>
#include <QDialog>
#include <QPointer>

class CalendarHoliday;
class CalendarHolidaySet;
class FlatImageButton;
class HolidayComboBox;
class QLineEdit;
class QTableWidget;
class Sheet;

// Creates or edits one of the user's holiday sets: its name, default type and dated entries.
// A new set exists only here until it is saved; a saved set is edited in place and written
// when the dialog closes.
class CalendarHolidaySetSettingsWidget : public QDialog
{
    Q_OBJECT

public:
    enum TableViewHeader {
        Icon = 0,
        Type = 1,
        Date = 2,
        Name = 3
    };
    Q_ENUM(TableViewHeader)

    CalendarHolidaySetSettingsWidget(CalendarHolidaySet* set, Sheet* sheet, QWidget* parent = nullptr);
    ~CalendarHolidaySetSettingsWidget() override;

    CalendarHolidaySet* holidaySet() const { return mSet.data(); }
    bool isSaved() const { return mSaved; }
    bool isNewSet() const { return mNewSet; }
    QLineEdit* nameEdit() const { return mNameEdit; }
    FlatImageButton* saveButton() const { return mSaveButton; }
    FlatImageButton* addButton() const { return mAddButton; }
    FlatImageButton* removeButton() const { return mRemoveButton; }
    HolidayComboBox* defaultTypeComboBox() const { return mDefaultType; }
    QTableWidget* table() const { return mTable; }

    HolidayComboBox* createComboBox(CalendarHoliday* holiday);
    void initModel();
    void rowToMask(CalendarHoliday* holiday, bool newRow);
    void saveSet(bool close);
    bool checkForSave() const;

Q_SIGNALS:
    void closed();
    void shown();

public Q_SLOTS:
    void done(int result) override;
    void onAddHoliday();
    void onSaveSet();
    void onRemoveHoliday();
    void onSetNameChanged();
    void onCellChanged(int row, int column);
    void onCellPressed(int row, int column);
    void onDateChoosen(QDate date);
    void onComboValueChanged(int index);
    void onShown();
    void onSetDefaultTypeChanged(int index);

protected:
    void showEvent(QShowEvent* event) override;

private:
    int rowOf(const CalendarHoliday* holiday) const;
    QDate calendarStartDate() const;

    QPointer<CalendarHolidaySet> mSet;
    QPointer<Sheet> mSheet;
    QLineEdit* mNameEdit = nullptr;
    FlatImageButton* mSaveButton = nullptr;
    FlatImageButton* mTypeIcon = nullptr;
    HolidayComboBox* mDefaultType = nullptr;
    QTableWidget* mTable = nullptr;
    FlatImageButton* mAddButton = nullptr;
    FlatImageButton* mRemoveButton = nullptr;
    bool mGuard = false;
    bool mSaved = false;
    bool mNewSet = false;
    // Set once the dialog began to close, so that it asks and writes once.
    bool mClosing = false;
};
