#pragma once

#include <QString>

// The rating a user gave one image of a project.
struct ImageRating
{
    QString imageUniqueId;
    int marked = 0;

    bool operator==(const ImageRating& other) const
    {
        return imageUniqueId == other.imageUniqueId && marked == other.marked;
    }
};
