#include "widgets/workspace/TitleBar.h"

#include "model/project/Project.h"
#include "widgets/workspace/ProjectWidget.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QStyle>

TitleBar::TitleBar(ProjectWidget* projectWidget)
    : StyleAbleWidget(projectWidget)
    , mPreviewButton(new QPushButton(this))
    , mProject(projectWidget ? projectWidget->project() : nullptr)
{
    setFixedHeight(35);
    mPreviewButton->setObjectName(QStringLiteral("previewTextButton"));
    mPreviewButton->setToolTip(tr("Preview Mode on/off"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(mPreviewButton, 0, Qt::AlignLeft | Qt::AlignVCenter);
    layout->addStretch();
    setPreviewButtonActive(false);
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
