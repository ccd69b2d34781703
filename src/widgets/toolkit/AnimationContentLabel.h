#pragma once

#include "widgets/toolkit/EmptyHelpWidget.h"

// The picture of an AnimationLabel: it covers the whole label, cut to rounded corners.
class AnimationContentLabel : public EmptyHelpWidget
{
    Q_OBJECT

public:
    explicit AnimationContentLabel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
