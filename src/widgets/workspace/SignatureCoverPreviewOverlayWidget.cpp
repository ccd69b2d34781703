#include "widgets/workspace/SignatureCoverPreviewOverlayWidget.h"

#include "model/project/Project.h"
#include "widgets/toolkit/EmptyHelpWidget.h"
#include "widgets/toolkit/QProgressIndicator.h"

#include <QLabel>
#include <QVBoxLayout>

SignatureCoverPreviewOverlayWidget::SignatureCoverPreviewOverlayWidget(Project* project, QWidget* parent)
    : StyleAbleWidget(parent)
    , mProject(project)
{
    setObjectName(QStringLiteral("SignatureCoverPreviewOverlayWidget"));
    // Over the content, not part of the layout.
    mProgressIndicator = new QProgressIndicator(this);

    auto* layout = new QVBoxLayout(this);
    mImageWidget = new EmptyHelpWidget(this);
    mImageWidget->setObjectName(QStringLiteral("ImageOverlayPixmap"));
    layout->addWidget(mImageWidget, 1);
    mDescriptionLabel = new QLabel(tr("signature preview description"), this);
    mDescriptionLabel->setObjectName(QStringLiteral("SignatureCoverPreviewDescription"));
    mDescriptionLabel->setWordWrap(true);
    mDescriptionLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(mDescriptionLabel);

    mProgressIndicator->startAnimation();
}

void SignatureCoverPreviewOverlayWidget::onFullyShown()
{
    // The spread is rendered by the cover preview itself; until then the indicator keeps spinning.
}

void SignatureCoverPreviewOverlayWidget::showEvent(QShowEvent* event)
{
    StyleAbleWidget::showEvent(event);
}
