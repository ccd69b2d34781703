#include "widgets/workspace/ShutdownSplashScreen.h"

#include "widgets/toolkit/GuiBase.h"

#include <QLabel>
#include <QProgressBar>

ShutdownSplashScreen::ShutdownSplashScreen(QScreen* screen)
    : QSplashScreen(screen, QPixmap(), Qt::WindowStaysOnTopHint)
{
    mProgressBar = new QProgressBar(this);
    mProgressBar->setRange(0, 0);
    mProgressBar->setFixedHeight(4);
    mProgressBar->move(0, 576);

    mStepLabel = new QLabel(this);
    mStepLabel->setAlignment(Qt::AlignCenter);
    mStepLabel->setObjectName(QStringLiteral("ShutdownProgressLabel"));

    // The style sheet brings the picture, now or when the window is polished; the empty base
    // stands in until then and never replaces a picture that has come already.
    GuiBase::applyStyleSheet(this);
    if (mCustomPixmap.isNull()) {
        QPixmap base(10, 10);
        base.fill(Qt::transparent);
        setPixmap(base);
    }
}

void ShutdownSplashScreen::setCustomPixmap(const QPixmap& pixmap)
{
    mCustomPixmap = pixmap;
    setPixmap(pixmap);
    const int width = this->width() - 80;
    mProgressBar->setFixedWidth(width);
    mProgressBar->move(40, height() - 100);
    mStepLabel->setFixedWidth(width);
    mStepLabel->move(40, 100);
}

void ShutdownSplashScreen::mousePressEvent(QMouseEvent* event)
{
    // The clean-up must stay visible until it is done.
    Q_UNUSED(event);
}
