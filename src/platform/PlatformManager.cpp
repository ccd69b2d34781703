/*
 * Keeps the window pointer it is given, without taking ownership.
 */
#include "platform/PlatformManager.h"

PlatformManager::PlatformManager(QWidget *window)
    : mWindow(window)
{
}
