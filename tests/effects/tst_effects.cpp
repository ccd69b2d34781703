/*
 * Runs the three effect test suites in one process and returns the sum of their results.
 */
#include "EffectTests.h"

#include <QCoreApplication>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    int failures = 0;
    failures += runEffectModelTests(argc, argv);
    failures += runEffectContainerTests(argc, argv);
    failures += runEffectChainTests(argc, argv);
    return failures;
}
