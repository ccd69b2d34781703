#pragma once

// Helpers shared by the widget tests of this folder.

#include "widgets/toolkit/GuiBase.h"

#include <QColor>
#include <QKeySequence>
#include <QUndoCommand>
#include <QVBoxLayout>
#include <QWidget>
#include <QtTest>

#include <memory>

namespace WidgetTestSupport {

// Counts how often the document stepped back and forward.
struct Steps {
    int undone = 0;
    int redone = 0;
};

class CountingCommand : public QUndoCommand
{
public:
    explicit CountingCommand(Steps* steps)
        : mSteps(steps)
    {
    }
    void undo() override { ++mSteps->undone; }
    void redo() override { ++mSteps->redone; }

private:
    Steps* mSteps;
};

inline QKeyCombination firstKey(QKeySequence::StandardKey key)
{
    return QKeySequence::keyBindings(key).value(0)[0];
}

// Colours equal within a tolerance per channel.
inline bool near(const QColor& actual, const QColor& expected, int tolerance = 3)
{
    return qAbs(actual.red() - expected.red()) <= tolerance && qAbs(actual.green() - expected.green()) <= tolerance
           && qAbs(actual.blue() - expected.blue()) <= tolerance;
}

// A shown window in the current application style holding the content at its top; null when the
// window was never exposed.
inline QWidget* showStyled(std::unique_ptr<QWidget>& window, QWidget* content, const QSize& size)
{
    window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    layout->addWidget(content);
    layout->addStretch();
    GuiBase::applyStyleSheet(window.get());
    window->resize(size);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        return nullptr;
    return window.get();
}

} // namespace WidgetTestSupport
