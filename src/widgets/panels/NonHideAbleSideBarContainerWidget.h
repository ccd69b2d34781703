#pragma once

#include "widgets/toolkit/StyleAbleWidget.h"

class QBoxLayout;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLayout;
class QVBoxLayout;

// An always-open column of panel rows: captioned rows, plain rows, side-by-side pairs and
// separators. Captions come translated with a trailing colon, which the rows do not show.
class NonHideAbleSideBarContainerWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    explicit NonHideAbleSideBarContainerWidget(QWidget* parent = nullptr);
    ~NonHideAbleSideBarContainerWidget() override;

    // Each returns the row widget, through which the whole row is shown or hidden.
    QWidget* addWidget(QWidget* widget);
    QWidget* addWidget(const QString& caption, QWidget* widget);
    QWidget* addWidget(QWidget* left, QWidget* right);
    QWidget* addWidgetWithoutSpace(QWidget* widget);
    void addLayout(QLayout* layout);
    QFrame* addSeparator();

    QHBoxLayout* createInnerHorizontalContentLayout();
    QVBoxLayout* createInnerVerticalContentLayout();
    // A caption above its control, for rows that hold several of them.
    QWidget* createInnerVerticalWidget(const QString& caption, QWidget* control, int spacing = 2,
                                       int bottomMargin = 0);

    QVBoxLayout* contentLayout() const { return mLayout; }
    // The rows' parent, below whatever a subclass puts above it.
    QWidget* contentWidget() const { return mContentWidget; }

    static QString withoutColon(const QString& caption);

protected:
    QVBoxLayout* outerLayout() const { return mOuterLayout; }

private:
    QWidget* addRow(QBoxLayout* rowLayout, bool withMargins);

    QVBoxLayout* mOuterLayout = nullptr;
    QWidget* mContentWidget = nullptr;
    QVBoxLayout* mLayout = nullptr;
};
