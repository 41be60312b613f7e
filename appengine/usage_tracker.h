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
#include <set>
#include <vector>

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

    // The one debug line of a call that finds no record (used by the tracker's own sources).
    static void reportMissingRecord(Archive::ObjectId recordId);
};
