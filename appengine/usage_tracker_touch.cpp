// Touch interfaces, layouts, stations and the other device-side records: next numbers of kinds
// without a pool, linked pages, slot objects, named controls and input assignments, background
// element owners, touch station count, IO modules and recordings by UUID, text slot uses.
#include "appengine/usage_tracker_access.h"

#include "model/interface/interface_control.h"
#include "model/programming/dynamic_text.h"
#include "model/station.h"
#include "model/touch_station.h"

using namespace UsageAccess;

namespace {

constexpr Archive::ArrayId placedStationKind = 50;

template <class T> std::uint32_t takeNext(std::uint32_t T::*counter)
{
    const Archive::ObjectPtr<T> record = edit<T>();
    return record ? ((*record).*counter)++ : 0;
}

std::set<std::uint32_t> skinTagsOf(const TouchStation& station)
{
    std::set<std::uint32_t> tags;
    for (const auto& skin : station.taggedSkins())
        tags.insert(skin.first);
    return tags;
}

template <class Map> std::uint32_t lookUp(const Map& map, const typename Map::key_type& key)
{
    const auto found = map.find(key);
    return found == map.end() ? Archive::INVALID_OBJECT : found->second;
}

} // namespace

std::uint32_t UsageTracker::takeInterfaceConfigurationNumber()
{
    return takeNext(&InterfaceControlUsage::nextInterfaceConfigurationNumber);
}

std::uint32_t UsageTracker::takeInterfaceFontNumber()
{
    return takeNext(&InterfaceControlUsage::nextInterfaceFontNumber);
}

std::uint32_t UsageTracker::takeLayoutNumber()
{
    return takeNext(&LayoutUsage::nextLayoutNumber);
}

std::uint32_t UsageTracker::takeFontNumber()
{
    return takeNext(&FontUsage::nextFontNumber);
}

const std::set<std::uint32_t>& UsageTracker::getLinkedPages(std::uint32_t linkId)
{
    const Archive::ConstObjectPtr<InterfaceControlUsage> record = current<InterfaceControlUsage>();
    if (!record)
        return emptyIdSet();
    const auto found = record->linkedPages.find(linkId);
    return found == record->linkedPages.end() ? emptyIdSet() : found->second;
}

void UsageTracker::setLinkedPage(std::uint32_t linkId, std::uint32_t pageId, bool add)
{
    const Archive::ObjectPtr<InterfaceControlUsage> record = edit<InterfaceControlUsage>();
    if (!record)
        return;
    std::set<std::uint32_t>& pages = record->linkedPages[linkId];
    if (add)
        pages.insert(pageId);
    else
        pages.erase(pageId);
}

std::uint32_t UsageTracker::getLinkedPageCount(std::uint32_t linkId)
{
    return std::uint32_t(getLinkedPages(linkId).size());
}

std::uint32_t UsageTracker::findSlotObjectConfiguration(std::uint32_t objectId)
{
    const Archive::ConstObjectPtr<InterfaceControlUsage> record = current<InterfaceControlUsage>();
    return record ? lookUp(record->slotObjectConfigurations, objectId) : Archive::INVALID_OBJECT;
}

void UsageTracker::setSlotObjectConfiguration(std::uint32_t objectId, std::uint32_t configurationId)
{
    const Archive::ObjectPtr<InterfaceControlUsage> record = edit<InterfaceControlUsage>();
    if (record)
        record->slotObjectConfigurations.emplace(objectId, configurationId);
}

void UsageTracker::removeSlotObject(std::uint32_t objectId)
{
    const Archive::ObjectPtr<InterfaceControlUsage> record = edit<InterfaceControlUsage>();
    if (record)
        record->slotObjectConfigurations.erase(objectId);
}

void UsageTracker::addNamedControl(std::uint32_t configurationId, const QString& name,
                                   std::uint32_t controlId)
{
    const Archive::ObjectPtr<InterfaceControlUsage> record = edit<InterfaceControlUsage>();
    if (record)
        record->namedControls[{configurationId, name}].insert(controlId);
}

void UsageTracker::removeNamedControl(std::uint32_t configurationId, const QString& name,
                                      std::uint32_t controlId)
{
    const Archive::ObjectPtr<InterfaceControlUsage> record = edit<InterfaceControlUsage>();
    if (!record)
        return;
    const auto found = record->namedControls.find({configurationId, name});
    if (found == record->namedControls.end())
        return;
    found->second.erase(controlId);
    if (found->second.empty())
        record->namedControls.erase(found);
}

std::set<std::uint32_t> UsageTracker::getNamedControls(std::uint32_t configurationId,
                                                       const QString& name)
{
    const Archive::ConstObjectPtr<InterfaceControlUsage> record = current<InterfaceControlUsage>();
    if (!record)
        return {};
    const auto found = record->namedControls.find({configurationId, name});
    return found == record->namedControls.end() ? std::set<std::uint32_t>() : found->second;
}

std::map<QString, std::set<std::uint32_t>>
UsageTracker::getNamedControlsOfConfiguration(std::uint32_t configurationId)
{
    std::map<QString, std::set<std::uint32_t>> named;
    const Archive::ConstObjectPtr<InterfaceControlUsage> record = current<InterfaceControlUsage>();
    if (!record)
        return named;
    for (auto at = record->namedControls.lower_bound({configurationId, QString()});
         at != record->namedControls.end() && at->first.first == configurationId; ++at)
        named.emplace(at->first.second, at->second);
    return named;
}

void UsageTracker::addControlAssignments(std::uint32_t configurationId,
                                         const InterfaceControl& control)
{
    for (int slot = 1; slot <= 3; ++slot) {
        const std::uint8_t code = control.elementNumber(slot);
        if (code != InterfaceControl::noElementNumber)
            setControlAssignment(configurationId, code, control.id, std::uint32_t(slot));
    }
}

void UsageTracker::setControlAssignment(std::uint32_t configurationId, std::uint8_t code,
                                        std::uint32_t controlId, std::uint32_t slot)
{
    const Archive::ObjectPtr<InterfaceControlUsage> record = edit<InterfaceControlUsage>();
    if (record)
        record->controlAssignments.emplace(std::make_pair(configurationId, code),
                                           ControlAssignment{controlId, slot});
}

void UsageTracker::removeControlAssignments(std::uint32_t configurationId,
                                            const InterfaceControl& control)
{
    for (int slot = 1; slot <= 3; ++slot) {
        const std::uint8_t code = control.elementNumber(slot);
        if (code != InterfaceControl::noElementNumber)
            removeControlAssignment(configurationId, code);
    }
}

void UsageTracker::removeControlAssignment(std::uint32_t configurationId, std::uint8_t code)
{
    const Archive::ObjectPtr<InterfaceControlUsage> record = edit<InterfaceControlUsage>();
    if (record)
        record->controlAssignments.erase(std::make_pair(configurationId, code));
}

ControlAssignment UsageTracker::findControlAssignment(std::uint32_t configurationId,
                                                      std::uint8_t code)
{
    const Archive::ConstObjectPtr<InterfaceControlUsage> record = current<InterfaceControlUsage>();
    if (!record)
        return ControlAssignment();
    const auto found = record->controlAssignments.find(std::make_pair(configurationId, code));
    return found == record->controlAssignments.end() ? ControlAssignment() : found->second;
}

void UsageTracker::setBackgroundElementOwner(std::uint32_t elementId, std::uint32_t ownerKind,
                                             std::uint32_t ownerId)
{
    const Archive::ObjectPtr<LayoutUsage> record = edit<LayoutUsage>();
    if (record)
        record->backgroundElementOwners.emplace(elementId,
                                                BackgroundElementOwner{0, ownerKind, ownerId});
}

BackgroundElementOwner UsageTracker::getBackgroundElementOwner(std::uint32_t elementId)
{
    const Archive::ConstObjectPtr<LayoutUsage> record = committed<LayoutUsage>();
    if (!record)
        return BackgroundElementOwner();
    const auto found = record->backgroundElementOwners.find(elementId);
    return found == record->backgroundElementOwners.end() ? BackgroundElementOwner()
                                                          : found->second;
}

void UsageTracker::removeBackgroundElement(std::uint32_t elementId)
{
    const Archive::ObjectPtr<LayoutUsage> record = edit<LayoutUsage>();
    if (record)
        record->backgroundElementOwners.erase(elementId);
}

void UsageTracker::addStation(const Station& station)
{
    moveObjectToSpace(placedStationKind, station.id, Archive::INVALID_OBJECT,
                      station.getSpaceLocation().spaceId);
    const auto* touch = dynamic_cast<const TouchStation*>(&station);
    if (!touch)
        return;
    {
        const Archive::ObjectPtr<StationUsage> record = edit<StationUsage>();
        if (record)
            ++record->touchStationCount;
    }
    addStationSkinTags(station.id, skinTagsOf(*touch));
}

void UsageTracker::removeStation(const Station& station)
{
    {
        const Archive::ObjectPtr<SpaceUsage> spaces = edit<SpaceUsage>();
        if (spaces) {
            BitvectorMap& kinds = spaces->members[station.getSpaceLocation().spaceId];
            const auto found = kinds.find(placedStationKind);
            if (found != kinds.end())
                assignBit(found->second, station.id, false);
        }
    }
    const auto* touch = dynamic_cast<const TouchStation*>(&station);
    if (!touch)
        return;
    {
        const Archive::ObjectPtr<StationUsage> record = edit<StationUsage>();
        if (record && record->touchStationCount > 0)
            --record->touchStationCount;
    }
    removeStationSkinTags(station.id, skinTagsOf(*touch));
}

std::uint64_t UsageTracker::getStationCount()
{
    const Archive::ConstObjectPtr<StationUsage> record = committed<StationUsage>();
    return record ? record->touchStationCount : 0;
}

void UsageTracker::setIoModuleUuid(std::uint32_t moduleId, const QUuid& uuid)
{
    const Archive::ObjectPtr<IoModuleUsage> record = edit<IoModuleUsage>();
    if (record)
        record->ioModulesByUuid[uuid] = moduleId;
}

void UsageTracker::removeIoModuleUuid(const QUuid& uuid)
{
    const Archive::ObjectPtr<IoModuleUsage> record = edit<IoModuleUsage>();
    if (record)
        record->ioModulesByUuid.erase(uuid);
}

std::uint32_t UsageTracker::findIoModule(const QUuid& uuid)
{
    const Archive::ConstObjectPtr<IoModuleUsage> record = current<IoModuleUsage>();
    return record ? lookUp(record->ioModulesByUuid, uuid) : Archive::INVALID_OBJECT;
}

bool UsageTracker::hasFreeIoMInstanceNumber(std::uint32_t moduleId)
{
    const Archive::ConstObjectPtr<IoMInstanceUsage> record = current<IoMInstanceUsage>();
    if (!record)
        return false;
    const auto found = record->instanceNumbers.find(moduleId);
    return found != record->instanceNumbers.end() &&
           found->second.usedCount() < found->second.capacity();
}

void UsageTracker::addDmxRecordingUuid(const QUuid& uuid, std::uint32_t recordingId)
{
    const Archive::ObjectPtr<DmxRecordingUsage> record = edit<DmxRecordingUsage>();
    if (record)
        record->dmxRecordingsByUuid.emplace(uuid, recordingId);
}

void UsageTracker::removeDmxRecordingUuid(const QUuid& uuid)
{
    const Archive::ObjectPtr<DmxRecordingUsage> record = edit<DmxRecordingUsage>();
    if (record)
        record->dmxRecordingsByUuid.erase(uuid);
}

std::uint32_t UsageTracker::findDmxRecording(const QUuid& uuid)
{
    const Archive::ConstObjectPtr<DmxRecordingUsage> record = committed<DmxRecordingUsage>();
    return record ? lookUp(record->dmxRecordingsByUuid, uuid) : Archive::INVALID_OBJECT;
}

bool UsageTracker::isDmxRecordingUuidUsed(const QUuid& uuid)
{
    const Archive::ConstObjectPtr<DmxRecordingUsage> record = current<DmxRecordingUsage>();
    return record && record->dmxRecordingsByUuid.count(uuid) != 0;
}

void UsageTracker::updateTextSlotUsage(const std::list<DynamicTextPart>& parts, bool add)
{
    const Archive::ObjectPtr<TextSlotUsage> record = edit<TextSlotUsage>();
    if (!record)
        return;
    std::map<QString, std::uint32_t>& counts = record->textSlotUseCounts;
    for (const DynamicTextPart& part : parts) {
        if (part.kind != DynamicTextPart::Slot)
            continue;
        if (add) {
            ++counts[part.value];
            continue;
        }
        const auto found = counts.find(part.value);
        if (found == counts.end())
            continue;
        if (found->second > 1)
            --found->second;
        else
            counts.erase(found);
    }
}

const std::map<QString, std::uint32_t>& UsageTracker::getTextSlotUseCounts()
{
    static const std::map<QString, std::uint32_t> none;
    const Archive::ConstObjectPtr<TextSlotUsage> record = current<TextSlotUsage>();
    return record ? record->textSlotUseCounts : none;
}

bool UsageTracker::isTextSlotUsed(const QString& name)
{
    const auto& counts = getTextSlotUseCounts();
    const auto found = counts.find(name);
    return found != counts.end() && found->second != 0;
}
