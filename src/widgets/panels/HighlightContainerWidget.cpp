#include "widgets/panels/HighlightContainerWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

HighlightContainerWidget::HighlightContainerWidget(const QString& title, QWidget* parent,
                                                   Qt::AlignmentFlag titleAlignment, QWidget* leadingWidget)
    : StyleAbleWidget(parent)
{
    mOuterLayout = new QVBoxLayout(this);
    mTitleLabel = new QLabel(title, this);
    mTitleLabel->setObjectName(QStringLiteral("HighlightContainerTitle"));
    mTitleLabel->setTextFormat(Qt::PlainText);
    auto* head = new QHBoxLayout;
    head->setContentsMargins(0, 0, 0, 0);
    if (leadingWidget) {
        leadingWidget->setParent(this);
        head->addWidget(leadingWidget, 0, Qt::AlignVCenter);
    }
    head->addWidget(mTitleLabel, 1, titleAlignment | Qt::AlignVCenter);
    mOuterLayout->addLayout(head);
}

HighlightContainerWidget::~HighlightContainerWidget() = default;

void HighlightContainerWidget::addWigetToVLayout(QWidget* widget, Qt::Alignment alignment)
{
    mOuterLayout->addWidget(widget, 0, alignment);
}

QString HighlightContainerWidget::title() const
{
    return mTitleLabel->text();
}
