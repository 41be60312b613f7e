// The display order and depth of spaces, and the script API version tables.
#include "components/lx_engine/playback/api_versions.h"
#include "components/lx_engine/playback/gradient_stops.h"
#include "components/lx_engine/playback/space_sort_order.h"

#include "model/space.h"

#include "support/array_table_database.h"

#include "archive/edit_transaction.h"

#include <gtest/gtest.h>

namespace {

using LxEngine::SpaceIdBits;
using LxEngine::SpaceSortOrder;

const Archive::ArrayDefinition* spaceArrays()
{
    static const Archive::ArrayDefinition definitions[] = {
        {45, 0xBFFFFFFFu, QStringLiteral("space"), 30}, {-1, 0, QString(), 0}};
    return definitions;
}

class SpaceSortOrderTest : public ArrayTableDatabaseTest
{
protected:
    SpaceSortOrderTest() : ArrayTableDatabaseTest(spaceArrays(), QStringLiteral("spaces")) {}

    void addSpace(Archive::ObjectId id, std::uint32_t parent, std::uint32_t number)
    {
        Space space;
        space.setLocation(SpaceLocation(parent, QPointF()));
        space.setUserId(UserObjectId(number, QString()));
        Archive::EditTransaction transaction(dbId);
        Archive::addObject(45, id, Archive::ObjectPtr<Space>::create(space), dbId);
        transaction.commit();
    }

    static SpaceIdBits bits(std::initializer_list<std::size_t> ids)
    {
        SpaceIdBits made(30);
        for (const std::size_t id : ids)
            made.set(id);
        return made;
    }
};

TEST_F(SpaceSortOrderTest, PreOrderByUserNumberThenId)
{
    EXPECT_EQ(LxEngine::getSpaceSortOrder(SpaceIdBits()), (SpaceSortOrder{{0, 0}}));
    addSpace(0, Archive::INVALID_OBJECT, 0);
    addSpace(1, 0, 5);
    addSpace(2, 0, 3);
    addSpace(3, 0, 3);
    addSpace(4, 1, 1);
    addSpace(5, 2, 9);
    addSpace(6, 7, 1); // its parent is not in the set
    EXPECT_EQ(LxEngine::getSpaceSortOrder(bits({1, 2, 3, 4, 5, 6})),
              (SpaceSortOrder{{0, 0}, {2, 1}, {5, 2}, {3, 3}, {1, 4}, {4, 5}}));
    // An id without a space is nobody's child.
    EXPECT_EQ(LxEngine::getSpaceSortOrder(bits({20, 2})), (SpaceSortOrder{{0, 0}, {2, 1}}));
}

TEST_F(SpaceSortOrderTest, LoopsInTheTreeEndTheWalk)
{
    addSpace(0, 0, 0); // the root names itself
    addSpace(1, 0, 1);
    addSpace(2, 3, 1);
    addSpace(3, 2, 1);
    EXPECT_EQ(LxEngine::getSpaceSortOrder(bits({0, 1, 2, 3})), (SpaceSortOrder{{0, 0}, {1, 1}}));
    EXPECT_EQ(LxEngine::getSpaceDepth(2), 2);
    EXPECT_EQ(LxEngine::getSpaceDepth(1), 2);
}

TEST_F(SpaceSortOrderTest, DepthCountsTheSpaceAndTheRoot)
{
    addSpace(0, Archive::INVALID_OBJECT, 0);
    addSpace(1, 0, 1);
    addSpace(2, 1, 1);
    EXPECT_EQ(LxEngine::getSpaceDepth(0), 1);
    EXPECT_EQ(LxEngine::getSpaceDepth(1), 2);
    EXPECT_EQ(LxEngine::getSpaceDepth(2), 3);
    EXPECT_EQ(LxEngine::getSpaceDepth(Archive::INVALID_OBJECT), 0);
}

TEST(ApiVersionsTest, ScriptApiVersions)
{
    EXPECT_EQ(LxEngine::currentScriptApiVersion(), 12);
    EXPECT_EQ(LxEngine::scriptApiVersions().size(), 12u);
    EXPECT_EQ(*LxEngine::scriptApiVersions().begin(), 1);
    EXPECT_EQ(*LxEngine::scriptApiVersions().rbegin(), 12);
    EXPECT_EQ(LxEngine::scriptApiVersionName(0), QStringLiteral("Legacy"));
    EXPECT_EQ(LxEngine::scriptApiVersionName(1), QStringLiteral("1.0"));
    EXPECT_EQ(LxEngine::scriptApiVersionName(11), QStringLiteral("11.0"));
    EXPECT_EQ(LxEngine::scriptApiVersionName(12), QStringLiteral("12.0 (latest)"));
    EXPECT_EQ(LxEngine::scriptApiVersionName(13), QString());
}

TEST(ApiVersionsTest, IoModuleApiVersions)
{
    const LxEngine::IoModuleApiVersions& versions = LxEngine::supportedIoModuleApiVersions();
    EXPECT_EQ(versions.size(), 10u);
    EXPECT_EQ(*versions.begin(), SoftwareVersion(1, 0, 0));
    EXPECT_EQ(LxEngine::latestIoModuleApiVersion(), SoftwareVersion(2, 7, 0));
    struct Case
    {
        SoftwareVersion version;
        bool supported;
        bool older;
    };
    const Case cases[] = {{{2, 2, 1}, true, true},
                          {{2, 8, 0}, false, false},
                          {{2, 6, 0}, true, true},
                          {{2, 7, 0}, true, false},
                          {{2, 7, 0, SoftwareVersion::Beta | 1}, false, false},
                          {{2, 6, 9}, false, true},
                          {{1, 0, 0, 1}, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(SoftwareVersion::toStdString(c.version));
        EXPECT_EQ(LxEngine::isSupportedIoModuleApiVersion(c.version), c.supported);
        EXPECT_EQ(LxEngine::isOlderThanLatestIoModuleApi(c.version), c.older);
    }
}

TEST(GradientStopsTest, ValidAndInvalidColoursRoundTrip)
{
    const ColourGradient::Stops stops = {{0.0, RGBData(10, 20, 30, 40, 128, RGBData::AllChannels)},
                                         {0.5, RGBData()},
                                         {1.0, RGBData::fromRgb(255, 0, 1)}};
    const QGradientStops qt = LxEngine::toGradientStops(stops);
    ASSERT_EQ(qt.size(), 3);
    EXPECT_EQ(qt[0].second.rgba64(), QRgba64::fromRgba64(10 * 257, 20 * 257, 30 * 257, 40 * 257));
    EXPECT_FALSE(qt[1].second.isValid());
    EXPECT_EQ(qt[2].first, 1.0);
    EXPECT_EQ(LxEngine::fromGradientStops(qt), stops);
    // The first of two stops at one position wins.
    const QGradientStops twice = {{0.25, QColor(1, 2, 3)}, {0.25, QColor(4, 5, 6)}};
    const ColourGradient::Stops kept = LxEngine::fromGradientStops(twice);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept.begin()->second, RGBData(1, 2, 3, 255, 128, RGBData::AllChannels));
}

} // namespace
