// The one undo command that changes the user-visible number of a project object of class T
// (fixtures, groups, spaces, tag sets, tags, scenes), keeping the usage tracker's number pool
// of T's kind in step: every number given up is freed before any is taken, so objects of one
// command may swap numbers. Redo and undo are one exchange: each entry holds the number to
// release and the number to assign, swapped by every step. Successive renumberings of one
// object merge into one step whose undo restores the number from before the first.
//
// Subclasses choose the pool's owner key (numberOwner) and react to each written number
// (onObjectRenumbered). A command that changes nothing, or wants a number taken or outside the
// pool (100000 and above), is refused by the undo manager.
#pragma once

#include "commands/pending_exchange.h"

#include "appengine/usage_tracker.h"

#include "zelkor_widgets/archive_command.h"
#include "zelkor_widgets/undo_command_id.h"

#include "archive/archive_exception.h"
#include "archive/array_id_for_type.h"
#include "archive/object_access.h"

#include "scheduling/user_object_id.h"

#include <boost/dynamic_bitset.hpp>

#include <QString>

#include <cstdint>
#include <map>
#include <type_traits>
#include <utility>

namespace RenumberAccess {

template <class T, class = void> struct HasUserId : std::false_type
{
};
template <class T>
struct HasUserId<T, std::void_t<decltype(std::declval<const T&>().userId())>> : std::true_type
{
};

// Classes keep their number and name as userId() or userObjectId().
template <class T> const UserObjectId& userIdOf(const T& object)
{
    if constexpr (HasUserId<T>::value)
        return object.userId();
    else
        return object.userObjectId();
}
template <class T> void setUserIdOf(T& object, const UserObjectId& id)
{
    if constexpr (HasUserId<T>::value)
        object.setUserId(id);
    else
        object.setUserObjectId(id);
}

// User numbers lie below this.
constexpr std::uint32_t numberLimit = 100000;

} // namespace RenumberAccess

template <class T> class RenumberObjectsCommand : public ArchiveCommand
{
public:
    struct Renumbering
    {
        std::uint32_t releaseNumber;
        std::uint32_t assignNumber;
    };
    using Renumberings = std::map<Archive::ObjectId, Renumbering>;

    // No entry when the object is missing or already has the number.
    RenumberObjectsCommand(Archive::ObjectId id, std::uint32_t number, const QString& text,
                           QUndoCommand* parent = nullptr)
        : ArchiveCommand(text, parent), arrayId(getArrayIdForType<T>())
    {
        const auto object = Archive::findObject<T>(id);
        if (!object)
            return;
        const std::uint32_t current = RenumberAccess::userIdOf(*object).number();
        if (current != number)
            m_renumberings.values().emplace(id, Renumbering{current, number});
    }

    int id() const override
    {
        static const int commandId = nextUndoCommandId++;
        return commandId;
    }

    bool mergeWith(const QUndoCommand* other) override
    {
        const auto* command = dynamic_cast<const RenumberObjectsCommand*>(other);
        if (!command || command->id() != id() || command->arrayId != arrayId ||
            m_renumberings.skipsNext())
            return false;
        Renumberings& mine = m_renumberings.values();
        const Renumberings& theirs = command->m_renumberings.values();
        if (mine.size() != 1 || theirs.size() != 1 || mine.begin()->first != theirs.begin()->first)
            return false;
        mine.begin()->second.releaseNumber = theirs.begin()->second.releaseNumber;
        return true;
    }

    bool prepare() override
    {
        const Renumberings& entries = m_renumberings.values();
        if (entries.empty())
            return false;
        boost::dynamic_bitset<> released(RenumberAccess::numberLimit);
        for (const auto& [objectId, numbers] : entries)
            if (numbers.releaseNumber < RenumberAccess::numberLimit)
                released.set(numbers.releaseNumber);
        for (const auto& [objectId, numbers] : entries) {
            const std::uint32_t wanted = numbers.assignNumber;
            if (wanted >= RenumberAccess::numberLimit)
                return false;
            if (!released.test(wanted) &&
                !UsageTracker::isIdFree(arrayId, wanted, numberOwner(objectId)))
                return false;
        }
        return true;
    }

    // The entries; after a redo each reads (new, old), after an undo (old, new).
    const Renumberings& renumberings() const { return m_renumberings.values(); }

protected:
    // The owner key filed with a number in the usage tracker.
    virtual std::uint32_t numberOwner(Archive::ObjectId) const { return Archive::INVALID_OBJECT; }
    // After the object's number has been written, once per object and step.
    virtual void onObjectRenumbered(Archive::ObjectId) {}

    void doRedo() override { apply(); }
    void doUndo() override { apply(); }
    void afterCommit() override { m_renumberings.commit(); }
    void onFailure() override { m_renumberings.fail(); }
    void afterExecute() override { m_renumberings.finish(); }

    const Archive::ArrayId arrayId;

private:
    void apply()
    {
        Renumberings* entries = m_renumberings.begin();
        if (!entries)
            return;
        const bool first = state == 0;
        for (const auto& [objectId, numbers] : *entries)
            UsageTracker::releaseId(arrayId, numbers.releaseNumber, numberOwner(objectId));
        for (auto& [objectId, numbers] : *entries) {
            Archive::ObjectPtr<T> object = Archive::editObject<T>(objectId);
            if (!object)
                throw Archive::archive_exception(Archive::ErrorCode::ObjectNotPresent, objectId,
                                                 arrayId);
            UserObjectId userId = RenumberAccess::userIdOf(*object);
            userId.setNumber(numbers.assignNumber);
            RenumberAccess::setUserIdOf(*object, userId);
            UsageTracker::claimId(arrayId, numbers.assignNumber, first, numberOwner(objectId));
            onObjectRenumbered(objectId);
            std::swap(numbers.releaseNumber, numbers.assignNumber);
        }
    }

    PendingExchange<Renumberings> m_renumberings;
};
