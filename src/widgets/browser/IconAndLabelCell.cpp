#include "widgets/browser/IconAndLabelCell.h"

#include "widgets/browser/StyleableIconAndLabelCell.h"
#include "widgets/toolkit/ListWidgetHeadlineLabel.h"

#include <QLabel>
#include <QPixmap>

IconAndLabelCell::IconAndLabelCell(const QString& iconPath, const QString& text, TableView* table)
    : TableViewCell(table)
    , mIconPath(iconPath)
    , mIcon(new QLabel(this))
    , mLabel(new ListWidgetHeadlineLabel(this))
{
    mIcon->setAlignment(Qt::AlignCenter);
    mIcon->setPixmap(QPixmap(iconPath).scaled(kDefaultPixmapSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    StyleableIconAndLabelCell::layOutRow(this, mIcon, mLabel, text);
}

QString IconAndLabelCell::text() const
{
    return mLabel->text();
}
