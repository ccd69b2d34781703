#pragma once

#include "widgets/toolkit/StyleAbleWidget.h"

class QGridLayout;
class QLabel;
class QLayout;
class QVBoxLayout;

// A titled grid of caption and control rows for popovers and wizard pages: captions right-aligned
// in the left half, controls left-aligned in the right half. Every press reports clicked().
class HighlightContainerWidget : public StyleAbleWidget
{
    Q_OBJECT

public:
    explicit HighlightContainerWidget(const QString& title, QWidget* parent = nullptr,
                                      Qt::AlignmentFlag titleAlignment = Qt::AlignLeft,
                                      QWidget* leadingWidget = nullptr);
    ~HighlightContainerWidget() override;

    void addWidget(QWidget* widget);
    void addWidget(const QString& caption, QWidget* widget);
    void addWidget(const QString& caption, QLayout* layout);
    void addWidget(QWidget* left, QWidget* right);
    void addWigetToVLayout(QWidget* widget, Qt::Alignment alignment);

    QString title() const;
    void setTitle(const QString& title);
    void setupGridColumSizes(int width);

    // As wide as the width the columns were set for: the columns and the margins around them
    // never ask for more, which would grow the container again on every resize.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    QGridLayout* gridLayout() const { return mGrid; }
    QLabel* titleLabel() const { return mTitleLabel; }

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QVBoxLayout* mOuterLayout = nullptr;
    QGridLayout* mGrid = nullptr;
    QLabel* mTitleLabel = nullptr;
    int mGridWidth = -1;
};
