#pragma once

// The common start of the build-time tools: the application object under the program's names,
// a check for exactly two arguments, the catalogue loaded; then the tool's work.

#include <QString>
#include <QStringList>

#include <functional>

// Calls work with the two arguments once set up. Exits with 2 and the usage line when the
// arguments do not fit, with 1 and "<name>: <error>" on standard error when work fails, else 0.
int buildToolMain(int argc, char** argv, const char* name, const char* usage,
                  const std::function<bool(const QString& first, const QString& second, QString* error)>& work);
