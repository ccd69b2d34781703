/*
 * Supplies the default behaviour of a page in a navigation stack: no title, back and closing
 * allowed, and empty hooks around showing and hiding. Requests to push, pop or return go to the
 * stack and do nothing without one. A push asked for during a slide is held back until the stack
 * reports a page count change with no slide running. The page also measures how long it was shown
 * and can paint a notice when it has nothing to list.
 */
#include "widgets/toolkit/NavigationPage.h"

#include "app/Utilities.h"
#include "online/GoogleAnalyticsManager.h"
#include "widgets/toolkit/ApplicationStyleLoader.h"
#include "widgets/toolkit/NavigationWidget.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QVBoxLayout>
#include <QtMath>

#include <memory>

namespace {
constexpr int kMillisecondsPerDay = 24 * 60 * 60 * 1000;
}

NavigationPage::NavigationPage(NavigationWidget* stack, NavigationPage* previousPage)
    : StyleAbleWidget(stack)
    , mContentLayout(new QVBoxLayout(this))
    , mPreviousPage(previousPage)
    , mStack(stack)
{
    mContentLayout->setContentsMargins(0, 0, 0, 0);
}

NavigationPage::~NavigationPage() = default;

QString NavigationPage::title() const
{
    return QString();
}

void NavigationPage::prepareForShow()
{
}

void NavigationPage::prepareForHide()
{
}

QWidget* NavigationPage::cornerWidget() const
{
    return nullptr;
}

bool NavigationPage::backButtonEnabled() const
{
    return true;
}

void NavigationPage::fullyShown()
{
    // Starts the clock for trackTimeElapsed(), which reports 0 seconds if no time was ever set.
    mShownTime = QTime::currentTime();
}

void NavigationPage::trackTimeElapsed(const QString& text)
{
    int seconds = 0;
    if (mShownTime.isValid()) {
        int elapsed = mShownTime.msecsTo(QTime::currentTime());
        // A time of day starts again at midnight.
        if (elapsed < 0)
            elapsed += kMillisecondsPerDay;
        // Rounded up, so 1.2 seconds count as 2. From 23:59:50 to 00:00:05 the raw difference is
        // -86385000 ms, and adding a day makes it 15 seconds.
        seconds = qCeil(elapsed / 1000.0);
    }
    GoogleAnalyticsManager::instance()->sendEvent(GoogleAnalyticsManager::App, text, QString::number(seconds), -1);
    // The next measurement starts here, so successive calls report separate spans.
    mShownTime = QTime::currentTime();
}

void NavigationPage::beforeFullyShown()
{
}

bool NavigationPage::allowsPop() const
{
    return true;
}

void NavigationPage::onNextButtonClicked()
{
}

bool NavigationPage::animationIsRunning() const
{
    return mStack && mStack->animationIsRunning();
}

bool NavigationPage::showEmptyIndicator() const
{
    return false;
}

void NavigationPage::handleCustomPop()
{
}

void NavigationPage::drawEmptyIndication(QPainter* painter, const QString& text)
{
    if (!painter || !showEmptyIndicator())
        return;
    const QString shownText = text.isEmpty() ? QStringLiteral("please override emptyindication text") : text;

    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->save();

    const qreal w = width();
    const QPixmap pixmap = cachedPixmapFromFile(QStringLiteral(":/images/empty_list_icon.png"));
    const int pixmapWidth = pixmap.width();
    // The icon is centred and drawn into a square with the pixmap's width as its side.
    painter->drawPixmap(QRectF(w / 2 - pixmapWidth / 2.0, 10, pixmapWidth, pixmapWidth), pixmap, pixmap.rect());

    QFont font(QStringLiteral("Verdana"));
    font.setPixelSize(12);
    painter->setFont(font);
    const qreal boxWidth = 0.8 * w;
    const QFontMetrics metrics(font, painter->device());
    // An estimate from the unwrapped width: on a page 400 wide the box is 320, so text of 700
    // takes 3 lines and the box becomes 75 high.
    const int lines = boxWidth > 0 ? qCeil(metrics.boundingRect(shownText).width() / boxWidth) : 1;
    const QRectF box(w / 2 - 0.4 * w, 10 + pixmapWidth + 10, boxWidth, 25.0 * lines);

    const ApplicationStyle style = applicationStyle();
    painter->setPen(Qt::NoPen);
    painter->setOpacity(1.0);
    painter->setBrush(QColor(style.variables.value(QStringLiteral("$controlBackgroundColor"))));
    painter->drawRoundedRect(box, 8, 8);

    painter->setPen(QPen(QColor(style.variables.value(QStringLiteral("$controlForegroundColor"))), 1));
    painter->drawText(box, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap, shownText);
    painter->restore();
}

QString NavigationPage::emptyIndicationText() const
{
    return QString();
}

ApplicationStyle NavigationPage::applicationStyle() const
{
    return ApplicationStyleLoader::instance()->currentApplicationStyle();
}

bool NavigationPage::allowsClose() const
{
    return true;
}

void NavigationPage::pushNewWidgetToNavigationStack(NavigationPage* widget, bool animated)
{
    if (!mStack || !widget)
        return;
    if (!mStack->animationIsRunning()) {
        mStack->push(widget, animated);
        return;
    }
    // A result that arrives while this page still slides in (a fast peer, nothing left to send)
    // leads on once the slide has ended; the stack itself refuses pushes during a slide.
    if (widget->parentWidget() != mStack)
        widget->setParent(mStack);
    // Hidden explicitly, so that showing the stack doesn't bring the waiting page up with it.
    widget->hide();
    QPointer<NavigationPage> next(widget);
    QPointer<NavigationWidget> stack(mStack);
    // The handle exists only after connect() returns, yet the lambda needs it to disconnect
    // itself, so both share it on the heap.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(mStack, &NavigationWidget::pageCountChanged, widget, [stack, next, animated, connection] {
        // The count may change while a slide still runs; the connection then stays and waits for
        // the next signal.
        if (!stack || stack->animationIsRunning())
            return;
        // Disconnected before the push, since a page count change caused by the push would
        // otherwise run this again and push the page twice.
        QObject::disconnect(*connection);
        if (next)
            stack->push(next, animated);
    });
}

void NavigationPage::popNavigationStack()
{
    if (mStack)
        mStack->pop(true);
}

void NavigationPage::returnToFirstPageInStack(bool animated)
{
    if (mStack)
        mStack->returnToFirstPageInStack(animated);
}

void NavigationPage::refreshTitle()
{
    if (mStack)
        mStack->refreshTitle();
}

void NavigationPage::paintEvent(QPaintEvent* event)
{
    StyleAbleWidget::paintEvent(event);
    QPainter painter(this);
    // Drawn after the styled background so that it lies on top; it returns at once unless
    // showEmptyIndicator() is true.
    drawEmptyIndication(&painter, emptyIndicationText());
}
