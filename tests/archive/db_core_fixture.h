// Small persisted classes and a database fixture shared by the object database tests.
#pragma once

#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"

#include <gtest/gtest.h>

#include <memory>

namespace DbCoreTest {

// Arrays of the test database.
constexpr Archive::ArrayId widgets = 2;
constexpr Archive::ArrayId gadgets = 7;
constexpr Archive::ArrayId small = 9;
constexpr Archive::ArrayId memoryOnly = 12;

class Widget : public Archive::ObjectBase
{
public:
    explicit Widget(int value = 0) : value(value) {}
    Archive::ObjectBase* clone() const override { return new Widget(*this); }
    int value;
};

class Gadget : public Archive::ObjectBase
{
public:
    Archive::ObjectBase* clone() const override { return new Gadget(*this); }
};

} // namespace DbCoreTest

template <> inline Archive::ArrayId getArrayIdForType<DbCoreTest::Widget>()
{
    return DbCoreTest::widgets;
}

template <> inline Archive::ArrayId getArrayIdForType<DbCoreTest::Gadget>()
{
    return DbCoreTest::gadgets;
}

namespace DbCoreTest {

// Creates a database with four arrays (capacity 10 for `small`) and makes it the default;
// destroys it afterwards.
class DatabaseTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static const Archive::ArrayDefinition definitions[] = {
            {int(widgets), 0x80000000u, QStringLiteral("widgets"), 1000},
            {int(gadgets), 0x80000064u, QStringLiteral("gadgets"), 1000},
            {int(small), 0x80000000u, QStringLiteral("small"), 10},
            {int(memoryOnly), 0xBFFFFFFFu, QStringLiteral("memory"), 100},
            {-1, 0, QString(), 0}};
        Archive::DatabaseSettings settings;
        settings.name = QStringLiteral("test");
        dbId = Archive::Database::create(settings, definitions, -1);
        Archive::Database::setDefaultId(dbId);
        db = &Archive::Database::get(dbId);
    }

    void TearDown() override
    {
        if (Archive::Database::exists(dbId))
            Archive::Database::destroy(dbId);
        Archive::Database::setDefaultId(-1);
    }

    // Adds a widget in its own transaction and answers its id.
    Archive::ObjectId addWidget(int value, Archive::ObjectId id = Archive::INVALID_OBJECT,
                                Archive::ArrayId arrayId = widgets)
    {
        Archive::EditTransaction transaction(dbId);
        Archive::addObject(arrayId, id, Archive::ObjectPtr<Widget>::create(value), dbId);
        transaction.commit();
        return id;
    }

    void setValue(Archive::ObjectId id, int value)
    {
        Archive::EditTransaction transaction(dbId);
        Archive::editObject<Widget>(id, dbId)->value = value;
        transaction.commit();
    }

    void removeWidget(Archive::ObjectId id)
    {
        Archive::EditTransaction transaction(dbId);
        Archive::removeObject(widgets, Archive::findObject(widgets, id, dbId), dbId);
        transaction.commit();
    }

    int valueOf(Archive::ObjectId id)
    {
        auto widget = Archive::ConstObjectPtr<Widget>::find(id, dbId);
        return widget ? widget->value : -1;
    }

    int dbId = -1;
    Archive::Database* db = nullptr;
};

// Runs a call and answers the archive error code it raised, or -1.
template <class Call> int errorCodeOf(Call call)
{
    try {
        call();
    } catch (const Archive::archive_exception& e) {
        return e.code;
    }
    return -1;
}

} // namespace DbCoreTest
