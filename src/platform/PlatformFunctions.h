#pragma once

#include <QByteArrayList>
#include <QList>
#include <QString>
#include <QStringList>

// Starts the program anew two seconds from now, with the given arguments; returns at once.
void restartApp(QList<QString> arguments);
// The same for any executable; restartApp uses it with the running program's own binary.
bool restartProgram(const QString &program, const QStringList &arguments);

// Whether the program runs from the volume of the disk image it was delivered on.
bool isStartingFromDMG();
// Whether the processor is an Apple-silicon one, also for a build that runs translated there.
bool isRunningOnAppleSilicon();

// Whether the graphics-mode marker `fileName` exists in the data folder's "opengl" folder. Works
// before the application object exists, with the system's own path and file functions only.
bool checkOpenGLFileExistsWithoutQt(const QString &fileName);

// Arguments the platform needs appended to the command line before the application object is made.
QByteArrayList platformApplicationArguments();

