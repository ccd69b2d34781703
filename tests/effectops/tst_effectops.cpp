/*
 * Runs the five test suites one after another in a single process and returns the sum of their
 * results as the exit code.
 */
#include "EffectOpsTests.h"

#include <Magick++.h>
#include <QGuiApplication>

int main(int argc, char** argv)
{
    // The painting steps need a GUI application; the offscreen platform is enough.
    QGuiApplication application(argc, argv);
    // A default-constructed QSettings needs both names to find its store.
    QCoreApplication::setOrganizationName(QStringLiteral("Tessaravond"));
    QCoreApplication::setApplicationName(QStringLiteral("Tessaravond"));
    Magick::InitializeMagick(nullptr);
    int failures = 0;
    failures += runEffectCatalogueTests(argc, argv);
    failures += runBlitzEffectTests(argc, argv);
    failures += runRedEyeTests(argc, argv);
    failures += runLookTests(argc, argv);
    failures += runPresetTests(argc, argv);
    return failures;
}
