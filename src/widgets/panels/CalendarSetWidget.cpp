/*
 * Shows one holiday set as a row with a check box and two buttons. Ticking the box writes to the
 * calendar, editing opens a modal dialog and then has the calendar announce a change, and removing
 * deletes the set and emits reloadList. Calendar and set are weak pointers and are tested before
 * use, because either can vanish while the row still exists.
 */
#include "widgets/panels/CalendarSetWidget.h"

#include "app/UserDefault.h"
#include "model/calendar/Calendar.h"
#include "model/calendar/CalendarHolidaySet.h"
#include "model/page/Sheet.h"
#include "widgets/panels/CalendarHolidaySetSettingsWidget.h"
#include "widgets/toolkit/CheckBox.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/toolkit/SvgImageButton.h"

#include <QHBoxLayout>
#include <QMessageBox>
#include <QSignalBlocker>

CalendarSetWidget::CalendarSetWidget(Calendar* calendar, CalendarHolidaySet* set, Sheet* sheet, QWidget* parent)
    : TransparentWidget(parent)
    , mCalendar(calendar)
    , mSet(set)
    , mSheet(sheet)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QString name = set ? set->name() : QString();
    // A name is shown as it is: no character becomes a keyboard mnemonic.
    mCheckBox = new CheckBox(name.replace(QLatin1Char('&'), QStringLiteral("&&")), this);
    layout->addWidget(mCheckBox);
    layout->addStretch(1);
    mModifyButton = new SvgImageButton(this);
    mModifyButton->setObjectName(QStringLiteral("ModifyCalendarSet"));
    mRemoveButton = new SvgImageButton(this);
    mRemoveButton->setObjectName(QStringLiteral("RemoveCalendarSet"));
    layout->addWidget(mModifyButton, 0, Qt::AlignRight);
    layout->addWidget(mRemoveButton, 0, Qt::AlignRight);
    refreshActiveState();
    connect(mCheckBox, &QCheckBox::stateChanged, this, &CalendarSetWidget::onSetActive);
    connect(mModifyButton, &QAbstractButton::pressed, this, &CalendarSetWidget::onModifySet);
    connect(mRemoveButton, &QAbstractButton::pressed, this, &CalendarSetWidget::onRemoveSet);
}

CalendarSetWidget::~CalendarSetWidget() = default;

CalendarHolidaySet* CalendarSetWidget::holidaySet() const
{
    return mSet.data();
}

void CalendarSetWidget::refreshActiveState()
{
    // Without the blocker, setChecked would emit stateChanged and onSetActive would write the
    // value just read back to the calendar.
    const QSignalBlocker quiet(mCheckBox);
    mCheckBox->setChecked(mCalendar && mSet && mCalendar->activeHolidaySets().contains(mSet.data()));
}

void CalendarSetWidget::onSetActive()
{
    if (mCalendar && mSet)
        mCalendar->updateActiveStateForHolidaySet(mSet, mCheckBox->isChecked());
}

void CalendarSetWidget::onModifySet()
{
    if (!mSet)
        return;
    {
        // exec() runs its own event loop until the dialog closes, so the calendar is tested again
        // afterwards. The inner scope destroys the dialog before the calendar sends its
        // notification.
        CalendarHolidaySetSettingsWidget dialog(mSet, mSheet, nullptr);
        dialog.exec();
    }
    // The panel rebuilds its rows, this one among them, once this slot has returned.
    if (mCalendar)
        mCalendar->emitFakePropertyChange(mCalendar, "reloadHolidaySetWidget", QString(), QStringLiteral("DEADBEEF"));
}

void CalendarSetWidget::onRemoveSet()
{
    if (!mSet)
        return;
    QMessageBox box(GuiBase::topLevelWidget());
    box.setText(tr("Remove Calendar Style"));
    box.setInformativeText(tr("Do you really want to remove this Calendar Style?"));
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    // Closing the box without choosing counts as a refusal too.
    if (box.exec() != QMessageBox::Yes)
        return;
    // The set leaves the saved list before reloadList is emitted, so a receiver that rereads that
    // list no longer finds it.
    UserDefault::instance()->_removeSavedCalendarSet(mSet);
    // Nothing holds the set any more; calendars that named it skip its hash.
    mSet->deleteLater();
    Q_EMIT reloadList();
}
