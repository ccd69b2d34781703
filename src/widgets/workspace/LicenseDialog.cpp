#include "widgets/workspace/LicenseDialog.h"

#include "app/ApplicationDirectories.h"
#include "widgets/workspace/FolvaneWebEnginePage.h"
#include "widgets/workspace/ProgressWebEngineView.h"

#include <QDir>
#include <QGridLayout>
#include <QUrl>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

LicenseDialog::LicenseDialog(QWidget *parent)
    : QDialog(parent)
{
    setFixedSize(800, 600);
    setWindowModality(Qt::ApplicationModal);

    QWebEngineProfile *profile = QWebEngineProfile::defaultProfile();
    // Before the page exists: a policy change on a profile in use resets its network context,
    // and the page's first load would then never report its end.
    if (profile->persistentCookiesPolicy() != QWebEngineProfile::NoPersistentCookies)
        profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
    mWebView = new ProgressWebEngineView(profile, this);
    auto *layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(mWebView, 0, 0);

    // The pages are local files that need nothing from the network.
    mWebView->page()->settings()->setAttribute(QWebEngineSettings::LocalContentCanAccessRemoteUrls, false);
    const QString start = QDir(ApplicationDirectories::licenseDirectory()).filePath(QStringLiteral("index.html"));
    mWebView->page()->load(QUrl::fromLocalFile(start));
}
