// Support for the second project model's tests: objects written and read back at a chosen
// archive version, and a database holding the arrays a document of that model uses.
#pragma once

#include "../model_stream_support.h"
#include "support/array_table_database.h"

#include "archive/edit_transaction.h"
#include "archive/object_ptr.h"

#include <QByteArray>

#include <memory>

namespace VobTest {

using ModelTest::Bytes;
using ModelTest::currentVersion;
using ModelTest::readBytes;
using ModelTest::writeBytes;

template <class T> QByteArray objectBytes(const T& object)
{
    return writeBytes([&](OutStream& out) { object.streamOut(out); });
}

// A new object read from the bytes at the version; every byte must be consumed.
template <class T> std::unique_ptr<T> readObjectAt(const QByteArray& bytes, quint16 version)
{
    auto object = std::make_unique<T>();
    EXPECT_TRUE(readBytes(bytes, version, [&](InStream& in) { object->streamIn(in); }));
    return object;
}

// The arrays of a document of the second model: its kinds, and the arrays that its classes
// address (panoramas, the resource manager in memory, users); array 0 holds the rest.
inline const Archive::ArrayDefinition* vobArrayDefinitions()
{
    static const Archive::ArrayDefinition definitions[] = {
        {0, 0x80000000u, QStringLiteral("misc"), 20},
        {1, 0x80000000u, QStringLiteral("project"), 200},
        {2, 0x80000000u, QStringLiteral("panorama"), 200},
        {3, 0x80000000u, QStringLiteral("media_clip"), 200},
        {5, 0x80000000u, QStringLiteral("playlist"), 200},
        {8, 0x80000000u, QStringLiteral("panorama_content"), 5000},
        {9, 0x80000000u, QStringLiteral("media_resources"), 20000},
        {10, 0xBFFFFFFFu, QStringLiteral("resource_manager"), 1},
        {11, 0x80000000u, QStringLiteral("user"), 200},
        {-1, 0, QString(), 0}};
    return definitions;
}

class VobDatabaseTest : public ArrayTableDatabaseTest
{
protected:
    VobDatabaseTest() : ArrayTableDatabaseTest(vobArrayDefinitions(), QStringLiteral("vob test")) {}

    // Adds the object to its array in a committed transaction of its own; answers its id.
    template <class T>
    Archive::ObjectId commitAdd(const T& object, Archive::ArrayId arrayId,
                                Archive::ObjectId id = Archive::INVALID_OBJECT)
    {
        Archive::EditTransaction transaction(dbId);
        Archive::addObject(arrayId, id, Archive::ObjectPtr<T>::create(object), dbId);
        transaction.commit();
        return id;
    }
};

} // namespace VobTest
