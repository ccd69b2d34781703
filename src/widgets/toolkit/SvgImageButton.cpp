#include "widgets/toolkit/SvgImageButton.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace {
// Drawn from its SVG, such a button shows no icon. A size of its own still fills every style
// option made for it, which otherwise asks the style, under a style sheet a rule lookup each time.
void fixIconSize(QPushButton* button)
{
    const int side = QApplication::style()->pixelMetric(QStyle::PM_ButtonIconSize);
    button->setIconSize(QSize(side, side));
}
} // namespace

SvgImageButton::SvgImageButton(QWidget* parent)
    : FlatImageButton(parent)
    , AbstractSvgContentWidget(this)
{
    fixIconSize(this);
}

SvgImageButton::SvgImageButton(const QString& text, QWidget* parent)
    : FlatImageButton(text, parent)
    , AbstractSvgContentWidget(this)
{
    fixIconSize(this);
}

SvgImageButton::SvgImageButton(const QIcon& icon, const QString& text, QWidget* parent)
    : FlatImageButton(icon, text, parent)
    , AbstractSvgContentWidget(this)
{
}

bool SvgImageButton::event(QEvent* event)
{
    if (event->type() == QEvent::EnabledChange) {
        unsetCursor();
        if (isEnabled())
            setCursor(Qt::PointingHandCursor);
        update();
    }
    return FlatImageButton::event(event);
}

void SvgImageButton::enterEvent(QEnterEvent* event)
{
    FlatImageButton::enterEvent(event);
}

void SvgImageButton::leaveEvent(QEvent* event)
{
    FlatImageButton::leaveEvent(event);
}

void SvgImageButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QStyleOptionButton option;
    initStyleOption(&option);
    style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);

    const QRect contents = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    option.rect = contents;
    if (!text().isEmpty())
        option.rect.setRight(option.rect.right() - (fontMetrics().horizontalAdvance(text()) + 28));

    // The whole button, not the paint event's rectangle: a partial repaint must not move the pivot.
    const QSize pivot = mRotateAroundContents ? contents.size() : rect().size();
    painter.translate(pivot.width() / 2.0, pivot.height() / 2.0);
    painter.rotate(-rotation());
    painter.translate(-pivot.width() / 2.0, -pivot.height() / 2.0);
    renderSvg(&painter, &option);
}
