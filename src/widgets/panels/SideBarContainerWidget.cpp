#include "widgets/panels/SideBarContainerWidget.h"

#include <QLabel>
#include <QVBoxLayout>

SideBarContainerWidget::SideBarContainerWidget(const QString& title, QWidget* parent)
    : NonHideAbleSideBarContainerWidget(parent)
    , mTitle(new QLabel(withoutColon(title), this))
{
    mTitle->setObjectName(QStringLiteral("SideBarContainerTitle"));
    // The title row heads the column, before any row a panel adds.
    auto* row = new QHBoxLayout();
    row->setContentsMargins(12, 0, 12, 0);
    row->addWidget(mTitle);
    contentLayout()->insertLayout(0, row);
}

SideBarContainerWidget::~SideBarContainerWidget() = default;

QString SideBarContainerWidget::title() const
{
    return mTitle->text();
}

void SideBarContainerWidget::setIsCollapseable(bool collapseable)
{
    mCollapseable = collapseable;
}
