#pragma once

#include "widgets/toolkit/TransparentWidget.h"

// The cart controls on top of the document side bar. They follow the active project only while
// their workspace is active.
class ToolbarCartWidget : public TransparentWidget
{
    Q_OBJECT

public:
    explicit ToolbarCartWidget(QWidget* parent = nullptr);
    ~ToolbarCartWidget() override;

    void connectSignals();
    void disconnectSignals();
    bool isConnected() const { return mConnected; }

private:
    bool mConnected = false;
};
