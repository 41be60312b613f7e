// Adding tags to tag sets within their limits: the per-kind limit, the signed room left in a set,
// an unknown set, and new tags numbered from their own set's pool.
#include "usage_records_database.h"

#include "operations/tag_creation.h"

#include "model/custom_tag_set.h"
#include "model/tag.h"
#include "model/type_of_day_tag_set.h"

#include "archive/object_access.h"
#include "archive/object_ptr.h"

namespace {

class TagCreationTest : public OperationsTest::UsageRecordsDatabaseTest
{
protected:
    TagCreationTest() : UsageRecordsDatabaseTest(OperationsTest::UsageRecordSetUp::Ensure) {}

    template <class SetClass> std::uint32_t addSet(std::uint32_t number)
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        edit([&] {
            auto tagSet = Archive::ObjectPtr<SetClass>::create();
            tagSet->setUserObjectId(UserObjectId(number, QString()));
            Archive::addObject(getArrayIdForType<TagSet>(), id, tagSet);
            UsageTracker::addTagSet(*tagSet);
        });
        return id;
    }
    // Adds the tags as the tag page does: each new tag in the array, then added to its set.
    std::vector<std::uint32_t> addTags(std::uint32_t tagSetId, int count)
    {
        std::vector<std::uint32_t> ids;
        edit([&] {
            for (int i = 0; i < count; ++i) {
                auto tag = Archive::ObjectPtr<Tag>::create();
                Archive::ObjectId id = Archive::INVALID_OBJECT;
                Archive::addObject(getArrayIdForType<Tag>(), id, tag);
                TagOperations::addTagToTagSet(*tag, tagSetId);
                ids.push_back(id);
            }
        });
        return ids;
    }
    static std::uint32_t numberOf(std::uint32_t tagId)
    {
        return Archive::ConstObjectPtr<Tag>::find(tagId)->userObjectId().number();
    }
};

TEST_F(TagCreationTest, LimitsPerKind)
{
    EXPECT_EQ(TagOperations::maxTagsPerTagSet(TagSet::Type::TypeOfDay), 7);
    EXPECT_EQ(TagOperations::maxTagsPerTagSet(TagSet::Type::Custom), 20);
    EXPECT_EQ(TagOperations::maxTagsPerTagSet(static_cast<TagSet::Type>(255)), 20);
    EXPECT_EQ(TagOperations::maxTagsPerTagSet(static_cast<TagSet::Type>(77)), 20);
}

TEST_F(TagCreationTest, RoomLeftInASet)
{
    const std::uint32_t days = addSet<TypeOfDayTagSet>(1);
    addTags(days, 7);
    EXPECT_FALSE(TagOperations::canAddTagsToTagSet(days, 1));
    EXPECT_TRUE(TagOperations::canAddTagsToTagSet(days, 0));
    EXPECT_TRUE(TagOperations::canAddTagsToTagSet(days, -3));

    const std::uint32_t custom = addSet<CustomTagSet>(2);
    addTags(custom, 19);
    EXPECT_TRUE(TagOperations::canAddTagsToTagSet(custom, 1));
    EXPECT_FALSE(TagOperations::canAddTagsToTagSet(custom, 2));
    // More tags than the limit (an older project): the room is negative, not a large number.
    addTags(custom, 3);
    EXPECT_FALSE(TagOperations::canAddTagsToTagSet(custom, 0));

    EXPECT_FALSE(TagOperations::canAddTagsToTagSet(450, 1));
    EXPECT_FALSE(TagOperations::canAddTagsToTagSet(Archive::INVALID_OBJECT, 0));
}

TEST_F(TagCreationTest, NewTagsAreAppendedAndNumberedFromTheirSetsPool)
{
    const std::uint32_t first = addSet<CustomTagSet>(1);
    const std::uint32_t second = addSet<CustomTagSet>(2);
    const auto firstTags = addTags(first, 3);
    const auto secondTags = addTags(second, 2);
    EXPECT_EQ(Archive::ConstObjectPtr<TagSet>::find(first)->tagIds(), firstTags);
    EXPECT_EQ(Archive::ConstObjectPtr<TagSet>::find(second)->tagIds(), secondTags);
    for (std::size_t i = 0; i < firstTags.size(); ++i)
        EXPECT_EQ(numberOf(firstTags[i]), i + 1);
    for (std::size_t i = 0; i < secondTags.size(); ++i)
        EXPECT_EQ(numberOf(secondTags[i]), i + 1);
    EXPECT_EQ(UsageTracker::getTagSetForTag(secondTags[1]), second);
}

} // namespace
