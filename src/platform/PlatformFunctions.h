#pragma once

#include <QByteArrayList>
#include <QList>
#include <QString>
#include <QStringList>

class QObject;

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

// The web engine's helper processes refuse to start for the superuser while their sandbox is on,
// and the program then dies without a window. Run as root, the sandbox is switched off through the
// engine's own environment switch; returns whether it was. Called before the application object.
bool disableWebEngineSandboxForRoot();

// All threads allocate from one arena. By default each thread that allocates gets an arena of
// its own and keeps there, resident, the large decode buffers it freed: the pool's threads held
// 34 MB that way after one book's thumbnails had loaded, out of reach of releaseFreedMemory.
// Called first thing in the program, before any thread starts.
void useOneAllocatorArena();
// Hands the pages the allocator keeps free back to the system: for after a large, short-lived
// peak, such as the parse tree of a document just opened, whose freed pages lie scattered among
// what stays. Walks the whole heap (tens of milliseconds for a large one): not for the GUI thread.
void releaseFreedMemory();
// releaseFreedMemory a second from now on a pool thread, past the first paint of what was just
// opened; nothing when context is gone by then.
void releaseFreedMemorySoon(QObject *context);
