#include "widgets/toolkit/RadioButton.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace {

const QString kUnchecked = QStringLiteral(":/images/ic_radio_button_unchecked_white_24px.svg");
const QString kChecked = QStringLiteral(":/images/ic_radio_button_checked_white_24px.svg");

} // namespace

RadioButton::RadioButton(QWidget* parent)
    : QRadioButton(parent)
    , AbstractSvgContentWidget(this)
{
    setFilePath(kUnchecked);
}

RadioButton::RadioButton(const QString& text, QWidget* parent)
    : QRadioButton(text, parent)
    , AbstractSvgContentWidget(this)
{
    setFilePath(kUnchecked);
}

void RadioButton::paintEvent(QPaintEvent* event)
{
    const QString image = isChecked() ? kChecked : kUnchecked;
    if (image != filePath())
        setFilePath(image);

    // The base opens a painter of its own: it paints first, then the image goes on top.
    QRadioButton::paintEvent(event);

    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QStyleOptionButton option;
    initStyleOption(&option);
    renderSvg(&painter, &option);
}
