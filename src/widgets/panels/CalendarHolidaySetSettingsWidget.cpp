/*
 * Edits one holiday set in a modal dialog: its name, its default type and a table with one row per
 * holiday. Edits go straight into the set and its holidays, and rowToMask then refreshes the row
 * from the model. Table items and combo boxes carry their holiday, so handlers find it without
 * remembering row numbers, which sorting changes. mGuard keeps the dialog's own table updates from
 * being taken for user input. Leaving the dialog ends in done, which writes a stored set or offers
 * to save one that isn't stored.
 */
#include "widgets/panels/CalendarHolidaySetSettingsWidget.h"

#include "app/UserDefault.h"
#include "controller/DocumentManager.h"
#include "model/calendar/Calendar.h"
#include "model/calendar/CalendarHoliday.h"
#include "model/calendar/CalendarHolidaySet.h"
#include "model/calendar/CalendarPageSheet.h"
#include "model/project/Project.h"
#include "widgets/panels/FolvaneTableItem.h"
#include "widgets/panels/HolidayComboBox.h"
#include "widgets/panels/HolidayDateChooser.h"
#include "widgets/panels/TableDateItem.h"
#include "widgets/toolkit/FlatImageButton.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/toolkit/PopOverNew.h"

#include <QCloseEvent>
#include <QCursor>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QScopedValueRollback>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QSize kDialogSize(800, 600);
constexpr int kPopupDrop = 160;

// Null when there is no document manager, no active project or no calendar in it; callers have to
// handle that case.
Calendar* activeCalendar()
{
    if (!DocumentManager::isInitialized())
        return nullptr;
    Project* project = DocumentManager::instance()->activeProject();
    return project ? project->calendar() : nullptr;
}

} // namespace

// mNewSet is taken from the argument, not from mSet, because mSet is filled further down. It
// therefore still tells the destructor that the dialog created the set itself.
CalendarHolidaySetSettingsWidget::CalendarHolidaySetSettingsWidget(CalendarHolidaySet* set, Sheet* sheet,
                                                                   QWidget* parent)
    : QDialog(parent)
    , mSet(set)
    , mSheet(sheet)
    , mNewSet(set == nullptr)
{
    GuiBase::applyStyleSheet(this);
    setFixedSize(kDialogSize);
    setWindowModality(Qt::ApplicationModal);
    setObjectName(QStringLiteral("CalendarHolidaySetSettingsWidget"));

    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout();
    form->setContentsMargins(0, 0, 0, 0);
    form->setLabelAlignment(Qt::Alignment(5));
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    mNameEdit = new QLineEdit(this);
    if (mNewSet) {
        auto* nameRow = new QHBoxLayout();
        nameRow->addWidget(mNameEdit, 1);
        nameRow->addSpacing(10);
        mSaveButton = new FlatImageButton(tr("Save Set"), this);
        connect(mSaveButton, &QAbstractButton::clicked, this, &CalendarHolidaySetSettingsWidget::onSaveSet);
        nameRow->addWidget(mSaveButton);
        form->addRow(tr("Set Name:"), nameRow);
        form->setSpacing(5);
    } else {
        form->addRow(tr("Set Name:"), mNameEdit);
        form->setSpacing(10);
    }
    connect(mNameEdit, &QLineEdit::textChanged, this, &CalendarHolidaySetSettingsWidget::onSetNameChanged);
    auto* typeRow = new QHBoxLayout();
    mTypeIcon = new FlatImageButton(this);
    mTypeIcon->setFixedSize(22, 22);
    typeRow->addWidget(mTypeIcon, 0, Qt::AlignLeft);
    // The box for the default type has no holiday, so createComboBox doesn't connect it to the row
    // handler; it gets its own handler below.
    mDefaultType = createComboBox(nullptr);
    mDefaultType->setParent(this);
    typeRow->addWidget(mDefaultType, 1);
    form->addRow(tr("Default Set Type:"), typeRow);
    layout->addLayout(form);

    mTable = new QTableWidget(this);
    initModel();
    layout->addWidget(mTable, 1);
    auto* buttons = new QHBoxLayout();
    buttons->setContentsMargins(0, 0, 0, 0);
    mRemoveButton = new FlatImageButton(tr("Remove Holiday"), this);
    mAddButton = new FlatImageButton(tr("Add Holiday"), this);
    connect(mRemoveButton, &QAbstractButton::clicked, this, &CalendarHolidaySetSettingsWidget::onRemoveHoliday);
    connect(mAddButton, &QAbstractButton::clicked, this, &CalendarHolidaySetSettingsWidget::onAddHoliday);
    buttons->addWidget(mRemoveButton);
    buttons->addWidget(mAddButton);
    layout->addLayout(buttons);

    // The rows are filled before the table signals are connected. A new set is created only in the
    // other branch, after the controls exist.
    if (mSet) {
        mNameEdit->setText(mSet->name());
        for (CalendarHoliday* holiday : mSet->calendarHolidays())
            rowToMask(holiday, true);
        mTable->sortByColumn(Date, Qt::AscendingOrder);
    } else {
        mSet = new CalendarHolidaySet();
        mSet->init();
    }
    connect(mDefaultType, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CalendarHolidaySetSettingsWidget::onSetDefaultTypeChanged);
    connect(mTable, &QTableWidget::cellChanged, this, &CalendarHolidaySetSettingsWidget::onCellChanged);
    connect(mTable, &QTableWidget::cellPressed, this, &CalendarHolidaySetSettingsWidget::onCellPressed);
    // Queued, so onShown runs from the event loop after the show event has been handled.
    connect(this, &CalendarHolidaySetSettingsWidget::shown, this, &CalendarHolidaySetSettingsWidget::onShown,
            Qt::QueuedConnection);
    const int standard = mDefaultType->findData(int(mSet->standardType()));
    // Adding the first entry already put the box on index 0, and setting 0 again would emit
    // nothing, leaving the type icon empty. Going through -1 forces the signal; the handler
    // ignores the -1 itself. A type that isn't in the list falls back to 0, which is then also
    // written to the set.
    mDefaultType->setCurrentIndex(-1);
    mDefaultType->setCurrentIndex(standard < 0 ? 0 : standard);
}

// A set passed in by the caller is never deleted here. The lookup by hash also spares a new set
// that the saved sets already hold.
CalendarHolidaySetSettingsWidget::~CalendarHolidaySetSettingsWidget()
{
    // A new set that was never saved lives nowhere else.
    if (mNewSet && !mSaved && mSet && !UserDefault::instance()->_savedCalendarSet(mSet->hash()))
        delete mSet.data();
}

// The handlers cast the box index straight to CalendarHolidayType, so the captions must stay in
// the order of the enum values, 0 to 4. The box is returned without a parent; the caller places it
// in the table or gives it one.
HolidayComboBox* CalendarHolidaySetSettingsWidget::createComboBox(CalendarHoliday* holiday)
{
    auto* box = new HolidayComboBox(holiday);
    const QString captions[] = {tr("No Icon"), tr("Event"), tr("Birthday"), tr("Dead"), tr("Wedding")};
    for (int type = 0; type < 5; ++type)
        box->addItem(QIcon(), captions[type], type);
    if (holiday)
        connect(box, qOverload<int>(&QComboBox::currentIndexChanged), this,
                &CalendarHolidaySetSettingsWidget::onComboValueChanged);
    return box;
}

void CalendarHolidaySetSettingsWidget::initModel()
{
    mTable->setColumnCount(4);
    // The labels are assigned by position, so this order has to agree with the column constants
    // used for the cells.
    mTable->setHorizontalHeaderLabels({tr("Icon"), tr("Type"), tr("Date"), tr("Name")});
    mTable->horizontalHeader()->setStretchLastSection(true);
    mTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    mTable->setSelectionMode(QAbstractItemView::SingleSelection);
}

// Compares pointers through the icon column, which rowToMask fills with FolvaneTableItem objects;
// the static cast relies on that. Returns -1 if no row shows the holiday.
int CalendarHolidaySetSettingsWidget::rowOf(const CalendarHoliday* holiday) const
{
    for (int row = 0; row < mTable->rowCount(); ++row) {
        auto* item = static_cast<FolvaneTableItem*>(mTable->item(row, Icon));
        if (item && item->holiday() == holiday)
            return row;
    }
    return -1;
}

// Writes one holiday into its row and appends a row if none is found. Does nothing while another
// guarded handler is running.
void CalendarHolidaySetSettingsWidget::rowToMask(CalendarHoliday* holiday, bool newRow)
{
    if (mGuard || !holiday)
        return;
    QScopedValueRollback<bool> guard(mGuard, true);
    // With sorting on, filling a cell of the sort column could move the row at once, and the
    // following writes by row number would hit another holiday.
    mTable->setSortingEnabled(false);
    // newRow skips the search. Otherwise a holiday that isn't in the set, or has no row yet, also
    // gives -1 and gets a fresh row.
    int row = (!newRow && mSet && mSet->calendarHolidays().contains(holiday)) ? rowOf(holiday) : -1;
    if (row < 0) {
        row = mTable->rowCount();
        mTable->insertRow(row);
        auto* icon = new FolvaneTableItem(holiday);
        icon->setFlags(icon->flags() & ~Qt::ItemIsEditable);
        mTable->setItem(row, Icon, icon);
        mTable->setCellWidget(row, Type, createComboBox(holiday));
        mTable->setItem(row, Name, new FolvaneTableItem(holiday));
        mTable->setItem(row, Date, new TableDateItem(holiday));
    }
    if (auto* type = qobject_cast<HolidayComboBox*>(mTable->cellWidget(row, Type))) {
        // Without the blocker this would reach onComboValueChanged as if the user had picked the
        // type.
        const QSignalBlocker quiet(type);
        type->setCurrentIndex(type->findData(int(holiday->holidayType())));
    }
    mTable->item(row, Icon)->setData(Qt::DecorationRole, holiday->pixmapForType());
    mTable->item(row, Name)->setText(holiday->holidayDescription());
    // Without a calendar the holiday's own date is shown.
    const Calendar* calendar = activeCalendar();
    const QDate shown = calendar ? holiday->dateForCalendar(calendar) : holiday->date();
    mTable->item(row, Date)->setText(QLocale().toString(shown, QStringLiteral("ddd MMMM d")));
    // The text leaves out the year, so the full date is kept beside it as data.
    mTable->item(row, Date)->setData(Qt::UserRole, shown);
    mTable->resizeColumnsToContents();
    mTable->resizeRowsToContents();
    mTable->horizontalHeader()->setStretchLastSection(true);
    // Turning sorting back on sorts immediately, so the row number is no longer valid after this
    // line.
    mTable->setSortingEnabled(true);
}

QDate CalendarHolidaySetSettingsWidget::calendarStartDate() const
{
    const Calendar* calendar = activeCalendar();
    return calendar ? calendar->startDate() : QDate();
}

// The new holiday starts on the date of the calendar page if the sheet is one, otherwise on the
// calendar's first day. If the resulting date is invalid, the holiday keeps the one it was
// constructed with. Its type is the set's current default.
void CalendarHolidaySetSettingsWidget::onAddHoliday()
{
    if (!mSet)
        return;
    auto* holiday = new CalendarHoliday();
    QDate date = calendarStartDate();
    if (auto* page = qobject_cast<CalendarPageSheet*>(mSheet.data()))
        date = page->calendarSheetDate();
    if (date.isValid())
        holiday->setDate(date);
    holiday->setHolidayType(mSet->standardType());
    mSet->addCalendarHoliday(holiday);
    rowToMask(holiday, true);
}

void CalendarHolidaySetSettingsWidget::onRemoveHoliday()
{
    const QList<QTableWidgetItem*> selected = mTable->selectedItems();
    if (selected.isEmpty() || !mSet)
        return;
    auto* item = static_cast<FolvaneTableItem*>(mTable->item(selected.constFirst()->row(), Icon));
    CalendarHoliday* holiday = item ? item->holiday() : nullptr;
    const int row = selected.constFirst()->row();
    // The holiday is deleted only once the set has let go of it, and only later, because the cells
    // of its row still point to it until removeRow.
    if (holiday && mSet->removeCalendarHoliday(holiday))
        holiday->deleteLater();
    mTable->removeRow(row);
}

// Only names are typed into cells. Types come in through the combo boxes and dates through the
// chooser, so other columns are ignored.
void CalendarHolidaySetSettingsWidget::onCellChanged(int row, int column)
{
    if (mGuard)
        return;
    QScopedValueRollback<bool> guard(mGuard, true);
    if (column != Name)
        return;
    auto* item = static_cast<FolvaneTableItem*>(mTable->item(row, Name));
    if (item && item->holiday())
        item->holiday()->setHolidayDescription(item->text());
}

void CalendarHolidaySetSettingsWidget::onCellPressed(int row, int column)
{
    if (mGuard || column != Date)
        return;
    QScopedValueRollback<bool> guard(mGuard, true);
    auto* item = static_cast<FolvaneTableItem*>(mTable->item(row, Date));
    CalendarHoliday* holiday = item ? item->holiday() : nullptr;
    if (!holiday)
        return;
    auto* chooser = new HolidayDateChooser(holiday);
    const Calendar* calendar = activeCalendar();
    QDate first = calendarStartDate();
    if (!first.isValid())
        first = QDate(holiday->date().year(), 1, 1);
    // The range is one year, both ends included: a start of 1 July 2024 ends on 30 June 2025.
    // Without a calendar start it is the calendar year of the holiday's own date.
    chooser->setDateRange(first, first.addMonths(12).addDays(-1));
    GuiBase::applyStyleSheet(chooser);
    chooser->setSelectedDate(calendar ? holiday->dateForCalendar(calendar) : holiday->date());
    connect(chooser, &QCalendarWidget::clicked, this, &CalendarHolidaySetSettingsWidget::onDateChoosen);
    auto* popover = new PopOverNew(chooser, true, false, this);
    popover->moveBottomPos(QCursor::pos() + QPoint(0, kPopupDrop));
    popover->show();
}

// The chooser brings its holiday along, so the right row is found even if the table was sorted
// since the popover opened.
void CalendarHolidaySetSettingsWidget::onDateChoosen(QDate date)
{
    auto* chooser = qobject_cast<HolidayDateChooser*>(sender());
    if (!chooser || !chooser->holiday())
        return;
    chooser->holiday()->setDate(date);
    rowToMask(chooser->holiday(), false);
}

void CalendarHolidaySetSettingsWidget::onComboValueChanged(int index)
{
    auto* box = qobject_cast<HolidayComboBox*>(sender());
    if (!box || !box->holiday() || index < 0)
        return;
    // The index doubles as the type value. The refresh afterwards brings the matching icon into
    // the row.
    box->holiday()->setHolidayType(CalendarHoliday::CalendarHolidayType(index));
    rowToMask(box->holiday(), false);
}

void CalendarHolidaySetSettingsWidget::onSetNameChanged()
{
    if (mSet)
        mSet->setName(mNameEdit->text());
}

// Holidays already in the set aren't touched here; the default is read when onAddHoliday creates
// the next one.
void CalendarHolidaySetSettingsWidget::onSetDefaultTypeChanged(int index)
{
    if (!mSet || index < 0)
        return;
    mSet->setStandardType(CalendarHoliday::CalendarHolidayType(index));
    mTypeIcon->setIcon(QIcon(CalendarHoliday::pixmapForType(CalendarHoliday::CalendarHolidayType(index))));
}

// The name is checked first, and only the first problem is reported. Only an empty name is
// refused; one made of spaces passes.
bool CalendarHolidaySetSettingsWidget::checkForSave() const
{
    const auto refuse = [](const QString& text, const QString& informative) {
        QMessageBox box(QMessageBox::Information, QString(), text, QMessageBox::Ok, GuiBase::topLevelWidget());
        box.setInformativeText(informative);
        box.exec();
        return false;
    };
    if (!mSet || mSet->name().isEmpty())
        return refuse(tr("No Name set"), tr("You haven't specified a name."));
    if (mSet->calendarHolidays().isEmpty())
        return refuse(tr("No Entries"), tr("You haven't added dates. Please add at least one!"));
    return true;
}

// The question comes before the check, so a user who answers No gets no message about a missing
// name or missing dates. close is true only for the save button; done passes false because the
// dialog is already on its way out.
void CalendarHolidaySetSettingsWidget::saveSet(bool close)
{
    QMessageBox box(GuiBase::topLevelWidget());
    box.setText(tr("Save Calendar Style"));
    box.setInformativeText(tr("Do you want to save this new created Calendar Style?"));
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    if (box.exec() != QMessageBox::Yes || !checkForSave())
        return;
    UserDefault* settings = UserDefault::instance();
    const int index = settings->_addSavedCalendarSet(mSet);
    // A refused add leaves another set at that place: this one is not saved then.
    mSaved = settings->_savedCalendarSets().value(index) == mSet.data();
    if (mSaved && close)
        this->close();
}

void CalendarHolidaySetSettingsWidget::onSaveSet()
{
    saveSet(true);
}

void CalendarHolidaySetSettingsWidget::done(int result)
{
    // The close button, Escape and every other way out end here (a close event rejects): the
    // edits of a saved set are written, a new set is offered for saving, once.
    if (!mClosing) {
        // Set before saving, because the message boxes run their own event loop. A second call in
        // that time goes straight to QDialog::done without asking again.
        mClosing = true;
        UserDefault* settings = UserDefault::instance();
        // The stored sets decide, not mNewSet: a set that was passed in but isn't stored is
        // offered for saving too. Declining or failing the check doesn't keep the dialog open.
        if (mSet && settings->_savedCalendarSet(mSet->hash()))
            settings->_syncSavedCalendarSets();
        else
            saveSet(false);
        Q_EMIT closed();
    }
    QDialog::done(result);
}

void CalendarHolidaySetSettingsWidget::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Q_EMIT shown();
}

void CalendarHolidaySetSettingsWidget::onShown()
{
    GuiBase::setFixedSizedModalDialog(this);
}
