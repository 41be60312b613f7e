// Keeping the page sets of touch stations consistent with the project: a station offers pages of
// spaces (owner kind 0) and groups (kind 1) and may show a space's scenes on a welcome page zone
// (zone mode 4, the space id as its value). When spaces or groups go, or a station moves to or is
// copied into another space, the entries that no longer belong are dropped. Also the custom
// images of a touch station. Main thread, inside the caller's open edit transaction; stations
// that are missing or are no touch stations are skipped.
#pragma once

#include "model/interface/page_set.h"

#include "zelkor_core/containers/bitvector.h"

#include <QString>

#include <cstdint>
#include <vector>

class ResourceManager;
class TouchStation;

namespace Touch {
class WelcomePageZoneSettings;
}

namespace PendaxOperations {

using PageSetList = std::vector<PageSet>;

// A copy of the page sets keeping only the entries of the space, its descendants and groups that
// belong to none of the other spaces; a zone showing the scenes of another space shows nothing.
PageSetList filterPagesForSpace(const PageSetList& pages, std::uint32_t spaceId);
// Each touch station of the set keeps the pages filtered for its own space.
void refilterStationPages(const bitvector& stationIds);
// Drops the spaces' fixture pages and the zones showing their scenes from the stations' page
// sets; only a station that changes is written.
void removeSpacesFromStationPages(const bitvector& spaceIds, const bitvector& stationIds);
// Drops the groups' fixture pages from the stations' page sets; only a station that changes is
// written.
void removeGroupsFromStationPages(const bitvector& groupIds, const bitvector& stationIds);
// Resets a zone that shows the scenes of a space of the set (a value that is no number counts as
// space 0) to show nothing; answers whether it did.
bool clearSpaceSelection(Touch::WelcomePageZoneSettings& selection, const bitvector& spaceIds);
// Every touch station of the set gets a copy of the page sets, each with its default page
// cleared unless it still names a page of its set.
void setStationPages(const bitvector& stationIds, const PageSetList& pages);
// Points the station's image under the key at the file (registering it as a station image and
// counting one use) and withdraws the former file's use; an empty path clears the image. The
// same path again changes nothing.
void setStationImage(std::uint8_t key, TouchStation& station, ResourceManager& resources,
                     const QString& path);

} // namespace PendaxOperations
