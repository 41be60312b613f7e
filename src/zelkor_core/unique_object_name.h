// Unique names for new objects: a name that an object of the same class already has gets the
// next free numbered form "Name (n)", counting from 2. The object walk comes from the object
// database, which defines `forEachObjectOfClass` for the classes it stores (archive/
// object_class_walk.h); the naming rule itself knows no database.
#pragma once

#include <QRegularExpression>
#include <QString>

#include <cstdint>
#include <functional>

namespace Zelkor {

// Calls the visitor for every object of the class as the calling thread sees it, pending edits
// of its open transaction included, in ascending id order. Defined by the object database.
template <class Object> void forEachObjectOfClass(const std::function<void(const Object&)>& visit);

// The naming rule over the names of the existing objects, fed one at a time.
class UniqueNameSearch
{
public:
    explicit UniqueNameSearch(const QString& requested);

    // The requested name without a trailing " (n)" (any white space before the parenthesis).
    const QString& baseName() const { return m_baseName; }
    // Takes one existing name into account; empty names count for nothing.
    void consider(const QString& name);
    // The requested name when no existing name equals it, else the base name followed by
    // " (" the highest number found plus one ")". The highest number starts at 1, so a bare
    // duplicate gives "(2)"; it is counted in 64 bits, so 4294967295 is followed by 4294967296.
    QString result() const;

private:
    QString m_requested;
    QString m_baseName;
    // The base name, exactly one space, then a parenthesised number at the end.
    QRegularExpression m_numberRx;
    std::uint64_t m_highest = 1;
    bool m_duplicate = false;
};

// The name to give a new object of the class: `getName` reads an existing object's name.
template <class Object, class Name>
QString makeUniqueObjectName(const QString& requested, Name (Object::*getName)() const)
{
    if (requested.isEmpty())
        return requested;
    UniqueNameSearch search(requested);
    forEachObjectOfClass<Object>(
        [&search, getName](const Object& object) { search.consider((object.*getName)()); });
    return search.result();
}

} // namespace Zelkor
