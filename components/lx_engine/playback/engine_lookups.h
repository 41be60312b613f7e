// The engine's lookup structures over the loaded programming: user numbers to object ids for
// fixtures, groups, timelines, static scenes and playback groups, and the pixel numbers of the
// fixture elements on each pixel matrix. Loading fills them; the engine reads them for commands
// and hands copies to the flat API's lookups. Every insertion keeps the first record for a key.
#pragma once

#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index_container.hpp>

#include <QString>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

// number -> object id.
using NumberMap = std::map<std::uint32_t, std::uint32_t>;

struct TimelineLookupRecord
{
    std::uint32_t id = 0;
    std::uint32_t number = 0;
    QString displayName;
};

// One record per timeline, unique by id, searchable by number (the first of equal numbers).
class TimelineLookup
{
public:
    // False (nothing stored) for an id already present.
    bool insert(const TimelineLookupRecord& record) { return m_records.insert(record).second; }
    void erase(std::uint32_t id) { m_records.erase(id); }
    std::optional<std::uint32_t> idOfNumber(std::uint32_t number) const
    {
        const auto& byNumber = m_records.get<1>();
        const auto it = byNumber.lower_bound(number);
        if (it == byNumber.end() || it->number != number)
            return std::nullopt;
        return it->id;
    }
    std::optional<TimelineLookupRecord> find(std::uint32_t id) const
    {
        const auto it = m_records.find(id);
        if (it == m_records.end())
            return std::nullopt;
        return *it;
    }
    std::size_t count() const { return m_records.size(); }
    void clear() { m_records.clear(); }
    // In ascending id order.
    std::vector<TimelineLookupRecord> records() const
    {
        return std::vector<TimelineLookupRecord>(m_records.begin(), m_records.end());
    }

private:
    using Records = boost::multi_index_container<
        TimelineLookupRecord,
        boost::multi_index::indexed_by<
            boost::multi_index::ordered_unique<boost::multi_index::member<
                TimelineLookupRecord, std::uint32_t, &TimelineLookupRecord::id>>,
            boost::multi_index::ordered_non_unique<boost::multi_index::member<
                TimelineLookupRecord, std::uint32_t, &TimelineLookupRecord::number>>>>;
    Records m_records;
};

struct StaticSceneLookupRecord
{
    std::uint32_t number = 0;
    std::uint32_t id = 0;
};

// One record per static scene, indexed by number and by id; a record whose number or id is
// already present is refused.
class StaticSceneLookup
{
public:
    bool insert(const StaticSceneLookupRecord& record) { return m_records.insert(record).second; }
    void eraseId(std::uint32_t id) { m_records.get<1>().erase(id); }
    std::optional<std::uint32_t> idOfNumber(std::uint32_t number) const
    {
        const auto it = m_records.get<0>().find(number);
        if (it == m_records.get<0>().end())
            return std::nullopt;
        return it->id;
    }
    std::optional<std::uint32_t> numberOfId(std::uint32_t id) const
    {
        const auto it = m_records.get<1>().find(id);
        if (it == m_records.get<1>().end())
            return std::nullopt;
        return it->number;
    }
    std::size_t count() const { return m_records.size(); }
    void clear() { m_records.clear(); }

private:
    using Records = boost::multi_index_container<
        StaticSceneLookupRecord,
        boost::multi_index::indexed_by<
            boost::multi_index::ordered_unique<boost::multi_index::member<
                StaticSceneLookupRecord, std::uint32_t, &StaticSceneLookupRecord::number>>,
            boost::multi_index::ordered_unique<boost::multi_index::member<
                StaticSceneLookupRecord, std::uint32_t, &StaticSceneLookupRecord::id>>>>;
    Records m_records;
};

// Playback groups by number and by UTF-8 display name.
struct PlaybackGroupMaps
{
    NumberMap byNumber;
    std::map<std::string, std::uint32_t> byName;

    void clear()
    {
        byNumber.clear();
        byName.clear();
    }
};

// One pixel matrix: its user number and fixture element id -> pixel number.
struct PixelMatrixIndex
{
    std::uint32_t number = 0;
    std::map<std::uint32_t, std::int32_t> pixels;
};

// pixel matrix id -> its index.
using PixelMatrixIndexMap = std::map<std::uint32_t, PixelMatrixIndex>;

struct EngineLookups
{
    NumberMap fixtureNumbers;
    NumberMap groupNumbers;
    TimelineLookup timelines;
    StaticSceneLookup staticScenes;
    PlaybackGroupMaps playbackGroups;
    PixelMatrixIndexMap pixelMatrices;

    void clear()
    {
        fixtureNumbers.clear();
        groupNumbers.clear();
        timelines.clear();
        staticScenes.clear();
        playbackGroups.clear();
        pixelMatrices.clear();
    }
};
