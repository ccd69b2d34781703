#include "widgets/toolkit/ProgressOverlayWidget.h"

#include "app/Utilities.h"
#include "images/ImageHelper.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QSvgRenderer>
#include <QTimer>

namespace {

const QString kSpinnerPicture = QStringLiteral(":/images/progress_indicator.svg");
const QColor kPanelColour(QStringLiteral("#333"));
constexpr int kPanelWidth = 400;
constexpr int kTextWidth = 360;
constexpr int kTextFlags = Qt::AlignHCenter | Qt::TextWordWrap;

} // namespace

ProgressOverlayWidget::ProgressOverlayWidget(QWidget* parent)
    : QWidget(parent)
    , mTimer(new QTimer(this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents, false);
    connect(mTimer, &QTimer::timeout, this, &ProgressOverlayWidget::onTimerTick);
    QWidget::hide();
}

void ProgressOverlayWidget::showWithText(const QString& title, const QString& text)
{
    mTitle = title;
    mText = text;
    mRotation = 0;
    mTimer->start(25);
    show();
    raise();
    update();
}

void ProgressOverlayWidget::hide()
{
    mTimer->stop();
    QWidget::hide();
}

void ProgressOverlayWidget::hideEvent(QHideEvent* event)
{
    // Hidden along with its window, it must not keep turning.
    mTimer->stop();
    QWidget::hideEvent(event);
}

void ProgressOverlayWidget::onTimerTick()
{
    mRotation += 12;
    if (mRotation >= 360)
        mRotation -= 360;
    update();
}

void ProgressOverlayWidget::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(0.5);
    painter.fillRect(rect(), kPanelColour);
    painter.setOpacity(1.0);

    QFont font(QStringLiteral("Verdana"));
    font.setPointSizeF(_platformFontSize(14));
    painter.setFont(font);
    const QFontMetrics metrics(font, this);
    const int h = metrics.height();
    const int d = mText.isEmpty() ? 0 : metrics.boundingRect(QRect(0, 0, kTextWidth, 0), kTextFlags, mText).height();

    int panelHeight = 20 + 32 + 14 + h + 20;
    if (d > 0)
        panelHeight += 10 + d;
    const QRect panel((width() - kPanelWidth) / 2, (height() - panelHeight) / 2, kPanelWidth, panelHeight);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kPanelColour);
    painter.drawRoundedRect(panel, 10, 10);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, 1));

    // Looked up per paint: the cache may drop its renderers, and a held pointer would dangle.
    if (QSvgRenderer* spinner = ImageHelper::cachedSvgRendererFromFile(kSpinnerPicture)) {
        painter.save();
        painter.translate(panel.left() + kPanelWidth / 2.0, panel.top() + 36);
        painter.rotate(mRotation);
        spinner->render(&painter, QRectF(-16, -16, 32, 32));
        painter.restore();
    }

    painter.drawText(QRect(panel.left() + 20, panel.top() + 66, kTextWidth, h), Qt::AlignCenter, mTitle);
    if (d > 0)
        painter.drawText(QRect(panel.left() + 20, panel.top() + 66 + h + 10, kTextWidth, d), kTextFlags, mText);
}
