// The unique-name rule over static scenes: committed names and names pending in the open
// transaction.
#include "operations/unique_names.h"

#include "model/programming/static_scene.h"

#include "archive/array_definition.h"
#include "archive/database.h"
#include "archive/database_settings.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"
#include "zelkor_core/unique_object_name.h"

#include <gtest/gtest.h>

#include <QStringList>

namespace {

class UniqueNamesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        static const Archive::ArrayDefinition definitions[] = {
            {6, 0xBFFFFFFFu, QStringLiteral("static_scene"), 500}, {-1, 0, QString(), 0}};
        Archive::DatabaseSettings settings;
        settings.name = QStringLiteral("unique names test");
        dbId = Archive::Database::create(settings, definitions, -1);
        Archive::Database::setDefaultId(dbId);
    }
    void TearDown() override
    {
        if (Archive::Database::exists(dbId))
            Archive::Database::destroy(dbId);
        Archive::Database::setDefaultId(-1);
    }

    void addScene(const QString& name)
    {
        auto scene = Archive::ObjectPtr<StaticScene>::create();
        scene->setUserObjectId(UserObjectId(0, name));
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(6, id, scene, dbId);
    }
    void addCommitted(const QStringList& names)
    {
        Archive::EditTransaction transaction(dbId);
        for (const QString& name : names)
            addScene(name);
        transaction.commit();
    }

    int dbId = -1;
};

struct UniqueNameCase
{
    const char* requested;
    QStringList existing;
    const char* expected;
};

TEST_F(UniqueNamesTest, FollowsTheWholeTable)
{
    const QString twoSpaces = QStringLiteral("Scene  (7)");
    const UniqueNameCase cases[] = {
        {"Scene", {"Scene"}, "Scene (2)"},
        {"Scene", {"Scene", "Scene (5)"}, "Scene (6)"},
        {"Scene", {"Scene", "Scene (2)"}, "Scene (3)"},
        {"Scene (2)", {"Scene (2)"}, "Scene (3)"},
        {"Scene", {"Scene (3)"}, "Scene"},
        {"scene", {"Scene"}, "scene"},
        {"Scene", {"Scene", "Old Scene (9)"}, "Scene (10)"},
        {"Scene", {"Scene", twoSpaces}, "Scene (2)"},
        {"Scene", {"Scene", "Scene (99999999999)"}, "Scene (2)"},
        {"", {"Scene", ""}, ""},
        {"", {}, ""},
        // The suffix stripping takes any white space, the count exactly one space.
        {"Scene\t(4)", {"Scene\t(4)", "Scene (8)"}, "Scene (9)"},
        // A name that is only a suffix strips to an empty base.
        {" (3)", {" (3)"}, " (4)"},
        // Only the last suffix is stripped.
        {"Scene (2) (3)", {"Scene (2) (3)"}, "Scene (2) (4)"},
        // The base name is matched literally, not as a pattern.
        {"A.B", {"A.B", "AxB (6)"}, "A.B (2)"},
        // Counted in 64 bits: the largest 32-bit number is followed by the next, not by 0.
        {"Scene", {"Scene", "Scene (4294967295)"}, "Scene (4294967296)"},
        {"Scene", {"Scene", "Scene (4294967296)"}, "Scene (2)"},
    };
    for (const UniqueNameCase& c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1 | %2").arg(c.requested, c.existing.join('|')).toStdString());
        Archive::EditTransaction transaction(dbId);
        for (const QString& name : c.existing)
            addScene(name);
        EXPECT_EQ(PendaxOperations::makeUniqueStaticSceneName(QString::fromUtf8(c.requested)),
                  QString::fromUtf8(c.expected));
        // Rolled back: every case starts from an empty array.
    }
}

TEST_F(UniqueNamesTest, CountsNamesPendingInTheOpenTransaction)
{
    addCommitted({"Scene"});
    Archive::EditTransaction transaction(dbId);
    addScene(QStringLiteral("Scene (4)"));
    EXPECT_EQ(PendaxOperations::makeUniqueStaticSceneName(QStringLiteral("Scene")),
              QStringLiteral("Scene (5)"));
}

TEST_F(UniqueNamesTest, AnObjectRenamedInTheTransactionNoLongerCounts)
{
    addCommitted({"Scene", "Scene (7)"});
    Archive::EditTransaction transaction(dbId);
    auto scene = Archive::ObjectPtr<StaticScene>::edit(1, dbId);
    ASSERT_TRUE(scene);
    scene->setUserObjectId(UserObjectId(0, QStringLiteral("Other")));
    EXPECT_EQ(PendaxOperations::makeUniqueStaticSceneName(QStringLiteral("Scene")),
              QStringLiteral("Scene (2)"));
}

TEST_F(UniqueNamesTest, AnObjectRemovedInTheTransactionNoLongerCounts)
{
    addCommitted({"Scene"});
    Archive::EditTransaction transaction(dbId);
    Archive::removeObject(6, Archive::findObject(6, 0, dbId), dbId);
    EXPECT_EQ(PendaxOperations::makeUniqueStaticSceneName(QStringLiteral("Scene")),
              QStringLiteral("Scene"));
}

TEST(UniqueNameSearchTest, StripsTheLastSuffixWithItsWhiteSpace)
{
    EXPECT_EQ(Zelkor::UniqueNameSearch(QStringLiteral("Scene \t (12)")).baseName(),
              QStringLiteral("Scene"));
    EXPECT_EQ(Zelkor::UniqueNameSearch(QStringLiteral("Scene(12)")).baseName(),
              QStringLiteral("Scene(12)"));
    EXPECT_EQ(Zelkor::UniqueNameSearch(QStringLiteral("Scene (12) x")).baseName(),
              QStringLiteral("Scene (12) x"));
}

} // namespace
