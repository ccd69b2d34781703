/*
 * Runs an ImageMagick convert command on images in memory. The argument list is first checked from
 * end to end against a table of allowed options. Then the input goes into the library's image
 * registry, and a copy of the arguments names registry entries through "mpr:" in place of the
 * input and output files. After the run the result is fetched from the registry and both entries
 * are deleted, whatever the outcome.
 */
#include "model/ImageEffects/ConvertImageFolvane.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QUuid>

#include <cstring>
#include <vector>

namespace {

// Selects the check that argumentAllowed applies to an option's arguments.
enum class ArgumentKind {
    Plain,
    Colour,
    DrawPrimitive,
    ComposeKey,
};

// The defaults let a table entry such as {0} or {1} give just the count and mean plain arguments.
struct AllowedOption {
    int argumentCount = 0;
    ArgumentKind kind = ArgumentKind::Plain;
};

// The options a command may use: image operators and settings that work on the images in memory.
// Options that name files, fonts, profiles, scripts or other images (-write, -texture, -font,
// -profile, -clut ...) are not among them. The argument counts are those of the convert command.
const QHash<QByteArray, AllowedOption>& allowedOptions()
{
    // Built once, on first use. Keys match byte for byte, so sign and case count: "-fill" is
    // listed, "+fill" is not and ends as an unrecognised option.
    static const QHash<QByteArray, AllowedOption> options = {
        {"(", {0}},
        {")", {0}},
        {"-clone", {1}},
        {"+clone", {0}},
        {"-delete", {1}},
        {"+delete", {0}},
        {"-swap", {1}},
        {"+swap", {0}},
        {"-fill", {1, ArgumentKind::Colour}},
        {"-bordercolor", {1, ArgumentKind::Colour}},
        {"-background", {1, ArgumentKind::Colour}},
        {"-colorize", {1}},
        {"-colorspace", {1}},
        {"-negate", {0}},
        {"+negate", {0}},
        {"-compose", {1}},
        {"-define", {1, ArgumentKind::ComposeKey}},
        {"-set", {2, ArgumentKind::ComposeKey}},
        {"-composite", {0}},
        {"-modulate", {1}},
        {"-gamma", {1}},
        {"-auto-gamma", {0}},
        {"-auto-level", {0}},
        {"-contrast", {0}},
        {"+contrast", {0}},
        {"-brightness-contrast", {1}},
        {"-channel", {1}},
        {"+channel", {0}},
        {"-level", {1}},
        {"+level", {1}},
        {"-normalize", {0}},
        {"-equalize", {0}},
        {"-sepia-tone", {1}},
        {"-blur", {1}},
        {"-sharpen", {1}},
        {"-size", {1}},
        {"-draw", {1, ArgumentKind::DrawPrimitive}},
        {"-sparse-color", {2}},
        {"-function", {2}},
        {"-border", {1}},
        {"-gravity", {1}},
        {"-crop", {1}},
        {"+repage", {0}},
        {"-repage", {1}},
        {"-flatten", {0}},
        {"-matte", {0}},
        {"+matte", {0}},
        {"-alpha", {1}},
    };
    return options;
}

bool isInputOperand(const char* argument)
{
    // The whole word has to match: "INPUT.JPG" does, "input.jpg[0]" does not.
    return qstricmp(argument, "input.jpg") == 0;
}

// Arguments the library would expand itself: "@file" reads a file, wildcards list a folder.
bool expandsByItself(const char* argument)
{
    // '@' counts only in front, the wildcard characters anywhere.
    return argument[0] == '@' || std::strpbrk(argument, "*?[") != nullptr;
}

bool isColour(const char* argument)
{
    // The colour value is discarded; only whether the lookup succeeds matters. It gets its own
    // exception object so that an unknown colour leaves no entry in the caller's, where fail
    // reports it instead.
    MagickCore::PixelPacket pixel;
    MagickCore::ExceptionInfo* exception = MagickCore::AcquireExceptionInfo();
    const bool known = MagickCore::QueryColorDatabase(argument, &pixel, exception) != MagickCore::MagickFalse;
    MagickCore::DestroyExceptionInfo(exception);
    return known;
}

// Shapes only: the "image" and "text" primitives would read files and fonts.
bool isShapePrimitive(const char* argument)
{
    QByteArray primitive(argument);
    while (primitive.startsWith('\'') || primitive.startsWith('"'))
        primitive.remove(0, 1);
    // The list below is in lower case. Quotes are removed before spaces, so "'Circle 5,5 5,9'" is
    // reduced to "circle", while a space in front of the quote leaves the quote in place and the
    // word is not found.
    primitive = primitive.trimmed().toLower();
    const qsizetype end = primitive.indexOf(' ');
    if (end >= 0)
        primitive.truncate(end);
    static const QList<QByteArray> shapes = {"rectangle", "roundrectangle", "circle", "ellipse", "line",
                                             "point", "polygon", "polyline", "arc", "bezier", "color", "matte"};
    return shapes.contains(primitive);
}

bool isComposeKey(const char* argument)
{
    const QByteArray key(argument);
    // A prefix is enough, because "-define" carries key and value in one argument, as in
    // "compose:args=50,50".
    return key.startsWith("compose:") || key.startsWith("option:compose:");
}

bool argumentAllowed(const AllowedOption& option, int index, const char* argument)
{
    // Comes before the choice by kind, so it applies to the value of "-set" as well.
    if (expandsByItself(argument))
        return false;
    switch (option.kind) {
    case ArgumentKind::Colour:
        return isColour(argument);
    case ArgumentKind::DrawPrimitive:
        return isShapePrimitive(argument);
    case ArgumentKind::ComposeKey:
        // The key of a definition; the value of "-set" may be anything.
        return index > 0 || isComposeKey(argument);
    case ArgumentKind::Plain:
        return true;
    }
    // Reached only by a kind without a case above, which is refused.
    return false;
}

void fail(MagickCore::ExceptionInfo* exception, const char* reason, const char* argument)
{
    // GetMagickModule() records the place where it is written, so each failure is reported as
    // coming from this function; the reason and the argument tell them apart. A null argument is
    // shown as empty.
    MagickCore::ThrowMagickException(exception, GetMagickModule(), MagickCore::OptionError, reason, "`%s'",
                                     argument ? argument : "");
}

// A name in the library's image registry that no other call uses.
QByteArray registryKey(const char* role)
{
    // The registry is shared by the whole process. A fresh id for each key keeps calls that run at
    // the same time from seeing each other's images.
    return "tessaravond-" + QUuid::createUuid().toByteArray(QUuid::Id128) + '-' + role;
}

} // namespace

MagickCore::MagickBooleanType ConvertImageFolvane(MagickCore::ImageInfo* imageInfo, int argc, char** argv,
                                                  char** metadata, MagickCore::ExceptionInfo* exception,
                                                  const MagickCore::Image* input, MagickCore::Image** output)
{
    // Cleared first, so every failing return leaves the caller with a null result.
    if (output)
        *output = nullptr;
    // Three is the minimum: the command name, one operand and the output name.
    if (!imageInfo || !exception || !input || !output || !argv || argc < 3) {
        if (exception)
            fail(exception, "MissingArgument", "convert");
        return MagickCore::MagickFalse;
    }

    // Check the whole command before anything runs.
    const char* last = argv[argc - 1];
    // The last word must be a plain name, since it will be replaced by the registry entry. An
    // option or a parenthesis there means that the output name was left out.
    if (!last || allowedOptions().contains(QByteArray(last)) || last[0] == '-' || last[0] == '+') {
        fail(exception, "MissingAnImageFilename", last);
        return MagickCore::MagickFalse;
    }
    for (int i = 1; i < argc - 1; ++i) {
        const char* argument = argv[i];
        if (!argument) {
            fail(exception, "MissingArgument", "");
            return MagickCore::MagickFalse;
        }
        // Looked up before the test for a leading sign, because allowed options start with one
        // too.
        const auto option = allowedOptions().constFind(QByteArray(argument));
        if (option != allowedOptions().constEnd()) {
            // An option's arguments must not reach the output name. In "convert input.jpg -set key
            // output.jpg", argc is 5 and "-set" is at 2 with two arguments: 2 + 2 >= 4, so one is
            // missing.
            if (i + option->argumentCount >= argc - 1) {
                fail(exception, "MissingArgument", argument);
                return MagickCore::MagickFalse;
            }
            for (int k = 0; k < option->argumentCount; ++k) {
                if (!argv[i + 1 + k] || !argumentAllowed(*option, k, argv[i + 1 + k])) {
                    fail(exception, "InvalidArgument", argv[i + 1 + k]);
                    return MagickCore::MagickFalse;
                }
            }
            // Skips the arguments just checked, which would otherwise be judged as operands; the
            // loop's own step moves on to the next word.
            i += option->argumentCount;
            continue;
        }
        if (argument[0] == '-' || argument[0] == '+') {
            fail(exception, "UnrecognizedOption", argument);
            return MagickCore::MagickFalse;
        }
        if (!isInputOperand(argument)) {
            // A file name, a pseudo-image, a stray word or an empty argument.
            fail(exception, "UnableToOpenImage", argument);
            return MagickCore::MagickFalse;
        }
    }

    const QByteArray inputKey = registryKey("input");
    const QByteArray outputKey = registryKey("output");
    // These two arrays must outlive the command, as the argument list points into them.
    const QByteArray inputName = "mpr:" + inputKey;
    const QByteArray outputName = "mpr:" + outputKey;
    if (MagickCore::SetImageRegistry(MagickCore::ImageRegistryType, inputKey.constData(), input, exception)
        == MagickCore::MagickFalse)
        return MagickCore::MagickFalse;

    // The caller's argv stays unchanged. The extra slot keeps the list null-terminated, as in
    // main.
    std::vector<char*> arguments(size_t(argc) + 1, nullptr);
    for (int i = 0; i < argc - 1; ++i)
        arguments[size_t(i)] = (i > 0 && isInputOperand(argv[i])) ? const_cast<char*>(inputName.constData()) : argv[i];
    arguments[size_t(argc) - 1] = const_cast<char*>(outputName.constData());

    const MagickCore::MagickBooleanType status =
        MagickCore::ConvertImageCommand(imageInfo, argc, arguments.data(), metadata, exception);
    // The registry hands out a separate copy, so result stays valid once the entries are deleted,
    // and it has to be destroyed here or passed to the caller.
    MagickCore::Image* result = static_cast<MagickCore::Image*>(
        MagickCore::GetImageRegistry(MagickCore::ImageRegistryType, outputKey.constData(), exception));
    // Done before the status is looked at, so that a failed command leaves no images in the
    // registry.
    MagickCore::DeleteImageRegistry(inputKey.constData());
    MagickCore::DeleteImageRegistry(outputKey.constData());

    // The command leaves an output behind even when it failed: only its status counts.
    if (status == MagickCore::MagickFalse || !result) {
        if (result)
            MagickCore::DestroyImageList(result);
        return MagickCore::MagickFalse;
    }
    // A command without a final "-flatten" or "-composite" can end with several images. Only the
    // first is returned; the others are detached and freed, so the caller owns a single image.
    if (result->next) {
        MagickCore::Image* rest = MagickCore::SplitImageList(result);
        MagickCore::DestroyImageList(rest);
    }
    *output = result;
    return MagickCore::MagickTrue;
}
