#pragma once

#include "widgets/toolkit/StyleAbleWidget.h"

// A styleable widget that lets its parent show through where it draws nothing.
class TransparentWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    explicit TransparentWidget(QWidget *parent = nullptr);
};
