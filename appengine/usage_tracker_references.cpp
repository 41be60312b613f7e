// References between objects, for the ten tracked kinds: one reference map per referenced kind,
// in that kind's usage record.
#include "appengine/usage_tracker.h"

namespace {

template <class T> ReferenceMap* editReferencesOf()
{
    const Archive::ObjectPtr<T> record = editUsageRecord<T>(T::recordId);
    if (!record) {
        UsageTracker::reportMissingRecord(T::recordId);
        return nullptr;
    }
    // The database keeps the calling thread's copy alive until its transaction ends.
    return &record->references;
}

template <class T> const ReferenceMap* currentReferencesOf()
{
    const Archive::ConstObjectPtr<T> record = currentUsageRecord<T>(T::recordId);
    if (!record) {
        UsageTracker::reportMissingRecord(T::recordId);
        return nullptr;
    }
    // The committed record, or the calling thread's copy, stays alive in the database until
    // the record next changes.
    return &record->references;
}

// Dispatches on the referenced kind; null for an untracked one.
template <template <class> class Select>
auto referencesFor(std::uint32_t kind) -> decltype(Select<GroupUsage>::get())
{
    switch (kind) {
    case 5:
        return Select<GroupUsage>::get();
    case 6:
        return Select<StaticSceneUsage>::get();
    case 12:
        return Select<DaliInterfaceUsage>::get();
    case 14:
        return Select<TimelineUsage>::get();
    case 16:
        return Select<TriggerUsage>::get();
    case 29:
        return Select<TriggerScriptUsage>::get();
    case 34:
        return Select<FixtureModelUsage>::get();
    case 40:
        return Select<IoModuleUsage>::get();
    case 41:
        return Select<IoMInstanceUsage>::get();
    case 54:
        return Select<PlaybackGroupUsage>::get();
    default:
        return nullptr;
    }
}

template <class T> struct EditReferences
{
    static ReferenceMap* get() { return editReferencesOf<T>(); }
};

template <class T> struct CurrentReferences
{
    static const ReferenceMap* get() { return currentReferencesOf<T>(); }
};

bool isTrackedReferenceKind(std::uint32_t kind)
{
    switch (kind) {
    case 5:
    case 6:
    case 12:
    case 14:
    case 16:
    case 29:
    case 34:
    case 40:
    case 41:
    case 54:
        return true;
    default:
        return false;
    }
}

} // namespace

void UsageTracker::addReference(std::uint32_t kind, std::uint32_t referencedId,
                                std::uint32_t userKind, std::uint32_t userId)
{
    if (referencedId == Archive::INVALID_OBJECT || !isTrackedReferenceKind(kind))
        return;
    if (ReferenceMap* references = referencesFor<EditReferences>(kind))
        addReferenceEntry(*references, ReferenceKey{referencedId, userKind}, userId);
}

void UsageTracker::removeReference(std::uint32_t kind, std::uint32_t referencedId,
                                   std::uint32_t userKind, std::uint32_t userId)
{
    removeReferences(kind, userKind, {{referencedId, userId}});
}

void UsageTracker::removeReferences(
    std::uint32_t kind, std::uint32_t userKind,
    const std::vector<std::pair<std::uint32_t, std::uint32_t>>& references)
{
    if (!isTrackedReferenceKind(kind))
        return;
    // Only the triples the record holds; nothing is taken for editing when it holds none.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> held;
    const ReferenceMap* current = nullptr;
    for (const auto& [referencedId, userId] : references) {
        if (referencedId == Archive::INVALID_OBJECT)
            continue;
        if (!current && !(current = referencesFor<CurrentReferences>(kind)))
            return;
        const auto found = current->find(ReferenceKey{referencedId, userKind});
        if (found != current->end() && found->second.count(userId) != 0)
            held.emplace_back(referencedId, userId);
    }
    if (held.empty())
        return;
    if (ReferenceMap* editable = referencesFor<EditReferences>(kind))
        for (const auto& [referencedId, userId] : held)
            removeReferenceEntry(*editable, ReferenceKey{referencedId, userKind}, userId);
}

const std::set<std::uint32_t>&
UsageTracker::getReferences(std::uint32_t kind, std::uint32_t referencedId, std::uint32_t userKind)
{
    if (!isTrackedReferenceKind(kind))
        return emptyIdSet();
    const ReferenceMap* references = referencesFor<CurrentReferences>(kind);
    if (!references)
        return emptyIdSet();
    const auto found = references->find(ReferenceKey{referencedId, userKind});
    return found == references->end() ? emptyIdSet() : found->second;
}

bool UsageTracker::isReferenced(std::uint32_t kind, std::uint32_t referencedId)
{
    if (!isTrackedReferenceKind(kind))
        return false;
    const ReferenceMap* references = referencesFor<CurrentReferences>(kind);
    return references && hasReferenceTo(*references, referencedId);
}
