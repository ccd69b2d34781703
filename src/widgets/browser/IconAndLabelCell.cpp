#include "widgets/browser/IconAndLabelCell.h"

#include "widgets/toolkit/ListWidgetHeadlineLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>

IconAndLabelCell::IconAndLabelCell(const QString& iconPath, const QString& text, TableView* table)
    : TableViewCell(table)
    , mIconPath(iconPath)
    , mIcon(new QLabel(this))
    , mLabel(new ListWidgetHeadlineLabel(this))
{
    mIcon->setFixedSize(kDefaultPixmapSize);
    mIcon->setAlignment(Qt::AlignCenter);
    mIcon->setPixmap(QPixmap(iconPath).scaled(kDefaultPixmapSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    mLabel->setTextFormat(Qt::PlainText);
    mLabel->setText(text);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 0, 3, 0);
    layout->setSpacing(10);
    layout->addWidget(mIcon);
    layout->addWidget(mLabel, 1);
}

QString IconAndLabelCell::text() const
{
    return mLabel->text();
}
