#pragma once

#include <Magick++.h>

// The convert command's processing on images in memory. The image operand "input.jpg" (any case)
// stands for a copy of the given input image and the last argument for the result, which is
// handed back through output (the caller owns it) instead of being written. Nothing is read from
// or written to a file, a device or the network: any other image operand, an option outside the
// in-memory image operations or an argument that would make the library open a file fails the
// command before it runs. Returns the command's success status.
MagickCore::MagickBooleanType ConvertImageFolvane(MagickCore::ImageInfo* imageInfo, int argc, char** argv,
                                                  char** metadata, MagickCore::ExceptionInfo* exception,
                                                  const MagickCore::Image* input, MagickCore::Image** output);
