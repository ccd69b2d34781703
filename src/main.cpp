/*
 * Starts the program, handing runApplication the splash screen function to call.
 */
#include "app/StartUp.h"
#include "widgets/workspace/SplashScreen.h"

int main(int argc, char *argv[])
{
    return runApplication(argc, argv, &SplashScreen::showAtStart);
}
