#pragma once

// The operating system's log (syslog). Tests put a sink of their own in its place to see the entries.
namespace SystemLog {

using Sink = void (*)(int priority, const char *text);

// A null sink restores the system log.
void setSink(Sink sink);
void write(int priority, const char *text);

} // namespace SystemLog
