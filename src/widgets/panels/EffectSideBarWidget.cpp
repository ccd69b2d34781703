#include "widgets/panels/EffectSideBarWidget.h"

#include "model/page/ImageItem.h"
#include "widgets/workspace/DrawingProjectWidget.h"

EffectSideBarWidget::EffectSideBarWidget(DrawingProjectWidget* workspace, QWidget* parent)
    : QWidget(parent)
    , mWorkspace(workspace)
{
    setObjectName(QStringLiteral("effectSideBarWidget"));
}

EffectSideBarWidget::~EffectSideBarWidget() = default;

void EffectSideBarWidget::popToFirstPage()
{
    // The editor's pages join this host with their navigation stack.
}

void EffectSideBarWidget::setEffectImageItem(ImageItem* item)
{
    mImageItem = item;
}

ImageItem* EffectSideBarWidget::effectImageItem() const
{
    return mImageItem.data();
}

void EffectSideBarWidget::refreshAll()
{
    update();
}
