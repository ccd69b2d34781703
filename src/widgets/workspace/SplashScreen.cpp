/*
 * Builds the start-up window from labels at fixed pixel positions over a picture that arrives
 * through the customPixmap property. showAtStart creates and shows the window, then pumps events
 * until the platform exposes it; after that, showStatus changes the status text and repaints
 * directly.
 */
#include "widgets/workspace/SplashScreen.h"

#include "app/Version.h"
#include "widgets/toolkit/GuiBase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QWindow>

SplashScreen::SplashScreen(QScreen* screen)
    : QSplashScreen(screen, QPixmap(), Qt::WindowStaysOnTopHint)
{
    mStatusLabel = new QLabel(tr("Loading ThemePacks..."), this);
    mStatusLabel->move(5, 11);
    mStatusLabel->setFixedWidth(250);

    QString name = QCoreApplication::applicationName();
    name.replace(QLatin1Char('_'), QLatin1Char(' '));
    auto* title = new QLabel(QStringLiteral("<center>") + name + QStringLiteral("</center>"), this);
    title->move(0, 11);
    title->setFixedWidth(825);

    auto* version = new QLabel(tr("Version %1").arg(Version::applicationVersion().toString()), this);
    version->move(728, 11);

    auto* footer = new QLabel(tr("<center>Software is being loaded</center>"), this);
    footer->setObjectName(QStringLiteral("splashScreenToolBarLabel"));
    footer->move(0, 576);
    footer->setFixedWidth(825);

    // The style sheet brings the picture, now or when the window is polished; the empty base
    // stands in until then and never replaces a picture that has come already.
    GuiBase::applyStyleSheet(this);
    if (mCustomPixmap.isNull()) {
        QPixmap base(10, 10);
        base.fill(Qt::transparent);
        setPixmap(base);
    }
}

void SplashScreen::setCustomPixmap(const QPixmap& pixmap)
{
    mCustomPixmap = pixmap;
    setPixmap(pixmap);
}

void SplashScreen::showStatus(const QString& text)
{
    mStatusLabel->setText(text);
    // The splash screen's own repaint() also processes events.
    if (isVisible())
        QWidget::repaint();
}

SplashScreen* SplashScreen::showAtStart()
{
    auto *splash = new SplashScreen(nullptr);
    // Closing the window deletes it, so a pointer kept by the caller dangles from then on.
    splash->setAttribute(Qt::WA_DeleteOnClose);
    splash->show();
    const QEventLoop::ProcessEventsFlags flags =
        QEventLoop::ExcludeUserInputEvents | QEventLoop::ExcludeSocketNotifiers;
    QElapsedTimer waited;
    waited.start();
    // windowHandle() is null until the native window exists, so it is tested first. The 200 ms
    // limit lets the start go on where the platform never reports the window as exposed.
    while (!(splash->windowHandle() && splash->windowHandle()->isExposed()) && waited.elapsed() < 200)
        QCoreApplication::processEvents(flags, 10);
    // One more pass delivers paint events that are still queued once the window is exposed.
    QCoreApplication::processEvents(flags);
    return splash;
}
