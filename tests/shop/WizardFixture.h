#pragma once

// The wizard pages on a navigation stack in a shown window, message boxes answered from a timer
// and opened URLs captured, on top of the shop fixture.

#include "ShopFixture.h"

#include "online/GoogleAnalyticsManager.h"
#include "order/WizardNavigationPage.h"
#include "widgets/toolkit/GuiBase.h"
#include "widgets/toolkit/NavigationWidget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <memory>

// Answers every message box that shows with its first button, and keeps "title|text|format".
class BoxAnswerer : public QObject
{
    Q_OBJECT

public:
    QStringList seen;
    // The button pressed when the box has it; otherwise its first one.
    QMessageBox::StandardButton answer = QMessageBox::NoButton;

    BoxAnswerer()
    {
        mTimer.setInterval(30);
        connect(&mTimer, &QTimer::timeout, this, [this] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(widget);
                if (!box || !box->isVisible())
                    continue;
                seen << box->windowTitle() + QLatin1Char('|') + box->text() + QLatin1Char('|')
                            + (box->textFormat() == Qt::PlainText ? QStringLiteral("plain") : QStringLiteral("rich"));
                QAbstractButton* button = answer != QMessageBox::NoButton ? box->button(answer) : nullptr;
                (button ? button : box->buttons().value(0))->click();
            }
        });
        mTimer.start();
    }

private:
    QTimer mTimer;
};

// Takes the URLs the program hands to the system.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

    UrlRecorder()
    {
        for (const QString& scheme : {QStringLiteral("https"), QStringLiteral("http")})
            QDesktopServices::setUrlHandler(scheme, this, "handle");
    }
    ~UrlRecorder() override
    {
        for (const QString& scheme : {QStringLiteral("https"), QStringLiteral("http")})
            QDesktopServices::unsetUrlHandler(scheme);
    }

public Q_SLOTS:
    void handle(const QUrl& url) { urls << url; }
};

class WizardFixture : public ShopFixture
{
public:
    std::unique_ptr<QWidget> window;
    NavigationWidget* stack = nullptr;

    void makeWindow()
    {
        window = std::make_unique<QWidget>();
        window->resize(800, 600);
        GuiBase::applyStyleSheet(window.get());
        stack = new NavigationWidget(window.get());
        stack->setGeometry(0, 0, 800, 600);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    // Pushes without a slide and waits until the page is on top.
    void pushAtOnce(NavigationPage* page)
    {
        stack->push(page, false);
        QTRY_VERIFY(page->isVisible());
    }

    NavigationPage* topPage() const
    {
        NavigationPage* top = nullptr;
        for (NavigationPage* page : stack->findChildren<NavigationPage*>()) {
            if (page->isVisible())
                top = page;
        }
        return top;
    }

    static int eventCount(const QList<QList<QVariant>>& events, const QString& action)
    {
        int count = 0;
        for (const QList<QVariant>& event : events)
            count += event.value(1).toString() == action ? 1 : 0;
        return count;
    }
};
