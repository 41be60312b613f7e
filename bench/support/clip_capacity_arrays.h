// The project's arrays with room for more media clips than a project may hold (256), for the
// preset registry benchmarks' large projects.
#pragma once

#include "project/project_kind_tables.h"

#include "model/media_clip.h"

#include <vector>

inline std::vector<Archive::ArrayDefinition> projectArraysWithClipCapacity(int clips)
{
    std::vector<Archive::ArrayDefinition> arrays = projectKindTable();
    for (Archive::ArrayDefinition& array : arrays)
        if (array.arrayId == int(getArrayIdForType<MediaClip>()))
            array.capacity = clips;
    return arrays;
}
