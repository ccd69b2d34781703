#pragma once

#include "widgets/panels/NonHideAbleSideBarContainerWidget.h"

class QLabel;

// A panel column under a title; it may be folded away unless made not collapsible.
class SideBarContainerWidget : public NonHideAbleSideBarContainerWidget
{
    Q_OBJECT

public:
    explicit SideBarContainerWidget(const QString& title, QWidget* parent = nullptr);
    ~SideBarContainerWidget() override;

    QString title() const;
    void setIsCollapseable(bool collapseable);
    bool isCollapseable() const { return mCollapseable; }

private:
    QLabel* mTitle = nullptr;
    bool mCollapseable = true;
};
