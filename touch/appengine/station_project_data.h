// Builds a touch station's project data from the open project, for the station simulation: the
// spaces below the station's space with their scenes and groups, the listed tag sets, the
// schedule's events, the station's page sets (welcome images as "image://projectImages/" URLs)
// and settings, the project's clock and date format, and the images' bytes. Reads committed
// objects only. Parent walks stop after the space capacity, so a corrupt parent cycle ends.
#pragma once

#include "touch/base/project_data.h"

#include "archive/const_object_ptr.h"

#include <memory>
#include <vector>

class Group;
class Space;
class TouchStation;

// Never null; a missing station gives the defaults.
std::unique_ptr<Touch::ProjectData> buildStationProjectData(std::uint32_t stationId, int dbId = 0);
// Bit s set (of the space capacity) when the station's space is -1, is s or lies above s.
Touch::IdBits stationVisibleSpaces(const TouchStation& station, int dbId = 0);
// The tag sets listed on touch stations, in array order.
std::vector<Touch::TagSetEntry> buildTagSetList(int dbId = 0);
// The space (with its id) lies at or below the ancestor; every space does below -1.
bool isSpaceInSubtree(const Archive::ConstObjectPtr<Space>& space, Touch::SpaceId ancestor,
                      int dbId = 0);
// False for a group without a space or whose space is missing.
bool isGroupInSubtree(const Group& group, Touch::SpaceId ancestor, int dbId = 0);
// "image://projectImages/" and the uuid without braces.
QString projectImageUrl(const QUuid& image);
