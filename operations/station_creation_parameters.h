// What a new or copied station is made from: the model chosen from the station catalogue, its
// number and name, its place, the page sets a touch station starts with and the controller that a
// touch station's remote device belongs to.
#pragma once

#include "model/interface/page_set.h"
#include "model/space_location.h"
#include "model/station_model.h"

#include <QString>

#include <cstdint>
#include <vector>

struct StationCreationParameters
{
    StationModel model;
    std::uint32_t number = 0;
    QString name;
    SpaceLocation location;
    // Used for touch stations only.
    std::vector<PageSet> pages;
    std::uint32_t controller = 0;
};
