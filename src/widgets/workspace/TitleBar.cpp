#include "widgets/workspace/TitleBar.h"

#include "model/page/Sheet.h"
#include "model/project/Project.h"
#include "widgets/workspace/ProjectWidget.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>

TitleBar::TitleBar(ProjectWidget* projectWidget)
    : StyleAbleWidget(projectWidget)
    , mOverviewButton(new QPushButton(tr("Overview"), this))
    , mApplyButton(new QPushButton(tr("Apply Effect"), this))
    , mNewProjectButton(new QPushButton(tr("New Project..."), this))
    , mPreviewButton(new QPushButton(this))
    , mCancelButton(new QPushButton(tr("Cancel"), this))
    , mNextPageButton(new QPushButton(this))
    , mPrevPageButton(new QPushButton(this))
    , mPageBox(new QComboBox(this))
    , mProject(projectWidget ? projectWidget->project() : nullptr)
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
    // Only the effect editor shows these; the workspace decides.
    mCancelButton->hide();
    mApplyButton->hide();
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

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mOverviewButton, 0, Qt::AlignLeft);
    layout->addWidget(mCancelButton, 0, Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(mNewProjectButton, 0, Qt::AlignLeft | Qt::AlignVCenter);
    layout->addWidget(mPreviewButton, 0, Qt::AlignLeft | Qt::AlignVCenter);
    layout->addStretch();
    layout->addWidget(mPageBox, 0, Qt::AlignRight | Qt::AlignVCenter);
    layout->addSpacing(5);
    layout->addWidget(mPrevPageButton, 0, Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(mNextPageButton, 0, Qt::AlignRight | Qt::AlignVCenter);
    layout->addWidget(mApplyButton, 0, Qt::AlignRight | Qt::AlignVCenter);
    setPreviewButtonActive(false);

    connect(mPageBox, QOverload<int>::of(&QComboBox::activated), this, &TitleBar::onSheetComboBoxChanged);
    if (mProject) {
        connect(mProject, &Project::pageNumberStringsChanged, this, &TitleBar::updateSheetComboBoxContent);
        connect(mProject, &Project::currentSheetChanged, this, &TitleBar::updateSheetComboBoxCurrentIndex);
    }
    updateSheetComboBoxContent();
}

TitleBar::~TitleBar() = default;

void TitleBar::setPreviewButtonActive(bool active)
{
    mPreviewButton->setText(active ? tr("Back to Project") : tr("Preview Mode"));
    // The style sheet shows the state through the property.
    mPreviewButton->setProperty("previewActive", active);
    mPreviewButton->style()->unpolish(mPreviewButton);
    mPreviewButton->style()->polish(mPreviewButton);
    mPreviewButton->setShortcut(QKeySequence(Qt::Key_V));
}

void TitleBar::onSheetComboBoxChanged(int index)
{
    if (!mProject)
        return;
    const SheetList sheets = mProject->sheets();
    if (index >= 0 && index < int(sheets.size()))
        Q_EMIT sheetChanged(sheets.at(index));
}

void TitleBar::updateSheetComboBoxContent()
{
    const QSignalBlocker blocker(mPageBox);
    mPageBox->clear();
    if (mProject) {
        for (Sheet* sheet : mProject->sheets())
            mPageBox->addItem(sheet->pageNumberString());
    }
    updateSheetComboBoxCurrentIndex();
}

void TitleBar::updateSheetComboBoxCurrentIndex()
{
    const QSignalBlocker blocker(mPageBox);
    mPageBox->setCurrentIndex(mProject ? int(mProject->sheets().indexOf(mProject->currentSheet())) : -1);
}
