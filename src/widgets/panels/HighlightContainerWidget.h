#pragma once

#include "widgets/toolkit/StyleAbleWidget.h"

class QLabel;
class QVBoxLayout;

// A titled container whose content goes into one vertical layout below the title. Least form:
// the title with an optional leading widget and the vertical layout.
class HighlightContainerWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    explicit HighlightContainerWidget(const QString& title, QWidget* parent = nullptr,
                                      Qt::AlignmentFlag titleAlignment = Qt::AlignLeft,
                                      QWidget* leadingWidget = nullptr);
    ~HighlightContainerWidget() override;

    void addWigetToVLayout(QWidget* widget, Qt::Alignment alignment);

    QString title() const;
    QLabel* titleLabel() const { return mTitleLabel; }

private:
    QVBoxLayout* mOuterLayout = nullptr;
    QLabel* mTitleLabel = nullptr;
};
