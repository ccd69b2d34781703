/*
 * Builds a row from an icon widget and a headline label through a static layout helper that takes
 * the cell, icon and label as arguments, so a cell of another class can get the same row without
 * inheriting from this one.
 */
#include "widgets/browser/StyleableIconAndLabelCell.h"

#include "widgets/toolkit/ListWidgetHeadlineLabel.h"
#include "widgets/toolkit/StyleAbleWidget.h"

#include <QHBoxLayout>

StyleableIconAndLabelCell::StyleableIconAndLabelCell(const QString& text, TableView* table)
    : TableViewCell(table)
    , mIcon(new StyleAbleWidget(this))
    , mLabel(new ListWidgetHeadlineLabel(this))
{
    layOutRow(this, mIcon, mLabel, text);
}

void StyleableIconAndLabelCell::layOutRow(TableViewCell* cell, QWidget* icon, QLabel* label, const QString& text)
{
    icon->setFixedSize(kDefaultPixmapSize);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(5, 0, 3, 0);
    layout->setSpacing(10);
    layout->addWidget(icon);
    // Stretch 1 gives the headline the width that the fixed-size icon leaves.
    layout->addWidget(label, 1);
}

QString StyleableIconAndLabelCell::text() const
{
    return mLabel->text();
}

void StyleableIconAndLabelCell::setIconObjectName(const QString& name)
{
    setObjectName(name);
    mIcon->setObjectName(name + QStringLiteral("Icon"));
}
