// Committing the copies of the three project records as single undo steps on a project
// database: nothing is pushed for an unchanged record, a change is one named step, and undo
// brings back the stored record.
#include "property_models/locale_property_model.h"
#include "property_models/location_property_model.h"
#include "property_models/project_profile_property_model.h"

#include "support/kind_table_database.h"
#include "support/settings_sandbox.h"

#include "commands/tovik_undo_manager.h"

#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"

#include "zelkor_widgets/archive_command.h"

#include "model/project_properties.h"

#include "archive/object_access.h"

#include <QUndoStack>

#include <gtest/gtest.h>

#include <memory>

namespace {

class ProjectRecordCommitTest : public KindTableDatabaseTest
{
protected:
    void SetUp() override
    {
        KindTableDatabaseTest::SetUp();
        useTemporarySettings();
        EngineServiceFactories::clearAll();
    }

    void addProperties(const ProjectProfile& profile, const LocaleData& locale,
                       const LocationData& location)
    {
        edit([&] {
            auto properties = Archive::ObjectPtr<ProjectProperties>::create();
            properties->setProfile(profile);
            properties->setLocaleData(locale);
            properties->setLocationData(location);
            Archive::ObjectId id = ProjectProperties::singletonId;
            Archive::addObject(getArrayIdForType<ProjectProperties>(), id, properties);
        });
    }

    static ProjectProperties stored()
    {
        const auto properties = Archive::findObject<ProjectProperties>(0);
        EXPECT_TRUE(properties);
        return properties ? *properties : ProjectProperties();
    }

    // Pushes the command; the number of steps on the stack afterwards.
    int push(std::unique_ptr<ArchiveCommand> command)
    {
        undo.push(command);
        return undo.projectStack().count();
    }

    TovikUndoManager undo;
};

TEST_F(ProjectRecordCommitTest, AnUnchangedProfileLeavesNoUndoStep)
{
    const ProjectProfile profile{QStringLiteral("Foyer"), QStringLiteral("Ann"), QString()};
    addProperties(profile, LocaleData(), LocationData());
    ProjectProfilePropertyModel model(nullptr);
    model.loadFromProject();
    EXPECT_EQ(push(model.makeCommitCommand()), 0);
    model.setName(QStringLiteral("Hall"));
    model.setName(QStringLiteral("Foyer"));
    EXPECT_EQ(push(model.makeCommitCommand()), 0);
}

TEST_F(ProjectRecordCommitTest, AChangedProfileIsOneStepThatUndoes)
{
    const ProjectProfile before{QStringLiteral("Foyer"), QStringLiteral("Ann"),
                                QStringLiteral("n")};
    addProperties(before, LocaleData(), LocationData());
    ProjectProfilePropertyModel model(nullptr);
    model.loadFromProject();
    model.setValue(0, QStringLiteral("North\nWing"));
    model.setValue(1, QStringLiteral("Ann\nLee"));
    model.setValue(2, QStringLiteral("line 1\nline 2"));
    ASSERT_EQ(push(model.makeCommitCommand()), 1);
    EXPECT_EQ(undo.projectStack().text(0), QStringLiteral("Set Project Profile"));
    // Line feeds of the name and the author become blanks in the stored record; the notes keep
    // theirs.
    const ProjectProfile after{QStringLiteral("North Wing"), QStringLiteral("Ann Lee"),
                               QStringLiteral("line 1\nline 2")};
    EXPECT_EQ(stored().getProjectProfile(), after);
    undo.projectStack().undo();
    EXPECT_EQ(stored().getProjectProfile(), before);
    undo.projectStack().redo();
    EXPECT_EQ(stored().getProjectProfile(), after);
}

TEST_F(ProjectRecordCommitTest, HugeControlAndEmptyTextsAreStoredAsTyped)
{
    addProperties({QStringLiteral("Foyer"), QStringLiteral("Ann"), QStringLiteral("n")},
                  LocaleData(), LocationData());
    ProjectProfilePropertyModel model(nullptr);
    model.loadFromProject();
    const QString huge = QString(5000, QLatin1Char('x')) + QString(5000, QChar(0x00E9));
    const QString control = QStringLiteral("a\tb\x01\rc\x7f");
    model.setValue(0, huge);
    model.setValue(1, control);
    model.setValue(2, QString());
    ASSERT_EQ(push(model.makeCommitCommand()), 1);
    const ProjectProfile expected{huge, control, QString()};
    EXPECT_EQ(stored().getProjectProfile(), expected);
    EXPECT_EQ(stored().getProjectProfile().userName.size(), 10000);

    model.setValue(0, QString());
    ASSERT_EQ(push(model.makeCommitCommand()), 2);
    EXPECT_EQ(stored().getProjectProfile().userName, QString());
}

TEST_F(ProjectRecordCommitTest, LocaleTogglingTwicePushesNothingAndAChangeUndoes)
{
    addProperties(ProjectProfile(), LocaleData(), LocationData());
    LocalePropertyModel model(nullptr);
    model.loadFromProject();
    model.setValue(0, true);
    model.setValue(0, false);
    EXPECT_EQ(push(model.makeCommitCommand()), 0);

    model.setValue(1, QStringLiteral("MM/dd/yyyy"));
    ASSERT_EQ(push(model.makeCommitCommand()), 1);
    EXPECT_EQ(undo.projectStack().text(0), QStringLiteral("Set Locale"));
    EXPECT_EQ(stored().getLocaleData().dateFormat, QStringLiteral("MM/dd/yyyy"));
    // A second change is a step of its own: the commits do not merge.
    model.setValue(0, true);
    ASSERT_EQ(push(model.makeCommitCommand()), 2);
    EXPECT_TRUE(stored().getLocaleData().use12HourClock);
    undo.projectStack().undo();
    EXPECT_EQ(stored().getLocaleData().dateFormat, QStringLiteral("MM/dd/yyyy"));
    EXPECT_FALSE(stored().getLocaleData().use12HourClock);
    undo.projectStack().undo();
    EXPECT_EQ(stored().getLocaleData(), LocaleData());
}

TEST_F(ProjectRecordCommitTest, AStoredPatternOutsideTheOfferedOnesIsKept)
{
    LocaleData locale;
    locale.dateFormat = QStringLiteral("yyyy-MM-dd");
    addProperties(ProjectProfile(), locale, LocationData());
    LocalePropertyModel model(nullptr);
    model.loadFromProject();
    EXPECT_EQ(push(model.makeCommitCommand()), 0);
    EXPECT_EQ(stored().getLocaleData().dateFormat, QStringLiteral("yyyy-MM-dd"));
}

TEST_F(ProjectRecordCommitTest, ALocationChangeIsOneStepAndUndoRestoresTheRecord)
{
    LocationData before;
    before.latitude = GeoCoord(0, 51, 30, 26);
    before.longitude = GeoCoord(1, 0, 7, 39);
    addProperties(ProjectProfile(), LocaleData(), before);
    TovikAppEngine engine(nullptr, nullptr);
    LocationPropertyModel model(engine);
    model.loadFromProject();
    EXPECT_EQ(push(model.makeCommitCommand()), 0);

    model.setLatitude(GeoCoord(1, 33, 52, 4));
    model.setTimeZone({600, QStringLiteral("Australia")});
    ASSERT_EQ(push(model.makeCommitCommand()), 1);
    EXPECT_EQ(undo.projectStack().text(0), QStringLiteral("Set Location"));
    const LocationData after = stored().getLocationData();
    EXPECT_EQ(after.latitude, GeoCoord(1, 33, 52, 4));
    EXPECT_EQ(after.utcOffset, 600);
    EXPECT_EQ(after.zoneText, QStringLiteral("Australia"));
    EXPECT_TRUE(after.flag);
    undo.projectStack().undo();
    EXPECT_EQ(stored().getLocationData(), before);
}

TEST_F(ProjectRecordCommitTest, StoredTransitionsTheTableDoesNotKnowSurviveACommit)
{
    // A project saved with the "EU" transitions, opened where the rule table does not hold "EU"
    // (here: no city model at all): the copy reads no transitions, but committing it must not
    // erase the stored ones while the zone keeps its rule name.
    const DaylightSavingRule euStart(3, 7, 0, 2, 60);
    const DaylightSavingRule euEnd(10, 7, 0, 2, 60);
    LocationData before;
    before.latitude = GeoCoord(0, 51, 30, 26);
    before.longitude = GeoCoord(1, 0, 7, 39);
    before.utcOffset = 0;
    before.zoneText = QStringLiteral("EU");
    before.daylightSavingStart = euStart;
    before.daylightSavingEnd = euEnd;
    before.flag = true;
    addProperties(ProjectProfile(), LocaleData(), before);
    TovikAppEngine engine(nullptr, nullptr);
    LocationPropertyModel model(engine);
    model.loadFromProject();
    ASSERT_FALSE(model.value(3).isValid());

    // Unchanged: nothing to commit.
    EXPECT_EQ(push(model.makeCommitCommand()), 0);
    EXPECT_EQ(stored().getLocationData(), before);

    // A new latitude keeps the stored transitions.
    model.setLatitude(GeoCoord(0, 52, 0, 0));
    ASSERT_EQ(push(model.makeCommitCommand()), 1);
    LocationData moved = before;
    moved.latitude = GeoCoord(0, 52, 0, 0);
    EXPECT_EQ(stored().getLocationData(), moved);

    // So does another offset under the same rule name.
    model.setTimeZone({60, QStringLiteral("EU")});
    ASSERT_EQ(push(model.makeCommitCommand()), 2);
    LocationData shifted = moved;
    shifted.utcOffset = 60;
    EXPECT_EQ(stored().getLocationData(), shifted);

    // Another rule set does not inherit them: the table knows none for it.
    model.setTimeZone({-300, QStringLiteral("US")});
    ASSERT_EQ(push(model.makeCommitCommand()), 3);
    const LocationData us = stored().getLocationData();
    EXPECT_EQ(us.zoneText, QStringLiteral("US"));
    EXPECT_EQ(us.daylightSavingStart, DaylightSavingRule());
    EXPECT_EQ(us.daylightSavingEnd, DaylightSavingRule());
    EXPECT_TRUE(us.flag);

    // A zone without daylight saving has none either.
    model.setTimeZone({-300, QStringLiteral("EU")});
    model.setTimeZone({330, QString()});
    ASSERT_EQ(push(model.makeCommitCommand()), 4);
    EXPECT_EQ(stored().getLocationData().daylightSavingStart, DaylightSavingRule());
    EXPECT_FALSE(stored().getLocationData().flag);

    undo.projectStack().undo();
    undo.projectStack().undo();
    undo.projectStack().undo();
    undo.projectStack().undo();
    EXPECT_EQ(stored().getLocationData(), before);
}

TEST_F(ProjectRecordCommitTest, AProjectWithoutPropertiesRefusesEveryCommit)
{
    TovikAppEngine engine(nullptr, nullptr);
    ProjectProfilePropertyModel profile(nullptr);
    LocalePropertyModel locale(nullptr);
    LocationPropertyModel location(engine);
    profile.setName(QStringLiteral("Foyer"));
    locale.setUse12HourClock(true);
    location.setLatitude(GeoCoord(0, 10, 0, 0));
    EXPECT_EQ(push(profile.makeCommitCommand()), 0);
    EXPECT_EQ(push(locale.makeCommitCommand()), 0);
    EXPECT_EQ(push(location.makeCommitCommand()), 0);
    EXPECT_FALSE(Archive::findObject<ProjectProperties>(0));
}

} // namespace
