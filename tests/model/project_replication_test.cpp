// Project replications and the RDM test schedules: display names, the stored forms (the map
// from version 604, one schedule under the key -1 before), the entry operations and clones.
#include "array_database_fixture.h"
#include "model_stream_support.h"

#include "model/project_replication.h"
#include "model/rdm_project_properties.h"

#include <QUuid>

#include <memory>

using namespace ModelTest;

// A database with the replication array.
class ReplicationDatabaseTest : public ModelTest::ArrayDatabaseTest
{
protected:
    const Archive::ArrayDefinition* arrayDefinitions() const override
    {
        static const Archive::ArrayDefinition definitions[] = {
            {42, 0xBFFFFFFFu, QStringLiteral("project_replication"), 100}, {-1, 0, QString(), 0}};
        return definitions;
    }
};

TEST_F(ReplicationDatabaseTest, DisplayNamesOfNamedUnnamedAndMissingReplications)
{
    add(ProjectReplication(QString(), Archive::Database::uuid(dbId)), 0);
    add(ProjectReplication(), 4);
    add(ProjectReplication(QStringLiteral("Harbour site"), QUuid::createUuid()), 5);

    struct Case
    {
        std::uint32_t id;
        const char* name;
        bool defaulted;
    };
    const Case cases[] = {{0, "Default", true},
                          {4, "Replication 4", true},
                          {5, "Harbour site", false},
                          {6, "", false},
                          {0xFFFFFFFFu, "", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        bool defaulted = !c.defaulted;
        const QString name = replicationDisplayName(c.id, &defaulted, dbId);
        EXPECT_EQ(name, QString::fromLatin1(c.name));
        if (!name.isEmpty())
            EXPECT_EQ(defaulted, c.defaulted);
    }
    EXPECT_EQ(replicationDisplayName(4), QStringLiteral("Replication 4"));
}

TEST(ProjectReplicationTest, StoredFormAndClone)
{
    const QUuid uuid = QUuid::createUuid();
    const ProjectReplication replication(QStringLiteral("North"), uuid);
    const QByteArray expected = Bytes().text(QStringLiteral("North")).uuid(uuid).bytes();
    EXPECT_EQ(writeBytes([&](OutStream& out) { replication.streamOut(out); }), expected);
    for (quint16 version : {quint16(1), quint16(300), currentVersion}) {
        ProjectReplication copy;
        ASSERT_TRUE(readBytes(expected, version, [&](InStream& in) { copy.streamIn(in); }));
        EXPECT_EQ(copy.name(), QStringLiteral("North"));
        EXPECT_EQ(copy.uuid(), uuid);
    }
    std::unique_ptr<ProjectReplication> copy(replication.clone());
    EXPECT_EQ(copy->uuid(), uuid);
    EXPECT_EQ(copy->id, Archive::INVALID_OBJECT);
    EXPECT_EQ(textRoundTrip(replication)->uuid(), uuid);
}

namespace {

TestSchedule nightlyTestSchedule()
{
    Scheduling::RecurrencePattern daily;
    daily.makeDaily(2);
    return TestSchedule(QTime(2, 30), daily);
}

} // namespace

TEST(RdmProjectPropertiesTest, EntriesWithAndWithoutSchedules)
{
    RdmProjectProperties properties;
    EXPECT_FALSE(properties.hasReplication(0));
    EXPECT_FALSE(properties.schedule(0).has_value());

    properties.addReplication(3);
    EXPECT_TRUE(properties.hasReplication(3));
    EXPECT_FALSE(properties.hasSchedule(3));
    EXPECT_FALSE(properties.schedule(3).has_value());

    properties.setSchedule(3, nightlyTestSchedule());
    properties.addReplication(3); // keeps the schedule
    EXPECT_TRUE(properties.hasSchedule(3));
    EXPECT_EQ(properties.schedule(3), nightlyTestSchedule());
    EXPECT_FALSE(properties.hasSchedule(0));

    std::unique_ptr<RdmProjectProperties> copy(properties.clone());
    EXPECT_EQ(copy->schedules(), properties.schedules());
    EXPECT_EQ(copy->id, Archive::INVALID_OBJECT);
}

TEST(RdmProjectPropertiesTest, CurrentFormIsAMapOfOptionalSchedules)
{
    RdmProjectProperties properties;
    properties.setSchedule(7, nightlyTestSchedule());
    properties.addReplication(1);
    const QByteArray expected = Bytes()
                                    .block(8, 2)
                                    .u32(1)
                                    .tag(37)
                                    .boolean(false)
                                    .u32(7)
                                    .tag(37)
                                    .boolean(true)
                                    .tag(653)
                                    .u32(QTime(2, 30).msecsSinceStartOfDay())
                                    .tag(652)
                                    .u8(1)
                                    .u16(2)
                                    .bytes();
    EXPECT_EQ(writeBytes([&](OutStream& out) { properties.streamOut(out); }), expected);
    EXPECT_EQ(objectRoundTrip(properties)->schedules(), properties.schedules());
    EXPECT_EQ(textRoundTrip(properties)->schedules(), properties.schedules());
}

TEST(RdmProjectPropertiesTest, BeforeVersion604OneScheduleUnderKeyMinusOne)
{
    const QByteArray bytes = Bytes()
                                 .tag(37)
                                 .boolean(true)
                                 .tag(653)
                                 .u32(QTime(4, 0).msecsSinceStartOfDay())
                                 .tag(652)
                                 .u8(2)
                                 .u8(0x01)
                                 .bytes();
    RdmProjectProperties properties;
    properties.addReplication(9);
    ASSERT_TRUE(readBytes(bytes, 603, [&](InStream& in) { properties.streamIn(in); }));
    ASSERT_EQ(properties.schedules().size(), 1u);
    const auto schedule = properties.schedule(0xFFFFFFFFu);
    ASSERT_TRUE(schedule.has_value());
    EXPECT_EQ(schedule->time(), QTime(4, 0));
    EXPECT_EQ(schedule->pattern().getWeeklyDays(), 0x01);
    EXPECT_EQ(schedule->pattern().getInterval(), 1);
}
