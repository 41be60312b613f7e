#include "scheduling/astronomical_event_calculator.h"

#include "model/project_properties.h"

#include "support/array_table_database.h"

#include "archive/edit_transaction.h"

#include <gtest/gtest.h>

namespace {

const Archive::ArrayDefinition* miscArray()
{
    static const Archive::ArrayDefinition definitions[] = {
        {0, 0xBFFFFFFFu, QStringLiteral("misc"), 23}, {-1, 0, QString(), 0}};
    return definitions;
}

class ProjectSunTimesTest : public ArrayTableDatabaseTest
{
protected:
    ProjectSunTimesTest() : ArrayTableDatabaseTest(miscArray(), QStringLiteral("sun times")) {}
};

TEST_F(ProjectSunTimesTest, SiteAndZoneComeFromTheProjectProperties)
{
    AstronomicalEventCalculator calculator;
    // Without project properties nothing changes.
    calculator.setLocationFromProject(dbId);
    EXPECT_FALSE(calculator.hasSite());

    auto properties = Archive::ObjectPtr<ProjectProperties>::create();
    LocationData location;
    location.latitude = GeoCoord(0, 51, 30, 0);
    location.longitude = GeoCoord(1, 0, 7, 0);
    location.utcOffset = 120;
    properties->setLocationData(location);
    Archive::EditTransaction transaction(dbId);
    add(properties, 0);
    // Read as the editing thread sees it, before the commit.
    calculator.setLocationFromProject(dbId);
    transaction.commit();

    EXPECT_TRUE(calculator.hasSite());
    EXPECT_TRUE(calculator.hasZoneRule());
    const QDateTime sunrise = calculator.sunrise(QDateTime(QDate(2024, 6, 21), QTime(12, 0)));
    EXPECT_EQ(sunrise.time(), QTime(5, 43));
}

} // namespace
