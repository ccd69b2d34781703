/*
 * Builds the magnet popover and carries its edits to two places. The mode and the two check boxes
 * are stored in UserDefault, while the grid is held in mDefinition and written to the project as
 * soon as a control changes. Loading runs the other way, from the project into mDefinition and on
 * into the controls, with mGuard raised so that filling them does not write back. Reset and a
 * saved grid write first and then load again, so the controls show what the project made of the
 * write.
 */
#include "widgets/panels/MagnetPopoverWidget.h"

#include "app/UserDefault.h"
#include "model/catalogue/Product.h"
#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "online/GoogleAnalyticsManager.h"
#include "widgets/panels/HighlightContainerWidget.h"
#include "widgets/panels/SavedMagneticDefinitionChanger.h"
#include "widgets/toolkit/CheckBox.h"
#include "widgets/toolkit/ColorPicker.h"
#include "widgets/toolkit/ColorPickerMenu.h"
#include "widgets/toolkit/FlatImageButton.h"
#include "widgets/toolkit/RadioButton.h"
#include "widgets/toolkit/SpinBox.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {

constexpr int kPopoverWidth = 220;
constexpr int kSpinBoxWidth = 80;
constexpr int kResetButtonWidth = 175;

// Button ids of the mode group, in the order the R key walks them.
enum ModeId { GridId = 1, SnapId = 2, OffId = 3 };

} // namespace

// The stored state is put into the controls before any signal is connected, so opening the popover
// writes nothing to the project or to UserDefault.
MagnetPopoverWidget::MagnetPopoverWidget(Project* project, QWidget* parent, QSize marginLimits)
    : TransparentWidget(parent)
    , mProject(project)
{
    setObjectName(QStringLiteral("magnetPopoverWidget"));
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    setFixedWidth(kPopoverWidth);

    mGridButton = new RadioButton(tr("Grid"), this);
    mSnapButton = new RadioButton(tr("Snap to all"), this);
    mOffButton = new RadioButton(tr("off"), this);
    mModeGroup = new QButtonGroup(this);
    // The explicit ids matter: QButtonGroup would otherwise hand out negative ones, and
    // keyPressEvent compares the checked id with GridId and OffId.
    mModeGroup->addButton(mGridButton, GridId);
    mModeGroup->addButton(mSnapButton, SnapId);
    mModeGroup->addButton(mOffButton, OffId);

    mSavedChanger = new SavedMagneticDefinitionChanger(this);
    mSavedChanger->setFocusPolicy(Qt::NoFocus);
    mColorPicker = new ColorPicker(this);
    // Rows and columns start at 1, so the boxes cannot produce a grid without cells, while a gap
    // of 0 is allowed.
    mRows = createSpinBox(1, 30, false);
    mColumns = createSpinBox(1, 30, false);
    mGap = createSpinBox(0, 25, true);

    // The margins may take at most a quarter of the first grid area, measured once.
    const QSize limits = marginLimits.isValid() ? marginLimits : MagnetPopoverWidget::marginLimits(mProject);
    // QSize::isValid accepts zero, so limits of 0 by 0 passed by the caller are used and hold the
    // boxes at 0; only a negative side leads to a new measurement.
    mTop = createSpinBox(0, limits.height(), true);
    mBottom = createSpinBox(0, limits.height(), true);
    mLeft = createSpinBox(0, limits.width(), true);
    mRight = createSpinBox(0, limits.width(), true);
    const Product* product = mProject ? mProject->product() : nullptr;
    // Without a product this is false and the facing-page captions are used. Only the captions
    // depend on it: mLeft edits the definition's left value under either name.
    const bool singlePages = product && product->isSinglePageSheetProduct();

    mResetButton = new FlatImageButton(tr("Reset All"), this);
    mResetButton->setFixedWidth(kResetButtonWidth);
    mResetButton->setFocusPolicy(Qt::NoFocus);
    mAlwaysOn = new CheckBox(tr("Show grid always"), this);
    mAlwaysOn->setFocusPolicy(Qt::NoFocus);
    mMagnetism = new CheckBox(tr("Use Magnetism"), this);
    mMagnetism->setFocusPolicy(Qt::NoFocus);

    auto* gridSection = new HighlightContainerWidget(QString(), this, Qt::AlignLeft, mGridButton);
    gridSection->setupGridColumSizes(kPopoverWidth);
    gridSection->addWidget(tr("Custom Style:"), mSavedChanger);
    gridSection->addWidget(tr("Color:"), mColorPicker);
    gridSection->addWidget(tr("Rows:"), mRows);
    gridSection->addWidget(tr("Columns:"), mColumns);
    gridSection->addWidget(tr("Gap:"), mGap);
    auto* margins = new QLabel(tr("Margins"), this);
    margins->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    gridSection->addWigetToVLayout(margins, Qt::AlignLeft);
    auto* marginSection = new HighlightContainerWidget(QString(), this);
    marginSection->setupGridColumSizes(kPopoverWidth);
    marginSection->titleLabel()->hide();
    marginSection->addWidget(tr("Top:"), mTop);
    marginSection->addWidget(tr("Bottom:"), mBottom);
    marginSection->addWidget(singlePages ? tr("Left:") : tr("Outside:"), mLeft);
    marginSection->addWidget(singlePages ? tr("Right:") : tr("Inside:"), mRight);
    gridSection->addWigetToVLayout(marginSection, Qt::AlignLeft);
    gridSection->addWigetToVLayout(mResetButton, Qt::AlignHCenter);
    auto* checks = new QWidget(this);
    auto* checkLayout = new QVBoxLayout(checks);
    checkLayout->setContentsMargins(10, 0, 0, 0);
    checkLayout->addWidget(mAlwaysOn);
    checkLayout->addWidget(mMagnetism);
    gridSection->addWigetToVLayout(checks, Qt::AlignLeft);

    auto* snapSection = new HighlightContainerWidget(QString(), this, Qt::AlignLeft, mSnapButton);
    snapSection->setupGridColumSizes(kPopoverWidth);
    auto* offSection = new HighlightContainerWidget(QString(), this, Qt::AlignLeft, mOffButton);
    offSection->setupGridColumSizes(kPopoverWidth);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(gridSection);
    layout->addWidget(snapSection);
    layout->addWidget(offSection);

    // A stored value outside these three cases leaves no button checked, a state the R key copes
    // with.
    switch (UserDefault::magnetMode()) {
    case DataTypes::MagnetGrid:
        mGridButton->setChecked(true);
        break;
    case DataTypes::MagnetSnapToAll:
        mSnapButton->setChecked(true);
        break;
    case DataTypes::MagnetOff:
        mOffButton->setChecked(true);
        break;
    }
    mAlwaysOn->setChecked(UserDefault::magnetGridAlwaysOn());
    mMagnetism->setChecked(UserDefault::useMagnetism());

    // Both calls need the finished controls, and enableSubControls goes by the stored mode, not by
    // the checked button.
    gridUpdateControlsFromProject();
    enableSubControls();

    connect(mColorPicker, &ColorPicker::colorChanged, this, &MagnetPopoverWidget::onColorChanged);
    // The seven boxes share one slot that takes no value; it finds the box through sender().
    for (SpinBox* box : {mRows, mColumns, mGap, mTop, mBottom, mLeft, mRight})
        connect(box, &QSpinBox::valueChanged, this, &MagnetPopoverWidget::onSpinBoxChanged);
    connect(mAlwaysOn, &QAbstractButton::toggled, this, &MagnetPopoverWidget::onCheckboxChecked);
    connect(mMagnetism, &QAbstractButton::toggled, this, &MagnetPopoverWidget::onCheckboxChecked);
    connect(mResetButton, &QAbstractButton::clicked, this, &MagnetPopoverWidget::onGridResetToDefault);
    // buttonClicked answers a user's click and click(), but not setChecked, so only a chosen mode
    // is stored and reported.
    connect(mModeGroup, &QButtonGroup::buttonClicked, this, &MagnetPopoverWidget::onMagnetModeChanged);
    connect(mSavedChanger, &SavedMagneticDefinitionChanger::changed, this,
            &MagnetPopoverWidget::onSavedDefinitionChanged);
}

MagnetPopoverWidget::~MagnetPopoverWidget() = default;

// The unit is only a suffix on the display; value() still returns the bare number.
SpinBox* MagnetPopoverWidget::createSpinBox(int minimum, int maximum, bool withUnit)
{
    auto* box = new SpinBox(this);
    box->setRange(minimum, maximum);
    box->setFixedWidth(kSpinBoxWidth);
    if (withUnit)
        box->setSuffix(tr(" mm"));
    return box;
}

// A null project and a project without a current sheet both keep the starting 100. The width
// carries the horizontal limit and the height the vertical one, as the constructor reads them.
QSize MagnetPopoverWidget::marginLimits(const Project* project)
{
    int horizontalMax = 100;
    int verticalMax = 100;
    if (const Sheet* sheet = project ? project->currentSheet() : nullptr)
        sheet->magneticGridMaxInsets(&horizontalMax, &verticalMax);
    return QSize(horizontalMax, verticalMax);
}

// mProject is a QPointer and turns null when the project is deleted. The slots that write a grid
// test this result first, which also covers the project pointer they use afterwards.
Sheet* MagnetPopoverWidget::currentSheet() const
{
    return mProject ? mProject->currentSheet() : nullptr;
}

// Worked out anew at each write, so the choice between the covers' grid and the other one follows
// the sheet that is current at that moment.
bool MagnetPopoverWidget::editsCover() const
{
    // The test the project applies when it picks the grid of a sheet, so that what is shown and
    // what is written are one definition (a single cover included).
    const Sheet* sheet = currentSheet();
    if (!sheet)
        return false;
    const Sheet::Type type = sheet->type();
    return type == Sheet::CoverSheet || type == Sheet::BackCoverSheet || type == Sheet::SingleCoverSheet;
}

// Without a sheet, the controls and mDefinition keep what they last held.
void MagnetPopoverWidget::gridUpdateControlsFromProject()
{
    Sheet* sheet = currentSheet();
    if (!sheet)
        return;
    // setValue emits valueChanged, and an unguarded slot would write half-loaded values. A gap of
    // 40 shows as 25 in its box, and without the guard that 25 would replace the 40 in the
    // project. The rollback restores the earlier flag on leaving the function.
    QScopedValueRollback<bool> guard(mGuard, true);
    mDefinition = mProject->magneticGridForSheet(sheet);
    // The match is looked up from the loaded definition, not from the boxes, so clamping cannot
    // change which saved entry is shown.
    mSavedChanger->setIndex(UserDefault::instance()->_savedMagneticGridDefinitionIndex(mDefinition), mDefinition);
    // Values outside a box's range show clamped; the definition keeps them.
    mTop->setValue(int(mDefinition.top));
    mLeft->setValue(int(mDefinition.left));
    mRight->setValue(int(mDefinition.right));
    mBottom->setValue(int(mDefinition.bottom));
    mGap->setValue(int(mDefinition.gap));
    mColumns->setValue(mDefinition.columns);
    mRows->setValue(mDefinition.rows);
    mColorPicker->setColor(mDefinition.color);
}

// Uses mProject unchecked, so callers must have found a current sheet first. It leaves mDefinition
// alone: callers either pass mDefinition itself or load again afterwards.
void MagnetPopoverWidget::writeDefinition(const MagneticGridDefinition& definition)
{
    mProject->updateUserMagneticGridDefinition(definition, editsCover());
}

void MagnetPopoverWidget::onColorChanged(QColor color)
{
    if (mGuard || !currentSheet())
        return;
    mDefinition.color = color;
    writeDefinition(mDefinition);
    // The new colour can make the grid stop or start matching a saved entry, so the index is
    // looked up again.
    mSavedChanger->setIndex(UserDefault::instance()->_savedMagneticGridDefinitionIndex(mDefinition), mDefinition);
}

void MagnetPopoverWidget::onSpinBoxChanged()
{
    if (mGuard || !currentSheet())
        return;
    // sender() is null when the slot is called directly instead of through a signal, and then
    // nothing is written.
    auto* box = qobject_cast<SpinBox*>(sender());
    if (!box)
        return;
    // Only the field of the changed box is replaced. With a loaded gap of 40 shown as 25, setting
    // the rows to 5 writes 5 rows and still a gap of 40.
    const int value = box->value();
    if (box == mRows)
        mDefinition.rows = value;
    else if (box == mColumns)
        mDefinition.columns = value;
    else if (box == mGap)
        mDefinition.gap = value;
    else if (box == mTop)
        mDefinition.top = value;
    else if (box == mLeft)
        mDefinition.left = value;
    else if (box == mRight)
        mDefinition.right = value;
    else if (box == mBottom)
        mDefinition.bottom = value;
    writeDefinition(mDefinition);
    mSavedChanger->setIndex(UserDefault::instance()->_savedMagneticGridDefinitionIndex(mDefinition), mDefinition);
}

void MagnetPopoverWidget::onMagnetModeChanged(QAbstractButton* button)
{
    // Snap to all is the starting choice, so any button other than grid or off ends up there.
    DataTypes::MagnetMode mode = DataTypes::MagnetSnapToAll;
    QString action = QStringLiteral("ActivateMagneticGrid");
    if (button == mGridButton) {
        mode = DataTypes::MagnetGrid;
        action = QStringLiteral("ActivateGrid");
    } else if (button == mOffButton) {
        mode = DataTypes::MagnetOff;
        action = QStringLiteral("DeactivateGrid");
    }
    GoogleAnalyticsManager::instance()->sendEvent(GoogleAnalyticsManager::App, action, QString(), -1);
    // Must come before enableSubControls, which reads the mode back from UserDefault.
    UserDefault::setMagnetMode(mode);
    enableSubControls();
}

void MagnetPopoverWidget::onCheckboxChecked(bool on)
{
    // Both settings belong to the user and not to a project, so they are stored even when there is
    // no sheet.
    if (sender() == mAlwaysOn)
        UserDefault::setMagnetGridAlwaysOn(on);
    else if (sender() == mMagnetism)
        UserDefault::setUseMagnetism(on);
    enableSubControls();
}

void MagnetPopoverWidget::onGridResetToDefault()
{
    if (!currentSheet())
        return;
    // The default definition is not copied into mDefinition; the load that follows fetches the
    // grid the project now gives, so the two calls cannot be swapped.
    writeDefinition(MagneticGridDefinition());
    gridUpdateControlsFromProject();
}

void MagnetPopoverWidget::onSavedDefinitionChanged()
{
    if (mGuard || !currentSheet())
        return;
    // Index 0 gives the empty definition, which brings back the product's grid.
    writeDefinition(UserDefault::instance()->_savedMagneticGridDefinition(mSavedChanger->index()).definition);
    // For index 0 the project's grid differs from the empty one just written, so the controls are
    // filled from the project and not from the saved entry.
    gridUpdateControlsFromProject();
}

// The saved grid chooser and the colour picker are not in the list, so the mode does not change
// whether they can be used.
void MagnetPopoverWidget::enableSubControls()
{
    const bool enabled = UserDefault::magnetMode() == DataTypes::MagnetGrid;
    // The list type is spelled out because the pointers have different classes and no common type
    // could be deduced.
    for (QWidget* control : std::initializer_list<QWidget*>{mRows, mColumns, mGap, mTop, mBottom, mLeft, mRight,
                                                            mAlwaysOn, mMagnetism, mResetButton})
        control->setEnabled(enabled);
}

QSize MagnetPopoverWidget::sizeHint() const
{
    return TransparentWidget::sizeHint();
}

void MagnetPopoverWidget::mousePressEvent(QMouseEvent* event)
{
    // A pop-up also receives presses made outside it, with a position beyond its own rectangle.
    // Those inside are accepted here so that they go no further.
    if (rect().contains(event->position().toPoint())) {
        event->accept();
        return;
    }
    // Outside the popover: the pop-up's own handling closes it.
    TransparentWidget::mousePressEvent(event);
}

void MagnetPopoverWidget::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_R) {
        // With no mode checked the walk starts at the first one.
        const int checked = mModeGroup->checkedId();
        // Grid 1 leads to 2, snap 2 to 3, and off 3 back to 1; with nothing checked the id is -1,
        // which also gives 1.
        const int next = checked < GridId || checked >= OffId ? GridId : checked + 1;
        // click() and not setChecked, so that onMagnetModeChanged runs and stores the mode.
        if (QAbstractButton* button = mModeGroup->button(next))
            button->click();
    }
    // Every key is passed on, R included, so the base class keeps its own key handling.
    TransparentWidget::keyPressEvent(event);
}
