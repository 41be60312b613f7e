// The flag and waypoint lists of a timeline: {time, id} pairs kept unique by time and unique by
// id, ordered by time. Waypoint ids are codes: (section id << 16) + index, index 0 the section's
// start marker, 0xFFFF its end marker.
#pragma once

#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index_container.hpp>

#include <cstdint>

struct TimeMarker
{
    std::int32_t time;
    std::uint32_t id;

    bool operator==(const TimeMarker& other) const { return time == other.time && id == other.id; }
};

namespace TimeMarkerIndex {
struct ByTime
{
};
struct ById
{
};
} // namespace TimeMarkerIndex

using TimeMarkers = boost::multi_index_container<
    TimeMarker, boost::multi_index::indexed_by<
                    boost::multi_index::ordered_unique<
                        boost::multi_index::tag<TimeMarkerIndex::ByTime>,
                        boost::multi_index::member<TimeMarker, std::int32_t, &TimeMarker::time>>,
                    boost::multi_index::ordered_unique<
                        boost::multi_index::tag<TimeMarkerIndex::ById>,
                        boost::multi_index::member<TimeMarker, std::uint32_t, &TimeMarker::id>>>>;
