// Tag sets made for the user: their numbers, palette colours, usage records and integration
// endpoints, checked against a rebuild from the committed project; the tag sets that a new
// project's initialisation makes through the installed operations.
#include "operations/dial_edition.h"
#include "operations/operations_project.h"
#include "operations/schedule_builder_double.h"
#include "tag_usage_snapshot.h"

#include "commands/operations/tag_set_operations.h"
#include "commands/operations/tovik_new_project_operations.h"

#include "model/integrations/integration_property_library.h"
#include "model/integrations/tessaro_integration.h"
#include "model/opening_times_tag_set.h"
#include "model/tag.h"
#include "model/tag_set.h"

#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include <algorithm>
#include <climits>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

namespace {

using OperationsTest::DialEdition;
using OperationsTest::ScheduleBuilderDouble;
using OperationsTest::snapshotTagUsage;
using OperationsTest::TagUsageSnapshot;

constexpr Archive::ArrayId libraryArray = 37;

// Every endpoint of the library: list, kind, provider and index.
using Endpoint = std::tuple<int, std::string, std::uint32_t, std::uint32_t, std::uint32_t>;

std::vector<Endpoint> endpointsOf(const IntegrationPropertyLibrary& library)
{
    std::vector<Endpoint> endpoints;
    for (const int accessor : {IntegrationSourceList, IntegrationSinkList}) {
        for (const auto& kind : *library.list(accessor)) {
            for (const auto& provider : kind.providers) {
                for (const std::uint32_t index : provider.indexes)
                    endpoints.emplace_back(accessor, kind.kind.toString().toStdString(),
                                           provider.arrayId, provider.objectId, index);
            }
        }
    }
    return endpoints;
}

std::vector<Endpoint> libraryEndpoints()
{
    return endpointsOf(*Archive::ConstObjectPtr<IntegrationPropertyLibrary>::find(
        IntegrationPropertyLibrary::fixedId));
}

class TagSetOperationsTest : public OperationsTest::ProjectTest
{
protected:
    void SetUp() override
    {
        ProjectTest::SetUp();
        edit([] {
            Archive::ObjectId id = IntegrationPropertyLibrary::fixedId;
            Archive::addObject(libraryArray, id,
                               Archive::ObjectPtr<IntegrationPropertyLibrary>::create());
        });
    }

    std::uint32_t create(TagSet::Type kind)
    {
        std::uint32_t id = Archive::INVALID_OBJECT;
        edit([&] { id = TovikOperations::createTagSet(kind, edition); });
        return id;
    }

    // A set made elsewhere with that colour, registered as the activation registers it.
    void addColouredSet(std::uint32_t colour)
    {
        edit([&] {
            auto tagSet = Archive::ObjectPtr<TagSet>::create();
            tagSet->setColour(colour);
            tagSet->setUserObjectId(UserObjectId(UsageTracker::peekNextFreeId(46), QString()));
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(46, id, tagSet);
            UsageTracker::addTagSet(*tagSet);
        });
    }

    static Archive::ConstObjectPtr<TagSet> tagSet(std::uint32_t id)
    {
        return Archive::ConstObjectPtr<TagSet>::find(id);
    }

    // What the project's activation makes of the committed project (the records of array 37,
    // the library among them, made anew), without the endpoints of the empty project.
    std::pair<TagUsageSnapshot, std::vector<Endpoint>> rebuilt(const std::vector<Endpoint>& empty)
    {
        rebuildUsage();
        IntegrationPropertyLibrary library;
        library.rebuild();
        std::vector<Endpoint> endpoints = sorted(endpointsOf(library));
        std::vector<Endpoint> added;
        std::set_difference(endpoints.begin(), endpoints.end(), empty.begin(), empty.end(),
                            std::back_inserter(added));
        return {snapshotTagUsage(), added};
    }

    static std::vector<Endpoint> sorted(std::vector<Endpoint> endpoints)
    {
        std::sort(endpoints.begin(), endpoints.end());
        return endpoints;
    }

    const DialEdition edition;
};

TEST_F(TagSetOperationsTest, NumbersComeFromTheTagSetPool)
{
    edit([] {
        UsageTracker::claimId(46, 1, false);
        UsageTracker::claimId(46, 3, false);
    });
    const std::uint32_t first = create(TagSet::Type::Occupancy);
    const std::uint32_t second = create(TagSet::Type::Custom);
    EXPECT_EQ(tagSet(first)->userObjectId().number(), 2u);
    EXPECT_EQ(tagSet(second)->userObjectId().number(), 4u);
    EXPECT_FALSE(UsageTracker::isIdFree(46, 2));
    EXPECT_FALSE(UsageTracker::isIdFree(46, 4));
}

struct ColourCase
{
    const char* label;
    std::vector<std::uint32_t> existing;
    std::uint32_t expected;
};

class TagSetColourTest : public TagSetOperationsTest,
                         public ::testing::WithParamInterface<ColourCase>
{
};

TEST_P(TagSetColourTest, TheLeastUsedPaletteColourInPaletteOrder)
{
    for (const std::uint32_t colour : GetParam().existing)
        addColouredSet(colour);
    EXPECT_EQ(tagSet(create(TagSet::Type::Emergency))->getColour(), GetParam().expected);
}

constexpr const auto& palette = TagSet::colourPalette;

std::vector<std::uint32_t> wholePaletteWithTwoMore()
{
    std::vector<std::uint32_t> colours(palette.begin(), palette.end());
    colours.push_back(palette[0]);
    colours.push_back(palette[2]);
    return colours;
}

INSTANTIATE_TEST_SUITE_P(
    Colours, TagSetColourTest,
    ::testing::Values(ColourCase{"none", {}, 0xFFEE1C25u},
                      ColourCase{"firstThree", {palette[0], palette[1], palette[2]}, 0xFF70BE44u},
                      // Colours outside the palette count for none.
                      ColourCase{"foreign", {0xFF123456u, 0u}, palette[0]},
                      ColourCase{"tie", wholePaletteWithTwoMore(), palette[1]}),
    [](const ::testing::TestParamInfo<ColourCase>& info) { return info.param.label; });

TEST_F(TagSetOperationsTest, ElevenSetsGoRoundThePaletteOnce)
{
    std::vector<std::uint32_t> colours;
    for (int i = 0; i < 11; ++i)
        colours.push_back(tagSet(create(TagSet::Type::Occupancy))->getColour());
    std::vector<std::uint32_t> expected(TagSet::colourPalette.begin(), TagSet::colourPalette.end());
    expected.push_back(TagSet::colourPalette[0]);
    EXPECT_EQ(colours, expected);
}

TEST_F(TagSetOperationsTest, UsageAndEndpointsMatchARebuild)
{
    IntegrationPropertyLibrary emptyProject;
    emptyProject.rebuild();
    const std::vector<Endpoint> empty = sorted(endpointsOf(emptyProject));
    ScheduleBuilderDouble builder;
    std::vector<std::uint32_t> ids;
    for (const TagSet::Type kind :
         {TagSet::Type::Occupancy, TagSet::Type::DayNight, TagSet::Type::TwentyFourHourRhythm,
          TagSet::Type::TypeOfDay, TagSet::Type::OpeningTimes, TagSet::Type::Emergency,
          TagSet::Type::Season, TagSet::Type::RotaryDial, TagSet::Type::Custom})
        ids.push_back(create(kind));
    const TagUsageSnapshot made = snapshotTagUsage();
    const std::vector<Endpoint> endpoints = libraryEndpoints();

    // Each tag belongs to its set; the weekday tags hold their days; events are the tags'.
    const auto typeOfDay = tagSet(ids[3]);
    EXPECT_EQ(UsageTracker::getTagSetForTag(typeOfDay->tagAt(1)), ids[3]);
    EXPECT_EQ(UsageTracker::getDayOfWeekTag(0), std::int32_t(typeOfDay->tagAt(0)));
    EXPECT_EQ(UsageTracker::getDayOfWeekTag(3), std::int32_t(typeOfDay->tagAt(1)));
    EXPECT_EQ(UsageTracker::getEventsForTag(tagSet(ids[4])->tagAt(1)).count(), 5u);
    EXPECT_EQ(UsageTracker::getTagSetCountOfType(4), 1u);

    // The Emergency set offers the controller's endpoint, the others their Active Tag.
    const std::string emergency = TessaroIntegration::Emergency.toString().toStdString();
    const std::string activeTag = TessaroIntegration::ActiveTag.toString().toStdString();
    std::vector<Endpoint> expected;
    for (const int accessor : {IntegrationSourceList, IntegrationSinkList}) {
        for (std::size_t i = 0; i < ids.size(); ++i) {
            if (i != 5)
                expected.emplace_back(accessor, activeTag, 46, ids[i], 0);
        }
        expected.emplace_back(accessor, emergency, 19, 0, 0);
    }
    EXPECT_EQ(sorted(endpoints), sorted(expected));

    const auto fromScratch = rebuilt(empty);
    EXPECT_TRUE(made == fromScratch.first);
    EXPECT_EQ(sorted(endpoints), fromScratch.second);
}

TEST_F(TagSetOperationsTest, AKindWithoutDefaultsAddsAndRegistersNothing)
{
    const TagUsageSnapshot before = snapshotTagUsage();
    for (const int kind : {7, 9, 10, 255})
        EXPECT_EQ(create(static_cast<TagSet::Type>(kind)), Archive::INVALID_OBJECT);
    EXPECT_EQ(Archive::objectCount(46), 0u);
    EXPECT_EQ(Archive::objectCount(47), 0u);
    EXPECT_TRUE(snapshotTagUsage() == before);
    EXPECT_TRUE(libraryEndpoints().empty());
    EXPECT_EQ(UsageTracker::peekNextFreeId(46), 1u);
}

TEST_F(TagSetOperationsTest, WithoutALibraryTheSetIsStillMade)
{
    edit([] {
        Archive::removeObject(
            libraryArray, Archive::findObject(libraryArray, IntegrationPropertyLibrary::fixedId));
    });
    const std::uint32_t id = create(TagSet::Type::Occupancy);
    ASSERT_NE(id, Archive::INVALID_OBJECT);
    EXPECT_EQ(tagSet(id)->userObjectId().number(), 1u);
}

// A new project's sets come from the installed operations: default content, built in the new
// project's database, without number, colour or usage records of their own.
TEST_F(TagSetOperationsTest, NewProjectSetsAreBuiltInTheNewDatabase)
{
    const int other = Archive::Database::create(makePendaxKindRecord(INT_MAX, INT_MAX),
                                                projectKindTable().data());
    ScheduleBuilderDouble builder;
    TovikNewProjectOperations operations;
    const TagUsageSnapshot before = snapshotTagUsage();
    std::uint32_t openingTimes = Archive::INVALID_OBJECT;
    std::uint32_t hardwareInput = 0;
    {
        Archive::EditTransaction transaction(other);
        openingTimes = operations.createTagSet(4, edition, other);
        hardwareInput = operations.createTagSet(9, edition, other);
        transaction.commit();
    }
    EXPECT_EQ(hardwareInput, Archive::INVALID_OBJECT);
    const auto made = Archive::ConstObjectPtr<OpeningTimesTagSet>::find(openingTimes, other);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->tagCount(), 2u);
    EXPECT_EQ(made->openPeriods().size(), 5u);
    EXPECT_EQ(made->userObjectId().number(), 0u);
    EXPECT_EQ(Archive::objectCount(52, other), 5u);
    EXPECT_EQ(Archive::objectCount(46), 0u);
    EXPECT_TRUE(snapshotTagUsage() == before);
    Archive::Database::destroy(other);
}

} // namespace
