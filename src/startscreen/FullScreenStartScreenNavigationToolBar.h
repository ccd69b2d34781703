#pragma once

#include "widgets/toolkit/StyleAbleWidget.h"

class FlatImageButton;
class HighlightArrowButton;
class HighlightButton;
class QHBoxLayout;

// The bar at the foot of every start-screen page: a left button, a centred middle button, room
// for a page's own controls and the forward button at the right.
class FullScreenStartScreenNavigationToolBar : public StyleAbleWidget
{
    Q_OBJECT

public:
    explicit FullScreenStartScreenNavigationToolBar(QWidget *parent = nullptr);

    FlatImageButton *leftButton() const { return mLeftButton; }
    HighlightArrowButton *rightButton() const { return mRightButton; }
    HighlightButton *middleButton() const { return mMiddleButton; }
    QHBoxLayout *extraLayout() const { return mExtraLayout; }

private:
    QHBoxLayout *mLayout = nullptr;
    QHBoxLayout *mExtraLayout = nullptr;
    FlatImageButton *mLeftButton = nullptr;
    HighlightArrowButton *mRightButton = nullptr;
    HighlightButton *mMiddleButton = nullptr;
};
