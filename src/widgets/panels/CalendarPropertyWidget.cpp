/*
 * Binds a column of controls to the calendar of the current project, in both directions. Each
 * control is registered in mControls under a property key, and that entry is the only link between
 * widget and model. rowToMask loads a selection, after which edits travel from a widget's signal
 * through controlToProperty to writeValue, while changes made elsewhere come in through
 * onPropertyDidChange and reach the widgets by propertyToControl. mUpdating is shared by both
 * paths and stops one from setting off the other; mPresetGuard does the same for the palette
 * swatches. The calendar can vanish while the panel lives, so slots test mCalendar before they use
 * it.
 */
#include "widgets/panels/CalendarPropertyWidget.h"

#include "app/LocalisationUtilities.h"
#include "app/UserDefault.h"
#include "app/Utilities.h"
#include "edit/DrawingProjectWidgetInfo.h"
#include "model/calendar/Calendar.h"
#include "model/calendar/CalendarHolidaySet.h"
#include "model/calendar/CalendarStyle.h"
#include "model/catalogue/AttributeName.h"
#include "model/catalogue/AttributeValue.h"
#include "model/catalogue/Product.h"
#include "model/page/Sheet.h"
#include "model/persistence/PropertyKeys.h"
#include "model/project/Project.h"
#include "online/HolidayListLoader.h"
#include "widgets/panels/CalendarColorPreset.h"
#include "widgets/panels/CalendarColorPresetWidget.h"
#include "widgets/panels/CalendarHolidaySetSettingsWidget.h"
#include "widgets/panels/CalendarSetWidget.h"
#include "widgets/panels/HolidayListChooser.h"
#include "widgets/panels/SideBarContainerWidget.h"
#include "widgets/toolkit/CheckBox.h"
#include "widgets/toolkit/ColorPicker.h"
#include "widgets/toolkit/ColorPickerMenu.h"
#include "widgets/toolkit/ComboBox.h"
#include "widgets/toolkit/FlatImageButton.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/toolkit/SliderValueWidget.h"
#include "widgets/toolkit/TransparentWidget.h"

#include <QCoreApplication>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScopedValueRollback>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Pause in milliseconds after the last keystroke in a column title before the titles are written
// to the calendar.
constexpr int kFamilyMemberEditMs = 300;

// Inverts the three colour channels and keeps alpha: (200, 30, 0) gives (55, 225, 255). No whole
// number equals 255 minus itself, so the result differs from the input in each channel, even for
// mid grey, where 127 becomes 128.
QColor complement(const QColor& color)
{
    return QColor(255 - color.red(), 255 - color.green(), 255 - color.blue(), color.alpha());
}

// Yields an empty string when there is no calendar or no style, so callers can compare the result
// without a null test, and it matches no class name.
const char* styleClassName(const Calendar* calendar)
{
    const CalendarStyle* style = calendar ? calendar->calendarStyle() : nullptr;
    return style ? style->metaObject()->className() : "";
}

} // namespace

// Builds the controls once and empty of model data. Lists that depend on the project, the styles
// and the start years, are filled again for each selection by rowToMask.
CalendarPropertyWidget::CalendarPropertyWidget(QWidget* parent)
    : PropertyWidget(parent)
    , mFamilyMemberTimer(new QTimer(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mContainer = new SideBarContainerWidget(tr("Calendar"), this);
    mContainer->setIsCollapseable(false);
    setSideBarContainer(mContainer);
    layout->addWidget(mContainer);

    // Start month and year side by side.
    QList<ComboData> months;
    // The standalone form is the month name as it is written without a day, which differs from the
    // in-date form in some languages. The item's value is the month number, 1 to 12, and that
    // number is what gets compared and stored.
    const QLocale locale = LocalisationUtilities::lanLocale();
    for (int month = 1; month <= 12; ++month)
        months.append({locale.standaloneMonthName(month, QLocale::LongFormat), month});
    auto* monthCombo = new ComboBox(this);
    addControl(PropertyKeys::startMonth, tr("Start Month"), monthCombo, months);
    // There is no calendar yet, so this list is made for year 0; reloadStartYearList replaces it
    // with one made for the calendar's own start year.
    QList<ComboData> years;
    for (int year : Calendar::startYearList(0))
        years.append({QString::number(year), year});
    mStartYearCombo = new ComboBox(this);
    addControl(PropertyKeys::startYear, tr("Year"), mStartYearCombo, years);
    QHBoxLayout* startRow = mContainer->createInnerHorizontalContentLayout();
    startRow->addWidget(mContainer->createInnerVerticalWidget(tr("Start Month"), monthCombo), 1);
    startRow->addWidget(mContainer->createInnerVerticalWidget(tr("Year"), mStartYearCombo));
    mContainer->addLayout(startRow);

    QList<ComboData> languages;
    for (const CalendarLanguage& language : Calendar::availibleLanguages())
        languages.append({language.name, language.locale});
    auto* languageCombo = new ComboBox(this);
    addControl(PropertyKeys::language, tr("Language"), languageCombo, languages);
    mContainer->addWidget(tr("Language"), languageCombo);
    mContainer->addSeparator();

    // Registered without choices, because they come from the project's product; fillStyleList
    // supplies them.
    mStyleCombo = new ComboBox(this);
    addControl(AttributeName::CalendarStyle, tr("Style"), mStyleCombo);
    mContainer->addWidget(tr("Style"), mStyleCombo);

    // Palette: two schemes and the custom swatch that opens the single colours.
    auto* palette = new QHBoxLayout();
    palette->setContentsMargins(0, 0, 0, 0);
    // Custom has to stay last: propertyToPresetWidget takes the last swatch when the colours match
    // no preset.
    for (CalendarColorPreset::Preset preset :
         {CalendarColorPreset::Light, CalendarColorPreset::Dark, CalendarColorPreset::Custom}) {
        auto* swatch = new CalendarColorPresetWidget(preset, this);
        connect(swatch, &CalendarColorPresetWidget::clicked, this, &CalendarPropertyWidget::presetControlToProperty);
        palette->addWidget(swatch);
        mPresetWidgets.append(swatch);
    }
    palette->addStretch(1);
    mContainer->addWidget(tr("Color pallette"), palette);

    mColorArea = new TransparentWidget(this);
    QVBoxLayout* colors = mContainer->createInnerVerticalContentLayout();
    mColorArea->setLayout(colors);
    // QT_TR_NOOP only marks the captions for the translation tools. The lookup happens in the loop
    // below, where tr() gets the stored text.
    const struct {
        PropertyKeyType key;
        const char* caption;
    } colorRows[] = {{PropertyKeys::headerColor, QT_TR_NOOP("Month")},
                     {PropertyKeys::yearColor, QT_TR_NOOP("Year")},
                     {PropertyKeys::weekdayColor, QT_TR_NOOP("Weekday")},
                     {PropertyKeys::weekNumberColor, QT_TR_NOOP("Weeknumber")},
                     {PropertyKeys::saturdayColor, QT_TR_NOOP("Saturday")},
                     {PropertyKeys::sundayColor, QT_TR_NOOP("Sunday")},
                     {PropertyKeys::holidayColor, QT_TR_NOOP("Holiday")},
                     {PropertyKeys::gridColor, QT_TR_NOOP("Grid")},
                     {PropertyKeys::familyMemberColor, QT_TR_NOOP("Family Member")},
                     {PropertyKeys::backgroundColor, QT_TR_NOOP("Backgroundcolor")}};
    for (const auto& row : colorRows) {
        QWidget* widget = colorWidget(row.key, tr(row.caption));
        colors->addWidget(widget);
        // Kept apart from the other colour rows because it is shown for the family planner only.
        if (row.key == PropertyKeys::familyMemberColor)
            mFamilyMemberColorRow = widget;
    }
    mContainer->addWidgetWithoutSpace(mColorArea);
    mColorArea->hide();

    // The slider works in percent while the calendar stores a fraction, so 35 here is 0.35 in the
    // model. Both conversions sit in propertyToControl and controlToProperty and have to stay each
    // other's inverse.
    auto* opacity = new SliderValueWidget(0.0, 100.0, 1.0, QStringLiteral("%"), 100.0, this, false);
    opacity->setTextDecimals(0);
    addControl(PropertyKeys::backgroundOpacity, tr("BackgroundOpacity"), opacity);
    mContainer->addWidget(tr("BackgroundOpacity"), opacity);

    QList<ComboData> columns;
    for (int count = 1; count <= 6; ++count)
        columns.append({QString::number(count), count});
    auto* columnsCombo = new ComboBox(this);
    addControl(PropertyKeys::countFamilyMember, tr("Count Columns"), columnsCombo, columns);
    mCountColumnsRow = mContainer->addWidget(tr("Count Columns"), columnsCombo);
    mFamilyMembersArea = new TransparentWidget(this);
    mFamilyMembersArea->setLayout(mContainer->createInnerVerticalContentLayout());
    mContainer->addWidgetWithoutSpace(mFamilyMembersArea);
    mContainer->addSeparator();

    auto* weekNumbers = new CheckBox(this);
    mContainer->addWidget(addControl(PropertyKeys::showWeekNumber, tr("Show Week Number"), weekNumbers));
    auto* holidays = new CheckBox(this);
    mContainer->addWidget(addControl(PropertyKeys::showHolidays, tr("Show Holidays"), holidays));
    // Built on the lists loaded by now; the row is never shown.
    mChooser = new HolidayListChooser(HolidayListLoader::instance()->holidayDefinitions());
    mChooser->setParent(this);
    // Though hidden, the chooser is in use: its current selection is the list taken when holidays
    // are on and the calendar has no list key yet.
    addControl(PropertyKeys::holidayListKey, QString(), mChooser);
    QWidget* chooserRow = mContainer->addWidget(mChooser);
    chooserRow->hide();
    mHolidaySetArea = new TransparentWidget(this);
    mContainer->addWidgetWithoutSpace(mHolidaySetArea);
    mAddSetButton = new FlatImageButton(tr("Add Set"), this);
    connect(mAddSetButton, &QAbstractButton::clicked, this, &CalendarPropertyWidget::onAddHolidaySet);
    mContainer->addWidget(mAddSetButton);

    mFamilyMemberTimer->setSingleShot(true);
    mFamilyMemberTimer->setInterval(kFamilyMemberEditMs);
    // The timer and a title's editingFinished end in the same slot, so a title is stored after a
    // pause in typing or on leaving the field, whichever comes first.
    connect(mFamilyMemberTimer, &QTimer::timeout, this, &CalendarPropertyWidget::onFamilyMemberEditFinished);

    mPresets = CalendarColorPreset::createPresets(this);
}

CalendarPropertyWidget::~CalendarPropertyWidget()
{
    // A drag still open when the panel goes is closed, so its step is complete.
    if (mCalendar && mCalendar->isChanging())
        mCalendar->endChanges();
}

// Records the control, then connects the change signal that fits its type. A widget of a type not
// handled here would be loaded and saved by nobody, so a new kind of control needs a branch here,
// in propertyToControl and in controlToProperty.
QWidget* CalendarPropertyWidget::addControl(PropertyKeyType key, const QString& caption, QWidget* widget,
                                            const QList<ComboData>& choices)
{
    mControls.append({key, caption, widget, choices});
    if (auto* box = qobject_cast<CheckBox*>(widget)) {
        box->setText(caption);
        connect(box, &QCheckBox::stateChanged, this, &CalendarPropertyWidget::controlToProperty);
    } else if (auto* combo = qobject_cast<ComboBox*>(widget)) {
        // The items go in before the signal is connected: adding the first one moves the index
        // from -1 to 0, which would otherwise count as a choice by the user.
        for (const ComboData& choice : choices)
            combo->addItem(QIcon(), choice.text, choice.value);
        connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), this,
                &CalendarPropertyWidget::controlToProperty);
    } else if (auto* picker = qobject_cast<ColorPicker*>(widget)) {
        connect(picker, &ColorPicker::colorChanged, this, &CalendarPropertyWidget::controlToProperty);
    } else if (auto* slider = qobject_cast<SliderValueWidget*>(widget)) {
        // onSliderStarted reads this name to learn which property is being dragged.
        slider->setObjectName(QString::fromLatin1(key));
        connect(slider, &SliderValueWidget::valueChangedStarted, this, &CalendarPropertyWidget::onSliderStarted);
        connect(slider, &SliderValueWidget::valueChangedFinished, this, &CalendarPropertyWidget::onSliderFinished);
        connect(slider, &SliderValueWidget::valueChanged, this, &CalendarPropertyWidget::controlToProperty);
    } else if (auto* chooser = qobject_cast<HolidayListChooser*>(widget)) {
        connect(chooser, &HolidayListChooser::selectionChanged, this, &CalendarPropertyWidget::controlToProperty);
    }
    return widget;
}

// Registers the picker but returns the row around it, so that a caller can hide picker and label
// together.
QWidget* CalendarPropertyWidget::colorWidget(PropertyKeyType key, const QString& caption)
{
    auto* row = new TransparentWidget(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(5);
    auto* picker = new ColorPicker(row);
    addControl(key, QString(), picker);
    layout->addWidget(picker);
    layout->addWidget(new QLabel(caption, row), 1);
    return row;
}

// Replaces the entry's choices and the box's items together. The two lists must keep the same
// order and length, since an index found in one is used in the other.
void CalendarPropertyWidget::setComboValues(ComboBox* box, const QList<ComboData>& choices)
{
    for (Control& entry : mControls) {
        if (entry.widget == box)
            entry.choices = choices;
    }
    // Clearing and refilling emit index changes, which controlToProperty ignores while this is
    // set. The rollback restores the former value, not false, so a caller that already holds the
    // guard keeps it.
    QScopedValueRollback<bool> guard(mUpdating, true);
    box->clear();
    for (const ComboData& choice : choices)
        box->addItem(QIcon(), choice.text, choice.value);
}

void CalendarPropertyWidget::setupConnections()
{
    PropertyWidget::setupConnections();
}

// Returns null for a key without a control, for instance holidaySetKey. The pointer leads into
// mControls and holds only as long as that list is not changed.
const CalendarPropertyWidget::Control* CalendarPropertyWidget::controlFor(PropertyKeyType key) const
{
    for (const Control& entry : mControls) {
        if (entry.key == key)
            return &entry;
    }
    return nullptr;
}

// The reverse lookup, used with sender(). A null or unregistered object gives null, as no entry
// holds a null widget.
const CalendarPropertyWidget::Control* CalendarPropertyWidget::controlOf(const QObject* widget) const
{
    for (const Control& entry : mControls) {
        if (entry.widget == widget)
            return &entry;
    }
    return nullptr;
}

Calendar* CalendarPropertyWidget::calendar() const
{
    return mCalendar.data();
}

QWidget* CalendarPropertyWidget::control(PropertyKeyType key) const
{
    const Control* entry = controlFor(key);
    return entry ? entry->widget : nullptr;
}

// The edits are tracked by guarded pointers, so those already deleted drop out of the result.
QList<QLineEdit*> CalendarPropertyWidget::familyMemberEdits() const
{
    QList<QLineEdit*> edits;
    for (const QPointer<QLineEdit>& edit : mFamilyMemberEdits) {
        if (edit)
            edits.append(edit.data());
    }
    return edits;
}

// Compares the style's class name as text, so renaming that class would make this false without a
// compile error. With no calendar or style it is false as well.
bool CalendarPropertyWidget::isFamilyPlanner() const
{
    return qstrcmp(styleClassName(mCalendar), "CalendarStyleFamilyPlanner") == 0;
}

bool CalendarPropertyWidget::isMonthlyPlanner() const
{
    return qstrcmp(styleClassName(mCalendar), "CalendarStyleMonthlyPlanner") == 0;
}

// Each choice wraps an AttributeValue in a variant, which propertyToControl unwraps to compare.
// Without a product the list is empty and the combo is cleared.
void CalendarPropertyWidget::fillStyleList()
{
    Project* owner = mCalendar ? mCalendar->project() : project();
    const Product* product = owner ? owner->product() : nullptr;
    QList<ComboData> styles;
    if (product) {
        for (const AttributeValue& value : product->attributeValues(AttributeName::CalendarStyle))
            styles.append({product->localizedAttributeValue(value, 0), QVariant::fromValue(value)});
    }
    setComboValues(mStyleCombo, styles);
}

// Loads the panel for a new selection. Without a calendar it stops early and leaves the controls
// showing what they had.
void CalendarPropertyWidget::rowToMask(const DrawingProjectWidgetInfo& info)
{
    Project* owner = project();
    mCalendar = owner ? owner->calendar() : nullptr;
    mSheets = guarded(info.selection.objectsOfType<Sheet>());
    if (!mCalendar)
        return;
    // Both lists must be filled before the values are loaded, because propertyToControl can select
    // only what is among the choices.
    fillStyleList();
    reloadStartYearList();
    for (PropertyKeyType key :
         {AttributeName::CalendarStyle, PropertyKeys::startMonth, PropertyKeys::startYear, PropertyKeys::language,
          PropertyKeys::headerColor, PropertyKeys::yearColor, PropertyKeys::weekdayColor,
          PropertyKeys::weekNumberColor, PropertyKeys::saturdayColor, PropertyKeys::sundayColor,
          PropertyKeys::familyMemberColor, PropertyKeys::backgroundColor, PropertyKeys::backgroundOpacity,
          PropertyKeys::showWeekNumber})
        propertyToControl(key);
    // Gives the calendar a list key before the holiday controls are read below. In the other order
    // the chooser would be loaded with the empty key, and its own selection could be lost.
    if (mCalendar->showHolidays() && mCalendar->holidayListKey().isEmpty())
        mCalendar->setCurrentHolidayKey(mChooser->currentSelection());
    for (PropertyKeyType key : {PropertyKeys::showHolidays, PropertyKeys::holidayListKey, PropertyKeys::holidayColor,
                                PropertyKeys::gridColor, PropertyKeys::countFamilyMember})
        propertyToControl(key);
    createFamilyMembersWidget();
    reloadCalendarStyleList();
    propertyToPresetWidget();
    // The call does nothing for other keys; passing the style key makes it go over all the rows,
    // now that the title rows exist.
    setCalendarPropertiesVisibility(AttributeName::CalendarStyle);
}

// The style is an attribute of the project, not a property of the calendar, hence the separate
// path. An invalid variant means that there is no calendar, no project or no such property.
QVariant CalendarPropertyWidget::modelValue(PropertyKeyType key) const
{
    if (!mCalendar)
        return {};
    if (key == AttributeName::CalendarStyle) {
        Project* owner = mCalendar->project();
        return owner ? QVariant::fromValue(owner->attribute(AttributeName::CalendarStyle)) : QVariant();
    }
    return mCalendar->property(key);
}

// Loads one control from the model. Setting a widget emits its change signal, and the guard keeps
// that from being written back. Callers that already hold the guard have to pass force, or the
// call returns at once.
void CalendarPropertyWidget::propertyToControl(PropertyKeyType property, bool force)
{
    if (mUpdating && !force)
        return;
    QScopedValueRollback<bool> guard(mUpdating, true);
    const Control* entry = controlFor(property);
    if (!entry || !mCalendar)
        return;
    const QVariant value = modelValue(property);
    // An invalid value is only logged; a check box then becomes unchecked and a slider goes to 0.
    if (!value.isValid())
        qDebug() << "can not get property" << property << "on class" << mCalendar->metaObject()->className();
    if (auto* box = qobject_cast<CheckBox*>(entry->widget)) {
        box->setChecked(value.toBool());
    } else if (auto* combo = qobject_cast<ComboBox*>(entry->widget)) {
        // Looks for the first matching choice. Styles are unwrapped so that AttributeValue's own
        // comparison decides; other values are compared as variants. With no match the combo keeps
        // its present item.
        int found = -1;
        for (int i = 0; i < entry->choices.size() && found < 0; ++i) {
            const QVariant& choice = entry->choices.at(i).value;
            const bool same = property == AttributeName::CalendarStyle
                                  ? choice.value<AttributeValue>() == value.value<AttributeValue>()
                                  : choice == value;
            if (same)
                found = i;
        }
        if (found >= 0)
            combo->setCurrentIndex(found);
        else
            qDebug() << "not have" << value << "for property" << property;
    } else if (auto* picker = qobject_cast<ColorPicker*>(entry->widget)) {
        picker->setColor(value.value<QColor>());
    } else if (auto* slider = qobject_cast<SliderValueWidget*>(entry->widget)) {
        slider->setValue(value.toDouble() * 100.0);
    } else if (auto* chooser = qobject_cast<HolidayListChooser*>(entry->widget)) {
        chooser->setCurrentSelection(value.toString());
        chooser->hide();
    }
    setCalendarPropertiesVisibility(property);
    triggerAnimation();
}

// Needs a calendar; callers test that first.
void CalendarPropertyWidget::writeValue(PropertyKeyType key, const QVariant& value)
{
    if (key == AttributeName::CalendarStyle) {
        if (Project* owner = mCalendar->project())
            owner->setAttribute(AttributeName::CalendarStyle, value.value<AttributeValue>());
        return;
    }
    // setProperty also returns false when the name is not a declared property, so a misspelt key
    // shows up in this log.
    if (!mCalendar->setProperty(key, value)) {
        qDebug() << "can not set property" << key << "on class" << mCalendar->metaObject()->className();
        return;
    }
    // Storing the key is not enough here: the list must also be made the calendar's current one.
    if (key == PropertyKeys::holidayListKey)
        mCalendar->setCurrentHolidayKey(value.toString());
}

// Common slot for all registered controls. It finds its entry by sender(), so it works only when
// reached through a signal. As change notices are ignored while it writes, whatever must follow a
// change, such as new title rows or another year list, has to be done here too.
void CalendarPropertyWidget::controlToProperty()
{
    if (mUpdating || !mCalendar)
        return;
    QScopedValueRollback<bool> guard(mUpdating, true);
    const Control* entry = controlOf(sender());
    if (!entry)
        return;
    const PropertyKeyType key = entry->key;
    QVariant value;
    if (auto* box = qobject_cast<CheckBox*>(entry->widget)) {
        value = box->isChecked();
    } else if (auto* combo = qobject_cast<ComboBox*>(entry->widget)) {
        // An empty combo has index -1; the value then stays invalid and nothing is written.
        const int index = combo->currentIndex();
        if (index >= 0 && index < entry->choices.size())
            value = entry->choices.at(index).value;
    } else if (auto* picker = qobject_cast<ColorPicker*>(entry->widget)) {
        value = picker->color();
    } else if (auto* slider = qobject_cast<SliderValueWidget*>(entry->widget)) {
        value = slider->value() / 100.0;
    } else if (auto* chooser = qobject_cast<HolidayListChooser*>(entry->widget)) {
        value = chooser->currentSelection();
    }
    if (!value.isValid()) {
        qDebug() << "can not get value from control for property" << key;
        return;
    }

    // When holidays are switched on and no list was ever chosen, the key is written first, so that
    // the calendar already has its list when showHolidays turns true.
    if (key == PropertyKeys::showHolidays && value.toBool() && !mCalendar->showHolidays()
        && mCalendar->holidayListKey().isEmpty()) {
        writeValue(PropertyKeys::holidayListKey, mChooser->currentSelection());
    }
    const bool background = key == PropertyKeys::backgroundColor;
    // Header and background must not end up equal, except in the monthly planner. If the
    // background is white and the user picks white for the header, the background turns black and
    // the header becomes white.
    if ((background || key == PropertyKeys::headerColor) && !isMonthlyPlanner()) {
        const PropertyKeyType other = background ? PropertyKeys::headerColor : PropertyKeys::backgroundColor;
        const QColor otherColor = mCalendar->property(other).value<QColor>();
        if (otherColor == value.value<QColor>()) {
            QMessageBox::warning(nullptr, tr("Invalid Color"),
                                 tr("The selected color is the same as your %1 color.")
                                         .arg(background ? tr("Header") : tr("Background"))
                                     + QLatin1Char('\n') + tr("We automatically adjusted the color."));
            // The project may have gone while the warning was open.
            if (!mCalendar)
                return;
            // Both writes go into one macro, and the other colour moves first, so the two are at
            // no point equal.
            mCalendar->beginMacro(tr("Calendar Color Changed"));
            mCalendar->setProperty(other, complement(otherColor));
            // Force is needed because this slot holds mUpdating; without it the other picker would
            // still show the old colour.
            propertyToControl(other, true);
            writeValue(key, value);
            mCalendar->endMacro();
            setCalendarPropertiesVisibility(key);
            triggerAnimation();
            return;
        }
    }
    writeValue(key, value);
    setCalendarPropertiesVisibility(key);
    if (key == PropertyKeys::countFamilyMember)
        createFamilyMembersWidget();
    // The list depends on the chosen year, but rebuilding it means clearing the combo whose signal
    // is being handled. The zero timer puts that off until control is back in the event loop.
    if (key == PropertyKeys::startYear) {
        updateStartYearInactiveState();
        QTimer::singleShot(0, this, &CalendarPropertyWidget::reloadStartYearList);
    }
    triggerAnimation();
}

// Opens a change on the calendar that stays open for the whole drag, so that the many values in
// between belong to one step. If one is open already, no second is begun.
void CalendarPropertyWidget::onSliderStarted()
{
    if (!mCalendar || mCalendar->isChanging())
        return;
    if (sender() && sender()->objectName() == QLatin1String(PropertyKeys::backgroundOpacity))
        mCalendar->beginChanges(QCoreApplication::translate("Calendar", "Calendar background opacity changed"));
}

// Closes what onSliderStarted opened. The guard keeps notices sent by endChanges from setting the
// slider again.
void CalendarPropertyWidget::onSliderFinished()
{
    if (!mCalendar || !mCalendar->isChanging() || mUpdating)
        return;
    QScopedValueRollback<bool> guard(mUpdating, true);
    mCalendar->endChanges();
}

// Rebuilds the year list around the calendar's start year, greys out inactive years and selects
// the current one again.
void CalendarPropertyWidget::reloadStartYearList()
{
    if (!mCalendar)
        return;
    QList<ComboData> years;
    const QList<int> list = Calendar::startYearList(mCalendar->startYear());
    for (int year : list)
        years.append({QString::number(year), year});
    QScopedValueRollback<bool> guard(mUpdating, true);
    setComboValues(mStartYearCombo, years);
    // A combo box has a QStandardItemModel by default; with any other model the cast gives null
    // and all years stay enabled. A disabled item cannot be picked by the user but can still be
    // set from code, so a calendar with an inactive year still shows it.
    if (auto* model = qobject_cast<QStandardItemModel*>(mStartYearCombo->model())) {
        for (int i = 0; i < list.size(); ++i) {
            if (QStandardItem* item = model->item(i))
                item->setEnabled(Calendar::startYearIsActive(list.at(i)));
        }
    }
    // Refilling lost the selection, and the guard is held here, so the value is put back with
    // force.
    propertyToControl(PropertyKeys::startYear, true);
    updateStartYearInactiveState();
}

void CalendarPropertyWidget::updateStartYearInactiveState()
{
    if (!mCalendar)
        return;
    const QString shows = mCalendar->hasInactiveStartYear() ? QStringLiteral("true") : QStringLiteral("false");
    // Skips the costly repolish when nothing changed. On the first call the property is unset and
    // reads as an empty string, which equals neither word, so it gets set.
    if (mStartYearCombo->property("showsInactiveValue").toString() == shows)
        return;
    // Style sheets can select on this property, but Qt does not apply them again by itself when a
    // property changes, hence the repolish.
    mStartYearCombo->setProperty("showsInactiveValue", shows);
    GuiBase::repolish(mStartYearCombo);
}

// Only the style decides which rows are shown, so calls for other keys return at once.
void CalendarPropertyWidget::setCalendarPropertiesVisibility(PropertyKeyType key)
{
    if (key != AttributeName::CalendarStyle || !mCalendar)
        return;
    const bool active = mCalendar->isActive();
    for (const Control& entry : mControls) {
        if (entry.key == AttributeName::CalendarStyle || entry.key == PropertyKeys::holidayListKey)
            continue;
        // With an inactive calendar, just the style combo and the grid colour remain of the
        // registered controls.
        entry.widget->setVisible(active || entry.key == PropertyKeys::gridColor);
    }
    // Has to follow the loop, which has just shown these two again. Both are registered in the
    // constructor, so control() finds them.
    if (!HolidayListLoader::instance()->hasValidData()) {
        for (PropertyKeyType hidden : {PropertyKeys::showHolidays, PropertyKeys::holidayColor})
            control(hidden)->hide();
    }
    mHolidaySetArea->setVisible(active);
    mAddSetButton->setVisible(active);
    // These wrappers follow the style alone; the count combo inside was set by the loop above.
    const bool family = isFamilyPlanner();
    mCountColumnsRow->setVisible(family);
    mFamilyMembersArea->setVisible(family);
    mFamilyMemberColorRow->setVisible(family);
}

void CalendarPropertyWidget::createFamilyMembersWidget()
{
    // Rows go later: a title's own editing-finished may have led here.
    for (QWidget* child : mFamilyMembersArea->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        child->hide();
        child->deleteLater();
    }
    // The old edits live on until the event loop deletes them. Cut off here, they can no longer
    // start the slot, which by then would read the new edits.
    for (const QPointer<QLineEdit>& edit : std::as_const(mFamilyMemberEdits)) {
        if (edit)
            disconnect(edit.data(), nullptr, this, nullptr);
    }
    mFamilyMemberEdits.clear();
    if (!mCalendar)
        return;
    auto* layout = new QVBoxLayout();
    layout->setContentsMargins(0, 0, 0, 0);
    // The titles sit in a holder of their own, so the area keeps its layout and only its child is
    // replaced on the next rebuild.
    QWidget* holder = new TransparentWidget(mFamilyMembersArea);
    holder->setLayout(layout);
    mFamilyMembersArea->layout()->addWidget(holder);
    const int count = mCalendar->countFamilyMember();
    // Empty parts are kept because the position is the column: "A;;B;" with three columns fills
    // the first and third field and leaves the second blank. The empty part after the last
    // semicolon is index 3 and is not used.
    const QStringList names = mCalendar->familyMembers().split(QLatin1Char(';'), Qt::KeepEmptyParts);
    for (int i = 0; i < count; ++i) {
        auto* row = new TransparentWidget(holder);
        auto* rowLayout = new QVBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        rowLayout->setSpacing(0);
        rowLayout->addWidget(new QLabel(tr("Title Column %1").arg(i + 1), row));
        auto* edit = new QLineEdit(row);
        if (i < names.size())
            edit->setText(names.at(i));
        connect(edit, &QLineEdit::editingFinished, this, &CalendarPropertyWidget::onFamilyMemberEditFinished);
        connect(edit, &QLineEdit::textEdited, this, &CalendarPropertyWidget::onFamilyMemberEdited);
        rowLayout->addWidget(edit);
        layout->addWidget(row);
        mFamilyMemberEdits.append(edit);
    }
}

void CalendarPropertyWidget::onFamilyMemberEditFinished()
{
    // Stopped first, so that leaving a field while the timer runs does not lead to a second pass.
    mFamilyMemberTimer->stop();
    QString joined;
    // Each title is followed by a semicolon, blank ones too, so A, blank and B become "A;;B;", the
    // form that createFamilyMembersWidget splits.
    for (const QPointer<QLineEdit>& edit : std::as_const(mFamilyMemberEdits)) {
        if (edit)
            joined += edit->text() + QLatin1Char(';');
    }
    if (mUpdating || !mCalendar)
        return;
    QScopedValueRollback<bool> guard(mUpdating, true);
    if (joined != mCalendar->familyMembers())
        mCalendar->setFamilyMembers(joined);
}

// Starting a running timer begins its interval anew, so steady typing leads to one write at the
// end.
void CalendarPropertyWidget::onFamilyMemberEdited()
{
    mFamilyMemberTimer->start();
}

void CalendarPropertyWidget::setColorAreaVisible(bool visible)
{
    // isVisibleTo asks whether the area would show if the panel did. isVisible would be false for
    // as long as the panel itself is hidden.
    if (mColorArea->isVisibleTo(this) != visible)
        mColorArea->setVisible(visible);
}

// The guard keeps the swatches still while a preset writes its colours one after another; halfway
// through they might match no preset. mUpdating stays unset, so the pickers do follow each colour.
void CalendarPropertyWidget::presetControlToProperty()
{
    if (mPresetGuard)
        return;
    QScopedValueRollback<bool> guard(mPresetGuard, true);
    auto* clicked = qobject_cast<CalendarColorPresetWidget*>(sender());
    if (!clicked)
        return;
    // Custom has no colours to apply; it only opens the area with the single pickers.
    if (clicked->colorPreset() != CalendarColorPreset::Custom && mCalendar) {
        for (const CalendarColorPreset* preset : std::as_const(mPresets)) {
            if (preset->colorPreset() != clicked->colorPreset())
                continue;
            mCalendar->beginMacro(tr("Change Calendar Preset"));
            preset->applyTo(mCalendar);
            mCalendar->endMacro();
        }
    }
    setColorAreaVisible(clicked->colorPreset() == CalendarColorPreset::Custom);
    for (CalendarColorPresetWidget* swatch : std::as_const(mPresetWidgets))
        swatch->setActive(swatch == clicked);
    triggerAnimation();
}

// The active preset is not stored here but worked out from the calendar's colours, so changing one
// colour by hand can move the mark to Custom, and restoring it moves the mark back.
void CalendarPropertyWidget::propertyToPresetWidget()
{
    if (mPresetGuard)
        return;
    QScopedValueRollback<bool> guard(mPresetGuard, true);
    for (CalendarColorPresetWidget* swatch : std::as_const(mPresetWidgets))
        swatch->setActive(false);
    bool matched = false;
    for (const CalendarColorPreset* preset : std::as_const(mPresets)) {
        if (!preset->isActive(mCalendar))
            continue;
        matched = true;
        for (CalendarColorPresetWidget* swatch : std::as_const(mPresetWidgets)) {
            if (swatch->colorPreset() == preset->colorPreset())
                swatch->setActive(true);
        }
    }
    if (!matched)
        mPresetWidgets.constLast()->setActive(true);
    setColorAreaVisible(!matched);
    triggerAnimation();
}

// Rows replaced by a reload remain children until their deferred deletion, so those marked as
// released are left out.
QList<CalendarSetWidget*> CalendarPropertyWidget::holidaySetWidgets() const
{
    QList<CalendarSetWidget*> rows;
    for (CalendarSetWidget* row : mHolidaySetArea->findChildren<CalendarSetWidget*>()) {
        if (!row->property("released").toBool())
            rows.append(row);
    }
    return rows;
}

void CalendarPropertyWidget::reloadCalendarStyleList()
{
    if (mPresetGuard)
        return;
    // Rows go later: one of their own slots may have led here.
    for (QWidget* row : mHolidaySetArea->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        row->hide();
        row->setProperty("released", true);
        row->deleteLater();
    }
    // The layout runs no code of its own: it can go at once, for a fresh one.
    delete mHolidaySetArea->layout();
    const QList<CalendarHolidaySet*> sets = UserDefault::instance()->_savedCalendarSets();
    if (!sets.isEmpty()) {
        // A widget accepts a new layout only when it has none, which is why the old one had to go
        // first. With no saved sets the area is left without a layout.
        auto* layout = new QVBoxLayout(mHolidaySetArea);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(10);
        const QList<Sheet*> selected = liveObjects(mSheets);
        // The rows work with the first selected sheet that still exists, or with null if there is
        // none.
        Sheet* sheet = selected.isEmpty() ? nullptr : selected.constFirst();
        for (CalendarHolidaySet* set : sets) {
            auto* row = new CalendarSetWidget(mCalendar, set, sheet, mHolidaySetArea);
            // Queued, so that the row finishes the code that sent the signal before its
            // replacement begins.
            connect(row, &CalendarSetWidget::reloadList, this, &CalendarPropertyWidget::reloadCalendarStyleList,
                    Qt::QueuedConnection);
            layout->addWidget(row);
        }
    }
    triggerAnimation();
}

// Passing no set makes the dialog create a new one. A set that was not saved is left alone and
// nothing is activated.
void CalendarPropertyWidget::onAddHolidaySet()
{
    const QList<Sheet*> selected = liveObjects(mSheets);
    CalendarHolidaySetSettingsWidget dialog(nullptr, selected.isEmpty() ? nullptr : selected.constFirst(), nullptr);
    dialog.exec();
    // The calendar is tested after exec(), since the dialog runs its own event loop in which the
    // project may close.
    if (!dialog.isSaved() || !mCalendar)
        return;
    mCalendar->updateActiveStateForHolidaySet(dialog.holidaySet(), true);
    // Sent after the set is activated, so that the rows rebuilt by onPropertyDidChange read the
    // new state. That handler looks at the key only; the values carry no meaning for it.
    mCalendar->emitFakePropertyChange(mCalendar, "reloadHolidaySetWidget", QString(), QStringLiteral("DEADBEEF"));
}

void CalendarPropertyWidget::onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, const QVariant&,
                                                 const QVariant& newValue)
{
    if (mUpdating || !mCalendar || !observer)
        return;
    if (observer == static_cast<PropertyObserver*>(mCalendar.data())) {
        // The list comes first: a year not yet among the choices could not be selected by the call
        // below.
        if (key == PropertyKeys::startYear)
            reloadStartYearList();
        propertyToControl(key);
        // The fake key of a changed holiday set is not interned: it is compared as text.
        if (key && qstrcmp(key, "reloadHolidaySetWidget") == 0)
            reloadCalendarStyleList();
        if (key == PropertyKeys::countFamilyMember)
            createFamilyMembersWidget();
        if (key == PropertyKeys::holidaySetKey) {
            for (CalendarSetWidget* row : holidaySetWidgets())
                row->refreshActiveState();
        }
        // Done for any calendar property, because each change may make the colours fit a preset or
        // cease to fit it.
        propertyToPresetWidget();
        return;
    }
    // The project reports all its attributes under one key, so the new value is compared with the
    // current style to tell whether the style was meant. Loading the style control also updates
    // which rows are visible.
    Project* owner = mCalendar->project();
    if (owner && observer == static_cast<PropertyObserver*>(owner) && key == PropertyKeys::attribute
        && newValue.value<AttributeValue>() == owner->attribute(AttributeName::CalendarStyle))
        propertyToControl(AttributeName::CalendarStyle);
}
