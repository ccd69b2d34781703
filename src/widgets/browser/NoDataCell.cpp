/*
 * Builds a table row around one centred, word-wrapped caption; the label itself holds the text, so
 * text() reads it back from there.
 */
#include "widgets/browser/NoDataCell.h"

#include <QHBoxLayout>
#include <QLabel>

NoDataCell::NoDataCell(const QString& text, TableView* table)
    : TableViewCell(table)
    , mLabel(new QLabel(this))
{
    setObjectName(QStringLiteral("NoDataCell"));
    // Plain text keeps markup characters in the message visible as typed.
    mLabel->setTextFormat(Qt::PlainText);
    mLabel->setText(text);
    mLabel->setWordWrap(true);
    mLabel->setAlignment(Qt::AlignCenter);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 0, 10, 0);
    layout->addWidget(mLabel);
}

QSize NoDataCell::sizeHint() const
{
    return QSize(kDefaultCellSize.width(), 200);
}

QString NoDataCell::text() const
{
    return mLabel->text();
}
