/*
 * Paints a check box as an SVG image laid over what QCheckBox draws. The image follows from the
 * box's kind, its checked state and, for the switch kind, whether it is enabled. Each paint works
 * out the path afresh, so a change of state needs no handler here.
 */
#include "widgets/toolkit/CheckBox.h"

#include "widgets/toolkit/SwitchCheckBox.h"
#include "widgets/toolkit/VisibleCheckBox.h"

#include <QPainter>
#include <QStyleOptionButton>

namespace {

const QString kBlank = QStringLiteral(":/images/ic_check_box_outline_blank_white_24px.svg");

QString imageFor(const CheckBox* box)
{
    const bool checked = box->isChecked();
    if (qobject_cast<const VisibleCheckBox*>(box))
        return checked ? QStringLiteral(":/images/ic_remove_red_eye_white_24px.svg")
                       : QStringLiteral(":/images/ic_remove_red_eye_blank_white_24px.svg");
    if (qobject_cast<const SwitchCheckBox*>(box)) {
        // Only the switch kind has separate images for the disabled state; the others look the
        // same either way.
        if (box->isEnabled())
            return checked ? QStringLiteral(":/images/ic_check_box_switch_white_24px.svg")
                           : QStringLiteral(":/images/ic_check_box_switch_blank_white_24px.svg");
        return checked ? QStringLiteral(":/images/ic_check_box_switch_active_disabled.svg")
                       : QStringLiteral(":/images/ic_check_box_switch_inactive_disabled.svg");
    }
    return checked ? QStringLiteral(":/images/ic_check_box_white_24px.svg") : kBlank;
}

} // namespace

CheckBox::CheckBox(QWidget* parent)
    : QCheckBox(parent)
    , AbstractSvgContentWidget(this)
{
    // A subclass is not yet built while this runs, so its kind cannot be told here; the first
    // paint picks the right image.
    setFilePath(kBlank);
}

CheckBox::CheckBox(const QString& text, QWidget* parent)
    : QCheckBox(text, parent)
    , AbstractSvgContentWidget(this)
{
    setFilePath(kBlank);
}

void CheckBox::paintEvent(QPaintEvent* event)
{
    const QString image = imageFor(this);
    if (image != filePath())
        setFilePath(image);

    // The base opens a painter of its own: it paints first, then the image goes on top.
    QCheckBox::paintEvent(event);

    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The rect is shifted but keeps its size: contents at (4, 2) move a rect from (0, 0) to (4,
    // 2).
    QStyleOptionButton option;
    initStyleOption(&option);
    // Honours the margins and padding the style sheet gives the box.
    option.rect.translate(style()->subElementRect(QStyle::SE_PushButtonContents, &option, this).topLeft());
    renderSvg(&painter, &option);
}
