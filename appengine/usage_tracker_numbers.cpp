// User numbers: the pools of free numbers per kind (or per parent object) and the number maps of
// fixtures, scenes and stations.
#include "appengine/usage_tracker.h"

namespace {

// A pool found for reading, with the handle that keeps its record alive.
struct PoolView
{
    Archive::ConstObjectPtr<Archive::ObjectBase> record;
    const FreeUserNumbers* pool = nullptr;
};

// A pool of the calling thread's writable copy of its record.
struct PoolEdit
{
    Archive::ObjectPtr<Archive::ObjectBase> record;
    FreeUserNumbers* pool = nullptr;
};

template <class T>
PoolView viewSinglePool(const Archive::ConstObjectPtr<T>& record, FreeUserNumbers T::*member)
{
    PoolView view;
    if (!record) {
        UsageTracker::reportMissingRecord(T::recordId);
        return view;
    }
    view.record = record;
    view.pool = &((*record).*member);
    return view;
}

template <class T>
PoolView viewParentPool(const Archive::ConstObjectPtr<T>& record,
                        FreeUserNumbersByParent T::*member, Archive::ObjectId parent)
{
    PoolView view;
    if (!record) {
        UsageTracker::reportMissingRecord(T::recordId);
        return view;
    }
    const FreeUserNumbersByParent& pools = (*record).*member;
    const auto found = pools.find(parent);
    if (found == pools.end())
        return view;
    view.record = record;
    view.pool = &found->second;
    return view;
}

template <class T> PoolEdit editSinglePool(FreeUserNumbers T::*member)
{
    PoolEdit edit;
    const Archive::ObjectPtr<T> record = editUsageRecord<T>(T::recordId);
    if (!record) {
        UsageTracker::reportMissingRecord(T::recordId);
        return edit;
    }
    edit.record = record;
    edit.pool = &((*record).*member);
    return edit;
}

// createSize 0: an absent parent's pool is only found, never created.
template <class T>
PoolEdit editParentPool(FreeUserNumbersByParent T::*member, Archive::ObjectId parent,
                        std::uint32_t createSize)
{
    PoolEdit edit;
    const Archive::ObjectPtr<T> record = editUsageRecord<T>(T::recordId);
    if (!record) {
        UsageTracker::reportMissingRecord(T::recordId);
        return edit;
    }
    FreeUserNumbersByParent& pools = (*record).*member;
    auto found = pools.find(parent);
    if (found == pools.end()) {
        if (createSize == 0)
            return edit;
        found = pools.emplace(parent, FreeUserNumbers(createSize)).first;
    }
    edit.record = record;
    edit.pool = &found->second;
    return edit;
}

// The reading lookup: the current record, except for spaces (committed).
PoolView viewPool(Archive::ArrayId kind, Archive::ObjectId parent)
{
    switch (kind) {
    case 2:
        return viewSinglePool(currentUsageRecord<FixtureUsage>(FixtureUsage::recordId),
                              &FixtureUsage::userNumbers);
    case 5:
        return viewSinglePool(currentUsageRecord<GroupUsage>(GroupUsage::recordId),
                              &GroupUsage::userNumbers);
    case 6:
        return viewSinglePool(currentUsageRecord<StaticSceneUsage>(StaticSceneUsage::recordId),
                              &StaticSceneUsage::userNumbers);
    case 14:
        return viewSinglePool(currentUsageRecord<TimelineUsage>(TimelineUsage::recordId),
                              &TimelineUsage::userNumbers);
    case 16:
        return viewSinglePool(currentUsageRecord<TriggerUsage>(TriggerUsage::recordId),
                              &TriggerUsage::userNumbers);
    case 19:
        return viewSinglePool(currentUsageRecord<ControllerUsage>(ControllerUsage::recordId),
                              &ControllerUsage::userNumbers);
    case 21:
        return viewSinglePool(
            currentUsageRecord<KinetPowerSupplyUsage>(KinetPowerSupplyUsage::recordId),
            &KinetPowerSupplyUsage::userNumbers);
    case 24:
        return viewParentPool(
            currentUsageRecord<InterfaceControlUsage>(InterfaceControlUsage::recordId),
            &InterfaceControlUsage::pageNumbers, parent);
    case 25:
        return viewParentPool(
            currentUsageRecord<InterfaceControlUsage>(InterfaceControlUsage::recordId),
            &InterfaceControlUsage::pageSwitcherNumbers, parent);
    case 36:
        return viewParentPool(currentUsageRecord<CompositionUsage>(CompositionUsage::recordId),
                              &CompositionUsage::numberPools, parent);
    case 41:
        return viewParentPool(currentUsageRecord<IoMInstanceUsage>(IoMInstanceUsage::recordId),
                              &IoMInstanceUsage::instanceNumbers, parent);
    case 43:
        return viewParentPool(currentUsageRecord<AdjustmentUsage>(AdjustmentUsage::recordId),
                              &AdjustmentUsage::numberPools, parent);
    case 44:
        return viewParentPool(currentUsageRecord<PixtureGroupUsage>(PixtureGroupUsage::recordId),
                              &PixtureGroupUsage::groupNumberPools, parent);
    case 45:
        return viewSinglePool(committedUsageRecord<SpaceUsage>(SpaceUsage::recordId),
                              &SpaceUsage::userNumbers);
    case 46:
        return viewSinglePool(currentUsageRecord<TagUsage>(TagUsage::recordId),
                              &TagUsage::tagSetNumbers);
    case 47:
        return viewParentPool(currentUsageRecord<TagUsage>(TagUsage::recordId),
                              &TagUsage::tagNumbers, parent);
    case 48:
        return viewSinglePool(currentUsageRecord<SceneUsage>(SceneUsage::recordId),
                              &SceneUsage::userNumbers);
    case 50:
        return viewSinglePool(currentUsageRecord<StationUsage>(StationUsage::recordId),
                              &StationUsage::userNumbers);
    case 54:
        return viewSinglePool(currentUsageRecord<PlaybackGroupUsage>(PlaybackGroupUsage::recordId),
                              &PlaybackGroupUsage::userNumbers);
    case 57:
        return viewParentPool(currentUsageRecord<ControllerUsage>(ControllerUsage::recordId),
                              &ControllerUsage::passThroughBusNumbers, parent);
    case pixtureKind:
        return viewParentPool(currentUsageRecord<PixtureUsage>(PixtureUsage::recordId),
                              &PixtureUsage::pixtureNumberPools, parent);
    default:
        return PoolView();
    }
}

// The writing lookup: creates a missing per-parent pool of 100000 numbers, except for module
// instances and eDMX pass-through buses, whose pools come with their module or controller.
PoolEdit editPool(Archive::ArrayId kind, Archive::ObjectId parent)
{
    switch (kind) {
    case 2:
        return editSinglePool(&FixtureUsage::userNumbers);
    case 5:
        return editSinglePool(&GroupUsage::userNumbers);
    case 6:
        return editSinglePool(&StaticSceneUsage::userNumbers);
    case 14:
        return editSinglePool(&TimelineUsage::userNumbers);
    case 16:
        return editSinglePool(&TriggerUsage::userNumbers);
    case 19:
        return editSinglePool(&ControllerUsage::userNumbers);
    case 21:
        return editSinglePool(&KinetPowerSupplyUsage::userNumbers);
    case 24:
        return editParentPool(&InterfaceControlUsage::pageNumbers, parent, usageNumberPoolSize);
    case 25:
        return editParentPool(&InterfaceControlUsage::pageSwitcherNumbers, parent,
                              usageNumberPoolSize);
    case 36:
        return editParentPool(&CompositionUsage::numberPools, parent, usageNumberPoolSize);
    case 41:
        return editParentPool(&IoMInstanceUsage::instanceNumbers, parent, 0);
    case 43:
        return editParentPool(&AdjustmentUsage::numberPools, parent, usageNumberPoolSize);
    case 44:
        return editParentPool(&PixtureGroupUsage::groupNumberPools, parent, usageNumberPoolSize);
    case 45:
        return editSinglePool(&SpaceUsage::userNumbers);
    case 46:
        return editSinglePool(&TagUsage::tagSetNumbers);
    case 47:
        return editParentPool(&TagUsage::tagNumbers, parent, usageNumberPoolSize);
    case 48:
        return editSinglePool(&SceneUsage::userNumbers);
    case 50:
        return editSinglePool(&StationUsage::userNumbers);
    case 54:
        return editSinglePool(&PlaybackGroupUsage::userNumbers);
    case 57:
        return editParentPool(&ControllerUsage::passThroughBusNumbers, parent, 0);
    case pixtureKind:
        return editParentPool(&PixtureUsage::pixtureNumberPools, parent, usageNumberPoolSize);
    default:
        return PoolEdit();
    }
}

bool hasNumberMap(Archive::ArrayId kind)
{
    return kind == 2 || kind == 48 || kind == 50;
}

// The parent of the pool lookup: the number-mapped kinds pass their object id instead.
Archive::ObjectId poolParent(Archive::ArrayId kind, Archive::ObjectId parentOrObject)
{
    return hasNumberMap(kind) ? Archive::INVALID_OBJECT : parentOrObject;
}

template <class T> IdBimap* editNumberMapOf()
{
    const Archive::ObjectPtr<T> record = editUsageRecord<T>(T::recordId);
    if (!record) {
        UsageTracker::reportMissingRecord(T::recordId);
        return nullptr;
    }
    // The database keeps the calling thread's copy alive until its transaction ends.
    return &record->numberOwners;
}

// The number map of the record whose pool was taken for editing (kinds 2, 48 and 50).
IdBimap* numberMapOf(Archive::ArrayId kind, const PoolEdit& edit)
{
    Archive::ObjectBase* record = edit.record.get();
    switch (kind) {
    case 2:
        return &dynamic_cast<FixtureUsage&>(*record).numberOwners;
    case 48:
        return &dynamic_cast<SceneUsage&>(*record).numberOwners;
    case 50:
        return &dynamic_cast<StationUsage&>(*record).numberOwners;
    default:
        return nullptr;
    }
}

IdBimap* editNumberMap(Archive::ArrayId kind)
{
    switch (kind) {
    case 2:
        return editNumberMapOf<FixtureUsage>();
    case 48:
        return editNumberMapOf<SceneUsage>();
    case 50:
        return editNumberMapOf<StationUsage>();
    default:
        return nullptr;
    }
}

template <class T> Archive::ObjectId stepByNumber(Archive::ObjectId id, bool forward)
{
    const Archive::ConstObjectPtr<T> record = currentUsageRecord<T>(T::recordId);
    if (!record) {
        UsageTracker::reportMissingRecord(T::recordId);
        return Archive::INVALID_OBJECT;
    }
    return forward ? record->numberOwners.nextId(id) : record->numberOwners.previousId(id);
}

Archive::ObjectId objectByNumber(Archive::ArrayId kind, Archive::ObjectId id, bool forward)
{
    switch (kind) {
    case 2:
        return stepByNumber<FixtureUsage>(id, forward);
    case 48:
        return stepByNumber<SceneUsage>(id, forward);
    case 50:
        return stepByNumber<StationUsage>(id, forward);
    default:
        return Archive::INVALID_OBJECT;
    }
}

template <class T> void forgetNumberOf(Archive::ObjectId id)
{
    const Archive::ObjectPtr<T> record = editUsageRecord<T>(T::recordId);
    if (!record) {
        UsageTracker::reportMissingRecord(T::recordId);
        return;
    }
    record->numberOwners.eraseId(id);
}

} // namespace

bool UsageTracker::isIdFree(Archive::ArrayId kind, std::uint32_t number, Archive::ObjectId parent)
{
    const PoolView view = viewPool(kind, parent);
    return view.pool && view.pool->isFree(number);
}

std::uint32_t UsageTracker::peekNextFreeId(Archive::ArrayId kind, Archive::ObjectId parent)
{
    const PoolView view = viewPool(kind, parent);
    return view.pool ? view.pool->peekFree() : 0;
}

std::int64_t UsageTracker::nextFreeId(Archive::ArrayId kind, std::uint32_t from, bool forward,
                                      Archive::ObjectId parent)
{
    const PoolView view = viewPool(kind, parent);
    return view.pool ? view.pool->findFree(from, forward) : 0;
}

std::uint32_t UsageTracker::claimNextId(Archive::ArrayId kind, Archive::ObjectId parentOrObject)
{
    const PoolEdit edit = editPool(kind, poolParent(kind, parentOrObject));
    if (!edit.pool)
        return 0;
    const std::uint32_t number = edit.pool->takeFree();
    // The pair is kept also when the pool is full (number 0).
    if (IdBimap* owners = numberMapOf(kind, edit))
        owners->insert(parentOrObject, number);
    return number;
}

void UsageTracker::claimId(Archive::ArrayId kind, std::uint32_t number, bool moveHint,
                           Archive::ObjectId parentOrObject)
{
    const PoolEdit edit = editPool(kind, poolParent(kind, parentOrObject));
    if (!edit.pool)
        return;
    edit.pool->markUsed(number, moveHint);
    if (IdBimap* owners = numberMapOf(kind, edit))
        owners->insert(parentOrObject, number);
}

void UsageTracker::releaseId(Archive::ArrayId kind, std::uint32_t number,
                             Archive::ObjectId parentOrObject)
{
    releaseIds(kind, {{number, parentOrObject}});
}

void UsageTracker::releaseIds(
    Archive::ArrayId kind, const std::vector<std::pair<std::uint32_t, Archive::ObjectId>>& numbers)
{
    // A kind with a number map has one pool; the others have a pool per parent.
    const bool onePool = hasNumberMap(kind);
    PoolEdit edit;
    IdBimap* owners = nullptr;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const auto& [number, parentOrObject] = numbers[i];
        if (i == 0 || !onePool) {
            edit = editPool(kind, poolParent(kind, parentOrObject));
            owners = edit.pool ? numberMapOf(kind, edit) : nullptr;
        }
        if (!edit.pool) {
            if (onePool)
                return;
            continue;
        }
        edit.pool->markFree(number);
        if (owners)
            owners->eraseId(parentOrObject);
    }
}

Archive::ObjectId UsageTracker::nextObjectByNumber(Archive::ArrayId kind, Archive::ObjectId id)
{
    return objectByNumber(kind, id, true);
}

Archive::ObjectId UsageTracker::previousObjectByNumber(Archive::ArrayId kind, Archive::ObjectId id)
{
    return objectByNumber(kind, id, false);
}

void UsageTracker::registerNumberOwner(Archive::ArrayId kind, Archive::ObjectId id,
                                       std::uint32_t number)
{
    if (!hasNumberMap(kind))
        return;
    if (IdBimap* owners = editNumberMap(kind))
        owners->insert(id, number);
}

void UsageTracker::forgetFixtureNumber(Archive::ObjectId fixtureId)
{
    forgetNumberOf<FixtureUsage>(fixtureId);
}

void UsageTracker::forgetSceneNumber(Archive::ObjectId sceneId)
{
    forgetNumberOf<SceneUsage>(sceneId);
}

void UsageTracker::forgetStationNumber(Archive::ObjectId stationId)
{
    forgetNumberOf<StationUsage>(stationId);
}

Archive::ObjectId UsageTracker::findFixtureByNumber(std::uint32_t number)
{
    const auto record = currentUsageRecord<FixtureUsage>(FixtureUsage::recordId);
    if (!record) {
        reportMissingRecord(FixtureUsage::recordId);
        return Archive::INVALID_OBJECT;
    }
    return record->numberOwners.idOf(number);
}

std::uint32_t UsageTracker::getFixtureNumber(Archive::ObjectId fixtureId)
{
    const auto record = currentUsageRecord<FixtureUsage>(FixtureUsage::recordId);
    if (!record) {
        reportMissingRecord(FixtureUsage::recordId);
        return Archive::INVALID_OBJECT;
    }
    return record->numberOwners.secondOf(fixtureId);
}
