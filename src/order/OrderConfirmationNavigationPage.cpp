#include "order/OrderConfirmationNavigationPage.h"

#include "app/ApplicationDefault.h"
#include "app/Utilities.h"
#include "order/CartManager.h"
#include "order/PrestaHandler.h"
#include "order/WizardNavigationToolBar.h"
#include "widgets/toolkit/NavigationWidget.h"
#include "widgets/toolkit/HighlightButton.h"
#include "widgets/toolkit/RedShapedProgressButton.h"
#include "widgets/toolkit/TransparentWidget.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QLabel>
#include <QSpacerItem>
#include <QUrl>
#include <QVBoxLayout>

OrderConfirmationNavigationPage::OrderConfirmationNavigationPage(CartOrder::TransferMode mode, NavigationWidget* stack,
                                                                 NavigationPage* previous)
    : WizardNavigationPage(stack, previous)
    , mMode(mode)
{
    auto* content = new TransparentWidget(this);
    content->setObjectName(QStringLiteral("uploadReadyPageContentWidget"));
    content->setFixedHeight(284);
    auto* grid = new QGridLayout(content);
    grid->setContentsMargins(0, 0, 0, 0);

    auto* title = new QLabel(tr("Upload successfull"), content);
    title->setObjectName(QStringLiteral("uploadTitle"));
    grid->addWidget(title, 0, 0, 1, 2, Qt::AlignTop);

    auto* description =
        new QLabel(tr("Your order was uploaded successfully to %1. You will receive an order confirmation shortly per E-Mail.")
                       .arg(ApplicationDefault::shopDomain()),
                   content);
    description->setObjectName(QStringLiteral("uploadDesc"));
    description->setTextFormat(Qt::PlainText);
    description->setWordWrap(true);
    grid->addWidget(description, 1, 0, Qt::AlignTop);

    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Expanding), 2, 0, 1, 2);

    auto* notice = new QLabel(tr("With clicking on the Button the cart will open in you standard browser."), content);
    notice->setObjectName(QStringLiteral("uploadReadyPageuploadDescrNot"));
    grid->addWidget(notice, 3, 0, Qt::AlignLeft);

    mCartButton = new HighlightButton(tr("Open Online-Cart"), content);
    mCartButton->setObjectName(QStringLiteral("uploadReadyPageCartButton"));
    grid->addWidget(mCartButton, 3, 1, Qt::AlignRight);

    mContentLayout->setSpacing(0);
    mContentLayout->insertStretch(0, 1);
    mContentLayout->insertWidget(0, content);

    toolBar->nextButton->hide();
    connect(mCartButton, &QAbstractButton::clicked, this, &OrderConfirmationNavigationPage::onDoneClicked);
}

QString OrderConfirmationNavigationPage::title() const
{
    return tr("Order confirmation");
}

bool OrderConfirmationNavigationPage::backButtonEnabled() const
{
    return false;
}

void OrderConfirmationNavigationPage::onDoneClicked()
{
    const QString shopUrl = CartManager::sharedCartManager()->cartOrder()->shopURL();
    if (shopUrl.isEmpty())
        return;
    const QUrl url(PrestaHandler::addUtmSourceFolvaneToUrlString(shopUrl));
    // The address comes from the shop: only a web page is opened, never a local file or program.
    if (isWebAddress(url) && QDesktopServices::openUrl(url)) {
        CartManager::sharedCartManager()->clearCart();
        return;
    }
    showPlainMessage(QMessageBox::Critical, tr("Payment error"), tr("Unable to open Browser for your order."));
}
