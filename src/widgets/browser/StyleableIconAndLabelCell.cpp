#include "widgets/browser/StyleableIconAndLabelCell.h"

#include "widgets/toolkit/ListWidgetHeadlineLabel.h"
#include "widgets/toolkit/StyleAbleWidget.h"

#include <QHBoxLayout>

StyleableIconAndLabelCell::StyleableIconAndLabelCell(const QString& text, TableView* table)
    : TableViewCell(table)
    , mIcon(new StyleAbleWidget(this))
    , mLabel(new ListWidgetHeadlineLabel(this))
{
    mIcon->setFixedSize(kDefaultPixmapSize);
    mLabel->setTextFormat(Qt::PlainText);
    mLabel->setText(text);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 0, 3, 0);
    layout->setSpacing(10);
    layout->addWidget(mIcon);
    layout->addWidget(mLabel, 1);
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
