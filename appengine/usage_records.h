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
#include "model/fixture_model_key.h"
#include "model/universe_address.h"
#include "scheduling/free_user_numbers.h"
#include "zelkor_core/containers/bitvector.h"

#include <QString>
#include <QUuid>

#include <boost/multi_index/member.hpp>
#include <boost/multi_index/ordered_index.hpp>
#include <boost/multi_index_container.hpp>

#include <array>
#include <cstdint>
#include <list>
#include <map>
#include <optional>
#include <set>
#include <utility>

class FixtureModel;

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

// Ids by a 32-bit key, for the maps that keep sets of objects per owner.
using IdSetMap = std::map<std::uint32_t, std::set<std::uint32_t>>;
// Bit sets of object ids by a 32-bit key.
using BitvectorMap = std::map<std::uint32_t, bitvector>;

// Timeline elements by timeline id: the element indices of each timeline.
using TimelineElementSets = std::map<std::uint32_t, std::set<std::uint32_t>>;
// Timeline elements by the id of the object that they play.
using TimelineElementMap = std::map<std::uint32_t, TimelineElementSets>;

// A serial number of one device type: the key of the serial-number maps.
using SerialNumberKey = std::pair<std::uint8_t, QString>;
// The object that holds a serial number, and the project replication it holds it for.
struct SerialNumberOwner
{
    std::uint32_t objectId = Archive::INVALID_OBJECT;
    std::uint32_t replicationId = Archive::INVALID_OBJECT;
};

// The cached patch usage of a controller.
struct PatchUsageEntry
{
    std::int32_t usage = 0;
    bool stale = true;
};

// Who owns a DALI interface: a controller (kind 19) or one line of a remote device (kind 20).
struct DaliInterfaceOwner
{
    std::uint32_t ownerKind = Archive::INVALID_OBJECT;
    std::uint32_t ownerId = Archive::INVALID_OBJECT;
    std::uint32_t lineIndex = Archive::INVALID_OBJECT;
    bool operator==(const DaliInterfaceOwner& other) const
    {
        return ownerKind == other.ownerKind && ownerId == other.ownerId &&
               lineIndex == other.lineIndex;
    }
};

// The owner of a background element: {database id, owner kind, owner id}.
struct BackgroundElementOwner
{
    std::uint32_t dbId = Archive::INVALID_OBJECT;
    std::uint32_t ownerKind = Archive::INVALID_OBJECT;
    std::uint32_t ownerId = Archive::INVALID_OBJECT;
    bool operator==(const BackgroundElementOwner& other) const
    {
        return dbId == other.dbId && ownerKind == other.ownerKind && ownerId == other.ownerId;
    }
};

// The control that holds an input assignment code of a configuration, and its slot.
struct ControlAssignment
{
    std::uint32_t controlId = Archive::INVALID_OBJECT;
    std::uint32_t slot = 0;
    bool operator==(const ControlAssignment& other) const
    {
        return controlId == other.controlId && slot == other.slot;
    }
};

// The automatic group of a fixture model and the model's class.
struct ModelGroupEntry
{
    std::uint32_t groupId = Archive::INVALID_OBJECT;
    std::uint32_t modelClass = 0;
};

// The owner of a pixel matrix: {45, space id} or {5, group id}.
struct SamplerOwner
{
    std::uint32_t ownerKind = Archive::INVALID_OBJECT;
    std::uint32_t ownerId = Archive::INVALID_OBJECT;
};

// A remote device address: {device type code, device number}, ordered by type, then number.
using RemoteDeviceAddress = std::array<std::uint8_t, 2>;

// The order of output addresses: by kind code, then by owner and port (KiNET, FQW), by owner
// (MUV DMX, DALI), or by the low 16 bits of the number (every other kind).
struct UniverseAddressOrder
{
    bool operator()(const UniverseAddress& a, const UniverseAddress& b) const;
};

// {controller id, address}, ordered by controller id, then by address order.
using ControllerAddress = std::pair<std::uint32_t, UniverseAddress>;
struct ControllerAddressOrder
{
    bool operator()(const ControllerAddress& a, const ControllerAddress& b) const;
};

// A KiNET universe: its id and its address {8, power supply id, port}.
struct KinetUniverseEntry
{
    std::uint32_t universeId = Archive::INVALID_OBJECT;
    UniverseAddress address;
};
struct KinetByUniverse
{
};
struct KinetByAddress
{
};
using KinetUniverseTable = boost::multi_index_container<
    KinetUniverseEntry, boost::multi_index::indexed_by<
                            boost::multi_index::ordered_non_unique<
                                boost::multi_index::tag<KinetByUniverse>,
                                boost::multi_index::member<KinetUniverseEntry, std::uint32_t,
                                                           &KinetUniverseEntry::universeId>>,
                            boost::multi_index::ordered_unique<
                                boost::multi_index::tag<KinetByAddress>,
                                boost::multi_index::member<KinetUniverseEntry, UniverseAddress,
                                                           &KinetUniverseEntry::address>,
                                UniverseAddressOrder>>>;

// The space of a fixture with placed instances, and how many of its instances were added.
struct FixtureSpaceEntry
{
    std::uint32_t fixtureId = Archive::INVALID_OBJECT;
    std::uint32_t spaceId = Archive::INVALID_OBJECT;
    std::uint32_t instanceCount = 0;
};
struct FixtureSpaceByFixture
{
};
struct FixtureSpaceBySpace
{
};
using FixtureSpaceTable = boost::multi_index_container<
    FixtureSpaceEntry,
    boost::multi_index::indexed_by<boost::multi_index::ordered_unique<
                                       boost::multi_index::tag<FixtureSpaceByFixture>,
                                       boost::multi_index::member<FixtureSpaceEntry, std::uint32_t,
                                                                  &FixtureSpaceEntry::fixtureId>>,
                                   boost::multi_index::ordered_non_unique<
                                       boost::multi_index::tag<FixtureSpaceBySpace>,
                                       boost::multi_index::member<FixtureSpaceEntry, std::uint32_t,
                                                                  &FixtureSpaceEntry::spaceId>>>>;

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
    // The compositions of each parent; the last removal leaves an empty set.
    IdSetMap childrenByParent;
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
    // {controller id, user number}.
    IdBimap controllerNumbers;
    // {type code, serial} -> {controller, replication}; the first holder keeps a serial.
    std::map<SerialNumberKey, SerialNumberOwner> controllerSerialNumbers;
    // Controller id -> its cached patch usage.
    std::map<std::uint32_t, PatchUsageEntry> patchUsageCache;
    // Interface configuration -> the touch controllers (type 3) that show it.
    IdSetMap touchInterfaceControllers;
    // Layout id -> the video controller (types 4, 5) whose layout it is.
    std::map<std::uint32_t, std::uint32_t> videoLayoutControllers;
    // Bit n: a type-1 controller names controller n as its DMX proxy partner.
    bitvector dmxProxyTargets{40};
    // {naming controller, named controller}.
    IdBimap dmxProxyPairs;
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
    // DALI interface id -> its owner.
    std::map<std::uint32_t, DaliInterfaceOwner> daliInterfaceOwners;
    // Controller id -> DALI interfaces of the controller and its remote devices; only counts above
    // 0.
    std::map<std::uint32_t, std::int32_t> controllerDaliInterfaceCounts;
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
    // RDM UID -> the fixture it is assigned to.
    std::map<std::uint64_t, std::uint32_t> rdmUidOwners;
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

    // Pairs {instance id, second id}; kept for the instance operations, filled by none yet.
    IdBimap instanceNumberMap;
    // Fixture id -> its instances; erased with the last one.
    IdSetMap instancesByFixture;
    // Layout id (INVALID_OBJECT for none) -> the instances under it; erased with the last bit.
    BitvectorMap instancesByLayout;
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
    // Container id -> {element index, user number}.
    std::map<std::uint32_t, IdBimap> pixtureNumberMaps;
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

    // One fixture model of the project.
    struct ModelEntry
    {
        FixtureModelKey key;
        QUuid uuid;
        std::uint32_t modelId = Archive::INVALID_OBJECT;
        // Hue-table name -> function index.
        std::map<QString, std::uint32_t> hueTableFunctions;
        bool hasHueTables = false;
    };
    struct ByModelId
    {
    };
    struct ByKey
    {
    };
    struct ByUuid
    {
    };
    using Models = boost::multi_index_container<
        ModelEntry,
        boost::multi_index::indexed_by<
            boost::multi_index::ordered_unique<
                boost::multi_index::tag<ByModelId>,
                boost::multi_index::member<ModelEntry, std::uint32_t, &ModelEntry::modelId>>,
            boost::multi_index::ordered_non_unique<
                boost::multi_index::tag<ByKey>,
                boost::multi_index::member<ModelEntry, FixtureModelKey, &ModelEntry::key>>,
            boost::multi_index::ordered_non_unique<
                boost::multi_index::tag<ByUuid>,
                boost::multi_index::member<ModelEntry, QUuid, &ModelEntry::uuid>>>>;
    // A hue-table name and its rank (0 red, 1 green, 2 blue, 3 amber, 4 white, 5 others).
    struct HueTableName
    {
        QString name;
        std::int32_t rank = 5;
    };

    // Enters the model unless its model id is present; one use of GUI feature 38 when it
    // carries hue tables.
    void addModel(const FixtureModel& model);
    // Erases the first entry with the key, if any, and drops the name cache.
    void removeModel(const FixtureModelKey& key);
    // The model id of the first entry with the key, INVALID_OBJECT when none.
    std::uint32_t findModelId(const FixtureModelKey& key) const;
    // By key first, then by UUID (unless null).
    std::uint32_t findModelId(const FixtureModelKey& key, const QUuid& uuid) const;
    // The function of the model's hue table of that name, INVALID_OBJECT when absent.
    std::uint32_t findHueTableFunction(std::uint32_t modelId, const QString& name) const;
    // The model's hue-table map, or a shared empty one.
    const std::map<QString, std::uint32_t>& hueTableFunctions(std::uint32_t modelId) const;
    // The name cache, built first when disengaged.
    const std::list<HueTableName>& hueTableNames();
    // The rank of a hue-table name, compared without regard to case.
    static std::int32_t hueTableNameRank(const QString& name);

    // Users of fixture models: fixtures and pixtures.
    ReferenceMap references;
    // One entry per fixture model of the project.
    Models models;
    // The hue-table names of all models, built on demand; disengaged after a removal.
    std::optional<std::list<HueTableName>> hueTableNameCache;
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

    // Function ids 0 ... 63, a set bit is free.
    bitvector freeFunctionIds{64};
    // Library function index -> the project function standing for it.
    std::map<std::uint32_t, std::uint32_t> functionMap;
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
    // The automatic group of each fixture model.
    std::map<FixtureModelKey, ModelGroupEntry> modelGroups;
    // [0] automatic groups of models not of class 9, [1] of class 9 (DALI).
    std::array<std::uint32_t, 2> modelGroupCounts{};
    // Sets of group ids by a 32-bit key; kept for the group operations, filled by none yet.
    IdSetMap groupSets;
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
    // Link id -> the pages that store it.
    IdSetMap linkedPages;
    // Object in a numbered slot (0 ... 3) -> the configuration.
    std::map<std::uint32_t, std::uint32_t> slotObjectConfigurations;
    // {configuration, control name} -> the controls of that name.
    std::map<std::pair<std::uint32_t, QString>, std::set<std::uint32_t>> namedControls;
    // {configuration, assignment code} -> {control, slot}; the first control keeps a code.
    std::map<std::pair<std::uint32_t, std::uint8_t>, ControlAssignment> controlAssignments;
    // Assignments by code alone; copied with the record, written by no operation yet.
    std::map<std::uint8_t, std::pair<std::uint32_t, std::uint32_t>> spareAssignments;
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
    // IO module UUID -> module id.
    std::map<QUuid, std::uint32_t> ioModulesByUuid;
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
    // User number -> power supply id.
    std::map<std::uint32_t, std::uint32_t> suppliesByNumber;
    // IPv4 address (never 0) -> power supply id.
    std::map<std::uint32_t, std::uint32_t> suppliesByAddress;
    // The KiNET universes, by universe id and (unique) by address.
    KinetUniverseTable kinetUniverses;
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
    // Background element id -> its owner.
    std::map<std::uint32_t, BackgroundElementOwner> backgroundElementOwners;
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

    // Custom preset (kind 10) -> folder.
    std::map<std::uint32_t, std::uint32_t> customPresetFolders;
    // Recording of DMX data (kind 55) -> folder.
    std::map<std::uint32_t, std::uint32_t> dmxRecordingFolders;
    // Media clip (kind 7) -> folder.
    std::map<std::uint32_t, std::uint32_t> mediaClipFolders;
    // Objects of no assigned kind -> folder; no operation fills it yet.
    std::map<std::uint32_t, std::uint32_t> otherFolders;
    // Static scene (kind 6) -> folder.
    std::map<std::uint32_t, std::uint32_t> staticSceneFolders;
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
    // Pixel matrix id -> the looks that play it.
    std::map<std::uint32_t, std::uint32_t> useCounts;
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

    // Controller id -> its remote devices; an emptied set stays.
    IdSetMap controllerRemoteDevices;
    // Station id -> the remote device (111 ... 113) that hosts it.
    std::map<std::uint32_t, std::uint32_t> stationRemoteDevices;
    // Address -> remote device id.
    std::map<RemoteDeviceAddress, std::uint32_t> remoteDeviceAddresses;
    // {type code, serial} -> {device, replication}; the first holder keeps a serial.
    std::map<SerialNumberKey, SerialNumberOwner> remoteDeviceSerialNumbers;
    // {address, user kind} -> the triggers, conditions, actions naming it.
    std::map<std::pair<RemoteDeviceAddress, std::uint32_t>, std::set<std::uint32_t>>
        remoteDeviceAddressUsers;
    // Interface configuration -> the touch panels (116 ... 118) that show it.
    IdSetMap interfaceRemoteDevices;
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

    // Text slot name -> references to it; no zero counts.
    std::map<QString, std::uint32_t> textSlotUseCounts;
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
    // Target key -> the elements addressing it; emptied entries erased at both levels.
    std::map<std::uint64_t, TimelineElementSets> targetElements;
    // Link id -> the elements whose look carries it.
    TimelineElementMap linkUsers;
    // Elements playing each custom preset (kind 10).
    TimelineElementMap customPresetElements;
    // Elements recalling each DALI scene (kind 13).
    TimelineElementMap daliSceneElements;
    // Elements playing each recording of DMX data (kind 55).
    TimelineElementMap dmxRecordingElements;
    // Elements showing dynamic text in each font (kind 11).
    TimelineElementMap textFontElements;
    // Elements playing each media clip (kind 7).
    TimelineElementMap mediaClipElements;
    // Elements playing each static scene (kind 6).
    TimelineElementMap staticSceneElements;
    // Kept beside mediaClipElements by the media-clip element update.
    std::map<std::uint32_t, std::map<std::uint32_t, std::pair<std::uint32_t, std::uint32_t>>>
        mediaClipTimelineFlags;
    // Timeline id -> group id -> element targets addressing the group.
    std::map<std::uint32_t, std::map<std::uint32_t, std::uint32_t>> groupUseCounts;
    // Users of timelines.
    ReferenceMap references;
    // Timeline id -> the scene that owns it.
    std::map<std::uint32_t, std::uint32_t> sceneOfTimeline;
    // Timeline class -> the timelines of that class (500 bits).
    std::map<std::uint8_t, bitvector> timelinesByClass;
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
    // Controller value -> triggers by their first controller field.
    IdSetMap triggersByController;
    // Controller value -> triggers by their second controller field.
    IdSetMap triggersBySecondController;
    // Controller value -> actions by their controller field.
    IdSetMap actionsByController;
    // Sets of trigger ids by a 32-bit key; copied with the record, written by no operation.
    IdSetMap spareTriggerSets;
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

    // Controller id -> its universes; erased with the last one.
    IdSetMap controllerUniverses;
    // {controller, address} -> universe id; controller -1 included.
    std::map<ControllerAddress, std::uint32_t, ControllerAddressOrder> universesByAddress;
    // Key -> the universe that registered it first; never key 0.
    std::map<std::uint32_t, std::uint32_t> universesByKey;
    // Controller -> kind code -> numbers 0 ... 65534 in use.
    std::map<std::uint32_t, std::map<std::uint16_t, bitvector>> usedUniverseNumbers;
    // Remote device -> its MUV DMX universe (kind 64).
    std::map<std::uint32_t, std::uint32_t> muvDmxUniverses;
    // DALI interface -> its universe (kind 512).
    std::map<std::uint32_t, std::uint32_t> daliUniverses;
    // Remote device -> its FQW DMX universes (kind 128); erased with the last one.
    IdSetMap fqwDmxUniverses;
    // Remote device -> its FQW SDI universes (kind 256); erased with the last one.
    IdSetMap fqwSdiUniverses;
    // Controller -> its DVI universe (kind 32).
    std::map<std::uint32_t, std::uint32_t> dviUniverses;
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
    // The adjustments of each parent; the last removal leaves an empty set.
    IdSetMap childrenByParent;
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
    // Container id -> its pixture groups.
    BitvectorMap groupsByContainer;
    // Pixture key -> the groups holding it; an entry lives while a bit is set.
    BitvectorMap groupsByPixture;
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
    // Top-level space -> the layout over it; INVALID_OBJECT after the layout goes.
    std::map<std::uint32_t, std::uint32_t> layoutBySpace;
    // Space id (INVALID_OBJECT: none) -> kind (4, 45, 48, 50) -> the objects directly in it.
    std::map<std::uint32_t, BitvectorMap> members;
    // The space of each fixture with placed instances.
    FixtureSpaceTable fixtureSpaces;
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
    // Tag-set type -> tag sets of that type; never below 0.
    std::map<std::uint8_t, std::uint64_t> tagSetTypeCounts;
    // Tag id -> the tag set that owns it.
    std::map<std::uint32_t, std::uint32_t> tagSetOfTag;
    // Tag id -> kind -> the objects carrying the tag.
    std::map<std::uint32_t, BitvectorMap> taggedObjects;
    // Tag id -> the stations whose skin map uses it.
    BitvectorMap stationsWithSkinTag;
    // Weekday 0 ... 6 -> the days-of-week tag holding it, -1 for none.
    std::array<std::int32_t, 7> dayOfWeekTags{{-1, -1, -1, -1, -1, -1, -1}};
    // Tag id -> the schedule events that set it.
    BitvectorMap eventsForTagLookup;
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
    // Scene id -> the schedule events that recall it.
    BitvectorMap eventsForScene;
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
    // The touch stations of the project.
    std::uint64_t touchStationCount{0};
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

    // Recording UUID -> recording id.
    std::map<QUuid, std::uint32_t> dmxRecordingsByUuid;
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

    // Pixel matrix id -> its owner.
    std::map<std::uint32_t, SamplerOwner> samplerOwners;
};
