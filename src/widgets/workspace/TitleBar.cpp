/*
 * Lays out the controls above the drawing view and keeps the page box matched to the project's
 * sheets. Project signals refill the box or move its index, while a choice by the user travels the
 * other way and leaves as sheetChanged. Filling is lazy: a change that arrives while the box is
 * out of sight sets a stale flag, and showing the box or asking for it through pageBox() does the
 * work. Row numbers equal positions in the project's sheet list, and both directions depend on
 * that.
 */
#include "widgets/workspace/TitleBar.h"

#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "widgets/toolkit/ComboBox.h"
#include "widgets/toolkit/EmptyHelpWidget.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/toolkit/HighlightArrowButton.h"
#include "widgets/toolkit/HighlightButton.h"
#include "widgets/toolkit/SecondaryButton.h"
#include "widgets/toolkit/SvgImageButton.h"
#include "widgets/toolkit/TransparentWidget.h"
#include "widgets/workspace/ProjectSelector.h"
#include "widgets/workspace/ProjectWidget.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>

TitleBar::TitleBar(ProjectWidget* projectWidget)
    : StyleAbleWidget(projectWidget)
    // Both arrow buttons are hidden in most display modes: their arrows wait until they show.
    , mOverviewButton(new HighlightArrowButton(HighlightArrowButton::ArrowLeft, tr("Overview"),
                                               HighlightArrowButton::ArrowWhenShown, this))
    , mApplyButton(new HighlightButton(tr("Apply Effect"), this))
    , mNewProjectButton(new SecondaryButton(tr("New Project..."), this))
    , mPreviewButton(new HighlightButton(this))
    , mCancelButton(new HighlightArrowButton(HighlightArrowButton::ArrowLeft, tr("Cancel"),
                                             HighlightArrowButton::ArrowWhenShown, this))
    , mNextPageButton(new SvgImageButton(this))
    , mPrevPageButton(new SvgImageButton(this))
    , mPageBox(new ComboBox(ComboBox::ArrowWhenShown, this))
    , mProject(projectWidget ? projectWidget->project() : nullptr)
    , mLogoLabel(new EmptyHelpWidget(this))
{
    setFixedHeight(35);

    mOverviewButton->setToolTip(tr("show project in page overview"));
    mOverviewButton->setShortcut(QKeySequence(Qt::Key_Return));

    mApplyButton->setObjectName(QStringLiteral("toolBarApplyEffectButton"));
    mApplyButton->setToolTip(tr("apply settings to image"));
    mApplyButton->setMinimumWidth(90);

    mNewProjectButton->setObjectName(QStringLiteral("NewProjectButton"));

    mPreviewButton->setObjectName(QStringLiteral("previewTextButton"));
    mPreviewButton->setToolTip(tr("Preview Mode on/off"));

    mCancelButton->setMinimumWidth(90);

    mNextPageButton->setObjectName(QStringLiteral("nextPageButton"));
    mNextPageButton->setToolTip(tr("Next page"));
    mNextPageButton->setShortcut(QKeySequence(QKeySequence::MoveToNextPage));
    mNextPageButton->hide();

    mPrevPageButton->setObjectName(QStringLiteral("prevPageButton"));
    mPrevPageButton->setToolTip(tr("Previous page"));
    mPrevPageButton->setShortcut(QKeySequence(QKeySequence::MoveToPreviousPage));
    mPrevPageButton->hide();

    mPageBox->setObjectName(QStringLiteral("pageChooseBox"));
    mPageBox->setToolTip(tr("switch to page ..."));
    mPageBox->setFixedWidth(100);

    mLogoLabel->setObjectName(QStringLiteral("logoLabel"));

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mOverviewButton, 0, Qt::AlignLeft);
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    layout->addWidget(mCancelButton, 0, left);
    layout->addWidget(mNewProjectButton, 0, left);
    layout->addWidget(mPreviewButton, 0, left);
    layout->addStretch();
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    layout->addWidget(mLogoLabel, 0, right);
    layout->addWidget(mPageBox, 0, right);
    layout->addSpacing(5);
    layout->addWidget(mPrevPageButton, 0, right);
    layout->addWidget(mNextPageButton, 0, right);
    layout->addWidget(mApplyButton, 0, right);
    // The filler, last in the row and hidden, is made when asked for.

    setPreviewButtonActive(false);

    // Only a choice by the user moves the workspace; filling the box and setting its index do not.
    connect(mPageBox, qOverload<int>(&QComboBox::activated), this, &TitleBar::onSheetComboBoxChanged);
    // The filter sees the box's show events, which is how rows put off earlier get filled in.
    mPageBox->installEventFilter(this);
    // Without a project nothing is connected and the box stays empty. The pointer is guarded, so
    // it also turns null when the project is destroyed, and the methods below handle that as no
    // project.
    if (mProject) {
        connect(mProject, &Project::pageNumberStringsChanged, this, &TitleBar::updateSheetComboBoxContent);
        connect(mProject, &Project::currentSheetChanged, this, &TitleBar::updateSheetComboBoxCurrentIndex);
    }
    // The new box is not visible yet, so this call just marks the rows as stale.
    updateSheetComboBoxContent();
}

TitleBar::~TitleBar()
{
    // The selector belongs to the document manager; whatever path destroys the workspace, the
    // selector is given back instead of being deleted with its host.
    const QList<ProjectSelector*> selectors = findChildren<ProjectSelector*>(QString(), Qt::FindDirectChildrenOnly);
    // The list is a copy made beforehand, so taking children away inside the loop does not disturb
    // the iteration. It has to happen here, because the base class destructor deletes whatever
    // children are left.
    for (ProjectSelector* selector : selectors) {
        selector->hide();
        selector->setParentWidget(nullptr);
    }
}

void TitleBar::setPreviewButtonActive(bool active)
{
    if (active) {
        mPreviewButton->setText(tr("Back to Project"));
    } else {
        // Leaving the preview hides the filler, but entering it does not show it. The filler may
        // not have been made yet, hence the test.
        if (mFiller)
            mFiller->hide();
        mPreviewButton->setText(tr("Preview Mode"));
    }
    // The style sheet shows the state through the property.
    mPreviewButton->setProperty("previewActive", active);
    // A changed dynamic property does not restyle a widget by itself, so the style has to be
    // applied again.
    GuiBase::repolish(mPreviewButton);
    // Setting a button's text replaces its shortcut with the one in the text, or clears it if
    // there is none. The key must therefore be set again after each caption change.
    mPreviewButton->setShortcut(QKeySequence(Qt::Key_V));
}

// Const for callers although the first call creates the widget and adds it to the layout; later
// calls return the same one.
TransparentWidget* TitleBar::filler() const
{
    if (!mFiller)
        const_cast<TitleBar*>(this)->makeFiller();
    return mFiller;
}

void TitleBar::makeFiller()
{
    mFiller = new TransparentWidget(this);
    auto* fillerLayout = new QHBoxLayout(mFiller);
    fillerLayout->setContentsMargins(0, 0, 0, 0);
    auto* fillerLabel = new QLabel(tr("View"), mFiller);
    fillerLabel->setObjectName(QStringLiteral("fillerLabel"));
    fillerLayout->addWidget(fillerLabel);
    mFiller->hide();
    // The constructor installs a QHBoxLayout, which the cast relies on. Being appended here puts
    // the filler to the right of the apply button.
    static_cast<QHBoxLayout*>(layout())->addWidget(mFiller, 0, Qt::AlignRight | Qt::AlignVCenter);
}

// Fills postponed rows first, so a caller never receives a box whose entries are out of date, even
// while it is hidden.
ComboBox* TitleBar::pageBox() const
{
    const_cast<TitleBar*>(this)->fillPageBoxIfStale();
    return mPageBox;
}

void TitleBar::setPageBoxVisible(bool visible)
{
    // Shown, the box fills itself as it becomes visible.
    mPageBox->setVisible(visible);
}

// ShowToParent arrives when the box is shown explicitly, even if an ancestor is still hidden; Show
// arrives when it really becomes visible. Whichever comes first fills the box, and the second
// finds the flag cleared. The event is passed on to the base class.
bool TitleBar::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == mPageBox && (event->type() == QEvent::ShowToParent || event->type() == QEvent::Show))
        fillPageBoxIfStale();
    return StyleAbleWidget::eventFilter(watched, event);
}

void TitleBar::fillPageBoxIfStale()
{
    if (mPageBoxStale)
        fillPageBox();
}

void TitleBar::updateSheetComboBoxContent()
{
    // A book has a row per sheet; while the box is out of sight its rows wait for it.
    if (!mPageBox->isVisible()) {
        mPageBoxStale = true;
        return;
    }
    fillPageBox();
}

void TitleBar::fillPageBox()
{
    // Cleared before the index is updated below, since updateSheetComboBoxCurrentIndex does
    // nothing while the flag is set.
    mPageBoxStale = false;
    mPageBox->clear();
    if (mProject) {
        const SheetList sheets = mProject->sheets();
        QStringList entries;
        // A null sheet still gets an empty row; skipping it would shift the rows after it away
        // from their sheets.
        entries.reserve(sheets.size());
        for (Sheet* sheet : sheets)
            entries.append(sheet ? sheet->pageNumberString() : QString());
        // In one insertion: a book has a row per sheet, and each row added alone is announced alone.
        mPageBox->addItems(entries);
    }
    // Clearing and refilling loses the selection, so it is taken from the project again.
    updateSheetComboBoxCurrentIndex();
}

void TitleBar::updateSheetComboBoxCurrentIndex()
{
    // The old rows may not match the sheets any more; fillPageBox sets the index once they do.
    if (mPageBoxStale)
        return;
    // With three sheets and the last one current the index is 2. No project, or a current sheet
    // that is not in the list, gives -1, which leaves the box without a selection.
    const int index = mProject ? int(mProject->sheets().indexOf(mProject->currentSheet())) : -1;
    mPageBox->setCurrentIndex(index);
}

void TitleBar::onSheetComboBoxChanged(int index)
{
    if (!mProject)
        return;
    const SheetList sheets = mProject->sheets();
    // The sheet list is read anew at each choice, so the row is checked against its present length
    // before use.
    if (index < 0 || index >= sheets.size())
        return;
    Q_EMIT sheetChanged(sheets.at(index));
}
