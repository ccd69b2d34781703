#pragma once

// Holds the place of one background queue until opened, so that the jobs started after it stay
// queued: tests decide what is still waiting when they act.

#include "app/AsyncPayload.h"
#include "app/AsyncRunner.h"

#include <QSemaphore>

#include <memory>

class BlockingRunner : public AsyncRunner
{
public:
    BlockingRunner(std::shared_ptr<QSemaphore> gate, bool sidebar)
        : AsyncRunner(nullptr, AsyncPayload())
        , mGate(std::move(gate))
        , mSidebar(sidebar)
    {
    }
    bool isSidebarRunner() const override { return mSidebar; }

    void cleanup() override {}

protected:
    void beforeRun() override {}
    void run() override { mGate->acquire(); }
    void afterRun() override {}

private:
    // Shared: the body may still be inside acquire() when the test's block goes.
    std::shared_ptr<QSemaphore> mGate;
    bool mSidebar;
};

// Opens the gate when it goes, so a failed check never leaves a queue blocked.
struct QueueBlock {
    explicit QueueBlock(bool sidebar) { (new BlockingRunner(gate, sidebar))->execute(); }
    ~QueueBlock() { open(); }
    void open() { gate->release(100); }
    std::shared_ptr<QSemaphore> gate = std::make_shared<QSemaphore>();
};
