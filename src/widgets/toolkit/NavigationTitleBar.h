#pragma once

#include "widgets/toolkit/StyleAbleWidget.h"

#include <QPointer>
#include <QString>

class HeadLineLabel;
class HighlightArrowButton;
class QHBoxLayout;

// The bar at the top of a navigation stack: the back button, the headline and the current
// page's corner widget.
class NavigationTitleBar : public StyleAbleWidget
{
    Q_OBJECT

public:
    explicit NavigationTitleBar(const QString& headline, QWidget* parent = nullptr);

    void setHeadlineText(const QString& text);
    // Shows the text elided on the right to the elide width; the full text becomes the tool tip
    // when it had to be shortened, unless a tool tip was set from outside.
    void setBackButtonText(const QString& text);
    void setBackButtonToolTip(const QString& text);
    void setBackButtonHidden(bool hidden);
    // Takes the widget over; the previous corner widget is deleted.
    void setCornerWidget(QWidget* widget);
    void setElideWidth(int width);

    HighlightArrowButton* backButton() const { return mBackButton; }
    QString backButtonText() const { return mBackButtonText; }
    QString headlineText() const { return mHeadlineText; }
    QWidget* cornerWidget() const { return mCornerWidget; }

Q_SIGNALS:
    void backRequested();

private:
    HighlightArrowButton* mBackButton = nullptr;
    HeadLineLabel* mHeadlineLabel = nullptr;
    QPointer<QWidget> mCornerWidget;
    QHBoxLayout* mLayout = nullptr;
    QString mBackButtonText;
    QString mHeadlineText;
    int mElideWidth = 80;
    bool mToolTipSetFromOutside = false;
};
