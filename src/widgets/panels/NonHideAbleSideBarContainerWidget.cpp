#include "widgets/panels/NonHideAbleSideBarContainerWidget.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kPanelMargin = 12;
constexpr int kRowSpacing = 6;
}

NonHideAbleSideBarContainerWidget::NonHideAbleSideBarContainerWidget(QWidget* parent)
    : StyleAbleWidget(parent)
    , mOuterLayout(new QVBoxLayout(this))
    , mContentWidget(new QWidget(this))
    , mLayout(new QVBoxLayout(mContentWidget))
{
    mOuterLayout->setContentsMargins(0, 0, 0, 0);
    mOuterLayout->setSpacing(0);
    mContentWidget->setObjectName(QStringLiteral("contentWidget"));
    mOuterLayout->addWidget(mContentWidget);
    mLayout->setContentsMargins(0, kRowSpacing, 0, kRowSpacing);
    mLayout->setSpacing(kRowSpacing);
}

NonHideAbleSideBarContainerWidget::~NonHideAbleSideBarContainerWidget() = default;

QString NonHideAbleSideBarContainerWidget::withoutColon(const QString& caption)
{
    QString text = caption.trimmed();
    while (text.endsWith(QLatin1Char(':')))
        text.chop(1);
    return text;
}

QWidget* NonHideAbleSideBarContainerWidget::addRow(QBoxLayout* rowLayout, bool withMargins)
{
    auto* row = new QWidget(mContentWidget);
    row->setLayout(rowLayout);
    rowLayout->setContentsMargins(withMargins ? kPanelMargin : 0, 0, withMargins ? kPanelMargin : 0, 0);
    mLayout->addWidget(row);
    return row;
}

QWidget* NonHideAbleSideBarContainerWidget::addWidget(QWidget* widget)
{
    auto* layout = new QHBoxLayout();
    layout->setSpacing(kRowSpacing);
    layout->addWidget(widget);
    return addRow(layout, true);
}

QWidget* NonHideAbleSideBarContainerWidget::addWidget(const QString& caption, QWidget* widget)
{
    auto* layout = new QHBoxLayout();
    layout->setSpacing(kRowSpacing);
    auto* label = new QLabel(withoutColon(caption));
    label->setObjectName(QStringLiteral("SideBarCaption"));
    layout->addWidget(label);
    layout->addStretch(1);
    layout->addWidget(widget);
    return addRow(layout, true);
}

QWidget* NonHideAbleSideBarContainerWidget::addWidget(QWidget* left, QWidget* right)
{
    auto* layout = new QHBoxLayout();
    layout->setSpacing(kRowSpacing);
    layout->addWidget(left);
    layout->addWidget(right);
    return addRow(layout, true);
}

QWidget* NonHideAbleSideBarContainerWidget::addWidgetWithoutSpace(QWidget* widget)
{
    auto* layout = new QHBoxLayout();
    layout->setSpacing(0);
    layout->addWidget(widget);
    return addRow(layout, false);
}

void NonHideAbleSideBarContainerWidget::addLayout(QLayout* layout)
{
    mLayout->addLayout(layout);
}

QFrame* NonHideAbleSideBarContainerWidget::addSeparator()
{
    auto* line = new QFrame(mContentWidget);
    line->setObjectName(QStringLiteral("SideBarSeparator"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    mLayout->addWidget(line);
    return line;
}

QHBoxLayout* NonHideAbleSideBarContainerWidget::createInnerHorizontalContentLayout()
{
    auto* layout = new QHBoxLayout();
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kRowSpacing);
    return layout;
}

QVBoxLayout* NonHideAbleSideBarContainerWidget::createInnerVerticalContentLayout()
{
    auto* layout = new QVBoxLayout();
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kRowSpacing);
    return layout;
}

QWidget* NonHideAbleSideBarContainerWidget::createInnerVerticalWidget(const QString& caption, QWidget* control,
                                                                      int spacing, int bottomMargin)
{
    auto* widget = new QWidget(this);
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, bottomMargin);
    layout->setSpacing(spacing);
    auto* label = new QLabel(withoutColon(caption), widget);
    label->setObjectName(QStringLiteral("SideBarCaption"));
    layout->addWidget(label);
    layout->addWidget(control);
    return widget;
}
