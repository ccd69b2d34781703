/*
 * Creates the shared loader on first use and keeps it on the heap, so no destructor runs at exit.
 */
#include "widgets/ApplicationStyleLoader.h"

ApplicationStyleLoader::ApplicationStyleLoader() = default;

ApplicationStyleLoader* ApplicationStyleLoader::instance()
{
    static ApplicationStyleLoader* loader = new ApplicationStyleLoader;
    return loader;
}

int ApplicationStyleLoader::defaultStyle() const
{
    return mDefaultStyle;
}
