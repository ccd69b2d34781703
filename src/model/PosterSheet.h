#pragma once

#include "model/Sheet.h"

// The sheet of a poster.
class PosterSheet : public Sheet
{
    Q_OBJECT

public:
    explicit PosterSheet(QObject* parent = nullptr);
    ~PosterSheet() override;
};
