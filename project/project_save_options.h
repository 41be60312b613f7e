// What a save writes into the body of a project file: the whole project, or the data for one
// controller (with its frame arrays and the ".migration" record), and which resources go in.
#pragma once

#include <QUuid>

#include <cstdint>
#include <set>

struct ProjectSaveOptions
{
    // The whole project.
    static constexpr std::int32_t wholeProject = -1;

    // -1 for the whole project, else the id of the controller (typed array 19) the file is for.
    std::int32_t controllerId = wholeProject;
    // Usage bits of the resources to include.
    std::uint32_t resourceMask = 0;
    // Resources included whatever their usage bits.
    std::set<QUuid> includedResources;
    // Resources written as empty placeholder entries.
    std::set<QUuid> placeholderResources;
};
