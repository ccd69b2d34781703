/*
 * Lays out a headline, a text and a left-aligned button, and opens the policy page in the system's
 * browser when the button is clicked. The click reads the address from ApplicationDefault, checks
 * it with isOpenablePolicyUrl() and only then passes it to the desktop; an address the desktop
 * does not open goes to DocumentManager.
 */
#include "widgets/workspace/GoogleAnalyticsDataProtectionWidget.h"

#include "app/ApplicationDefault.h"
#include "controller/DocumentManager.h"
#include "widgets/toolkit/SecondaryButton.h"

#include <QDebug>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

namespace {
constexpr int kHeadlineRightSpacing = 175;
}

GoogleAnalyticsDataProtectionWidget::GoogleAnalyticsDataProtectionWidget(QWidget* parent)
    : StyleAbleWidget(parent)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(10, 10, 10, 0);
    outer->setSpacing(20);

    auto* headlineRow = new QHBoxLayout;
    headlineRow->setContentsMargins(0, 0, 0, 0);
    mHeadline = new QLabel(tr("Data Protection"), this);
    mHeadline->setObjectName(QStringLiteral("googleFirstDescription"));
    mHeadline->setWordWrap(true);
    headlineRow->addWidget(mHeadline, 1, Qt::AlignLeft | Qt::AlignTop);
    // Keeps a fixed gap to the right of the headline, so it wraps before the widget's edge.
    headlineRow->addSpacing(kHeadlineRightSpacing);
    outer->addLayout(headlineRow);

    auto* textColumn = new QVBoxLayout;
    textColumn->setContentsMargins(0, 0, 0, 0);
    textColumn->setSpacing(10);
    mText = new QLabel(tr("That you can use Tessaravond Software you have to accept the data protection policy"), this);
    mText->setObjectName(QStringLiteral("googleThirdDescription"));
    mText->setWordWrap(true);
    textColumn->addWidget(mText);
    auto* buttonRow = new QHBoxLayout;
    buttonRow->setContentsMargins(0, 0, 0, 0);
    mMoreInfoButton = new SecondaryButton(tr("More data protection"), this);
    mMoreInfoButton->setObjectName(QStringLiteral("googleMoreInfoButton"));
    buttonRow->addWidget(mMoreInfoButton, 0, Qt::AlignLeft);
    buttonRow->addStretch();
    textColumn->addLayout(buttonRow);
    outer->addLayout(textColumn);
    // Takes up the spare height, so the texts stay together at the top.
    outer->addStretch();

    connect(mMoreInfoButton, &QAbstractButton::clicked, this, &GoogleAnalyticsDataProtectionWidget::onMoreInfoClicked);
}

bool GoogleAnalyticsDataProtectionWidget::isOpenablePolicyUrl(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    // The scheme alone is not enough: "https:" with a path but no host is refused, as is a bare
    // "page.html", which is relative and has no scheme. A file: address fails the scheme test.
    return url.isValid() && !url.isRelative() && !url.host().isEmpty()
           && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

void GoogleAnalyticsDataProtectionWidget::resizeEvent(QResizeEvent* event)
{
    StyleAbleWidget::resizeEvent(event);
}

void GoogleAnalyticsDataProtectionWidget::onMoreInfoClicked()
{
    // Strict parsing makes a malformed address invalid instead of having QUrl repair it, so the
    // check below refuses it.
    const QUrl url(ApplicationDefault::dataProtectionUrl(), QUrl::StrictMode);
    if (!isOpenablePolicyUrl(url)) {
        qWarning() << "GoogleAnalyticsDataProtectionWidget: refused to open the policy address" << url.toString();
        return;
    }
    if (!QDesktopServices::openUrl(url))
        DocumentManager::showUnopenedAddress(url);
}
