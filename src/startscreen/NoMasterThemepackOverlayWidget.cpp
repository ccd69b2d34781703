/*
 * Builds a panel that reports a broken installation and gives its two buttons their handlers. The
 * download button takes its address from the application defaults and opens it only after
 * isOpenableDownloadAddress() accepts it. The quit button goes through the document manager if
 * there is one and otherwise ends the Qt event loop directly, so it also works before the manager
 * is set up.
 */
#include "startscreen/NoMasterThemepackOverlayWidget.h"

#include "app/ApplicationDefault.h"
#include "controller/DocumentManager.h"
#include "widgets/toolkit/FlatImageButton.h"
#include "widgets/toolkit/HighlightButton.h"
#include "widgets/toolkit/PixelWidget.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDesktopServices>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

NoMasterThemepackOverlayWidget::NoMasterThemepackOverlayWidget(QWidget *parent)
    : StyleAbleWidget(parent)
{
    setObjectName(QStringLiteral("NoMasterThemepackOverlayWidget"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(0);

    layout->addSpacing(10);
    auto *headline = new QLabel(tr("Installation failure"), this);
    headline->setObjectName(QStringLiteral("NoMasterThemepackHeadline"));
    headline->setWordWrap(true);
    layout->addWidget(headline, 0, Qt::AlignTop | Qt::AlignLeft);
    layout->addSpacing(10);
    auto *separator = new PixelWidget(Qt::Horizontal, this);
    separator->setObjectName(QStringLiteral("DataProtectionSeparator"));
    layout->addWidget(separator);
    layout->addSpacing(10);
    // Both sentences get a label of their own with the same object name, so one style rule can
    // match the two.
    for (const QString &text : {tr("It seems that your installtion is broken."), tr("Try reinstall")}) {
        auto *description = new QLabel(text, this);
        description->setObjectName(QStringLiteral("NoMasterThemepackDescription"));
        description->setWordWrap(true);
        layout->addWidget(description);
    }
    layout->addSpacing(10);
    auto *download = new FlatImageButton(tr("Download a new copy"), this);
    download->setObjectName(QStringLiteral("NoMasterThemepackDownloadButton"));
    layout->addWidget(download, 0, Qt::AlignLeft | Qt::AlignVCenter);
    layout->addSpacing(10);
    auto *quit = new HighlightButton(tr("Quit Application"), this);
    quit->setObjectName(QStringLiteral("NoMasterThemepackQuitButton"));
    layout->addWidget(quit, 0, Qt::AlignRight | Qt::AlignVCenter);

    connect(download, &QAbstractButton::clicked, this, [] {
        const QUrl url(ApplicationDefault::downloadUrl());
        // A rejected address is only logged; the panel stays as it is and the user can still quit.
        if (!isOpenableDownloadAddress(url)) {
            qWarning() << "NoMasterThemepackOverlayWidget: no web address to download from:" << url.toString();
            return;
        }
        // When no browser takes it, the address is shown for the user to copy; the panel stays.
        if (!QDesktopServices::openUrl(url))
            DocumentManager::showUnopenedAddress(url);
    });
    connect(quit, &QAbstractButton::clicked, this, [] {
        // The manager's quit closes the window and runs the clean-up before the loop ends.
        if (DocumentManager::isInitialized())
            Q_EMIT DocumentManager::instance()->quitApplication();
        else
            QCoreApplication::quit();
    });
}

bool NoMasterThemepackOverlayWidget::isOpenableDownloadAddress(const QUrl &url)
{
    // A relative address such as "setup/latest" has no scheme, and a file URL for a local path has
    // no host, so both end here.
    if (!url.isValid() || url.isRelative() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    // Only the two web schemes pass, so a file URL that names a host, as for a network share, is
    // refused here although it got through the test above.
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}
