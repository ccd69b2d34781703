#pragma once

#include <QString>

class QRecursiveMutex;

// Scoped timing marker placed around work that may one day be timed. Timing is switched off in
// this build: the marker records nothing and its destructor logs nothing, so marking a stretch of
// work costs one null pointer on the stack.
class Trace
{
public:
    explicit Trace(const QString& name);
    ~Trace();

private:
    Q_DISABLE_COPY(Trace)

    struct Timing;
    Timing* mTiming = nullptr;

    // Nesting depth of the markers of the current thread and the lock that guards it; only a
    // recording marker would touch them.
    static thread_local int sNestingLevel;
    static QRecursiveMutex sNestingMutex;
};
