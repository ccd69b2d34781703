// Builds the theme packs shipped with the program from their description:
//   themepackgen <description.xml> <output folder>
// Exits with 1 and a message on standard error when any pack cannot be built; no pack file of
// the description is then left in the folder.

#include "BuildToolMain.h"
#include "ThemePackDescription.h"
#include "ThemePackGenerator.h"

int main(int argc, char** argv)
{
    return buildToolMain(argc, argv, "themepackgen", "<description.xml> <output folder>",
                         [](const QString& descriptionPath, const QString& folder, QString* error) {
                             ThemePackDescription description;
                             if (!description.read(descriptionPath, error))
                                 return false;
                             ThemePackGenerator generator(description, folder);
                             return generator.run(error);
                         });
}
