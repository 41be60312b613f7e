// The space a set of scenes shares: none existing, one space, different spaces, and ids that
// name no scene or lie beyond the array.
#include "operations_project.h"

#include "operations/scene_space_queries.h"

#include "model/programming/scene.h"

namespace {

class SceneSpaceQueriesTest : public OperationsTest::ProjectTest
{
protected:
    void SetUp() override
    {
        OperationsTest::ProjectTest::SetUp();
        edit([] {
            for (const auto& [id, space] :
                 {std::pair<Archive::ObjectId, std::uint32_t>{1, 3}, {2, 3}, {5, 4}}) {
                auto scene = Archive::ObjectPtr<Scene>::create();
                scene->setLocation(SpaceLocation(space, QPointF()));
                Archive::ObjectId added = id;
                Archive::addObject(48, added, scene);
            }
        });
    }

    static bitvector ids(std::initializer_list<std::size_t> list)
    {
        bitvector bits(600);
        for (const std::size_t id : list)
            bits.set(id);
        return bits;
    }
};

TEST_F(SceneSpaceQueriesTest, StatesForEmptySharedAndMixedSets)
{
    struct Case
    {
        std::initializer_list<std::size_t> scenes;
        int state;
        std::uint32_t space;
    };
    const Case cases[] = {{{}, 0, Archive::INVALID_OBJECT},
                          {{7, 550}, 0, Archive::INVALID_OBJECT},
                          {{1}, 2, 3},
                          {{1, 2, 7}, 2, 3},
                          {{1, 5}, 1, Archive::INVALID_OBJECT}};
    for (const Case& c : cases) {
        const PendaxOperations::CommonSpace common =
            PendaxOperations::commonSpaceOfScenes(ids(c.scenes));
        EXPECT_EQ(common.state, c.state);
        EXPECT_EQ(common.spaceId, c.space);
    }
}

} // namespace
