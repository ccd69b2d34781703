#include "widgets/workspace/ToolBar.h"

#include "model/catalogue/Product.h"
#include "model/project/Project.h"
#include "widgets/workspace/ZoomSlider.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>

#include <cmath>

namespace {

QPushButton* makeButton(QWidget* parent, const QString& caption, const char* objectName, const QString& toolTip)
{
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QLatin1String(objectName));
    if (!toolTip.isEmpty())
        button->setToolTip(toolTip);
    return button;
}

void repolish(QWidget* widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

} // namespace

ToolBar::ToolBar(QWidget* parent)
    : StyleAbleWidget(parent)
    , mSaveButton(makeButton(this, tr("Save"), "saveButton", tr("save my project")))
    , mUndoButton(makeButton(this, tr("UndoToolBar"), "undoButton", QString()))
    , mRedoButton(makeButton(this, tr("RedoToolBar"), "redoButton", QString()))
    , mAddSheetButton(makeButton(this, tr("Add Sheets"), "toolBarSheetAddButton", tr("Adds a new sheet")))
    , mRemoveSheetButton(
          makeButton(this, tr("Remove Sheets"), "toolBarSheetRemoveButton", tr("Removes the selected sheet")))
    , mTextBoxButton(makeButton(this, tr("New Text box"), "toolBarTextBoxButton",
                                tr("Adds a new textbox to the current page")))
    , mLineBoxButton(makeButton(this, tr("New Line box"), "toolBarLineBoxButton",
                                tr("Adds a new linebox to the current page")))
    , mAutoLayoutButton(makeButton(this, tr("Expert Mode"), "toolBarAutoLayoutButton", tr("is Expert Mode Active")))
    , mImageBoxButton(makeButton(this, tr("New Image box"), "toolBarImageBoxButton",
                                 tr("Adds a new imagebox to the current page")))
    , mEmbossingTextButton(makeButton(this, tr("Add embossed text"), "toolBarEmbossingTextItemButton",
                                      tr("Adds a new Embossing textbox to the cover")))
    , mEmbossingSpineButton(makeButton(this, tr("New Embossing Spine box"), "toolBarEmbossingSpineTextItemButton",
                                       tr("Adds a Embossing Spine textbox to the cover")))
    , mGridButton(makeButton(this, tr("Grid"), "toolBarMagnetModeButton",
                             tr("Changes the Magnetic Mode for aligning a Box")))
    , mApplyEffectButton(makeButton(this, tr("Apply Effect"), "toolBarApplyEffectButton", QString()))
    , mZoomSlider(new ZoomSlider(this))
{
    mUndoButton->setEnabled(false);
    mRedoButton->setEnabled(false);
    mAutoLayoutButton->setCheckable(true);
    // The workspace shows these by display mode and selection.
    for (QPushButton* button : {mAddSheetButton, mRemoveSheetButton, mTextBoxButton, mLineBoxButton, mImageBoxButton,
                                mEmbossingTextButton, mEmbossingSpineButton, mGridButton, mApplyEffectButton})
        button->hide();
    mGridButton->setShortcut(QKeySequence(Qt::Key_R));
    connect(mGridButton, &QPushButton::clicked, this, &ToolBar::openGridPopup);
    const struct {
        const char* caption;
        const char* objectName;
        const char* toolTip;
    } advent[] = {
        {QT_TR_NOOP("Only Poster"), "toolBarAdventPosterButton", QT_TR_NOOP("Set Advent Calendar View Mode Poster")},
        {QT_TR_NOOP("Normal"), "toolBarAdventNormalButton", QT_TR_NOOP("Set Advent Calendar View Mode Normal")},
        {QT_TR_NOOP("With Numbers"), "toolBarAdventNumbersButton", QT_TR_NOOP("Set Advent Calendar View Mode numbers")},
    };
    for (int mode = 0; mode < 3; ++mode) {
        QPushButton* button = makeButton(this, tr(advent[mode].caption), advent[mode].objectName, tr(advent[mode].toolTip));
        button->setProperty("data", mode);
        button->setCheckable(true);
        button->hide();
        mAdventButtons.append(button);
    }

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(mSaveButton);
    layout->addWidget(mUndoButton);
    layout->addWidget(mRedoButton);
    layout->addWidget(mAddSheetButton);
    layout->addWidget(mRemoveSheetButton);
    layout->addWidget(mTextBoxButton);
    layout->addWidget(mLineBoxButton);
    layout->addWidget(mAutoLayoutButton);
    layout->addWidget(mImageBoxButton);
    layout->addWidget(mEmbossingTextButton);
    layout->addWidget(mEmbossingSpineButton);
    layout->addWidget(mGridButton);
    for (QPushButton* button : mAdventButtons)
        layout->addWidget(button);
    layout->addStretch();
    layout->addWidget(mApplyEffectButton);
    layout->addWidget(mZoomSlider);
    setCustomHeight(kHeight);
}

ToolBar::~ToolBar() = default;

void ToolBar::setAddSheetMenu(QMenu* menu)
{
    if (QMenu* old = mAddSheetButton->menu())
        old->deleteLater();
    if (menu)
        menu->setParent(mAddSheetButton, menu->windowFlags());
    mAddSheetButton->setMenu(menu);
}

void ToolBar::setGridPopup(QWidget* popup)
{
    mGridPopup = popup;
    if (popup)
        popup->setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
}

void ToolBar::openGridPopup()
{
    if (!mGridPopup)
        return;
    // Upwards: the bar sits at the bottom of the window.
    mGridPopup->adjustSize();
    const QPoint top = mGridButton->mapToGlobal(QPoint(0, 0));
    mGridPopup->move(top.x(), top.y() - mGridPopup->height());
    mGridPopup->show();
}

void ToolBar::setAutoLayoutButtonStyle(Project* project)
{
    if (!project)
        return;
    const bool manual = !project->autoLayoutActive();
    const QSignalBlocker blocker(mAutoLayoutButton);
    mAutoLayoutButton->setChecked(manual);
    mAutoLayoutButton->setObjectName(manual ? QStringLiteral("toolBarAutoLayoutButton")
                                            : QStringLiteral("toolBarAutoLayoutButtonActive"));
    repolish(mAutoLayoutButton);
}

void ToolBar::setAdventCalendarButtonStyle(Project* project)
{
    const bool advent = project && project->product()
                        && project->product()->productType() == Product::AdventCalendar;
    for (QPushButton* button : mAdventButtons) {
        button->setVisible(advent);
        if (!advent)
            continue;
        const bool current = button->property("data").toInt() == int(project->adventCalendarDisplayMode());
        button->setChecked(current);
        button->setProperty("isChecked", current ? QStringLiteral("yes") : QStringLiteral("no"));
        repolish(button);
    }
}

void ToolBar::setCustomHeight(double height)
{
    mCustomHeight = std::max(0.0, height);
    setFixedHeight(int(std::lround(mCustomHeight)));
}
