#pragma once

#include "images/ImageRegisterRunner.h"

// Copies a stored image of another document into the manager's document; never scans faces.
class ImageFromDocumentRegisterRunner : public ImageRegisterRunner
{
    Q_OBJECT

public:
    using ImageRegisterRunner::ImageRegisterRunner;

protected:
    void run() override;
};
