// Pixtures, pixture groups and pixel matrices: the numbers of the pixtures and pixture groups of
// each container, the groups of each pixture, the looks that play each pixel matrix and the
// owner of each pixel matrix.
#include "appengine/usage_tracker_access.h"

#include "model/pixture.h"
#include "model/pixture_container.h"
#include "model/pixture_group.h"

using namespace UsageAccess;

namespace {

constexpr std::uint32_t containerPixturePoolSize = 512001;
constexpr std::uint32_t onDemandPixturePoolSize = 100000;
constexpr std::uint32_t fixtureModelKind = 34;

FreeUserNumbers& poolUnder(FreeUserNumbersByParent& pools, std::uint32_t parent, std::uint32_t size)
{
    auto found = pools.find(parent);
    if (found == pools.end())
        found = pools.emplace(parent, FreeUserNumbers(size)).first;
    return found->second;
}

// Every used element of a container, lowest index first.
template <class F> void forEachPixture(const PixtureContainer& container, F&& visit)
{
    for (int index = container.firstUsed(); index >= 0; index = container.nextUsed(index)) {
        const Pixture* element = container.entryAt(index);
        if (element)
            visit(std::uint32_t(index), *element);
    }
}

void changeGroupMembership(PixtureGroupUsage& record, std::uint32_t key, std::uint32_t groupId,
                           bool add)
{
    if (add) {
        setGrowingBit(record.groupsByPixture[key], groupId);
        return;
    }
    const auto found = record.groupsByPixture.find(key);
    if (found == record.groupsByPixture.end())
        return;
    assignBit(found->second, groupId, false);
    if (found->second.none())
        record.groupsByPixture.erase(found);
}

template <class Indices>
void changeGroupMembers(std::uint32_t containerId, const Indices& indices, std::uint32_t groupId,
                        bool add)
{
    const Archive::ObjectPtr<PixtureGroupUsage> record = edit<PixtureGroupUsage>();
    if (!record)
        return;
    for (std::uint32_t index : indices)
        changeGroupMembership(*record, pixtureKey(containerId, index), groupId, add);
}

std::uint32_t stepPixtureByNumber(std::uint32_t key, bool forward)
{
    const Archive::ConstObjectPtr<PixtureUsage> record = committed<PixtureUsage>();
    if (!record)
        return Archive::INVALID_OBJECT;
    const auto maps = record->pixtureNumberMaps.find(UsageTracker::pixtureContainerOfKey(key));
    if (maps == record->pixtureNumberMaps.end())
        return Archive::INVALID_OBJECT;
    const std::uint32_t index = UsageTracker::pixtureIndexOfKey(key);
    return forward ? maps->second.nextId(index) : maps->second.previousId(index);
}

} // namespace

std::uint32_t UsageTracker::pixtureContainerOfKey(std::uint32_t key)
{
    const std::uint32_t container = key & 0xFFu;
    return container == 255u ? Archive::INVALID_OBJECT : container;
}

std::uint32_t UsageTracker::pixtureIndexOfKey(std::uint32_t key)
{
    return key >= 0xFFFFFF00u ? Archive::INVALID_OBJECT : key >> 8;
}

void UsageTracker::addPixtureContainer(const PixtureContainer& container)
{
    {
        const Archive::ObjectPtr<PixtureUsage> pixtures = edit<PixtureUsage>();
        const Archive::ObjectPtr<PixtureGroupUsage> groups = edit<PixtureGroupUsage>();
        if (!pixtures || !groups)
            return;
        poolUnder(pixtures->pixtureNumberPools, container.id, containerPixturePoolSize);
        poolUnder(groups->groupNumberPools, container.id, usageNumberPoolSize);
    }
    forEachPixture(container, [&](std::uint32_t index, const Pixture& element) {
        addPixtureElement(pixtureKey(container.id, index), element);
    });
}

void UsageTracker::removePixtureContainer(const PixtureContainer& container)
{
    forEachPixture(container, [&](std::uint32_t index, const Pixture& element) {
        removePixtureElement(pixtureKey(container.id, index), element);
    });
    const Archive::ObjectPtr<PixtureUsage> pixtures = edit<PixtureUsage>();
    const Archive::ObjectPtr<PixtureGroupUsage> groups = edit<PixtureGroupUsage>();
    if (!pixtures || !groups)
        return;
    pixtures->pixtureNumberPools.erase(container.id);
    groups->groupNumberPools.erase(container.id);
}

void UsageTracker::addPixture(std::uint32_t number, std::uint32_t key)
{
    const Archive::ObjectPtr<PixtureUsage> record = edit<PixtureUsage>();
    if (!record)
        return;
    const std::uint32_t container = pixtureContainerOfKey(key);
    record->pixtureNumberMaps[container].insert(pixtureIndexOfKey(key), number);
    poolUnder(record->pixtureNumberPools, container, onDemandPixturePoolSize)
        .markUsed(number, false);
}

void UsageTracker::removePixture(std::uint32_t number, std::uint32_t key)
{
    const Archive::ObjectPtr<PixtureUsage> record = edit<PixtureUsage>();
    if (!record)
        return;
    const std::uint32_t container = pixtureContainerOfKey(key);
    const auto maps = record->pixtureNumberMaps.find(container);
    if (maps != record->pixtureNumberMaps.end())
        maps->second.eraseId(pixtureIndexOfKey(key));
    poolUnder(record->pixtureNumberPools, container, onDemandPixturePoolSize).markFree(number);
}

void UsageTracker::addPixtureElement(std::uint32_t key, const Pixture& element)
{
    addReference(fixtureModelKind, element.fixtureModelId, pixtureKind, key);
    addPixture(element.number(), key);
}

void UsageTracker::removePixtureElement(std::uint32_t key, const Pixture& element)
{
    removeReference(fixtureModelKind, element.fixtureModelId, pixtureKind, key);
    removePixture(element.number(), key);
}

void UsageTracker::addPixtureGroup(const PixtureGroup& group)
{
    {
        const Archive::ObjectPtr<PixtureGroupUsage> record = edit<PixtureGroupUsage>();
        if (!record)
            return;
        poolUnder(record->groupNumberPools, group.containerId(), usageNumberPoolSize)
            .markUsed(group.number(), true);
    }
    addPixtureGroupMembers(group);
}

void UsageTracker::addPixtureGroupMembers(const PixtureGroup& group)
{
    {
        const Archive::ObjectPtr<PixtureGroupUsage> record = edit<PixtureGroupUsage>();
        if (!record)
            return;
        setGrowingBit(record->groupsByContainer[group.containerId()], group.id);
    }
    setPixtureGroupMembers(group.containerId(), group.members(), group.id, true);
}

void UsageTracker::removePixtureGroup(const PixtureGroup& group)
{
    const Archive::ObjectPtr<PixtureGroupUsage> record = edit<PixtureGroupUsage>();
    if (!record)
        return;
    poolUnder(record->groupNumberPools, group.containerId(), usageNumberPoolSize)
        .markFree(group.number());
    assignBit(record->groupsByContainer[group.containerId()], group.id, false);
    for (std::uint32_t index : group.members())
        changeGroupMembership(*record, pixtureKey(group.containerId(), index), group.id, false);
}

void UsageTracker::setPixtureGroupMembers(std::uint32_t containerId,
                                          const std::vector<std::uint32_t>& indices,
                                          std::uint32_t groupId, bool add)
{
    changeGroupMembers(containerId, indices, groupId, add);
}

void UsageTracker::setPixtureGroupMembersFromBits(std::uint32_t containerId,
                                                  const bitvector& indices, std::uint32_t groupId,
                                                  bool add)
{
    std::vector<std::uint32_t> list;
    forEachSetBit(indices, [&](std::uint32_t index) { list.push_back(index); });
    changeGroupMembers(containerId, list, groupId, add);
}

void UsageTracker::setPixtureGroupMembersFromList(std::uint32_t containerId,
                                                  const std::list<std::uint32_t>& indices,
                                                  std::uint32_t groupId, bool add)
{
    changeGroupMembers(containerId, indices, groupId, add);
}

void UsageTracker::setPixtureGroupMembership(std::uint32_t key, std::uint32_t groupId, bool add)
{
    const Archive::ObjectPtr<PixtureGroupUsage> record = edit<PixtureGroupUsage>();
    if (record)
        changeGroupMembership(*record, key, groupId, add);
}

const bitvector& UsageTracker::getPixtureGroupsOfContainer(std::uint32_t containerId)
{
    const Archive::ConstObjectPtr<PixtureGroupUsage> record = current<PixtureGroupUsage>();
    if (!record)
        return emptyBitvector();
    const auto found = record->groupsByContainer.find(containerId);
    return found == record->groupsByContainer.end() ? emptyBitvector() : found->second;
}

const bitvector& UsageTracker::getGroupsOfPixture(std::uint32_t key)
{
    const Archive::ConstObjectPtr<PixtureGroupUsage> record = current<PixtureGroupUsage>();
    if (!record)
        return emptyBitvector();
    const auto found = record->groupsByPixture.find(key);
    return found == record->groupsByPixture.end() ? emptyBitvector() : found->second;
}

std::uint32_t UsageTracker::getPixtureKeyByNumber(std::uint32_t number, std::uint32_t containerId)
{
    const Archive::ConstObjectPtr<PixtureUsage> record =
        currentUsageRecord<PixtureUsage>(PixtureUsage::recordId);
    if (!record)
        return Archive::INVALID_OBJECT;
    const auto maps = record->pixtureNumberMaps.find(containerId);
    if (maps == record->pixtureNumberMaps.end())
        return Archive::INVALID_OBJECT;
    const std::uint32_t index = maps->second.idOf(number);
    return index == Archive::INVALID_OBJECT ? Archive::INVALID_OBJECT
                                            : pixtureKey(containerId, index);
}

std::uint32_t UsageTracker::getPixtureNumber(std::uint32_t key)
{
    const Archive::ConstObjectPtr<PixtureUsage> record = current<PixtureUsage>();
    if (!record)
        return Archive::INVALID_OBJECT;
    const auto maps = record->pixtureNumberMaps.find(pixtureContainerOfKey(key));
    if (maps == record->pixtureNumberMaps.end())
        return Archive::INVALID_OBJECT;
    return maps->second.secondOf(pixtureIndexOfKey(key));
}

std::uint32_t UsageTracker::nextPixtureByNumber(std::uint32_t key)
{
    return stepPixtureByNumber(key, true);
}

std::uint32_t UsageTracker::previousPixtureByNumber(std::uint32_t key)
{
    return stepPixtureByNumber(key, false);
}

void UsageTracker::updatePixelMatrixUse(std::uint32_t pixelMatrixId, bool add)
{
    const Archive::ObjectPtr<PixelMatrixUsage> record = edit<PixelMatrixUsage>();
    if (!record)
        return;
    if (add) {
        ++record->useCounts[pixelMatrixId];
        return;
    }
    const auto found = record->useCounts.find(pixelMatrixId);
    if (found == record->useCounts.end())
        return;
    if (found->second <= 1)
        record->useCounts.erase(found);
    else
        --found->second;
}

void UsageTracker::setPixelMatrixOwner(std::uint32_t pixelMatrixId, const SamplerOwner& owner)
{
    if (pixelMatrixId == Archive::INVALID_OBJECT)
        return;
    const Archive::ObjectPtr<FixtureSamplerUsage> record = edit<FixtureSamplerUsage>();
    if (record)
        record->samplerOwners[pixelMatrixId] = owner;
}

void UsageTracker::removePixelMatrixOwner(std::uint32_t pixelMatrixId)
{
    if (pixelMatrixId == Archive::INVALID_OBJECT)
        return;
    const Archive::ObjectPtr<FixtureSamplerUsage> record = edit<FixtureSamplerUsage>();
    if (record)
        record->samplerOwners.erase(pixelMatrixId);
}

std::uint64_t UsageTracker::findPixelMatrixOwner(std::uint32_t pixelMatrixId)
{
    const Archive::ConstObjectPtr<FixtureSamplerUsage> record = current<FixtureSamplerUsage>();
    if (!record)
        return ~std::uint64_t(0);
    const auto found = record->samplerOwners.find(pixelMatrixId);
    if (found == record->samplerOwners.end())
        return ~std::uint64_t(0);
    return std::uint64_t(found->second.ownerKind) | (std::uint64_t(found->second.ownerId) << 32);
}

std::uint32_t UsageTracker::nextPixelMatrixNumber()
{
    const Archive::ObjectPtr<PixelMatrixUsage> record = edit<PixelMatrixUsage>();
    return record ? record->nextNumber++ : 0;
}

const std::map<std::uint32_t, std::uint32_t>& UsageTracker::getPixelMatrixUseCounts()
{
    static const std::map<std::uint32_t, std::uint32_t> none;
    const Archive::ConstObjectPtr<PixelMatrixUsage> record = committed<PixelMatrixUsage>();
    return record ? record->useCounts : none;
}
