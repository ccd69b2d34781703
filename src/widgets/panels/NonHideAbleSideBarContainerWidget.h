#pragma once

#include "widgets/toolkit/PixelWidget.h"
#include "widgets/toolkit/StyleAbleWidget.h"

class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QLayout;
class QVBoxLayout;

// An always-open column of panel rows: indented rows of a caption above its control, plain
// rows and separators. Captions come translated with a trailing colon, which the rows drop.
class NonHideAbleSideBarContainerWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    explicit NonHideAbleSideBarContainerWidget(QWidget* parent = nullptr);
    ~NonHideAbleSideBarContainerWidget() override;

    // Each returns the row widget, through which the whole row is shown or hidden.
    QWidget* addWidgetWithoutSpace(QWidget* widget);
    QWidget* addLayoutWithoutSpace(QLayout* layout);
    QWidget* addWidget(QWidget* widget);
    QWidget* addLayout(QLayout* layout);
    QWidget* addWidget(const QString& caption, QWidget* widget);
    QWidget* addWidget(const QString& caption, QLayout* layout);
    // The first widget above the second.
    QWidget* addWidget(QWidget* first, QWidget* second);
    PixelWidget* addSeparator();

    QVBoxLayout* createInnerVerticalContentLayout();
    QHBoxLayout* createInnerHorizontalContentLayout();
    // A row (not added) of the caption as it stands beside the widget.
    QWidget* createHorizontalLine(const QString& caption, QWidget* widget);
    // A row (not added) of the caption above its control, for rows that hold several of them.
    QWidget* createInnerVerticalWidget(const QString& caption, QWidget* widget, int spaceAbove = 0,
                                       int spaceBelow = 0);
    QWidget* createInnerVerticalLayout(const QString& caption, QLayout* layout);

    QString title() const { return mTitle; }
    virtual void setTitle(const QString& title);

    QVBoxLayout* contentLayout() const { return mLayout; }
    // The rows' parent, below whatever a subclass puts above it.
    QWidget* contentWidget() const { return mContentWidget; }

    static QString withoutColon(const QString& caption);

protected:
    QVBoxLayout* outerLayout() const { return mOuterLayout; }

private:
    QVBoxLayout* indentedRow(QWidget** row);
    QLabel* captionLabel(const QString& text, QWidget* parent) const;

    QVBoxLayout* mOuterLayout = nullptr;
    QWidget* mContentWidget = nullptr;
    QVBoxLayout* mLayout = nullptr;
    QString mTitle;
};
