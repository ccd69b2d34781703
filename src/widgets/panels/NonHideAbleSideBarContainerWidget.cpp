/*
 * Stacks the rows of a side bar section from top to bottom in mLayout, which lies in
 * mContentWidget. The add methods append at the end, so the order of calls is the order on screen,
 * and they return the widget that was appended so that a caller can hide or show it as a whole.
 * The create methods only build a piece and leave placing it to the caller. Most captioned pieces
 * put the caption above the content.
 */
#include "widgets/panels/NonHideAbleSideBarContainerWidget.h"

#include "app/Utilities.h"
#include "widgets/toolkit/PixelWidget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kRowIndent = 24;
constexpr int kRowSpacing = 5;
constexpr int kContentSpacing = 10;

// A plain child widget paints no background of its own.
QWidget* transparentRow(QWidget* parent)
{
    return new QWidget(parent);
}
} // namespace

// mLayout is installed on mContentWidget, so that widget has to be initialised first; members are
// initialised in the order of their declaration, not of this list.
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
    mLayout->setContentsMargins(0, 0, 0, 0);
    mLayout->setSpacing(kContentSpacing);
}

NonHideAbleSideBarContainerWidget::~NonHideAbleSideBarContainerWidget() = default;

QString NonHideAbleSideBarContainerWidget::withoutColon(const QString& caption)
{
    return removeDoubleDotIfNeeded(caption);
}

void NonHideAbleSideBarContainerWidget::setTitle(const QString& title)
{
    mTitle = title;
}

// The shared object name lets a single style sheet rule reach all captions.
QLabel* NonHideAbleSideBarContainerWidget::captionLabel(const QString& text, QWidget* parent) const
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("SideBarCaption"));
    return label;
}

// Hands back two things: the layout to fill as the result and the row widget through the pointer,
// which must not be null. The row is already in mLayout when the caller starts to fill it.
QVBoxLayout* NonHideAbleSideBarContainerWidget::indentedRow(QWidget** row)
{
    *row = transparentRow(mContentWidget);
    auto* layout = new QVBoxLayout(*row);
    layout->setContentsMargins(kRowIndent, 0, 0, 0);
    layout->setSpacing(kRowSpacing);
    mLayout->addWidget(*row);
    return layout;
}

// There is no wrapping row here, so the result is the given widget itself.
QWidget* NonHideAbleSideBarContainerWidget::addWidgetWithoutSpace(QWidget* widget)
{
    mLayout->addWidget(widget);
    return widget;
}

QWidget* NonHideAbleSideBarContainerWidget::addLayoutWithoutSpace(QLayout* layout)
{
    QWidget* row = transparentRow(mContentWidget);
    // The row takes over the layout and the widgets in it, so the layout must not already be
    // installed on another widget.
    row->setLayout(layout);
    mLayout->addWidget(row);
    return row;
}

// Returns the row and not the given widget: hiding the row takes its indent and its spacing out of
// the stack too, while hiding only the widget would leave the empty row in place.
QWidget* NonHideAbleSideBarContainerWidget::addWidget(QWidget* widget)
{
    QWidget* row = nullptr;
    indentedRow(&row)->addWidget(widget);
    return row;
}

QWidget* NonHideAbleSideBarContainerWidget::addLayout(QLayout* layout)
{
    QWidget* row = nullptr;
    indentedRow(&row)->addLayout(layout);
    return row;
}

// Caption and widget are 5 pixels apart inside the row, while neighbouring rows are 10 apart,
// which keeps each caption visibly with its own control.
QWidget* NonHideAbleSideBarContainerWidget::addWidget(const QString& caption, QWidget* widget)
{
    QWidget* row = nullptr;
    QVBoxLayout* layout = indentedRow(&row);
    layout->addWidget(captionLabel(withoutColon(caption), row));
    layout->addWidget(widget);
    return row;
}

QWidget* NonHideAbleSideBarContainerWidget::addWidget(const QString& caption, QLayout* content)
{
    QWidget* row = nullptr;
    QVBoxLayout* layout = indentedRow(&row);
    layout->addWidget(captionLabel(withoutColon(caption), row));
    layout->addLayout(content);
    return row;
}

QWidget* NonHideAbleSideBarContainerWidget::addWidget(QWidget* first, QWidget* second)
{
    QWidget* row = nullptr;
    QVBoxLayout* layout = indentedRow(&row);
    layout->addWidget(first);
    layout->addWidget(second);
    return row;
}

// Goes into mLayout directly, without the row indent, so the line spans the full content width.
PixelWidget* NonHideAbleSideBarContainerWidget::addSeparator()
{
    auto* line = new PixelWidget(Qt::Horizontal, mContentWidget);
    line->setObjectName(QStringLiteral("sidebarHorzontalLine"));
    line->setFixedHeight(1);
    mLayout->addWidget(line);
    return line;
}

// The layout has no parent yet; the caller must install it or add it to another layout, which then
// owns it. Its margin and spacing match those of an indented row.
QVBoxLayout* NonHideAbleSideBarContainerWidget::createInnerVerticalContentLayout()
{
    auto* layout = new QVBoxLayout();
    layout->setContentsMargins(kRowIndent, 0, 0, 0);
    layout->setSpacing(kRowSpacing);
    return layout;
}

// Also without a parent, but with no indent, so that it can be put into a row that is already
// indented.
QHBoxLayout* NonHideAbleSideBarContainerWidget::createInnerHorizontalContentLayout()
{
    auto* layout = new QHBoxLayout();
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kContentSpacing);
    return layout;
}

// The row is a child of this widget but in none of its layouts, so the caller has to place it. The
// caption is shown as given, without the withoutColon step of the stacked variants.
QWidget* NonHideAbleSideBarContainerWidget::createHorizontalLine(const QString& caption, QWidget* widget)
{
    QWidget* row = transparentRow(this);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kContentSpacing);
    layout->addWidget(captionLabel(caption, row), 0, Qt::AlignLeft | Qt::AlignTop);
    layout->addWidget(widget, 0, Qt::AlignLeft | Qt::AlignTop);
    return row;
}

QWidget* NonHideAbleSideBarContainerWidget::createInnerVerticalWidget(const QString& caption, QWidget* widget,
                                                                      int spaceAbove, int spaceBelow)
{
    QWidget* row = transparentRow(this);
    auto* layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kRowSpacing);
    layout->addWidget(captionLabel(withoutColon(caption), row), 0, Qt::AlignLeft | Qt::AlignVCenter);
    // spaceAbove lies between the caption and the widget, not above the caption, and adds to the
    // row spacing. Zero or a negative value adds nothing.
    if (spaceAbove > 0)
        layout->addSpacing(spaceAbove);
    layout->addWidget(widget);
    if (spaceBelow > 0)
        layout->addSpacing(spaceBelow);
    return row;
}

// As with the widget variant, the row still has to be placed by the caller; the content layout
// passes to the row and must not have a parent already.
QWidget* NonHideAbleSideBarContainerWidget::createInnerVerticalLayout(const QString& caption, QLayout* content)
{
    QWidget* row = transparentRow(this);
    auto* layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kRowSpacing);
    layout->addWidget(captionLabel(withoutColon(caption), row), 0, Qt::AlignLeft | Qt::AlignVCenter);
    layout->addLayout(content);
    return row;
}
