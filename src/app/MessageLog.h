#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QtGlobal>

// The one handler of every message of the program and the toolkit.
void myMessageOutput(QtMsgType type, const QMessageLogContext &context, const QString &message);

// Until this is called every message is dropped; nothing turns it off again.
void setMessageOutputReady();
bool isMessageOutputReady();

// The day's log file: log folder + "/" + yyyy_MM_dd + ".txt".
QString logFilePathForDate(const QDate &date);
// The clock of the log (line times and the day's file): local time unless one was fixed.
QDateTime logClockNow();
// Fixes the log's clock at time, so a run can cross midnight on demand; an invalid time gives
// the system clock back.
void setLogClock(const QDateTime &time);
// Keeps the folder at the ten files named last of its "*.txt" entries (by name, so by date); a
// file that cannot be deleted stays.
void pruneLogFiles(const QString &folder);
// "hh:mm:ss.zzz : text\n"
QString logLineForMessage(const QString &timeText, const QString &message);
