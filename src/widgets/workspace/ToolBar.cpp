/*
 * Builds the tool bar's buttons, arranges them in one row and adjusts those that depend on the
 * project. Most buttons come from makeButton, which joins the flat button of createFlatStyleButton
 * with the caption, name and tool tip set by setupButton. The bar emits no signals of its own for
 * clicks; it just repaints, and others connect to the buttons through the accessors. The two style
 * methods copy project state into the buttons and have to be called again when that state changes.
 */
#include "widgets/workspace/ToolBar.h"

#include "model/catalogue/Product.h"
#include "model/project/Project.h"
#include "widgets/toolkit/CheckBox.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/toolkit/HighlightButton.h"
#include "widgets/workspace/ToolBarAutoLayoutButton.h"
#include "widgets/workspace/ToolBarButton.h"
#include "widgets/workspace/ToolBarMenuButton.h"
#include "widgets/workspace/ZoomSlider.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// Shared by the plain buttons and the two menu buttons. The object name identifies the button to
// style sheets, and an empty tool tip leaves the button's present one alone.
void setupButton(ToolBarButton* button, const QString& caption, const char* objectName, const QString& toolTip)
{
    // The bar's height leaves two lines below the image: a longer caption widens its button.
    button->setCaptionFitsItsLines(true);
    button->setToolBarButtonText(caption);
    button->setObjectName(QLatin1String(objectName));
    if (!toolTip.isEmpty())
        button->setToolTip(toolTip);
}

} // namespace

ToolBar::ToolBar(QWidget* parent)
    : StyleAbleWidget(parent)
{
    mZoomSlider = new ZoomSlider(this);
    mZoomSlider->setZoomInToolTip(tr("zoom in on working plane"));
    mZoomSlider->setZoomOutToolTip(tr("zoom out from working plane"));
    mSaveButton = makeButton(tr("Save"), "saveButton", tr("save my project"));
    // The captions of undo and redo are keys that every language set words on its own.
    mUndoButton = makeButton(tr("UndoToolBar"), "undoButton", QString());
    mRedoButton = makeButton(tr("RedoToolBar"), "redoButton", QString());

    // Menu buttons are of another class and do not pass through createFlatStyleButton, so their
    // click is connected by hand to get the same repaint.
    mAddSheetButton = new ToolBarMenuButton(this);
    setupButton(mAddSheetButton, tr("Add Sheets"), "toolBarSheetAddButton", tr("Adds a new sheet"));
    connect(mAddSheetButton, &QPushButton::clicked, this, &ToolBar::onButtonClicked);
    mRemoveSheetButton = makeButton(tr("Remove Sheets"), "toolBarSheetRemoveButton", tr("Removes the selected sheet"));
    mTextBoxButton = makeButton(tr("New Text box"), "toolBarTextBoxButton", tr("Adds a new textbox to the current page"));
    mLineBoxButton = makeButton(tr("New Line box"), "toolBarLineBoxButton", tr("Adds a new linebox to the current page"));
    mAutoLayoutButton = new ToolBarAutoLayoutButton(tr("Expert Mode"), this);
    mAutoLayoutButton->setToolTip(tr("is Expert Mode Active"));
    mImageBoxButton =
        makeButton(tr("New Image box"), "toolBarImageBoxButton", tr("Adds a new imagebox to the current page"));
    mEmbossingTextButton = makeButton(tr("Add embossed text"), "toolBarEmbossingTextItemButton",
                                      tr("Adds a new Embossing textbox to the cover"));
    mEmbossingSpineButton = makeButton(tr("New Embossing Spine box"), "toolBarEmbossingSpineTextItemButton",
                                       tr("Adds a Embossing Spine textbox to the cover"));
    mGridButton = new ToolBarMenuButton(this);
    setupButton(mGridButton, tr("Grid"), "toolBarMagnetModeButton", tr("Changes the Magnetic Mode for aligning a Box"));
    mGridButton->setShortcut(QKeySequence(Qt::Key_R));
    connect(mGridButton, &QPushButton::clicked, this, &ToolBar::onButtonClicked);
    mAdventPosterButton =
        makeButton(tr("Only Poster"), "toolBarAdventPosterButton", tr("Set Advent Calendar View Mode Poster"));
    mAdventNormalButton =
        makeButton(tr("Normal"), "toolBarAdventNormalButton", tr("Set Advent Calendar View Mode Normal"));
    mAdventNumbersButton =
        makeButton(tr("With Numbers"), "toolBarAdventNumbersButton", tr("Set Advent Calendar View Mode numbers"));
    // The position in this list becomes the button's mode number: 0 for poster, 1 for normal, 2
    // for numbers. setAdventCalendarButtonStyle compares it with the project's display mode as an
    // integer, so the order must match those values.
    const QList<QPushButton*> advent = adventButtons();
    for (int mode = 0; mode < int(advent.size()); ++mode) {
        advent[mode]->setProperty("data", mode);
        advent[mode]->setCheckable(true);
        advent[mode]->hide();
    }
    mApplyEffectButton = new HighlightButton(tr("Apply Effect"), this);
    mApplyEffectButton->setObjectName(QStringLiteral("toolBarApplyEffectButton"));

    mUndoButton->setEnabled(false);
    mRedoButton->setEnabled(false);
    // The workspace shows these by display mode and selection.
    for (QWidget* widget : std::initializer_list<QWidget*>{
             mAddSheetButton, mRemoveSheetButton, mTextBoxButton, mLineBoxButton, mImageBoxButton,
             mEmbossingTextButton, mEmbossingSpineButton, mGridButton, mApplyEffectButton})
        widget->hide();

    // Both rows share the single grid cell and so overlap. This centres the apply button on the
    // whole bar, however wide the groups at the left and right are.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    auto* effectRow = new QHBoxLayout;
    effectRow->setContentsMargins(0, 0, 0, 0);
    effectRow->addWidget(mApplyEffectButton, 0, Qt::AlignCenter);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    for (QWidget* widget : std::initializer_list<QWidget*>{mZoomSlider, mSaveButton, mUndoButton, mRedoButton})
        row->addWidget(widget, 0, left);
    // The stretch takes up the free width, keeping the first group at the left and the rest at the
    // right. Hidden buttons take no room, so the row closes up as the workspace shows and hides
    // them.
    row->addStretch(1);
    for (QWidget* widget : std::initializer_list<QWidget*>{
             mAddSheetButton, mRemoveSheetButton, mEmbossingTextButton, mEmbossingSpineButton, mLineBoxButton,
             mTextBoxButton, mImageBoxButton, mAdventPosterButton, mAdventNormalButton, mAdventNumbersButton,
             mGridButton})
        row->addWidget(widget, 0, right);
    row->addWidget(mAutoLayoutButton, 0, Qt::AlignRight);
    grid->addLayout(effectRow, 0, 0);
    grid->addLayout(row, 0, 0);
    // Goes through the setter so that the stored height and the widget's fixed height start out
    // equal.
    setCustomHeight(kHeight);
}

ToolBar::~ToolBar() = default;

// The order carries meaning, because the constructor numbers the modes by it.
QList<QPushButton*> ToolBar::adventButtons() const
{
    return {mAdventPosterButton, mAdventNormalButton, mAdventNumbersButton};
}

// The caption, object name and tool tip are left to the caller. The bar is the button's parent and
// deletes it, but the button is not placed in the layout here.
ToolBarButton* ToolBar::createFlatStyleButton()
{
    auto* button = new ToolBarButton(this);
    button->setFlat(true);
    button->setFocusPolicy(Qt::NoFocus);
    connect(button, &QPushButton::clicked, this, &ToolBar::onButtonClicked);
    return button;
}

ToolBarButton* ToolBar::makeButton(const QString& caption, const char* objectName, const QString& toolTip)
{
    ToolBarButton* button = createFlatStyleButton();
    setupButton(button, caption, objectName, toolTip);
    return button;
}

void ToolBar::onButtonClicked()
{
    // A click may change what the bar shows before the workspace updates it.
    update();
}

// The check box shows the opposite of the project's state: with automatic layout active it is
// unchecked, without it checked.
void ToolBar::setAutoLayoutButtonStyle(Project* project)
{
    // A call made while an update is running returns here, so a reaction to the check box cannot
    // start a second update.
    if (!project || mAutoLayoutButton->isUpdating())
        return;
    // Raised before setChecked, because a changed check box emits its signals at once, inside that
    // call. While they run, isUpdating() tells this change from a click by the user.
    mAutoLayoutButton->setUpdating(true);
    mAutoLayoutButton->checkBox()->setChecked(!project->autoLayoutActive());
    mAutoLayoutButton->applyStyle();
    mAutoLayoutButton->setUpdating(false);
}

void ToolBar::setAdventCalendarButtonStyle(Project* project)
{
    const QList<QPushButton*> buttons = adventButtons();
    // A missing project, a missing product and any other product type all count as not being an
    // advent calendar.
    const bool advent = project && project->product() && project->product()->productType() == Product::AdventCalendar;
    if (!advent) {
        for (QPushButton* button : buttons)
            button->hide();
        return;
    }
    for (QPushButton* button : buttons) {
        // In mode 1, for example, the button with data 1 is checked and the other two are
        // unchecked. The buttons are not in an exclusive group here, so each pass sets both
        // outcomes explicitly. This also corrects a button that its own click has toggled.
        const bool current = button->property("data").toInt() == int(project->adventCalendarDisplayMode());
        button->setChecked(current);
        button->setProperty("isChecked", current ? QStringLiteral("yes") : QStringLiteral("no"));
        // The property is dynamic, so style rules that select on it take effect after the style is
        // applied again.
        GuiBase::repolish(button);
        button->show();
    }
}

void ToolBar::resizeEvent(QResizeEvent* event)
{
    StyleAbleWidget::resizeEvent(event);
}

// The exact value is kept for the property's reader while the widget gets whole pixels: 30.5 is
// stored as it is and shown as 31. Negative values, which an overshooting animation curve can
// produce, become 0.
void ToolBar::setCustomHeight(double height)
{
    mCustomHeight = std::max(0.0, height);
    setFixedHeight(int(std::lround(mCustomHeight)));
}
