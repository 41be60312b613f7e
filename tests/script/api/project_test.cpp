// Scripts read the open project: nil without one; its name, author and database UUID; the
// database file's time as the upload date; a value of another database refused; the
// replication's name and UUID; the site in decimal degrees with south and west negative; and the
// project's GMT offset.
#include "script_api_test_state.h"

#include "script/api/replication.h"
#include "script/api/script_project.h"

#include "archive/database.h"
#include "model/project_properties.h"
#include "model/project_replication.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ProjectTests {

class ProjectTest : public ScriptApiTest::ScriptObjectsTest
{
protected:
    void addProperties(std::uint8_t southFlag)
    {
        auto properties = Archive::ObjectPtr<ProjectProperties>::create();
        LocationData site;
        site.latitude = GeoCoord(southFlag, 51, 30, 36);
        site.longitude = GeoCoord(1, 0, 7, 12);
        site.utcOffset = -300;
        properties->setLocationData(site);
        addCommitted(properties, 0);
    }
};

TEST_F(ProjectTest, NoProjectPropertiesMeansNil)
{
    EXPECT_EQ(eval("return tostring(get_current_project()) .. tostring(get_location()) .. "
                   "tostring(get_current_replication()) .. time.gmt_offset"),
              "nilnilnil0");
}

TEST_F(ProjectTest, LocationInDecimalDegrees)
{
    addProperties(0);
    EXPECT_EQ(eval("local l = get_location() return string.format('%.2f %.2f', l.lat, l.long)"),
              "51.51 -0.12");
    EXPECT_EQ(eval("return time.gmt_offset"), "-300");
}

TEST_F(ProjectTest, SouthernLatitudeIsNegative)
{
    addProperties(1);
    EXPECT_EQ(eval("return string.format('%.2f', get_location().lat)"), "-51.51");
}

TEST_F(ProjectTest, CurrentProject)
{
    addProperties(0);
    const QUuid uuid = Archive::Database::uuid(0);
    EXPECT_EQ(eval("return get_current_project().unique_id"),
              uuid.isNull() ? std::string("No Project Loaded") : uuid.toString().toStdString());
    EXPECT_EQ(eval("local p = get_current_project() return type(p.name) .. type(p.author) .. "
                   "type(p.filename) .. type(p.upload_date)"),
              "stringstringstringuserdata");
    EXPECT_EQ(
        eval("return get_current_project().upload_date.utc_timestamp"),
        std::to_string(DateTime::fromTimeT(Archive::Database::fileModifiedTime(0)).toTimeT()));
    EXPECT_NE(eval("get_current_project().name = 'x'").find("read-only"), std::string::npos);
}

// The upload date is the modification time of the database's file (a database saved as one
// file, made for the test since the fixture's has no file name suffix).
TEST_F(ProjectTest, UploadDateIsTheFileTime)
{
    Archive::DatabaseSettings settings;
    settings.name = QStringLiteral("saved project");
    settings.binarySuffix = QStringLiteral("quib");
    settings.streamVersion = 738;
    const int saved = Archive::Database::create(settings, engineArrays(), -1);
    Archive::Database::setDefaultId(saved);
    {
        Archive::EditTransaction transaction(saved);
        Archive::ObjectId id = ProjectProperties::singletonId;
        Archive::addObject(getArrayIdForType<ProjectProperties>(), id,
                           Archive::ObjectPtr<ProjectProperties>::create(), saved);
        transaction.commit();
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("project.quib"));
    Archive::Database::saveAs(file, 738, 1, 1, nullptr, saved);
    const QDateTime stamp = QDateTime::fromSecsSinceEpoch(1735913109); // 2025-01-03 14:05:09 UTC
    {
        QFile handle(file);
        ASSERT_TRUE(handle.open(QIODevice::ReadWrite));
        ASSERT_TRUE(handle.setFileTime(stamp, QFileDevice::FileModificationTime));
    }
    EXPECT_EQ(eval("return get_current_project().upload_date.utc_timestamp"), "1735913109");
    Archive::Database::setDefaultId(dbId);
    Archive::Database::destroy(saved);
}

// A Project value made while another database was open has its upload date refused; its other
// members never fail, and read nothing of the open project's texts. One of the open database
// is read.
TEST_F(ProjectTest, ValueOfAnotherDatabaseIsNotOpen)
{
    addProperties(0);
    LuaBind::push(L, ScriptApi::Project{QUuid::createUuid()});
    lua_setglobal(L, "stale");
    LuaBind::push(L, ScriptApi::Project{Archive::Database::uuid(0)});
    lua_setglobal(L, "current");
    EXPECT_EQ(eval("return stale.upload_date"), "error: Project not open");
    EXPECT_EQ(eval("return '[' .. stale.name .. stale.author .. stale.filename .. ']'"), "[]");
    EXPECT_EQ(eval("return stale.unique_id"), eval("return current.unique_id"));
    EXPECT_EQ(eval("return type(current.name)"), "string");
}

// Without project properties (the project closed) only the upload date fails.
TEST_F(ProjectTest, MembersOfAClosedProjectNeverFailButTheUploadDate)
{
    addProperties(0);
    eval("kept = get_current_project()");
    {
        Archive::EditTransaction transaction(dbId);
        Archive::removeObject(
            getArrayIdForType<ProjectProperties>(),
            Archive::ConstObjectPtr<ProjectProperties>::find(ProjectProperties::singletonId, dbId),
            dbId);
        transaction.commit();
    }
    ASSERT_EQ(eval("return tostring(get_current_project())"), "nil");
    EXPECT_EQ(eval("return '[' .. kept.name .. kept.author .. kept.filename .. ']'"), "[]");
    EXPECT_EQ(eval("return type(kept.unique_id)"), "string");
    EXPECT_EQ(eval("return kept.upload_date"), "error: Invalid Project");
}

TEST_F(ProjectTest, ReplicationNameAndUuid)
{
    const QUuid uuid = QUuid::createUuid();
    addCommitted(Archive::ObjectPtr<ProjectReplication>::create(QStringLiteral("Main"), uuid), 0);
    LuaBind::push(L, ScriptApi::Replication(0));
    lua_setglobal(L, "r");
    LuaBind::push(L, ScriptApi::Replication(5));
    lua_setglobal(L, "gone");
    EXPECT_EQ(eval("return r.name .. ' ' .. r.unique_id .. ' [' .. gone.unique_id .. ']'"),
              "Main " + uuid.toString().toStdString() + " []");
    EXPECT_NE(eval("r.name = 'x'").find("read-only"), std::string::npos);
    open(0);
    lua_settop(L, 0);
    EXPECT_EQ(luaL_getmetatable(L, "Replication"), LUA_TNIL);
}

} // namespace ProjectTests
