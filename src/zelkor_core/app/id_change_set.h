// Object ids grouped by typed array: the value type of the selection manager's change signal.
#pragma once

#include "archive/object_base.h"
#include "zelkor_core/containers/bitvector.h"

#include <QMetaType>
#include <functional>
#include <map>

class IdChangeSet
{
public:
    using Map = std::map<Archive::ArrayId, bitvector>;

    // Walks the ids of the arrays the visitor wants.
    class Visitor
    {
    public:
        virtual bool wantsArray(Archive::ArrayId arrayId) = 0;
        virtual void visitId(Archive::ArrayId arrayId, Archive::ObjectId objectId) = 0;

    protected:
        ~Visitor() = default;
    };

    IdChangeSet() = default;
    explicit IdChangeSet(Map arrays) : m_arrays(std::move(arrays)) {}

    // Whether the array has an entry (its bits are not examined).
    bool contains(Archive::ArrayId arrayId) const { return m_arrays.count(arrayId) != 0; }
    bool isEmpty() const { return m_arrays.empty(); }
    // Arrays in ascending id order; visitId for every set id of each wanted array, ascending.
    void accept(Visitor& visitor) const;
    // fn(bits) when the array has an entry.
    void forArray(Archive::ArrayId arrayId, const std::function<void(const bitvector&)>& fn) const;
    const Map& arrays() const { return m_arrays; }

private:
    Map m_arrays;
};

Q_DECLARE_METATYPE(IdChangeSet)
