#pragma once

#include "widgets/toolkit/TransparentWidget.h"

class QPushButton;

// Asks the user to grant a permission in the system settings.
class SystemPreferencesOverlayWidget : public TransparentWidget
{
    Q_OBJECT

public:
    explicit SystemPreferencesOverlayWidget(QWidget *parent = nullptr);

    QPushButton *button() const { return mButton; }

private:
    QPushButton *mButton = nullptr;
};
