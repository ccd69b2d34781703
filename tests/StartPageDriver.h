#pragma once

// Drives the start screen's web start page as a user does: waits for its script, reads where a
// tile lies and clicks it with the mouse, then presses the tool bar's buttons.

#include "controller/MainWindow.h"
#include "startscreen/StartScreenWebviewPage.h"
#include "startscreen/StartScreenWidget.h"
#include "widgets/toolkit/HighlightArrowButton.h"
#include "widgets/workspace/CustomWebEngineView.h"
#include "widgets/workspace/FolvaneWebEnginePage.h"
#include "widgets/workspace/ProgressWebEngineView.h"

#include <QApplication>
#include <QPointer>
#include <QStackedWidget>
#include <QtTest>

#include <memory>

namespace StartPageDriver {

// The start screen as at the program's start (mode 0), sent away first when it is shown; null
// when its first page does not come.
inline StartScreenWidget *restartAtTheStart(MainWindow *window)
{
    if (window->isStartScreenVisible()) {
        window->hideStartScreenWidget();
        (void)QTest::qWaitFor([window] { return !window->isStartScreenVisible(); }, 3000);
    }
    window->switchToNewProjectMode(true);
    StartScreenWidget *screen = window->startScreenWidget();
    if (!QTest::qWaitFor([screen] { return screen->pos() == QPoint(0, 0) && screen->currentPage(); }, 5000))
        return nullptr;
    return screen;
}

// The value of a script in the page; invalid when the page did not answer in time.
inline QVariant evaluate(StartScreenWebviewPage *page, const QString &script, int timeout = 10000)
{
    if (!page)
        return QVariant();
    auto answer = std::make_shared<std::pair<bool, QVariant>>(false, QVariant());
    page->webView()->page()->runJavaScript(script, [answer](const QVariant &value) {
        answer->first = true;
        answer->second = value;
    });
    if (!QTest::qWaitFor([answer] { return answer->first; }, timeout))
        return QVariant();
    return answer->second;
}

// Until the page's script runs, has reached the channel and shows its first step.
// A loaded machine may take over a minute to bring up the render process and the page.
inline bool waitForStartPage(StartScreenWebviewPage *page, int timeout = 120000)
{
    QPointer<StartScreenWebviewPage> guarded(page);
    const bool ok = QTest::qWaitFor(
        [guarded] {
            // The view takes over from the loading animation once its page has loaded.
            QWidget *input = guarded ? guarded->webView()->webView()->focusProxy() : nullptr;
            return guarded && guarded->webView()->stack()->currentIndex() == 1 && input && input->isVisible()
                   && evaluate(guarded, QStringLiteral("typeof startPage === 'object' && typeof qt === 'object' && "
                                                       "document.querySelectorAll('.tile, select').length > 0"),
                               10000)
                          .toBool();
        },
        timeout);
    if (!ok && guarded)
        qWarning().noquote() << "start page not ready:" << guarded->webView()->page()->url()
                             << evaluate(guarded, QStringLiteral("document.readyState + ' ' + typeof startPage + ' ' + "
                                                                 "typeof qt + ' ' + document.querySelectorAll('.tile').length"));
    return ok;
}

// Clicks the page element the selector names at its centre, as the mouse would.
inline bool clickElement(StartScreenWebviewPage *page, const QString &selector)
{
    const QString script = QStringLiteral("(function () { var e = document.querySelector(\"%1\"); if (!e) return null;"
                                          " e.scrollIntoView({block: 'center'}); var r = e.getBoundingClientRect();"
                                          " return [r.left + r.width / 2, r.top + r.height / 2]; })()")
                               .arg(selector);
    const QVariantList centre = evaluate(page, script).toList();
    if (centre.size() != 2) {
        qWarning().noquote() << "start page: nothing at" << selector;
        return false;
    }
    QWidget *target = page->webView()->webView()->focusProxy();
    if (!target)
        return false;
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier,
                      QPoint(qRound(centre.at(0).toDouble()), qRound(centre.at(1).toDouble())));
    return true;
}

inline bool clickTile(StartScreenWebviewPage *page, const QString &id)
{
    return clickElement(page, QStringLiteral(".tile[data-id='%1']").arg(id));
}

inline int step(StartScreenWebviewPage *page)
{
    return evaluate(page, QStringLiteral("startPage.state.step")).toInt();
}

// Walks from the overview through the product's type and group to its options (step 3).
inline bool walkToProduct(StartScreenWebviewPage *page, const QString &type, const QString &group,
                          const QString &product)
{
    const QStringList tiles{type, group, product};
    for (int step = 1; step <= 3; ++step) {
        const QString &tile = tiles.at(step - 1);
        if (!clickTile(page, tile) || !QTest::qWaitFor([page, step] { return page->currentStep() == step; }, 5000)) {
            qWarning().noquote() << "start page: the click on" << tile << "did not lead to step" << step;
            return false;
        }
    }
    return true;
}

// Chooses a value of the kind's options list as a user does: a click opens the list, the arrow
// keys move to the value over the ones that can be chosen and Return takes it. True once the page
// holds the value.
inline bool chooseListValue(StartScreenWebviewPage *page, const QString &kind, const QString &id)
{
    const QString selector = QStringLiteral("select[data-name='%1']").arg(kind);
    const QString script = QStringLiteral("(function () { var s = document.querySelector(\"%1\"); if (!s) return null;"
                                          " var from = -1, to = -1, n = 0; for (var i = 0; i < s.options.length; ++i) {"
                                          " if (s.options[i].disabled) continue; if (i === s.selectedIndex) from = n;"
                                          " if (s.options[i].value === '%2') to = n; ++n; } return [from, to]; })()")
                               .arg(selector, id);
    const QVariantList places = evaluate(page, script).toList();
    if (places.size() != 2 || places.at(0).toInt() < 0 || places.at(1).toInt() < 0) {
        qWarning().noquote() << "start page: no value" << id << "in the list" << kind;
        return false;
    }
    const QString value = QStringLiteral("document.querySelector(\"%1\").value").arg(selector);
    if (!clickElement(page, selector))
        return false;
    // The open list is a popup window of its own; without one the focused list takes the keys.
    QWidget *keys = nullptr;
    if (!QTest::qWaitFor([&keys] { return (keys = QApplication::activePopupWidget()) != nullptr; }, 5000))
        keys = page->webView()->webView()->focusProxy();
    const int moves = places.at(1).toInt() - places.at(0).toInt();
    for (int i = 0; i < qAbs(moves); ++i)
        QTest::keyClick(keys, moves > 0 ? Qt::Key_Down : Qt::Key_Up);
    if (QApplication::activePopupWidget() == keys)
        QTest::keyClick(keys, Qt::Key_Return);
    return QTest::qWaitFor([page, value, id] { return evaluate(page, value, 1000).toString() == id; }, 10000);
}

} // namespace StartPageDriver
