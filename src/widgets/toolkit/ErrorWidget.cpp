/*
 * Lays out an icon and a title in a row above a wrapped explanation, once, in the constructor.
 * Later calls to setError only exchange the two texts.
 */
#include "widgets/toolkit/ErrorWidget.h"

#include "app/Utilities.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

ErrorWidget::ErrorWidget(QWidget* parent)
    : QWidget(parent)
{
    const QPixmap icon = cachedPixmapFromFile(QStringLiteral(":/images/ic_warning_red_24px.png"));
    // At ratio 2 an icon of 48 pixels takes 24 logical ones; the title gets the same height, so
    // both line up in the row.
    const QSize iconSize = (QSizeF(icon.size()) / icon.devicePixelRatio()).toSize();
    auto* iconLabel = new QLabel(this);
    iconLabel->setPixmap(icon);
    iconLabel->setFixedSize(iconSize);
    mTitleLabel = new QLabel(this);
    mTitleLabel->setFixedHeight(iconSize.height());
    mTextLabel = new QLabel(this);
    mTextLabel->setWordWrap(true);
    mTextLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The fixed size keeps the notice equally high for short and long messages.
    mTextLabel->setFixedSize(400, 50);
    setFixedWidth(400);

    auto* row = new QHBoxLayout();
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(iconLabel, 0, Qt::AlignCenter);
    row->addWidget(mTitleLabel, 0, Qt::AlignLeft | Qt::AlignVCenter);
    // The stretch takes the spare width and holds icon and title at the left.
    row->addStretch(1);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(row);
    column->addWidget(mTextLabel, 0, Qt::AlignLeft | Qt::AlignTop);
}

void ErrorWidget::setError(const QString& title, const QString& text)
{
    mTitleLabel->setText(title);
    mTextLabel->setText(text);
}
