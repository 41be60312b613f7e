// The usage records of the usage tracker: 35 transient objects of typed array 37, one per concern,
// each under a fixed record id, plus the containers they share. A record streams nothing (the
// base's stream operations and type code), so nothing of it reaches a data file; it is rebuilt at
// every project activation and kept current by `UsageTracker` inside the callers' transactions.
//
// Copies are deep and start without an object id: the database clones a record each time a
// transaction edits it, so every member must be copied by the copy constructor (a new member goes
// into its class's copy constructor in usage_records.cpp too).
#pragma once

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"
#include "scheduling/free_user_numbers.h"

#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index_container.hpp>

#include <cstdint>
#include <map>
#include <set>

// The typed array of the usage records.
constexpr Archive::ArrayId usageRecordArrayId = 37;
// Pool sizes: numbers 1 ... 99999 for most kinds, 1 ... 200 for stations, 1 ... 256 for the
// instances of one IO module.
constexpr std::uint32_t usageNumberPoolSize = 100000;
constexpr std::uint32_t stationNumberPoolSize = 201;
constexpr std::uint32_t moduleInstanceNumberPoolSize = 257;

// The pseudo-kind of an element of a pixture container in number and reference operations.
constexpr Archive::ArrayId pixtureKind = 98;

// The 32-bit key of element `elementIndex` of a pixture container: the index in the upper 24 bits
// (all ones when it does not fit) and the container id in the low 8 bits (255 when it does not).
constexpr std::uint32_t pixtureKey(std::uint32_t containerId, std::uint32_t elementIndex)
{
    return ((elementIndex >= 0xFFFFFFu ? 0xFFFFFFu : elementIndex) << 8) |
           (containerId >= 255u ? 255u : containerId);
}

// Who refers to an object: the referenced object's id and the kind of the referring objects.
struct ReferenceKey
{
    std::uint32_t referencedId = 0;
    std::uint32_t userKind = 0;

    bool operator<(const ReferenceKey& other) const
    {
        return referencedId != other.referencedId ? referencedId < other.referencedId
                                                  : userKind < other.userKind;
    }
    bool operator==(const ReferenceKey& other) const
    {
        return referencedId == other.referencedId && userKind == other.userKind;
    }
};

// The ids of the referring objects per key; no key maps to an empty set.
using ReferenceMap = std::map<ReferenceKey, std::set<std::uint32_t>>;

// Inserts the user id under the key.
void addReferenceEntry(ReferenceMap& references, const ReferenceKey& key, std::uint32_t userId);
// Erases the user id under the key, and the key with its last user.
void removeReferenceEntry(ReferenceMap& references, const ReferenceKey& key, std::uint32_t userId);
// Some key carries the id, whatever its user kind.
bool hasReferenceTo(const ReferenceMap& references, std::uint32_t referencedId);

// Pairs of 32-bit ids, unique on both sides and ordered both ways: an object id and its second
// id (a user number, or a second object).
class IdBimap
{
public:
    struct Entry
    {
        std::uint32_t id;
        std::uint32_t second;
        bool operator==(const Entry& other) const
        {
            return id == other.id && second == other.second;
        }
    };
    struct ById
    {
    };
    struct BySecond
    {
    };
    using Table = boost::multi_index_container<
        Entry, boost::multi_index::indexed_by<
                   boost::multi_index::ordered_unique<
                       boost::multi_index::tag<ById>,
                       boost::multi_index::member<Entry, std::uint32_t, &Entry::id>>,
                   boost::multi_index::ordered_unique<
                       boost::multi_index::tag<BySecond>,
                       boost::multi_index::member<Entry, std::uint32_t, &Entry::second>>>>;

    // Refused (false, nothing changes) when the id or the second id is present already.
    bool insert(std::uint32_t id, std::uint32_t second);
    bool eraseId(std::uint32_t id);
    bool eraseSecond(std::uint32_t second);
    // INVALID_OBJECT when absent.
    std::uint32_t secondOf(std::uint32_t id) const;
    std::uint32_t idOf(std::uint32_t second) const;
    // The id whose second id follows (precedes) that of `id`, wrapping round; for INVALID_OBJECT
    // the id of the lowest (highest) second id. INVALID_OBJECT when `id` is absent or the map
    // is empty.
    std::uint32_t nextId(std::uint32_t id) const;
    std::uint32_t previousId(std::uint32_t id) const;

    bool empty() const { return m_entries.empty(); }
    std::size_t size() const { return m_entries.size(); }
    void clear() { m_entries.clear(); }
    const Table& entries() const { return m_entries; }

    bool operator==(const IdBimap& other) const { return m_entries == other.m_entries; }
    bool operator!=(const IdBimap& other) const { return !(*this == other); }

private:
    Table m_entries;
};

// Pools of kinds whose numbers are unique within a parent object, by parent id.
using FreeUserNumbersByParent = std::map<std::uint32_t, FreeUserNumbers>;

// Usage of compositions (kind 36).
class CompositionUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ObjectId recordId = 0;
    static constexpr bool hasCurrentGetter = true;
    static constexpr bool hasCommittedGetter = false;

    CompositionUsage() = default;
    CompositionUsage(const CompositionUsage& other);
    CompositionUsage& operator=(const CompositionUsage&) = delete;
    CompositionUsage* clone() const override;

    // User numbers under each parent.
    FreeUserNumbersByParent numberPools;
};

// Usage of controllers (kind 19) and eDMX pass-through buses (kind 57).
class ControllerUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ObjectId recordId = 1;
    static constexpr bool hasCurrentGetter = true;
    static constexpr bool hasCommittedGetter = true;

    ControllerUsage() = default;
    ControllerUsage(const ControllerUsage& other);
    ControllerUsage& operator=(const ControllerUsage&) = delete;
    ControllerUsage* clone() const override;

    // User numbers of controllers.
    FreeUserNumbers userNumbers{usageNumberPoolSize};
    // User numbers of the pass-through buses of each controller.
    FreeUserNumbersByParent passThroughBusNumbers;
};

// Usage of DALI interfaces (kind 12).
class DaliInterfaceUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ObjectId recordId = 2;
    static constexpr bool hasCurrentGetter = true;
    static constexpr bool hasCommittedGetter = false;

    DaliInterfaceUsage() = default;
    DaliInterfaceUsage(const DaliInterfaceUsage& other);
    DaliInterfaceUsage& operator=(const DaliInterfaceUsage&) = delete;
    DaliInterfaceUsage* clone() const override;

    // The number for the next new DALI interface.
    std::uint32_t nextDaliInterfaceNumber{1};
    // Users of DALI interfaces.
    ReferenceMap references;
};

// Usage of fixtures (kind 2).
class FixtureUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ObjectId recordId = 3;
    static constexpr bool hasCurrentGetter = true;
    static constexpr bool hasCommittedGetter = true;

    FixtureUsage() = default;
    FixtureUsage(const FixtureUsage& other);
    FixtureUsage& operator=(const FixtureUsage&) = delete;
    FixtureUsage* clone() const override;

    // User numbers of fixtures.
    FreeUserNumbers userNumbers{usageNumberPoolSize};
    // {fixture id, user number}.
    IdBimap numberOwners;
};

// Usage of fixture instances (kind 4).
class FixtureInstanceUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ObjectId recordId = 4;
    static constexpr bool hasCurrentGetter = true;
    static constexpr bool hasCommittedGetter = false;

    FixtureInstanceUsage() = default;
    FixtureInstanceUsage(const FixtureInstanceUsage& other);
    FixtureInstanceUsage& operator=(const FixtureInstanceUsage&) = delete;
    FixtureInstanceUsage* clone() const override;
};

// Usage of pixtures, the elements of pixture containers (kind 38).
class PixtureUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ObjectId recordId = 5;
    static constexpr bool hasCurrentGetter = true;
    static constexpr bool hasCommittedGetter = true;

    PixtureUsage() = default;
    PixtureUsage(const PixtureUsage& other);
    PixtureUsage& operator=(const PixtureUsage&) = delete;
    PixtureUsage* clone() const override;

    // User numbers of the pixtures of each container.
    FreeUserNumbersByParent pixtureNumberPools;
};

// Usage of fixture models (kind 34).
class FixtureModelUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ObjectId recordId = 6;
    static constexpr bool hasCurrentGetter = true;
    static constexpr bool hasCommittedGetter = false;

    FixtureModelUsage() = default;
    FixtureModelUsage(const FixtureModelUsage& other);
    FixtureModelUsage& operator=(const FixtureModelUsage&) = delete;
    FixtureModelUsage* clone() const override;

    // Users of fixture models: fixtures and pixtures.
    ReferenceMap references;
};

// Usage of dynamic text fonts (kind 11).
class FontUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ObjectId recordId = 7;
    static constexpr bool hasCurrentGetter = false;
    static constexpr bool hasCommittedGetter = false;

    FontUsage() = default;
    FontUsage(const FontUsage& other);
    FontUsage& operator=(const FontUsage&) = delete;
    FontUsage* clone() const override;

    // The number for the next new font.
    std::uint32_t nextFontNumber{1};
};

// Usage of functions (kind 1).
class FunctionUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ObjectId recordId = 8;
    static constexpr bool hasCurrentGetter = true;
    static constexpr bool hasCommittedGetter = false;

    FunctionUsage() = default;
    FunctionUsage(const FunctionUsage& other);
    FunctionUsage& operator=(const FunctionUsage&) = delete;
    FunctionUsage* clone() const override;
};

// Usage of groups (kind 5).
class GroupUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ObjectId recordId = 9;
    static constexpr bool hasCurrentGetter = true;
    static constexpr bool hasCommittedGetter = true;

    GroupUsage() = default;
    GroupUsage(const GroupUsage& other);
    GroupUsage& operator=(const GroupUsage&) = delete;
    GroupUsage* clone() const override;

    // User numbers of groups.
    FreeUserNumbers userNumbers{usageNumberPoolSize};
    // Users of groups: groups that contain them, trigger actions.
    ReferenceMap references;
};

// Usage of GUI features.
class GuiFeatureUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ObjectId recordId = 10;
    static constexpr bool hasCurrentGetter = true;
    static constexpr bool hasCommittedGetter = false;

    GuiFeatureUsage() = default;
    GuiFeatureUsage(const GuiFeatureUsage& other);
    GuiFeatureUsage& operator=(const GuiFeatureUsage&) = delete;
    GuiFeatureUsage* clone() const override;

    // Feature or available number -> devices that offer it.
    std::map<std::int32_t, std::int32_t> availableCounts;
    // Feature number -> things that use it.
    std::map<std::int32_t, std::int32_t> usedCounts;
};

// Usage of interface configurations (22), pages (24), page switchers (25), interface fonts (39) and
// controls (26).
class InterfaceControlUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ObjectId recordId = 11;
    static constexpr bool hasCurrentGetter = true;
    static constexpr bool hasCommittedGetter = false;

    InterfaceControlUsage() = default;
    InterfaceControlUsage(const InterfaceControlUsage& other);
    InterfaceControlUsage& operator=(const InterfaceControlUsage&) = delete;
    InterfaceControlUsage* clone() const override;

    // The number for the next new interface configuration.
    std::uint32_t nextInterfaceConfigurationNumber{1};
    // The number for the next new interface font.
    std::uint32_t nextInterfaceFontNumber{1};
    // User numbers of the pages of each configuration.
    FreeUserNumbersByParent pageNumbers;
    // User numbers of the page switchers of each owner.
    FreeUserNumbersByParent pageSwitcherNumbers;
};

// Usage of IO-module instances (kind 41).
class IoMInstanceUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ObjectId recordId = 12;
    static constexpr bool hasCurrentGetter = true;
    static constexpr bool hasCommittedGetter = false;

    IoMInstanceUsage() = default;
    IoMInstanceUsage(const IoMInstanceUsage& other);
    IoMInstanceUsage& operator=(const IoMInstanceUsage&) = delete;
    IoMInstanceUsage* clone() const override;

    // User numbers of the instances of each module (257 numbers).
    FreeUserNumbersByParent instanceNumbers;
    // Users of IO-module instances.
    ReferenceMap references;
};

// Usage of IO modules (kind 40).
class IoModuleUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ObjectId recordId = 13;
    static constexpr bool hasCurrentGetter = true;
    static constexpr bool hasCommittedGetter = false;

    IoModuleUsage() = default;
    IoModuleUsage(const IoModuleUsage& other);
    IoModuleUsage& operator=(const IoModuleUsage&) = delete;
    IoModuleUsage* clone() const override;

    // Users of IO modules: their instances, triggers, conditions, actions.
    ReferenceMap references;
};

// Usage of KiNET power supplies (kind 21).
class KinetPowerSupplyUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ObjectId recordId = 14;
    static constexpr bool hasCurrentGetter = true;
    static constexpr bool hasCommittedGetter = false;

    KinetPowerSupplyUsage() = default;
    KinetPowerSupplyUsage(const KinetPowerSupplyUsage& other);
    KinetPowerSupplyUsage& operator=(const KinetPowerSupplyUsage&) = delete;
    KinetPowerSupplyUsage* clone() const override;

    // User numbers of power supplies.
    FreeUserNumbers userNumbers{usageNumberPoolSize};
};

// Usage of layouts (kind 23) and background elements (kind 51).
class LayoutUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ObjectId recordId = 15;
    static constexpr bool hasCurrentGetter = false;
    static constexpr bool hasCommittedGetter = true;

    LayoutUsage() = default;
    LayoutUsage(const LayoutUsage& other);
    LayoutUsage& operator=(const LayoutUsage&) = delete;
    LayoutUsage* clone() const override;

    // The number for the next new layout.
    std::uint32_t nextLayoutNumber{1};
};

// Usage of media clips (kind 7).
class MediaClipUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ObjectId recordId = 16;
    static constexpr bool hasCurrentGetter = false;
    static constexpr bool hasCommittedGetter = false;

    MediaClipUsage() = default;
    MediaClipUsage(const MediaClipUsage& other);
    MediaClipUsage& operator=(const MediaClipUsage&) = delete;
    MediaClipUsage* clone() const override;

    // The number for the next new media clip.
    std::uint32_t nextNumber{1};
};

// Usage of object folders (kind 28).
class ObjectFolderUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ObjectId recordId = 17;
    static constexpr bool hasCurrentGetter = true;
    static constexpr bool hasCommittedGetter = false;

    ObjectFolderUsage() = default;
    ObjectFolderUsage(const ObjectFolderUsage& other);
    ObjectFolderUsage& operator=(const ObjectFolderUsage&) = delete;
    ObjectFolderUsage* clone() const override;
};

// Usage of pixel matrices (kind 8).
class PixelMatrixUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ObjectId recordId = 18;
    static constexpr bool hasCurrentGetter = false;
    static constexpr bool hasCommittedGetter = true;

    PixelMatrixUsage() = default;
    PixelMatrixUsage(const PixelMatrixUsage& other);
    PixelMatrixUsage& operator=(const PixelMatrixUsage&) = delete;
    PixelMatrixUsage* clone() const override;

    // The number for the next new pixel matrix.
    std::uint32_t nextNumber{1};
};

// Usage of remote devices (kind 20).
class RemoteDeviceUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ObjectId recordId = 19;
    static constexpr bool hasCurrentGetter = true;
    static constexpr bool hasCommittedGetter = true;

    RemoteDeviceUsage() = default;
    RemoteDeviceUsage(const RemoteDeviceUsage& other);
    RemoteDeviceUsage& operator=(const RemoteDeviceUsage&) = delete;
    RemoteDeviceUsage* clone() const override;
};

// Usage of static scenes (kind 6).
class StaticSceneUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ObjectId recordId = 20;
    static constexpr bool hasCurrentGetter = true;
    static constexpr bool hasCommittedGetter = false;

    StaticSceneUsage() = default;
    StaticSceneUsage(const StaticSceneUsage& other);
    StaticSceneUsage& operator=(const StaticSceneUsage&) = delete;
    StaticSceneUsage* clone() const override;

    // User numbers of static scenes.
    FreeUserNumbers userNumbers{usageNumberPoolSize};
    // Users of static scenes: triggers, conditions, actions.
    ReferenceMap references;
};

// Usage of text slots.
class TextSlotUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ObjectId recordId = 21;
    static constexpr bool hasCurrentGetter = true;
    static constexpr bool hasCommittedGetter = false;

    TextSlotUsage() = default;
    TextSlotUsage(const TextSlotUsage& other);
    TextSlotUsage& operator=(const TextSlotUsage&) = delete;
    TextSlotUsage* clone() const override;
};

// Usage of timelines (kind 14).
class TimelineUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ObjectId recordId = 22;
    static constexpr bool hasCurrentGetter = true;
    static constexpr bool hasCommittedGetter = false;

    TimelineUsage() = default;
    TimelineUsage(const TimelineUsage& other);
    TimelineUsage& operator=(const TimelineUsage&) = delete;
    TimelineUsage* clone() const override;

    // User numbers of timelines.
    FreeUserNumbers userNumbers{usageNumberPoolSize};
    // Users of timelines.
    ReferenceMap references;
};

// Usage of triggers (16), conditions (17) and actions (18).
class TriggerUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ObjectId recordId = 23;
    static constexpr bool hasCurrentGetter = true;
    static constexpr bool hasCommittedGetter = false;

    TriggerUsage() = default;
    TriggerUsage(const TriggerUsage& other);
    TriggerUsage& operator=(const TriggerUsage&) = delete;
    TriggerUsage* clone() const override;

    // User numbers of triggers.
    FreeUserNumbers userNumbers{usageNumberPoolSize};
    // Users of triggers, for example actions that enqueue one.
    ReferenceMap references;
};

// Usage of trigger scripts (kind 29).
class TriggerScriptUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ObjectId recordId = 24;
    static constexpr bool hasCurrentGetter = true;
    static constexpr bool hasCommittedGetter = false;

    TriggerScriptUsage() = default;
    TriggerScriptUsage(const TriggerScriptUsage& other);
    TriggerScriptUsage& operator=(const TriggerScriptUsage&) = delete;
    TriggerScriptUsage* clone() const override;

    // The number for the next new trigger script.
    std::uint32_t nextNumber{1};
    // Users of trigger scripts: conditions and actions.
    ReferenceMap references;
};

// Usage of universes (kind 30).
class UniverseUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ObjectId recordId = 25;
    static constexpr bool hasCurrentGetter = true;
    static constexpr bool hasCommittedGetter = true;

    UniverseUsage() = default;
    UniverseUsage(const UniverseUsage& other);
    UniverseUsage& operator=(const UniverseUsage&) = delete;
    UniverseUsage* clone() const override;
};

// Usage of adjustments (kind 43).
class AdjustmentUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ObjectId recordId = 26;
    static constexpr bool hasCurrentGetter = true;
    static constexpr bool hasCommittedGetter = false;

    AdjustmentUsage() = default;
    AdjustmentUsage(const AdjustmentUsage& other);
    AdjustmentUsage& operator=(const AdjustmentUsage&) = delete;
    AdjustmentUsage* clone() const override;

    // User numbers under each parent.
    FreeUserNumbersByParent numberPools;
};

// Usage of pixture groups (kind 44).
class PixtureGroupUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ObjectId recordId = 28;
    static constexpr bool hasCurrentGetter = true;
    static constexpr bool hasCommittedGetter = false;

    PixtureGroupUsage() = default;
    PixtureGroupUsage(const PixtureGroupUsage& other);
    PixtureGroupUsage& operator=(const PixtureGroupUsage&) = delete;
    PixtureGroupUsage* clone() const override;

    // User numbers of the pixture groups of each container.
    FreeUserNumbersByParent groupNumberPools;
};

// Usage of spaces (kind 45).
class SpaceUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ObjectId recordId = 29;
    static constexpr bool hasCurrentGetter = true;
    static constexpr bool hasCommittedGetter = true;

    SpaceUsage() = default;
    SpaceUsage(const SpaceUsage& other);
    SpaceUsage& operator=(const SpaceUsage&) = delete;
    SpaceUsage* clone() const override;

    // User numbers of spaces.
    FreeUserNumbers userNumbers{usageNumberPoolSize};
};

// Usage of tag sets (46) and tags (47).
class TagUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ObjectId recordId = 30;
    static constexpr bool hasCurrentGetter = true;
    static constexpr bool hasCommittedGetter = true;

    TagUsage() = default;
    TagUsage(const TagUsage& other);
    TagUsage& operator=(const TagUsage&) = delete;
    TagUsage* clone() const override;

    // User numbers of tag sets.
    FreeUserNumbers tagSetNumbers{usageNumberPoolSize};
    // User numbers of the tags of each tag set.
    FreeUserNumbersByParent tagNumbers;
};

// Usage of scenes (kind 48).
class SceneUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ObjectId recordId = 31;
    static constexpr bool hasCurrentGetter = true;
    static constexpr bool hasCommittedGetter = true;

    SceneUsage() = default;
    SceneUsage(const SceneUsage& other);
    SceneUsage& operator=(const SceneUsage&) = delete;
    SceneUsage* clone() const override;

    // User numbers of scenes.
    FreeUserNumbers userNumbers{usageNumberPoolSize};
    // {scene id, user number}.
    IdBimap numberOwners;
};

// Usage of stations (kind 50).
class StationUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ObjectId recordId = 32;
    static constexpr bool hasCurrentGetter = true;
    static constexpr bool hasCommittedGetter = true;

    StationUsage() = default;
    StationUsage(const StationUsage& other);
    StationUsage& operator=(const StationUsage&) = delete;
    StationUsage* clone() const override;

    // User numbers of stations (1 ... 200).
    FreeUserNumbers userNumbers{stationNumberPoolSize};
    // {station id, user number}.
    IdBimap numberOwners;
};

// Usage of playback groups (kind 54).
class PlaybackGroupUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ObjectId recordId = 35;
    static constexpr bool hasCurrentGetter = true;
    static constexpr bool hasCommittedGetter = true;

    PlaybackGroupUsage() = default;
    PlaybackGroupUsage(const PlaybackGroupUsage& other);
    PlaybackGroupUsage& operator=(const PlaybackGroupUsage&) = delete;
    PlaybackGroupUsage* clone() const override;

    // User numbers of playback groups.
    FreeUserNumbers userNumbers{usageNumberPoolSize};
    // Users of playback groups.
    ReferenceMap references;
};

// Usage of recordings of DMX data (kind 55).
class DmxRecordingUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ObjectId recordId = 36;
    static constexpr bool hasCurrentGetter = true;
    static constexpr bool hasCommittedGetter = true;

    DmxRecordingUsage() = default;
    DmxRecordingUsage(const DmxRecordingUsage& other);
    DmxRecordingUsage& operator=(const DmxRecordingUsage&) = delete;
    DmxRecordingUsage* clone() const override;
};

// Usage of owners of pixel matrices (kind 8).
class FixtureSamplerUsage : public Archive::ObjectBase
{
public:
    static constexpr Archive::ObjectId recordId = 38;
    static constexpr bool hasCurrentGetter = true;
    static constexpr bool hasCommittedGetter = false;

    FixtureSamplerUsage() = default;
    FixtureSamplerUsage(const FixtureSamplerUsage& other);
    FixtureSamplerUsage& operator=(const FixtureSamplerUsage&) = delete;
    FixtureSamplerUsage* clone() const override;
};
