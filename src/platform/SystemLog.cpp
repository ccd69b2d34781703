#include "platform/SystemLog.h"

#include <atomic>
#include <syslog.h>

namespace {
std::atomic<SystemLog::Sink> sSink{nullptr};
}

void SystemLog::setSink(Sink sink)
{
    sSink.store(sink);
}

void SystemLog::write(int priority, const char *text)
{
    if (Sink sink = sSink.load()) {
        sink(priority, text);
        return;
    }
    syslog(priority, "%s", text);
}
