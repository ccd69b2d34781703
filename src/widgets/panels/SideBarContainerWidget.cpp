#include "widgets/panels/SideBarContainerWidget.h"

#include <QLabel>
#include <QVBoxLayout>

SideBarContainerWidget::SideBarContainerWidget(const QString& title, QWidget* parent)
    : NonHideAbleSideBarContainerWidget(parent)
    , mTitleLabel(new QLabel(title, this))
{
    mTitleLabel->setObjectName(QStringLiteral("SideBarContainerTitle"));
    addWidget(mTitleLabel);
}

SideBarContainerWidget::~SideBarContainerWidget() = default;

QString SideBarContainerWidget::title() const
{
    return mTitleLabel->text();
}
