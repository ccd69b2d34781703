#pragma once

#include "widgets/panels/NonHideAbleSideBarContainerWidget.h"

class QLabel;

// A panel column under a title. Whether the user may fold it away is kept for the side bar's
// folding, which panels switch off where their content must stay in view.
class SideBarContainerWidget : public NonHideAbleSideBarContainerWidget
{
    Q_OBJECT

public:
    explicit SideBarContainerWidget(const QString& title, QWidget* parent = nullptr);
    ~SideBarContainerWidget() override;

    QString title() const;
    QLabel* titleLabel() const { return mTitleLabel; }

    void setIsCollapseable(bool collapseable) { mCollapseable = collapseable; }
    bool isCollapseable() const { return mCollapseable; }

private:
    QLabel* mTitleLabel = nullptr;
    bool mCollapseable = true;
};
