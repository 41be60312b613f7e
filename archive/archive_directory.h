// A persisted directory: an object of typed array 0 that numbers the objects of class T in typed
// array N. It is edited and committed like any other object, so numbering changes are undone and
// redone together with the objects they number.
//
// Use: get the writable directory with `Archive::editObject` on array 0 inside the transaction,
// keep it only when it is of the expected class, then add, remove or restore through it. Each
// instantiation gives its registry code by specialising `staticTypeCode`:
//     template <> int Archive::ArchiveDirectory<Trigger, 16u>::staticTypeCode() { return 170; }
#pragma once

#include "archive/archive_exception.h"
#include "archive/directory.h"
#include "archive/in_stream.h"
#include "archive/object_access.h"
#include "archive/object_iterator_base.h"
#include "archive/out_stream.h"
#include "archive/registry.h"

#include <cmath>
#include <stdexcept>

namespace Archive {

template <class T, ArrayId N> class ArchiveDirectory : public ObjectBase, public Directory<T, N>
{
public:
    ArchiveDirectory() = default;
    ArchiveDirectory(const ArchiveDirectory&) = default;
    ~ArchiveDirectory() override = default;

    static int staticTypeCode();

    // The object part in tag 52 (nothing of its own), then the two maps in tag 53.
    void streamIn(InStream& in) override
    {
        in.readOpeningTag(Codes::ObjectBase);
        ObjectBase::streamIn(in);
        in.readClosingTag(Codes::ObjectBase);
        in.readOpeningTag(Codes::DirectoryBase);
        this->readMaps(in);
        in.readClosingTag(Codes::DirectoryBase);
    }
    void streamOut(OutStream& out) const override
    {
        out.writeOpeningTag(Codes::ObjectBase, true);
        ObjectBase::streamOut(out);
        out.writeClosingTag(Codes::ObjectBase);
        out.writeOpeningTag(Codes::DirectoryBase, true);
        this->writeMaps(out);
        out.writeClosingTag(Codes::DirectoryBase);
    }
    int typeCode() const override { return staticTypeCode(); }
    ObjectBase* clone() const override
    {
        auto* copy = new ArchiveDirectory(*this);
        copy->id = INVALID_OBJECT;
        return copy;
    }

    // Adds the object to array N under a number; `anyNumber` (+inf) takes the next free one.
    // Code 28 when the number is taken (nothing added, no id reserved). Answers the number used.
    decimal add(ObjectPtr<T> object, ObjectId& id, int dbId, decimal number)
    {
        checkNumber(number);
        if (number == DirectoryBase::anyNumber)
            number = this->nextFreeNumber();
        else if (this->containsNumber(number))
            throw archive_exception(ErrorCode::DirectoryNumberUsed, INVALID_OBJECT, N);
        addObject(N, id, ObjectPtr<ObjectBase>(object), dbId);
        this->insert(number, id);
        return number;
    }

    // Removes the object under the number from array N; an empty handle (and no change) when
    // the number is not in the directory.
    ConstObjectPtr<T> removeByNumber(int dbId, decimal number)
    {
        const ObjectId id = this->idForNumber(number);
        if (id == INVALID_OBJECT)
            return ConstObjectPtr<T>();
        const ConstObjectPtr<T> object(findObject(N, id, dbId));
        removeObject(N, ConstObjectPtr<ObjectBase>(object), dbId);
        this->eraseNumber(number);
        return object;
    }

    // Puts a removed object back into array N under the number. Code 29 for an empty handle,
    // code 28 when the number is taken. Undo passes expected 0xFFFFFFFF.
    decimal restore(ConstObjectPtr<T> object, std::uint32_t expected, int dbId, decimal number)
    {
        if (!object)
            throw archive_exception(ErrorCode::DirectoryRestoredInvalid, INVALID_OBJECT, N);
        checkNumber(number);
        if (!std::isfinite(number) || this->containsNumber(number))
            throw archive_exception(ErrorCode::DirectoryNumberUsed, object.id(), N);
        restoreObject(N, ConstObjectPtr<ObjectBase>(object), expected, dbId);
        this->insert(number, object.id());
        return number;
    }

    // Walks the directory in number order, with the object of each id as the caller sees it
    // (committed, or with the calling thread's pending edits).
    class Iterator
    {
    public:
        Iterator(const ArchiveDirectory& directory, bool withPendingEdits, int dbId = 0)
            : m_numbers(&directory.numbers()), m_position(m_numbers->begin()),
              m_array(&requireArray(dbId)), m_withPendingEdits(withPendingEdits)
        {
        }
        bool atEnd() const { return m_position == m_numbers->end(); }
        void next() { ++m_position; }
        // +inf after the last entry.
        decimal number() const { return atEnd() ? DirectoryBase::anyNumber : m_position->first; }
        ConstObjectPtr<T> object() const
        {
            if (atEnd())
                return ConstObjectPtr<T>();
            const ObjectId id = m_position->second;
            return ConstObjectPtr<T>(m_withPendingEdits
                                         ? ObjectIteratorBase::seekWithPendingEdits(*m_array, id)
                                         : ObjectIteratorBase::seekCommitted(*m_array, id));
        }

    private:
        static ObjectArray& requireArray(int dbId)
        {
            ObjectArray* array = getArray(N, dbId);
            if (!array)
                throw archive_exception(ErrorCode::ArrayNotPresent, INVALID_OBJECT, N);
            return *array;
        }

        const DirectoryBase::NumberMap* m_numbers;
        DirectoryBase::NumberMap::const_iterator m_position;
        ObjectArray* m_array;
        bool m_withPendingEdits;
    };

private:
    // NaN and -inf are no numbers a directory can hold or search for.
    static void checkNumber(decimal number)
    {
        if (std::isnan(number) || number == -DirectoryBase::anyNumber)
            throw std::invalid_argument("Invalid directory number");
    }
};

} // namespace Archive
