#include "widgets/panels/HighlightContainerWidget.h"

#include "app/Utilities.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kInitialGridWidth = 310;
constexpr int kGapColumnWidth = 6;
} // namespace

HighlightContainerWidget::HighlightContainerWidget(const QString& title, QWidget* parent,
                                                   Qt::AlignmentFlag titleAlignment, QWidget* leadingWidget)
    : StyleAbleWidget(parent)
    , mOuterLayout(new QVBoxLayout(this))
    , mGrid(new QGridLayout())
    , mTitleLabel(new QLabel(title, this))
{
    mTitleLabel->setObjectName(QStringLiteral("subHeadLineLabel"));
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    if (leadingWidget) {
        auto* titleRow = new QHBoxLayout();
        titleRow->setContentsMargins(0, 0, 0, 0);
        titleRow->addWidget(leadingWidget, 0, Qt::AlignLeft);
        titleRow->addWidget(mTitleLabel, 0, titleAlignment);
        titleRow->addStretch(1);
        mOuterLayout->addLayout(titleRow);
    } else {
        mOuterLayout->addWidget(mTitleLabel, 0, titleAlignment);
    }
    mOuterLayout->addLayout(mGrid);
    mOuterLayout->setSizeConstraint(QLayout::SetNoConstraint);
    setupGridColumSizes(kInitialGridWidth);
}

HighlightContainerWidget::~HighlightContainerWidget() = default;

void HighlightContainerWidget::addWidget(QWidget* widget)
{
    mGrid->addWidget(widget, mGrid->rowCount(), 0, 1, 3, Qt::AlignHCenter);
}

void HighlightContainerWidget::addWidget(const QString& caption, QWidget* widget)
{
    addWidget(new QLabel(addDoubleDotIfNeeded(caption), this), widget);
}

void HighlightContainerWidget::addWidget(const QString& caption, QLayout* layout)
{
    auto* holder = new QWidget(this);
    holder->setLayout(layout);
    addWidget(caption, holder);
}

void HighlightContainerWidget::addWidget(QWidget* left, QWidget* right)
{
    const int row = mGrid->rowCount();
    mGrid->addWidget(left, row, 0, Qt::AlignRight);
    mGrid->addWidget(right, row, 2, Qt::AlignLeft);
}

void HighlightContainerWidget::addWigetToVLayout(QWidget* widget, Qt::Alignment alignment)
{
    mOuterLayout->addWidget(widget, 0, alignment);
}

QString HighlightContainerWidget::title() const
{
    return mTitleLabel->text();
}

void HighlightContainerWidget::setTitle(const QString& title)
{
    mTitleLabel->setText(title);
}

void HighlightContainerWidget::setupGridColumSizes(int width)
{
    if (width == mGridWidth)
        return;
    mGridWidth = width;
    mGrid->setColumnMinimumWidth(0, width / 2 - 3);
    mGrid->setColumnMinimumWidth(1, kGapColumnWidth);
    mGrid->setColumnMinimumWidth(2, width / 2 - 3);
}

QSize HighlightContainerWidget::sizeHint() const
{
    return QSize(mGridWidth, StyleAbleWidget::sizeHint().height());
}

QSize HighlightContainerWidget::minimumSizeHint() const
{
    return QSize(std::min(mGridWidth, StyleAbleWidget::minimumSizeHint().width()),
                 StyleAbleWidget::minimumSizeHint().height());
}

void HighlightContainerWidget::mousePressEvent(QMouseEvent* event)
{
    StyleAbleWidget::mousePressEvent(event);
    Q_EMIT clicked();
}

void HighlightContainerWidget::resizeEvent(QResizeEvent* event)
{
    setupGridColumSizes(event->size().width());
    StyleAbleWidget::resizeEvent(event);
}
