#pragma once

#include <QString>

// Scoped timing marker with a threshold in milliseconds above which a recording marker would log
// its time. Switched off like Trace: it records nothing and logs nothing.
class TraceLine
{
public:
    TraceLine(const QString& name, int thresholdMs);
    ~TraceLine();

    // Milliseconds since the recorded start; 0 for a marker that records nothing.
    qint64 ms() const;

private:
    Q_DISABLE_COPY(TraceLine)

    struct Timing;
    Timing* mTiming = nullptr;
};
