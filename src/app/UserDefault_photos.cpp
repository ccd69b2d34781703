/*
 * Stores the side bar's sorting, filter, grid size and display switches, and whether faces are
 * detected, in general and during automatic filling. Getters supply the default for a missing key,
 * and two of the setters skip the write when nothing would change.
 */
#include "app/UserDefault.h"

// ---------------------------------------------------------------------------------------------
// Photo side bar and automatic filling

int UserDefault::lastSidebarSorting()
{
    return value(QStringLiteral("lastSidebarSorting"), 1).toInt();
}

void UserDefault::setLastSidebarSorting(int sorting)
{
    write(QStringLiteral("lastSidebarSorting"), sorting);
}

int UserDefault::lastSidebarFilter()
{
    return value(QStringLiteral("lastSidebarFilter"), 2).toInt();
}

void UserDefault::setLastSidebarFilter(int filter)
{
    write(QStringLiteral("lastSidebarFilter"), filter);
}

int UserDefault::lastSidebarGridSize()
{
    return value(QStringLiteral("lastSidebarGridSize"), 1).toInt();
}

void UserDefault::setLastSidebarGridSize(int size)
{
    // The comparison goes through the getter and so includes its default: with no key stored,
    // setting 1 writes nothing, and reading still gives 1.
    if (size == lastSidebarGridSize())
        return;
    write(QStringLiteral("lastSidebarGridSize"), size);
}

bool UserDefault::showSidebarTitles()
{
    return value(QStringLiteral("showSidebarTitles"), false).toBool();
}

void UserDefault::setShowSidebarTitles(bool show)
{
    write(QStringLiteral("showSidebarTitles"), show);
}

bool UserDefault::showSidebarFolderName()
{
    return value(QStringLiteral("showSidebarFolderName"), false).toBool();
}

void UserDefault::setShowSidebarFolderName(bool show)
{
    write(QStringLiteral("showSidebarFolderName"), show);
}

bool UserDefault::automaticSidebarSwitch()
{
    return value(QStringLiteral("automaticSidebarSwitch"), true).toBool();
}

void UserDefault::setAutomaticSidebarSwitch(bool on)
{
    write(QStringLiteral("automaticSidebarSwitch"), on);
}

bool UserDefault::useFaceDetection()
{
    return value(QStringLiteral("useFaceDetection"), true).toBool();
}

void UserDefault::setUseFaceDetection(bool use)
{
    write(QStringLiteral("useFaceDetection"), use);
}

bool UserDefault::useFaceDetectionWithAutoFill()
{
    return value(QStringLiteral("useFaceDetectionAutoFill"), true).toBool();
}

void UserDefault::setUseFaceDetectionWithAutoFill(bool use)
{
    // Every workspace activation switches it on; a stored equal value is not written and
    // flushed to disk again.
    const QString key = QStringLiteral("useFaceDetectionAutoFill");
    // The contains() test matters for false. A missing key converts to false here, while the
    // getter reports true for it, so without the test switching the option off for the first time
    // would be skipped and it would stay on.
    if (store().contains(key) && store().value(key).toBool() == use)
        return;
    write(key, use);
}
