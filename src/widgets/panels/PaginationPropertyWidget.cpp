/*
 * Moves pagination settings between the model and a side bar panel, with a PaginationProperties
 * record as the carrier both ways. A new selection or a model change leads to propertyToControl,
 * which fills a record through calcPaginationProperties and sets the controls from it. A user's
 * change arrives in onControlValueChanged, which flags what the change affects and hands the
 * record to controlToProperty for writing. While that writes, mUpdating is true and control
 * signals are ignored. The number settings belong to the project's Pagination, whereas colours and
 * visibility are stored on the sheets.
 */
#include "widgets/panels/PaginationPropertyWidget.h"

#include "app/Utilities.h"
#include "edit/DrawingProjectWidgetInfo.h"
#include "model/page/Pagination.h"
#include "model/page/Sheet.h"
#include "model/persistence/PropertyKeys.h"
#include "model/project/Project.h"
#include "online/GoogleAnalyticsManager.h"
#include "text/FontManager.h"
#include "widgets/panels/PaginationPicker.h"
#include "widgets/panels/SideBarContainerWidget.h"
#include "widgets/toolkit/AlignmentToolButton.h"
#include "widgets/toolkit/CheckBox.h"
#include "widgets/toolkit/ColorPicker.h"
#include "widgets/toolkit/ColorPickerMenu.h"
#include "widgets/toolkit/FontFamilyComboBox.h"
#include "widgets/toolkit/FontSizeComboBox.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/toolkit/SpinBox.h"
#include "widgets/toolkit/SwitchCheckBox.h"
#include "widgets/toolkit/TransparentWidget.h"
#include "widgets/workspace/DrawingProjectWidget.h"

#include <QButtonGroup>
#include <QFont>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QScopedValueRollback>
#include <QTextCharFormat>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Shared left margin of the two page-side rows and the page range, which set their own margins and
// would otherwise not line up with each other.
constexpr int kRowIndent = 24;

// Covers count as having neither side, the first page as having no left one. One such sheet in the
// selection is enough to hide the left row.
bool hasNoLeftPage(Sheet::Type type)
{
    return type == Sheet::CoverSheet || type == Sheet::FirstPage || type == Sheet::BackCoverSheet;
}

bool hasNoRightPage(Sheet::Type type)
{
    return type == Sheet::CoverSheet || type == Sheet::LastPage || type == Sheet::BackCoverSheet;
}

AlignmentToolButton* makeButton(QWidget* parent, const QString& name, const QString& text)
{
    auto* button = new AlignmentToolButton(text, parent);
    button->setObjectName(name);
    // A click on the button leaves the keyboard focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QWidget* buttonRow(QWidget* parent, const QList<AlignmentToolButton*>& buttons)
{
    auto* row = new TransparentWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (AlignmentToolButton* button : buttons)
        layout->addWidget(button);
    // The stretch takes up the spare width, so the buttons stay together at the left.
    layout->addStretch(1);
    return row;
}

} // namespace

PaginationPropertyWidget::PaginationPropertyWidget(QWidget* parent)
    : PropertyWidget(parent)
{
    setupControls();
}

PaginationPropertyWidget::~PaginationPropertyWidget() = default;

// Builds the rows from top to bottom in the order they are added. Nothing is connected to
// onControlValueChanged here; setupConnections does that, so setting up the ranges does not write
// to the model.
void PaginationPropertyWidget::setupControls()
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    mContainer = new SideBarContainerWidget(tr("Pagination"), this);
    setSideBarContainer(mContainer);
    layout->addWidget(mContainer);

    mActiveSwitch = new SwitchCheckBox(removeDoubleDotIfNeeded(tr("Active:")), this);
    mActiveSwitch->setToolTip(tr("add page numbers"));
    mContainer->addWidget(mActiveSwitch);

    // Position, typeface and format.
    mContentBlock = new TransparentWidget(this);
    // Position, font and format share one widget, so a single setVisible hides them all when
    // pagination is off.
    QVBoxLayout* content = mContainer->createInnerVerticalContentLayout();
    mContentBlock->setLayout(content);
    mPicker = new PaginationPicker(this);
    content->addWidget(mContainer->createInnerVerticalWidget(tr("Position"), mPicker));
    mFontFamily = new FontFamilyComboBox(this);
    mFontFamily->setEditable(false);
    mFontFamily->setFocusPolicy(Qt::NoFocus);
    mFontSize = new FontSizeComboBox(this);
    QHBoxLayout* fontRow = mContainer->createInnerHorizontalContentLayout();
    fontRow->addWidget(mContainer->createInnerVerticalWidget(tr("Font:"), mFontFamily), 1);
    fontRow->addWidget(mContainer->createInnerVerticalWidget(tr("Size:"), mFontSize));
    content->addLayout(fontRow);

    mBold = makeButton(this, QStringLiteral("boldButton"), QStringLiteral("B"));
    mItalic = makeButton(this, QStringLiteral("italicButton"), QStringLiteral("I"));
    mStyleGroup = new QButtonGroup(this);
    // Bold and italic can be on together, so the group must not force a single choice.
    mStyleGroup->setExclusive(false);
    mBold->setCheckable(true);
    mItalic->setCheckable(true);
    mStyleGroup->addButton(mBold, 0);
    mStyleGroup->addButton(mItalic, 1);
    mBold->setShortcut(QKeySequence::Bold);
    mItalic->setShortcut(QKeySequence::Italic);
    mFormatGroup = new QButtonGroup(this);
    mFormatGroup->setExclusive(false);
    QList<AlignmentToolButton*> formats;
    int id = 0;
    // The ids 0, 1 and 2 follow the order of this list and are the pagination types written to the
    // model. Reordering the texts would make a stored type show as another format.
    for (const QString& text : {QStringLiteral("1"), QStringLiteral("-1-"), QStringLiteral("[1]")}) {
        AlignmentToolButton* button = makeButton(this, QStringLiteral("AlignmentToolButtonText"), text);
        mFormatGroup->addButton(button, id++);
        formats << button;
    }
    QHBoxLayout* formatRow = mContainer->createInnerHorizontalContentLayout();
    formatRow->addWidget(mContainer->createInnerVerticalWidget(tr("Format:"), buttonRow(this, formats)));
    formatRow->addWidget(mContainer->createInnerVerticalWidget(tr("Style:"), buttonRow(this, {mBold, mItalic})));
    content->addLayout(formatRow);
    mContainer->addWidgetWithoutSpace(mContentBlock);

    // Colour and visibility per page side.
    mLeftColor = new ColorPicker(this);
    mShowLeft = new CheckBox(removeDoubleDotIfNeeded(tr("Show Left Pagination:")), this);
    mRightColor = new ColorPicker(this);
    mShowRight = new CheckBox(removeDoubleDotIfNeeded(tr("Show Right Pagination:")), this);
    // Hands back the row widget, kept in mLeftRow and mRightRow, so that a colour picker and its
    // check box are shown or hidden together.
    auto sideRow = [this](ColorPicker* picker, CheckBox* box) {
        auto* row = new QHBoxLayout();
        row->setContentsMargins(kRowIndent, 0, 0, 0);
        row->addWidget(picker, 0, Qt::AlignLeft | Qt::AlignVCenter);
        row->addWidget(box, 1, Qt::AlignLeft | Qt::AlignVCenter);
        return mContainer->addLayoutWithoutSpace(row);
    };
    mLeftRow = sideRow(mLeftColor, mShowLeft);
    mRightRow = sideRow(mRightColor, mShowRight);

    // Numbered range.
    mStartPage = new SpinBox(this);
    // The boxes count pages from 1, while the model holds offsets from 0, measured from the start
    // and from the end of the project.
    mStartPage->setMinimum(1);
    mEndPage = new SpinBox(this);
    mEndPage->setMinimum(1);
    mPageRangeBlock = new TransparentWidget(this);
    QHBoxLayout* range = mContainer->createInnerHorizontalContentLayout();
    range->setContentsMargins(kRowIndent, 0, 0, 0);
    mPageRangeBlock->setLayout(range);
    range->addWidget(mContainer->createInnerVerticalWidget(tr("Start Page:"), mStartPage));
    range->addWidget(mContainer->createInnerVerticalWidget(tr("End Page:"), mEndPage));
    mContainer->addWidgetWithoutSpace(mPageRangeBlock);
}

// Sends every control to the same slot, which tells them apart by sender(). The unique connections
// keep a repeated call from running the slot twice for one change.
void PaginationPropertyWidget::setupConnections()
{
    const auto changed = &PaginationPropertyWidget::onControlValueChanged;
    connect(mActiveSwitch, &QAbstractButton::toggled, this, changed, Qt::UniqueConnection);
    connect(mShowRight, &QAbstractButton::toggled, this, changed, Qt::UniqueConnection);
    connect(mShowLeft, &QAbstractButton::toggled, this, changed, Qt::UniqueConnection);
    connect(mPicker, &PaginationPicker::positionChanged, this, changed, Qt::UniqueConnection);
    connect(mFontSize, &FontSizeComboBox::fontSizeChanged, this, changed, Qt::UniqueConnection);
    connect(mFontFamily, &FontFamilyComboBox::fontFamilyChanged, this, changed, Qt::UniqueConnection);
    connect(mRightColor, &ColorPicker::colorChanged, this, changed, Qt::UniqueConnection);
    connect(mLeftColor, &ColorPicker::colorChanged, this, changed, Qt::UniqueConnection);
    // These buttons report clicked rather than toggled, because the code also checks and unchecks
    // them itself and clicked does not follow setChecked. The switch and the check boxes do emit
    // toggled from setChecked, so their updates depend on the mUpdating test.
    connect(mBold, &QAbstractButton::clicked, this, changed, Qt::UniqueConnection);
    connect(mItalic, &QAbstractButton::clicked, this, changed, Qt::UniqueConnection);
    for (QAbstractButton* button : mFormatGroup->buttons())
        connect(button, &QAbstractButton::clicked, this, changed, Qt::UniqueConnection);
    connect(mStartPage, qOverload<int>(&QSpinBox::valueChanged), this, changed, Qt::UniqueConnection);
    connect(mEndPage, qOverload<int>(&QSpinBox::valueChanged), this, changed, Qt::UniqueConnection);
    PropertyWidget::setupConnections();
}

void PaginationPropertyWidget::rowToMask(const DrawingProjectWidgetInfo& info)
{
    // Stored before the refresh, since everything propertyToControl reads starts from sheets().
    mSheets = guarded(info.selection.objectsOfType<Sheet>());
    propertyToControl();
}

// Takes the project from the first selected sheet and falls back on the widget's own project. With
// neither the count is 0, so callers bound their arithmetic on it.
int PaginationPropertyWidget::pageCount() const
{
    const QList<Sheet*> shown = sheets();
    Project* owner = shown.isEmpty() ? project() : shown.constFirst()->project();
    return owner ? Project::pageCount(owner->sheets()) : 0;
}

// Null when no sheet is selected or the first one has no project. A result other than null
// therefore means that sheets() has a first element, on which calcPaginationProperties and
// controlToProperty rely when they call constFirst().
Pagination* PaginationPropertyWidget::currentPagination() const
{
    const QList<Sheet*> shown = sheets();
    Project* owner = shown.isEmpty() ? nullptr : shown.constFirst()->project();
    return owner ? owner->pagination() : nullptr;
}

// Fills the record from the model. Without a pagination it returns early and leaves
// record->pagination null, which is how the caller knows that the other fields are mere defaults.
// Sheet values come from the first selected sheet, and the loop at the end only notes where the
// others disagree.
void PaginationPropertyWidget::calcPaginationProperties(PaginationProperties* record) const
{
    const QList<Sheet*> shown = sheets();
    Pagination* pagination = currentPagination();
    if (!pagination)
        return;
    record->pagination = pagination;
    const Sheet* first = shown.constFirst();
    const QTextCharFormat format = pagination->format();
    record->active = pagination->active();
    record->position = int(pagination->position());
    record->paginationType = pagination->paginationType();
    record->startOffset = pagination->startOffset();
    record->endOffset = pagination->endOffset();
    // Only the exact Bold weight counts: a format set to DemiBold, or one with no weight at all,
    // reads as not bold.
    record->bold = format.hasProperty(QTextFormat::FontWeight) && format.intProperty(QTextFormat::FontWeight) == QFont::Bold;
    record->italic = format.boolProperty(QTextFormat::FontItalic);
    record->fontFamily = textFontFamily(format.property(QTextFormat::FontFamilies));
    record->fontSize = format.fontPointSize();
    record->rightColor = first->rightPaginationColor();
    record->leftColor = first->leftPaginationColor();
    record->leftVisible = first->leftPaginationVisible();
    record->rightVisible = first->rightPaginationVisible();
    // The flag starts from the first sheet's type, so a single selected cover already hides its
    // row, even though the loop below does not run for it.
    record->hasLeftVisible = hasNoLeftPage(first->type());
    record->hasRightVisible = hasNoRightPage(first->type());
    // Whether the family has these faces at all, not whether the pagination uses them.
    record->boldAvailable = FontManager::hasStyle(record->fontFamily, FontManager::Bold);
    record->italicAvailable = FontManager::hasStyle(record->fontFamily, FontManager::Italic);
    // Each flag, once set, stays set. If three sheets have the left colours black, red and black,
    // the second sets hasLeftColor and the third, equal to the first, does not clear it.
    for (int i = 1; i < shown.size(); ++i) {
        const Sheet* sheet = shown.at(i);
        record->hasLeftColor = record->hasLeftColor || sheet->leftPaginationColor() != record->leftColor;
        record->hasRightColor = record->hasRightColor || sheet->rightPaginationColor() != record->rightColor;
        record->hasLeftVisible = record->hasLeftVisible || hasNoLeftPage(sheet->type())
                                 || sheet->leftPaginationVisible() != record->leftVisible;
        record->hasRightVisible = record->hasRightVisible || hasNoRightPage(sheet->type())
                                  || sheet->rightPaginationVisible() != record->rightVisible;
    }
}

// Sets the controls from a fresh record and leaves them as they are when there is no pagination to
// show.
void PaginationPropertyWidget::propertyToControl()
{
    refreshGuarded([this] {
        PaginationProperties record;
        calcPaginationProperties(&record);
        if (!record.pagination)
            return;
        mActiveSwitch->setChecked(record.active);
        mContentBlock->setVisible(record.active);
        mPageRangeBlock->setVisible(record.active);
        mPicker->setPosition(Qt::Alignment(record.position));
        mFontFamily->setFontFamily(record.fontFamily);
        mFontSize->setFontSize(record.fontSize);
        // Enabled state comes first, because the next line reads isEnabled(): a family without a
        // bold face shows the button unchecked even if the format asks for bold.
        mBold->setEnabled(record.boldAvailable);
        mBold->setChecked(!record.hasBold && mBold->isEnabled() && record.bold);
        mItalic->setEnabled(record.italicAvailable);
        mItalic->setChecked(!record.hasItalic && mItalic->isEnabled() && record.italic);
        updatePaginationTypeButtons(record.paginationType);

        const int pages = pageCount();
        // A one-page project still offers page 1 to start from.
        mStartPage->setMaximum(std::max(1, pages - 1));
        mEndPage->setMaximum(std::max(1, pages));
        // The values follow the maxima, because a spin box clips a value to its current range.
        // With 10 pages, a start offset of 2 and an end offset of 1, the boxes show 3 and 9.
        mStartPage->setValue(record.startOffset + 1);
        mEndPage->setValue(pages - record.endOffset);

        mShowRight->setChecked(!record.hasRightVisible && record.rightVisible);
        mShowLeft->setChecked(!record.hasLeftVisible && record.leftVisible);
        // Transparent stands for sheets whose colours differ, so that no single sheet's colour is
        // shown as that of all.
        mRightColor->setColor(record.hasRightColor ? QColor(Qt::transparent) : record.rightColor);
        mLeftColor->setColor(record.hasLeftColor ? QColor(Qt::transparent) : record.leftColor);
        // A row needs pagination to be on, a page on that side in each selected sheet, and the
        // same visibility in all of them.
        mRightRow->setVisible(!record.hasRightVisible && record.active);
        mLeftRow->setVisible(!record.hasLeftVisible && record.active);
        triggerAnimation();
    });
}

// The current format is shown by a button held down, not by a checked one. All are released first,
// so a type with no matching id leaves none down.
void PaginationPropertyWidget::updatePaginationTypeButtons(int type)
{
    for (QAbstractButton* button : mFormatGroup->buttons())
        button->setDown(false);
    if (QAbstractButton* current = mFormatGroup->button(type))
        current->setDown(true);
}

// Turns one control's change into a record with only the affected fields flagged. It depends on
// sender(): called directly, outside a signal, it matches no control and passes on just the
// unchanged active state.
void PaginationPropertyWidget::onControlValueChanged()
{
    if (mUpdating)
        return;
    Pagination* pagination = currentPagination();
    if (!pagination)
        return;
    PaginationProperties record;
    // The active state has no flag and is written each time, so it must start from the model's
    // value. Left at its default of false, a font change would switch pagination off.
    record.active = pagination->active();
    QObject* source = sender();
    const int pages = pageCount();
    if (source == mActiveSwitch) {
        record.active = mActiveSwitch->isChecked();
        // Both side rows follow the switch here; controlToProperty then hides again the one for
        // which the first selected sheet has no page.
        for (QWidget* block : {static_cast<QWidget*>(mContentBlock), static_cast<QWidget*>(mPageRangeBlock), mLeftRow, mRightRow})
            block->setVisible(record.active);
        GoogleAnalyticsManager::instance()->sendEvent(
            GoogleAnalyticsManager::SideBar, QStringLiteral("PaginationActiveChanged"),
            record.active ? QStringLiteral("Active") : QStringLiteral("Inactive"), -1);
    } else if (source == mPicker) {
        record.hasPosition = true;
        record.position = int(mPicker->position());
    } else if (source == mFontFamily) {
        const QString family = mFontFamily->fontFamily();
        // With an empty family the flag stays false, and the family in the model is kept.
        if (!family.isEmpty()) {
            record.hasFontFamily = true;
            record.fontFamily = family;
        }
        // A face the family lacks is switched off before the family is written.
        const auto offerFace = [&](AlignmentToolButton* button, FontManager::FontStyle style, bool* has, bool* value) {
            if (FontManager::hasStyle(family, style)) {
                button->setEnabled(true);
                return;
            }
            button->setEnabled(false);
            *value = false;
            // The flag is raised only if the face was on, so a family change does not write a
            // style that was already off. Example: with bold on, a family without a bold face
            // gives hasBold true and bold false. Unchecking emits no clicked, so the slot is not
            // entered again.
            if (button->isChecked()) {
                button->setChecked(false);
                *has = true;
            }
        };
        offerFace(mBold, FontManager::Bold, &record.hasBold, &record.bold);
        offerFace(mItalic, FontManager::Italic, &record.hasItalic, &record.italic);
    } else if (source == mFontSize) {
        // A size of zero or less is not passed on, and the model keeps its size.
        if (mFontSize->fontSize() > 0) {
            record.hasFontSize = true;
            record.fontSize = mFontSize->fontSize();
        }
    } else if (source == mRightColor) {
        record.hasRightColor = true;
        record.rightColor = mRightColor->color();
    } else if (source == mLeftColor) {
        record.hasLeftColor = true;
        record.leftColor = mLeftColor->color();
    } else if (source == mBold) {
        record.hasBold = true;
        record.bold = mBold->isChecked();
    } else if (source == mItalic) {
        record.hasItalic = true;
        record.italic = mItalic->isChecked();
    } else if (auto* button = qobject_cast<QAbstractButton*>(source); button && mFormatGroup->id(button) >= 0) {
        // QButtonGroup::id gives -1 for a button outside the group, so the two check boxes, which
        // are buttons as well, go on to the branches below.
        record.hasPaginationType = true;
        record.paginationType = mFormatGroup->id(button);
    } else if (source == mShowRight) {
        record.hasRightVisible = true;
        record.rightVisible = mShowRight->isChecked();
    } else if (source == mShowLeft) {
        record.hasLeftVisible = true;
        record.leftVisible = mShowLeft->isChecked();
    } else if (source == mStartPage) {
        record.hasStartOffset = true;
        // Start page 3 becomes offset 2. The inner max keeps the upper bound at 0 when there are
        // no pages, since std::clamp needs a lower bound that is not above the upper one.
        record.startOffset = std::clamp(mStartPage->value() - 1, 0, std::max(0, pages - 1));
    } else if (source == mEndPage) {
        record.hasEndOffset = true;
        // Counted back from the last page: with 10 pages, end page 9 becomes offset 1 and end page
        // 10 becomes 0.
        record.endOffset = std::clamp(pages - mEndPage->value(), 0, std::max(0, pages - 1));
    }
    controlToProperty(&record);
}

// Writes the flagged fields to the model: first those of the project's pagination, then colours
// and visibility on the sheets. The record must carry the wanted active state, as that one is
// written without a flag.
void PaginationPropertyWidget::controlToProperty(PaginationProperties* record)
{
    if (mUpdating)
        return;
    // Keeps signals from controls that are changed during the write from starting another one. The
    // old value comes back on every way out, including the early returns below.
    QScopedValueRollback<bool> guard(mUpdating, true);
    const QList<Sheet*> selected = sheets();
    Pagination* pagination = currentPagination();
    if (!pagination)
        return;
    const Sheet::Type firstType = selected.constFirst()->type();
    // Compared before setActive runs, because afterwards the two would be equal and the rows would
    // not be adjusted.
    if (record->active != pagination->active()) {
        // The check boxes stand in these rows.
        mRightRow->setVisible(record->active && !hasNoRightPage(firstType));
        mLeftRow->setVisible(record->active && !hasNoLeftPage(firstType));
    }

    // Each pagination setter is its own step.
    pagination->setActive(record->active);
    if (record->hasBold)
        pagination->setBold(record->bold);
    if (record->hasItalic)
        pagination->setItalic(record->italic);
    if (record->hasEndOffset)
        pagination->setEndOffset(record->endOffset);
    if (record->hasFontFamily)
        pagination->setFontFamily(record->fontFamily);
    if (record->hasFontSize)
        pagination->setFontPointSize(record->fontSize);
    if (record->hasPosition)
        pagination->setPosition(Qt::Alignment(record->position));
    if (record->hasPaginationType) {
        pagination->setPaginationType(record->paginationType);
        // A clicked button is no longer down by the time clicked is emitted, so the new format has
        // to be pressed in again.
        updatePaginationTypeButtons(record->paginationType);
    }
    if (record->hasStartOffset)
        pagination->setStartOffset(record->startOffset);

    QList<Sheet*> targets = selected;
    // Only a colour change on a single sheet raises the question. With several sheets selected,
    // the colour goes to exactly those, and visibility goes to the selection in any case.
    if (selected.size() == 1 && (record->hasRightColor || record->hasLeftColor)) {
        bool wholeProject = false;
        if (!GuiBase::askWholeProject(drawingProjectWidget(), &wholeProject, tr("Apply Pagination Color"),
                                      tr("Where do you want to apply the pagination color?"))) {
            // On a false answer the picker gets the sheet's stored colour back, so that it does
            // not show one that was never written. The picker's signal is ignored here, as
            // mUpdating is still true.
            const Sheet* first = selected.constFirst();
            if (record->hasRightColor)
                mRightColor->setColor(first->rightPaginationColor());
            else
                mLeftColor->setColor(first->leftPaginationColor());
            return;
        }
        if (wholeProject) {
            // A sheet without a project leaves the target list as the selection.
            if (Project* owner = selected.constFirst()->project())
                targets = owner->sheets();
        }
    }
    QString text;
    if (record->hasRightColor || record->hasRightVisible)
        text = tr("Right pagination color changed");
    else if (record->hasLeftColor || record->hasLeftVisible)
        text = tr("Left pagination color changed");
    // An empty text means that no sheet field is flagged, so a change of font or range opens no
    // undo step here. Otherwise one step covers all the target sheets, and undoing it restores
    // them together.
    if (!text.isEmpty()) {
        asOneUndoStep(text, [&] {
            for (Sheet* sheet : targets) {
                if (record->hasRightColor)
                    sheet->setRightPaginationColor(record->rightColor);
                if (record->hasRightVisible)
                    sheet->setRightPaginationVisible(record->rightVisible);
                if (record->hasLeftColor)
                    sheet->setLeftPaginationColor(record->leftColor);
                if (record->hasLeftVisible)
                    sheet->setLeftPaginationVisible(record->leftVisible);
            }
        });
    }
    triggerAnimation();
}

// Brings the controls up to date when a value they show changes in the model, for instance by undo
// or from another place in the program.
void PaginationPropertyWidget::onPropertyDidChange(PropertyObserver* observer, PropertyKeyType key, const QVariant&,
                                                   const QVariant&)
{
    Project* owner = project();
    if (!owner)
        return;
    // The six pagination keys count only if they come from this project's own pagination; the four
    // sheet keys below are accepted from any observer. Testing observer first keeps a null one
    // from matching a project without pagination.
    const bool ofPagination = observer && static_cast<const PropertyObserver*>(owner->pagination()) == observer
                              && isShownKey(key, {PropertyKeys::endOffset, PropertyKeys::startOffset,
                                                  PropertyKeys::format, PropertyKeys::paginationType,
                                                  PropertyKeys::active, PropertyKeys::position});
    if (ofPagination
        || isShownKey(key, {PropertyKeys::leftPaginationVisible, PropertyKeys::rightPaginationVisible,
                            PropertyKeys::rightPaginationColor, PropertyKeys::leftPaginationColor}))
        propertyToControl();
}
