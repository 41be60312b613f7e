// Scripts read the open project: nil without one; its name, author and database UUID; the
// site in decimal degrees with south and west negative; and the project's GMT offset.
#include "script_api_test_state.h"

#include "archive/database.h"
#include "model/project_properties.h"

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

} // namespace ProjectTests
