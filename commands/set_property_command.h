// The undo command that sets one property on one or several persisted objects of one class.
// It keeps, per object that really changes, the value the next execution writes; redo and undo
// are the same exchange of stored and current values. A command that would change nothing is
// refused by the undo manager (prepare answers false). Commands of one instance merge when both
// are mergeable, read the same property of the same objects and carry equal merge keys.
//
// Use:
//     auto command = std::make_unique<SetPropertyCommand<Space, QString, const QString&>>(
//         id, name, &Space::name, tr("Rename Space"), &Space::setName, true);
//     undoManager.push(command);
#pragma once

#include "zelkor_widgets/archive_command.h"
#include "zelkor_widgets/undo_command_id.h"

#include "archive/object_access.h"
#include "archive/object_key.h"

#include "zelkor_core/containers/bitvector.h"

#include <QString>

#include <map>
#include <type_traits>
#include <utility>

template <class Object, class Value, class Arg> class SetPropertyCommand : public ArchiveCommand
{
public:
    using ValueGetter = Value (Object::*)() const;
    using ReferenceGetter = const Value& (Object::*)() const;
    using Setter = void (Object::*)(Arg);

    // One object; INVALID_OBJECT gives a command that changes nothing.
    template <class Getter>
    SetPropertyCommand(Archive::ObjectId id, const Value& value, Getter getter, const QString& text,
                       Setter setter, bool mergeable, int mergeKey = -1,
                       QUndoCommand* parent = nullptr)
        : SetPropertyCommand(singleId(id), value, getter, text, setter, mergeable, mergeKey, parent)
    {
    }

    // Several objects by id.
    template <class Getter>
    SetPropertyCommand(const bitvector& ids, const Value& value, Getter getter, const QString& text,
                       Setter setter, bool mergeable, int mergeKey = -1,
                       QUndoCommand* parent = nullptr)
        : ArchiveCommand(text, parent), m_setter(setter), m_mergeable(mergeable),
          m_mergeKey(mergeKey)
    {
        static_assert(std::is_same<Getter, ValueGetter>::value ||
                          std::is_same<Getter, ReferenceGetter>::value,
                      "the getter is a const member function returning the value");
        if constexpr (std::is_same<Getter, ValueGetter>::value)
            m_valueGetter = getter;
        else
            m_referenceGetter = getter;
        for (auto bit = ids.find_first(); bit != bitvector::npos; bit = ids.find_next(bit)) {
            const auto id = Archive::ObjectId(bit);
            const Archive::ConstObjectPtr<Object> object = Archive::findObject<Object>(id);
            if (object && !(read(*object) == value))
                m_pending.emplace(id, value);
        }
    }

    // Refused by the undo manager when no object changes.
    bool prepare() override { return !m_pending.empty(); }

    int id() const override
    {
        static const int commandId = nextUndoCommandId++;
        return commandId;
    }

    bool mergeWith(const QUndoCommand* other) override
    {
        if (other->id() != id())
            return false;
        const auto* command = dynamic_cast<const SetPropertyCommand*>(other);
        if (!command || !m_mergeable || !command->m_mergeable)
            return false;
        // After a failed step this command's values no longer match the objects; absorbing a
        // newer edit would make its undo skip that edit.
        if (m_skipNext)
            return false;
        if (m_valueGetter != command->m_valueGetter ||
            m_referenceGetter != command->m_referenceGetter)
            return false;
        if (m_pending.size() != command->m_pending.size())
            return false;
        auto b = command->m_pending.cbegin();
        for (auto a = m_pending.cbegin(); a != m_pending.cend(); ++a, ++b)
            if (a->first != b->first)
                return false;
        return m_mergeKey == command->m_mergeKey;
    }

    // The objects the command changes, with the value its next execution writes.
    const std::map<Archive::ObjectId, Value>& pendingValues() const { return m_pending; }

protected:
    void doRedo() override { exchange(); }
    void doUndo() override { exchange(); }
    // The exchanged values replace the stored ones only once the edit has committed. A failed
    // step leaves the objects unchanged while the stack moves on: the objects then already hold
    // what the next step would write, and that step is skipped. A failure reported after the
    // commit (by the after-edit hook) leaves the committed step standing.
    void afterCommit() override
    {
        m_committed = true;
        if (!m_skipNext)
            m_pending.swap(m_exchanged);
        m_exchanged.clear();
        m_skipNext = false;
    }
    void onFailure() override
    {
        m_exchanged.clear();
        if (!m_committed)
            m_skipNext = !m_skipNext;
    }
    void afterExecute() override { m_committed = false; }

private:
    static bitvector singleId(Archive::ObjectId id)
    {
        bitvector ids;
        if (id != Archive::INVALID_OBJECT) {
            ids.resize(std::size_t(id) + 1);
            ids.set(id);
        }
        return ids;
    }

    Value read(const Object& object) const
    {
        return m_valueGetter ? (object.*m_valueGetter)() : (object.*m_referenceGetter)();
    }

    void exchange()
    {
        if (m_skipNext)
            return;
        m_exchanged = m_pending;
        for (auto& [id, value] : m_exchanged) {
            Archive::ObjectPtr<Object> object = Archive::editObject<Object>(id);
            if (!object)
                continue;
            Value current = read(*object);
            ((*object).*m_setter)(value);
            value = std::move(current);
        }
    }

    std::map<Archive::ObjectId, Value> m_pending;
    std::map<Archive::ObjectId, Value> m_exchanged;
    ValueGetter m_valueGetter = nullptr;
    ReferenceGetter m_referenceGetter = nullptr;
    Setter m_setter;
    bool m_mergeable;
    int m_mergeKey;
    bool m_skipNext = false;
    // The running step has committed.
    bool m_committed = false;
};
