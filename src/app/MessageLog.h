#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>

// The one handler of every message of the program and the toolkit.
void myMessageOutput(QtMsgType type, const QMessageLogContext &context, const QString &message);

// Until this is called every message is dropped; nothing turns it off again.
void setMessageOutputReady();
bool isMessageOutputReady();

// The day's log file: log folder + "/" + yyyy_MM_dd + ".txt".
QString logFilePathForDate(const QDate &date);
// "hh:mm:ss.zzz : text\n"
QString logLineForMessage(const QString &timeText, const QString &message);
