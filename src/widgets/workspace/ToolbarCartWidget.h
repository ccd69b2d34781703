#pragma once

#include "widgets/toolkit/TransparentWidget.h"

// The cart strip on top of the document side bar. The workspace wires it while it is active.
class ToolbarCartWidget : public TransparentWidget
{
    Q_OBJECT

public:
    explicit ToolbarCartWidget(QWidget* parent = nullptr);

    void connectSignals();
    void disconnectSignals();
    bool signalsConnected() const { return mConnected; }

private:
    bool mConnected = false;
};
