#pragma once

// Helpers of the About and Help menu tests: entries by text, the licence dialog while it runs.

#include "controller/DocumentManager.h"
#include "controller/MainWindow.h"
#include "widgets/workspace/LicenseDialog.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStringList>
#include <QTimer>
#include <QWebEnginePage>
#include <QtTest>

#include <functional>

inline DocumentManager *manager()
{
    return DocumentManager::instance();
}

inline MainWindow *window()
{
    return qobject_cast<MainWindow *>(manager()->mainWindow());
}

inline QAction *entry(QMenu *menu, const QString &text)
{
    for (QAction *action : menu->actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// The entries as a user sees them, separators as "-".
inline QStringList shownEntries(QMenu *menu)
{
    QStringList texts;
    for (QAction *action : menu->actions()) {
        if (action->isVisible())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    return texts;
}

inline bool waitForTitle(QWebEnginePage *page, const QString &title, int timeout = 60000)
{
    return QTest::qWaitFor([&] { return page->title() == title; }, timeout);
}

// Runs the check on the licence dialog once it is the modal widget (its own loop is running
// then), closing it afterwards; false when no dialog came.
inline bool whileLicenseDialogRuns(const std::function<void()> &start,
                                   const std::function<void(LicenseDialog *)> &check)
{
    bool handled = false;
    QTimer poll;
    poll.setInterval(50);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto *dialog = qobject_cast<LicenseDialog *>(QApplication::activeModalWidget());
        if (!dialog || handled)
            return;
        handled = true;
        poll.stop();
        check(dialog);
        if (QApplication::activeModalWidget() == dialog)
            dialog->reject();
    });
    poll.start();
    start();
    return QTest::qWaitFor([&] { return handled && !qobject_cast<LicenseDialog *>(QApplication::activeModalWidget()); },
                           60000);
}
