// The usage tracker: answers what the project's objects cannot say about themselves (which user
// numbers of a kind are free, which objects refer to an object, what uses and what offers each
// GUI feature). It has no state of its own: every operation is a static function over the usage
// records of typed array 37 of the default database (see usage_records.h).
//
// Writes edit a record inside the caller's open edit transaction and leave the commit to it
// (only the four GUI feature counters open one of their own when none is open). Queries never
// throw for a miss and never create an entry: they answer 0, -1 (INVALID_OBJECT), false or a
// shared empty container. Records exist once a project's activation has committed; a call
// before that, or after the activation rolled back, finds no record: it answers the miss, writes
// nothing and logs one debug line.
#pragma once

#include "appengine/usage_records.h"

#include "archive/object_access.h"

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <set>
#include <utility>
#include <vector>

class FixOrGroupKey;
class Scene;
class TimelineEl;

class Controller;
class DynamicTextPart;
class FixtureInstance;
class InterfaceControl;
class Layout;
class Pixture;
class PixtureContainer;
class PixtureGroup;
class RemoteDevice;
class Space;
class Station;
class Tag;
class TagSet;
class Universe;

// Used by the fixture, model, folder and activation operations.
class Fixture;
class FixtureModel;
class FixtureModelSpec;

// The get-or-create step of one record class: adds a new, empty T under the record id in the
// caller's open transaction unless the committed array holds a T there (code 14 without one).
template <class T>
void ensureUsageRecord(Archive::ArrayId arrayId, Archive::ObjectId recordId, int dbId = 0)
{
    const Archive::ConstObjectPtr<T> existing(Archive::findObject(arrayId, recordId, dbId));
    if (existing)
        return;
    Archive::ObjectId id = recordId;
    Archive::addObject(arrayId, id, Archive::ObjectPtr<T>::create(), dbId);
}

// The calling thread's writable copy of the record; null when no T sits under the id (an object
// of another class is not taken for editing).
template <class T> Archive::ObjectPtr<T> editUsageRecord(Archive::ObjectId recordId, int dbId = 0)
{
    if (!Archive::ConstObjectPtr<T>(Archive::findCurrentObject(usageRecordArrayId, recordId, dbId)))
        return Archive::ObjectPtr<T>();
    return Archive::ObjectPtr<T>(Archive::editObject(usageRecordArrayId, recordId, dbId));
}

// The record as the calling thread sees it (its pending copy first); null as above.
template <class T>
Archive::ConstObjectPtr<T> currentUsageRecord(Archive::ObjectId recordId, int dbId = 0)
{
    static_assert(T::hasCurrentGetter, "this usage record has no current-state getter");
    return Archive::ConstObjectPtr<T>(
        Archive::findCurrentObject(usageRecordArrayId, recordId, dbId));
}

// The committed record; null as above.
template <class T>
Archive::ConstObjectPtr<T> committedUsageRecord(Archive::ObjectId recordId, int dbId = 0)
{
    static_assert(T::hasCommittedGetter, "this usage record has no committed-state getter");
    return Archive::ConstObjectPtr<T>(Archive::findObject(usageRecordArrayId, recordId, dbId));
}

class UsageTracker
{
public:
    UsageTracker() = delete;

    // The get-or-create step of the activation: every record class once, in the fixed order,
    // inside the caller's open transaction.
    static void ensureUsageRecords(int dbId = 0);

    // Shared empty answers, alive for the whole program.
    static const std::set<std::uint32_t>& emptyIdSet();
    static const bitvector& emptyBitvector();

    // User numbers. A kind is the object's array id; parent INVALID_OBJECT for kinds with one
    // pool. For kinds 2, 48 and 50 (fixtures, scenes, stations) the last argument of the
    // writing operations is the object's id, whose {id, number} pair they keep.
    static bool isIdFree(Archive::ArrayId kind, std::uint32_t number,
                         Archive::ObjectId parent = Archive::INVALID_OBJECT);
    static std::uint32_t peekNextFreeId(Archive::ArrayId kind,
                                        Archive::ObjectId parent = Archive::INVALID_OBJECT);
    // 0 when the pool is full or missing, -1 when no free number is found.
    static std::int64_t nextFreeId(Archive::ArrayId kind, std::uint32_t from, bool forward,
                                   Archive::ObjectId parent = Archive::INVALID_OBJECT);
    static std::uint32_t claimNextId(Archive::ArrayId kind,
                                     Archive::ObjectId parentOrObject = Archive::INVALID_OBJECT);
    static void claimId(Archive::ArrayId kind, std::uint32_t number, bool moveHint,
                        Archive::ObjectId parentOrObject = Archive::INVALID_OBJECT);
    static void releaseId(Archive::ArrayId kind, std::uint32_t number,
                          Archive::ObjectId parentOrObject = Archive::INVALID_OBJECT);
    // releaseId for each {number, parentOrObject} pair, in order; kinds 2, 48 and 50 take their
    // record for editing once for all of them.
    static void releaseIds(Archive::ArrayId kind,
                           const std::vector<std::pair<std::uint32_t, Archive::ObjectId>>& numbers);
    // Kinds 2, 48 and 50: the object with the next higher (lower) number, wrapping round; for
    // INVALID_OBJECT the lowest (highest).
    static Archive::ObjectId nextObjectByNumber(Archive::ArrayId kind, Archive::ObjectId id);
    static Archive::ObjectId previousObjectByNumber(Archive::ArrayId kind, Archive::ObjectId id);
    static void registerNumberOwner(Archive::ArrayId kind, Archive::ObjectId id,
                                    std::uint32_t number);
    static void forgetFixtureNumber(Archive::ObjectId fixtureId);
    static void forgetSceneNumber(Archive::ObjectId sceneId);
    static void forgetStationNumber(Archive::ObjectId stationId);
    static Archive::ObjectId findFixtureByNumber(std::uint32_t number);
    static std::uint32_t getFixtureNumber(Archive::ObjectId fixtureId);

    // References, seen from the referenced object, for the ten tracked kinds (5, 6, 12, 14, 16,
    // 29, 34, 40, 41, 54); other kinds and a referenced id of INVALID_OBJECT are ignored.
    static void addReference(std::uint32_t kind, std::uint32_t referencedId, std::uint32_t userKind,
                             std::uint32_t userId);
    static void removeReference(std::uint32_t kind, std::uint32_t referencedId,
                                std::uint32_t userKind, std::uint32_t userId);
    // removeReference for each {referencedId, userId} pair, reading and editing the record once.
    static void
    removeReferences(std::uint32_t kind, std::uint32_t userKind,
                     const std::vector<std::pair<std::uint32_t, std::uint32_t>>& references);
    // Valid until the record next changes; copy it to keep it.
    static const std::set<std::uint32_t>&
    getReferences(std::uint32_t kind, std::uint32_t referencedId, std::uint32_t userKind);
    static bool isReferenced(std::uint32_t kind, std::uint32_t referencedId);

    // GUI feature counts. The four counters work inside the calling thread's transaction, or
    // in one of their own that they commit; a database error in their own is rolled back and
    // logged, one in the caller's is thrown on.
    static void addGuiFeatureUsage(int feature);
    static void removeGuiFeatureUsage(int feature);
    static void addGuiFeatureAvailable(int number);
    static void removeGuiFeatureAvailable(int number);
    static bool isGuiFeatureUsed(int feature);
    static bool isGuiFeatureAvailable(int number);
    // The feature that a 16-bit output protocol flag counts: -1 for none.
    static int protocolGuiFeature(std::uint16_t protocolFlag);
    // The features that a content-target index counts.
    static std::vector<int> contentTargetGuiFeatures(int index);
    // Adds (or removes) the uses that those two rules name.
    static void countProtocolGuiFeature(std::uint16_t protocolFlag, bool add);
    static void countContentTargetGuiFeatures(int index, bool add);

    // ---- Scenes, timelines, element looks and the rebuild of programming usage ----
    // (TimelineUsage, SceneUsage, TriggerUsage). An element's look is its `TimelineEl`: the look
    // type is its preset type, the target keys its targets, the link id its sixth value.
    // Moves an element's usage from its old look to its new one; null old: a new element, null
    // new: an element being removed.
    static void updateLookUsage(std::uint32_t timelineId, std::uint32_t elementIndex,
                                const TimelineEl* oldLook, const TimelineEl* newLook);
    // Source kinds 6, 7, 10, 11, 13 and 55 only (an internal error otherwise).
    static void updateSourceUsage(std::uint32_t sourceKind, std::uint32_t sourceId,
                                  std::uint32_t timelineId, std::uint32_t elementIndex, bool add);
    static void updateTargetUsage(const FixOrGroupKey& key, std::uint32_t timelineId,
                                  std::uint32_t elementIndex, bool add);
    static const TimelineElementSets& getTargetElements(const FixOrGroupKey& key);
    static const std::set<std::uint32_t>& getTargetElementsInTimeline(const FixOrGroupKey& key,
                                                                      std::uint32_t timelineId);
    static bool isGroupUnusedInTimeline(std::uint32_t timelineId, std::uint32_t groupId);
    static const std::map<std::uint32_t, std::map<std::uint32_t, std::uint32_t>>&
    getGroupUseCounts();
    static const TimelineElementSets& getStaticSceneElements(std::uint32_t staticSceneId);
    static const TimelineElementSets& getMediaClipElements(std::uint32_t mediaClipId);
    static bool isFontUsedByTimeline(std::uint32_t fontId);
    // An existing entry keeps its scene.
    static void setSceneOfTimeline(std::uint32_t timelineId, std::uint32_t sceneId);
    // INVALID_OBJECT when the timeline has no owning scene.
    static std::uint32_t getSceneOfTimeline(std::uint32_t timelineId);
    static void removeSceneOfTimeline(std::uint32_t timelineId);
    static void addScene(const Scene& scene);
    static void removeScene(const Scene& scene);
    // Steps of the activation rebuild, inside its transaction: the timelines with their
    // elements, then the triggers, conditions and actions with the trigger-variables switch.
    static void rebuildTimelineUsage();
    static void rebuildTriggerUsage();

    // ---- Tags, tag sets and schedule events (TagUsage, SceneUsage::eventsForScene) ----
    // Tag bitsets are indexed by tag id (callers build them with 800 bits).
    static void addTagSet(const TagSet& tagSet);
    static void removeTagSet(const TagSet& tagSet);
    static void addTag(const Tag& tag, std::uint32_t tagSetId);
    static void removeTag(const Tag& tag);
    static void setDayOfWeekTag(std::int32_t tagId, std::uint8_t day);
    static void addTaggedObject(const bitvector& tags, std::uint32_t kind, std::uint32_t id);
    static void removeTaggedObject(const bitvector& tags, std::uint32_t kind, std::uint32_t id);
    static void addEventTagUsage(const bitvector& tags, std::uint32_t eventId);
    static void removeEventTagUsage(const bitvector& tags, std::uint32_t eventId);
    static void addStationSkinTags(std::uint32_t stationId, const std::set<std::uint32_t>& tags);
    static void removeStationSkinTags(std::uint32_t stationId, const std::set<std::uint32_t>& tags);
    // The event id must not be INVALID_OBJECT; a scene without an entry is left alone.
    static void addSceneEvent(std::uint32_t eventId, std::uint32_t sceneId);
    static void removeSceneEvent(std::uint32_t eventId, std::uint32_t sceneId);
    static std::uint32_t getTagSetForTag(std::uint32_t tagId);
    static std::int32_t getDayOfWeekTag(std::uint8_t day);
    static std::uint64_t getTagSetCountOfType(std::uint8_t type);
    static BitvectorMap getTaggedObjects(std::uint32_t tagId);
    static std::uint64_t countSceneTaggings();
    // The tag must be registered (an internal error otherwise).
    static bitvector getEventsForTag(std::uint32_t tagId);
    static bitvector getStationsWithSkinTag(std::uint32_t tagId);
    static const bitvector& getEventsForScene(std::uint32_t sceneId);

    // ---- Pixtures, pixture groups and pixel matrices ----
    static std::uint32_t pixtureContainerOfKey(std::uint32_t key);
    static std::uint32_t pixtureIndexOfKey(std::uint32_t key);
    static void addPixtureContainer(const PixtureContainer& container);
    static void removePixtureContainer(const PixtureContainer& container);
    static void addPixture(std::uint32_t number, std::uint32_t key);
    static void removePixture(std::uint32_t number, std::uint32_t key);
    static void addPixtureElement(std::uint32_t key, const Pixture& element);
    static void removePixtureElement(std::uint32_t key, const Pixture& element);
    static void addPixtureGroup(const PixtureGroup& group);
    static void addPixtureGroupMembers(const PixtureGroup& group);
    static void removePixtureGroup(const PixtureGroup& group);
    static void setPixtureGroupMembers(std::uint32_t containerId,
                                       const std::vector<std::uint32_t>& indices,
                                       std::uint32_t groupId, bool add);
    static void setPixtureGroupMembersFromBits(std::uint32_t containerId, const bitvector& indices,
                                               std::uint32_t groupId, bool add);
    static void setPixtureGroupMembersFromList(std::uint32_t containerId,
                                               const std::list<std::uint32_t>& indices,
                                               std::uint32_t groupId, bool add);
    static void setPixtureGroupMembership(std::uint32_t key, std::uint32_t groupId, bool add);
    static const bitvector& getPixtureGroupsOfContainer(std::uint32_t containerId);
    static const bitvector& getGroupsOfPixture(std::uint32_t key);
    static std::uint32_t getPixtureKeyByNumber(std::uint32_t number, std::uint32_t containerId);
    static std::uint32_t getPixtureNumber(std::uint32_t key);
    static std::uint32_t nextPixtureByNumber(std::uint32_t key);
    static std::uint32_t previousPixtureByNumber(std::uint32_t key);
    static void updatePixelMatrixUse(std::uint32_t pixelMatrixId, bool add);
    static void setPixelMatrixOwner(std::uint32_t pixelMatrixId, const SamplerOwner& owner);
    static void removePixelMatrixOwner(std::uint32_t pixelMatrixId);
    // Owner kind in the low 32 bits, owner id in the high 32 bits; all ones when none.
    static std::uint64_t findPixelMatrixOwner(std::uint32_t pixelMatrixId);
    static std::uint32_t nextPixelMatrixNumber();
    static const std::map<std::uint32_t, std::uint32_t>& getPixelMatrixUseCounts();

    // ---- Universes and output addresses ----
    static void addUniverse(const Universe& universe);
    static void removeUniverse(const Universe& universe);
    static void updateUniverseAddress(const Universe& universe, bool add);
    static void setUniverseKey(std::uint32_t key, std::uint32_t universeId, bool add);
    static void setUniverseKeys(const Universe& universe, bool add);
    static void removeUniverseTypeFeature(std::uint16_t kindCode);
    static const std::set<std::uint32_t>& getControllerUniverses(std::uint32_t controllerId);
    static std::uint32_t findUniverseByAddress(std::uint32_t controllerId,
                                               const UniverseAddress& address);
    static bool isUniverseAddressUsed(std::uint32_t controllerId, const UniverseAddress& address);
    static bool isUniverseAddressUsedOnAnyController(const UniverseAddress& address);
    static std::uint32_t getDaliInterfaceUniverse(std::uint32_t daliInterfaceId);
    static bool isUniverseKeyUsed(std::uint32_t key);
    static std::uint32_t findUniverseByKey(std::uint32_t key);
    static void addRemoteDeviceUniverses(std::uint32_t remoteDeviceId, bitvector& universes);
    static bitvector getRemoteDeviceUniverses(std::uint32_t remoteDeviceId);
    static bitvector getRemoteDevicesUniverses(const bitvector& remoteDeviceIds);
    static bitvector getRemoteDeviceSetUniverses(const std::set<std::uint32_t>& remoteDeviceIds);
    static bool hasRemoteDeviceUniverses(std::uint32_t remoteDeviceId);
    static bool isRemoteDeviceUniverseOnController(std::uint32_t remoteDeviceId,
                                                   std::uint32_t controllerId);
    static std::vector<UniverseAddress> getUsedUniverseAddresses();
    static std::vector<UniverseAddress> getUsedUniverseAddressesOfType(std::uint16_t kindCode);
    static bool hasFqwDmxUniverses();
    static bool hasFqwSdiUniverses();
    static std::uint32_t findKinetUniverse(std::uint32_t powerSupplyId, std::uint16_t port);
    static bitvector getKinetPowerSupplyUniverses(const bitvector& powerSupplyIds);
    static std::uint32_t getKinetPowerSupplyOfUniverse(std::uint32_t universeId);
    static std::uint32_t findPassThroughBusForUniverse(std::uint32_t universeId);

    // ---- Remote devices, DALI interfaces, KiNET power supplies ----
    static void addRemoteDevice(const RemoteDevice& device);
    static void removeRemoteDevice(const RemoteDevice& device);
    static void addRemoteDeviceToController(std::uint32_t remoteDeviceId,
                                            std::uint32_t controllerId);
    static void removeRemoteDeviceFromController(std::uint32_t remoteDeviceId,
                                                 std::uint32_t controllerId);
    static const std::set<std::uint32_t>& getRemoteDevicesOfController(std::uint32_t controllerId);
    static std::uint32_t getRemoteDeviceCount(std::uint32_t controllerId);
    static std::uint32_t findRemoteDevice(std::uint32_t stationId);
    static void setRemoteDeviceAddress(const std::uint8_t address[2], std::uint32_t remoteDeviceId);
    static bool isRemoteDeviceAddressUsed(const std::uint8_t address[2]);
    static std::uint32_t findRemoteDeviceByAddress(const std::uint8_t address[2]);
    static void addRemoteDeviceSerialNumber(std::uint32_t remoteDeviceId,
                                            std::uint32_t replicationId, std::uint8_t typeCode,
                                            const QString& serial);
    static void removeRemoteDeviceSerialNumbers(std::uint32_t remoteDeviceId,
                                                std::uint32_t replicationId);
    static SerialNumberOwner findRemoteDeviceBySerialNumber(std::uint8_t typeCode,
                                                            const QString& serial);
    static void addRemoteDeviceAddressUser(const std::uint8_t address[2], std::uint32_t userKind,
                                           std::uint32_t userId);
    static void removeRemoteDeviceAddressUser(const std::uint8_t address[2], std::uint32_t userKind,
                                              std::uint32_t userId);
    static const std::set<std::uint32_t>& getRemoteDeviceAddressUsers(const std::uint8_t address[2],
                                                                      std::uint32_t userKind);
    static void setInterfaceRemoteDevice(std::uint32_t interfaceId, std::uint32_t remoteDeviceId,
                                         bool add);
    static const std::set<std::uint32_t>& getInterfaceRemoteDevices(std::uint32_t interfaceId);
    static bool isInterfaceRemoteDevice(std::uint32_t interfaceId, std::uint32_t remoteDeviceId);
    static void addDaliInterface(std::uint32_t interfaceId, const DaliInterfaceOwner& owner);
    static void removeDaliInterface(std::uint32_t interfaceId);
    static DaliInterfaceOwner findDaliInterface(std::uint32_t interfaceId);
    static bool isDaliInterfaceRegistered(std::uint32_t interfaceId);
    static std::int32_t getControllerDaliInterfaceCount(std::uint32_t controllerId);
    static std::uint32_t takeDaliInterfaceNumber();
    static void setKinetPowerSupplyAddress(std::uint32_t address, std::uint32_t supplyId, bool add);
    static bool isKinetPowerSupplyAddressUsed(std::uint32_t address);
    static std::uint32_t findKinetPowerSupplyByAddress(std::uint32_t address);
    static void setKinetPowerSupplyNumber(std::uint32_t number, std::uint32_t supplyId, bool add);
    static std::uint32_t findKinetPowerSupplyByNumber(std::uint32_t number);

    // ---- Controllers ----
    // The patch usage figure of one controller; the output subsystem installs the function
    // once. Without one the figure is 0.
    using PatchUsageFunction = std::function<std::int32_t(std::uint32_t controllerId)>;
    static void setPatchUsageFunction(PatchUsageFunction function);
    static void rebuildControllerUsage();
    static void addControllerNumber(std::uint32_t number, std::uint32_t controllerId);
    static void removeControllerNumber(std::uint32_t controllerId);
    static std::uint32_t findControllerByNumber(std::uint32_t number);
    static std::uint32_t getControllerNumber(std::uint32_t controllerId);
    static void addControllerSerialNumber(std::uint32_t controllerId, std::uint32_t replicationId,
                                          std::uint8_t typeCode, const QString& serial);
    static void removeControllerSerialNumbers(std::uint32_t controllerId,
                                              std::uint32_t replicationId);
    static std::uint32_t findControllerBySerialNumber(std::uint8_t typeCode, const QString& serial);
    static bool isControllerSerialNumberUsed(const SerialNumberKey& serial);
    static void addControllerBuses(const Controller& controller);
    static void removeControllerBuses(const Controller& controller);
    static std::int32_t getControllerPatchUsage(std::uint32_t controllerId);
    static void invalidateControllerPatchUsage(std::uint32_t controllerId);
    static void invalidateControllersPatchUsage(const bitvector& controllerIds);
    static const std::set<std::uint32_t>& getTouchInterfaceControllers(std::uint32_t interfaceId);
    static bool isTouchInterfaceController(std::uint32_t interfaceId, std::uint32_t controllerId);
    static void setTouchInterfaceController(std::uint32_t interfaceId, std::uint32_t controllerId,
                                            bool add);
    static bool hasControllerEntry(std::uint32_t layoutId);
    static std::uint32_t getVideoLayoutController(std::uint32_t layoutId);
    static std::uint32_t getLayoutContentKind(std::uint32_t layoutId);
    static void setVideoLayoutController(std::uint32_t layoutId, std::uint32_t controllerId);
    static void removeVideoLayout(std::uint32_t layoutId);
    static const bitvector& getDmxProxyTargets();
    static std::uint32_t findDmxProxySource(std::uint32_t namedControllerId, bool current);
    static void addDmxProxy(std::uint32_t controllerId, std::uint32_t namedControllerId);
    static void removeDmxProxy(std::uint32_t controllerId);
    static std::uint32_t findControllerOfPassThroughBus(std::uint32_t busId);
    static std::set<std::uint32_t> getControllerInterfaceConfigurations(std::uint32_t controllerId);

    // ---- Spaces and the layouts over them ----
    struct SubSpaceOptions
    {
        // 0 direct sub-spaces, 1 all descendants, 2 all but flagged sub-spaces and below.
        std::int32_t mode = 0;
        bool includeSelf = false;
    };
    static void addSpace(const Space& space);
    static void removeSpace(const Space& space);
    static void moveObjectToSpace(std::uint32_t kind, std::uint32_t objectId,
                                  std::uint32_t oldSpace, std::uint32_t newSpace);
    static void addFixtureInstanceToSpace(const FixtureInstance& instance);
    static void removeFixtureInstanceFromSpace(const FixtureInstance& instance);
    // removeFixtureInstanceFromSpace for each instance, editing the record once.
    static void
    removeFixtureInstancesFromSpaces(const std::vector<const FixtureInstance*>& instances);
    static void addLayoutSpace(const Layout& layout);
    static void removeLayoutSpace(const Layout& layout);
    static const bitvector& getFixtureInstancesInSpace(std::uint32_t spaceId);
    // The spaces (30 bits) that directly hold one of the instances.
    static bitvector getSpacesOfFixtureInstances(const bitvector& instances);
    static const bitvector& getScenesInSpace(std::uint32_t spaceId);
    static const bitvector& getStationsInSpace(std::uint32_t spaceId);
    static std::uint32_t getContainingSpace(std::uint32_t fixtureId);
    static bitvector getSubSpaces(std::uint32_t spaceId, SubSpaceOptions options);
    static bitvector getSubSpacesOfSet(const bitvector& spaces);
    static bitvector getFixturesInSpace(std::uint32_t spaceId, std::int32_t mode);
    static std::uint32_t getLayoutForSpace(std::uint32_t spaceId);

    // ---- Touch interfaces, layouts, stations, IO modules, recordings, text slots ----
    static std::uint32_t takeInterfaceConfigurationNumber();
    static std::uint32_t takeInterfaceFontNumber();
    static std::uint32_t takeLayoutNumber();
    static std::uint32_t takeFontNumber();
    static const std::set<std::uint32_t>& getLinkedPages(std::uint32_t linkId);
    static void setLinkedPage(std::uint32_t linkId, std::uint32_t pageId, bool add);
    static std::uint32_t getLinkedPageCount(std::uint32_t linkId);
    static std::uint32_t findSlotObjectConfiguration(std::uint32_t objectId);
    static void setSlotObjectConfiguration(std::uint32_t objectId, std::uint32_t configurationId);
    static void removeSlotObject(std::uint32_t objectId);
    static void addNamedControl(std::uint32_t configurationId, const QString& name,
                                std::uint32_t controlId);
    static void removeNamedControl(std::uint32_t configurationId, const QString& name,
                                   std::uint32_t controlId);
    static std::set<std::uint32_t> getNamedControls(std::uint32_t configurationId,
                                                    const QString& name);
    static std::map<QString, std::set<std::uint32_t>>
    getNamedControlsOfConfiguration(std::uint32_t configurationId);
    static void addControlAssignments(std::uint32_t configurationId,
                                      const InterfaceControl& control);
    static void setControlAssignment(std::uint32_t configurationId, std::uint8_t code,
                                     std::uint32_t controlId, std::uint32_t slot);
    static void removeControlAssignments(std::uint32_t configurationId,
                                         const InterfaceControl& control);
    static void removeControlAssignment(std::uint32_t configurationId, std::uint8_t code);
    static ControlAssignment findControlAssignment(std::uint32_t configurationId,
                                                   std::uint8_t code);
    static void setBackgroundElementOwner(std::uint32_t elementId, std::uint32_t ownerKind,
                                          std::uint32_t ownerId);
    static BackgroundElementOwner getBackgroundElementOwner(std::uint32_t elementId);
    static void removeBackgroundElement(std::uint32_t elementId);
    static void addStation(const Station& station);
    static void removeStation(const Station& station);
    static std::uint64_t getStationCount();
    static void setIoModuleUuid(std::uint32_t moduleId, const QUuid& uuid);
    static void removeIoModuleUuid(const QUuid& uuid);
    static std::uint32_t findIoModule(const QUuid& uuid);
    static bool hasFreeIoMInstanceNumber(std::uint32_t moduleId);
    static void addDmxRecordingUuid(const QUuid& uuid, std::uint32_t recordingId);
    static void removeDmxRecordingUuid(const QUuid& uuid);
    static std::uint32_t findDmxRecording(const QUuid& uuid);
    static bool isDmxRecordingUuidUsed(const QUuid& uuid);
    // One use more (add) or less of every text slot that a part of kind 2 names; a name whose
    // count would drop to 0 is erased, a missing one is left alone.
    static void updateTextSlotUsage(const std::list<DynamicTextPart>& parts, bool add);
    static const std::map<QString, std::uint32_t>& getTextSlotUseCounts();
    static bool isTextSlotUsed(const QString& name);

    // ---- Fixtures, instances, models, functions, folders and the activation rebuild ----
    // Fixtures and their instances (FixtureUsage, FixtureInstanceUsage).
    static void addFixture(const Fixture& fixture);
    static void removeFixture(const Fixture& fixture);
    // removeFixture for each fixture, with each usage record taken once for all of them (the
    // undo of a large creation removes thousands).
    static void removeFixtures(const std::vector<const Fixture*>& fixtures);
    static void setFixtureKey(std::uint64_t rdmUid, std::uint32_t fixtureId);
    static void removeFixtureKey(std::uint64_t rdmUid);
    // Sees committed data only.
    static std::uint32_t findFixtureByKey(std::uint64_t rdmUid);
    // The instance must be in its array as the calling thread sees it.
    static void addFixtureInstance(const FixtureInstance& instance);
    // Called with the instance as it was registered (before its space changes).
    static void removeFixtureInstance(const FixtureInstance& instance);
    // removeFixtureInstance for each instance, each usage record taken once and the layout of
    // each space looked up once.
    static void removeFixtureInstances(const std::vector<const FixtureInstance*>& instances);
    static std::uint32_t countInstancesOfFixture(std::uint32_t fixtureId);
    static bool fixtureHasInstances(std::uint32_t fixtureId);
    // Sets the bits of the fixture's instances in `out`; ids beyond its size are left out.
    static void getInstancesOfFixture(std::uint32_t fixtureId, bitvector& out);
    static void getInstancesOfFixtures(const bitvector& fixtureIds, bitvector& out);
    static const bitvector& getFixtureInstancesOfLayout(std::uint32_t layoutId);
    static std::uint32_t getLayoutOfInstance(const FixtureInstance& instance);
    static std::uint32_t getLayoutOfInstanceId(std::uint32_t instanceId);

    // Fixture models, model groups and function ids (FixtureModelUsage, GroupUsage,
    // FunctionUsage).
    static void addFixtureModel(const FixtureModel& model);
    static void removeFixtureModel(const FixtureModel& model);
    static std::uint32_t findFixtureModel(const FixtureModelKey& key);
    static std::uint32_t findFixtureModelOf(const FixtureModelSpec& spec);
    static std::list<FixtureModelUsage::HueTableName> getHueTableNames();
    static std::uint32_t findHueTableFunction(std::uint32_t modelId, const QString& name);
    static std::map<QString, std::uint32_t> getHueTableFunctions(std::uint32_t modelId);
    // The first group set for a key stays.
    static void setModelGroup(const FixtureModelKey& key, std::uint32_t groupId);
    static std::uint32_t findModelGroup(const FixtureModelKey& key);
    static void removeModelGroup(const FixtureModelKey& key);
    static bool hasOtherModelGroups();
    static bool hasDaliModelGroups();
    // The lowest free function id, taken; INVALID_OBJECT when none is free.
    static std::uint32_t allocateFunctionId();
    static void setFunctionMapping(std::uint32_t libraryIndex, std::uint32_t functionId);
    static std::uint32_t countFreeFunctionIds();
    static const std::map<std::uint32_t, std::uint32_t>& getFunctionMappings();

    // Object folders, the media-clip counter and compositions (ObjectFolderUsage,
    // MediaClipUsage, CompositionUsage). A folder lookup answers -1 for an unfoldered object.
    static std::uint32_t getStaticSceneFolder(std::uint32_t staticSceneId);
    static std::uint32_t getMediaClipFolder(std::uint32_t mediaClipId);
    static void setStaticSceneFolder(std::uint32_t staticSceneId, std::uint32_t folderId);
    static void setMediaClipFolder(std::uint32_t mediaClipId, std::uint32_t folderId);
    static void removeStaticSceneFolder(std::uint32_t staticSceneId);
    static void removeMediaClipFolder(std::uint32_t mediaClipId);
    // The counter's value, then counts on.
    static std::uint32_t takeMediaClipNumber();
    static const std::set<std::uint32_t>& getCompositionsOfParent(std::uint32_t parentId);

    // Creates the missing usage records and rebuilds every one from the default database's
    // committed objects, inside the caller's open transaction; it commits nothing and catches
    // nothing. Numbers and ids beyond their pools and sets are ignored.
    static void activateProject();
    // The DALI interface counter and the DALI uses of the interfaces (a step of the rebuild).
    static void rebuildDaliInterfaceUsage();
    // The objects in slots 0 ... 3 of the interface configurations the controller shows.
    static std::set<std::uint32_t> getControllerInterfaceSlotObjects(std::uint32_t controllerId);

    // The one debug line of a call that finds no record (used by the tracker's own sources).
    static void reportMissingRecord(Archive::ObjectId recordId);
};
