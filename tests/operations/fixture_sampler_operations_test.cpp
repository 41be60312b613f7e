// Fixture samplers created under their pixel matrix's id, and both kinds removed and restored
// as lists for undo.
#include "space_test_database.h"

#include "operations/fixture_sampler_operations.h"

#include "model/fixture_sampler_cache.h"

namespace {

using SpaceTest::spaceBits;

bitvector matrixBits(std::initializer_list<std::uint32_t> ids)
{
    bitvector bits(1830);
    for (std::uint32_t id : ids)
        bits.set(id);
    return bits;
}

class FixtureSamplerOperationsTest : public SpaceTest::ProjectDatabaseTest
{
protected:
    void addBoth(std::initializer_list<std::uint32_t> ids)
    {
        edit([&] {
            for (std::uint32_t id : ids) {
                Archive::ObjectId matrixId = id;
                auto matrix = Archive::ObjectPtr<PixelMatrix>::create();
                matrix->setSize(QSize(7, int(id)));
                Archive::addObject(8, matrixId, matrix);
                PendaxOperations::createFixtureSampler(id);
            }
        });
    }
};

TEST_F(FixtureSamplerOperationsTest, SamplerTakesItsMatrixId)
{
    addBoth({12});
    const auto sampler = Archive::ConstObjectPtr<FixtureSampler>::find(12);
    ASSERT_TRUE(sampler);
    EXPECT_FALSE(sampler->hasGrid());
    EXPECT_FALSE(sampler->hasGeometry());
    EXPECT_EQ(Archive::objectCount(49), 1u);
}

TEST_F(FixtureSamplerOperationsTest, DeleteAndRestoreInIdOrder)
{
    addBoth({3, 5, 7});
    PendaxOperations::FixtureSamplerUndoList samplers;
    PendaxOperations::PixelMatrixUndoList matrices;
    edit([&] {
        matrices = PendaxOperations::deletePixelMatrices(matrixBits({3, 7}));
        samplers = PendaxOperations::deleteFixtureSamplers(matrixBits({3, 7}));
    });
    ASSERT_EQ(samplers.size(), 2u);
    EXPECT_EQ(samplers[0]->id, 3u);
    EXPECT_EQ(samplers[1]->id, 7u);
    ASSERT_EQ(matrices.size(), 2u);
    EXPECT_EQ(matrices[1]->id, 7u);
    EXPECT_FALSE(Archive::ConstObjectPtr<FixtureSampler>::find(3));
    EXPECT_TRUE(Archive::ConstObjectPtr<FixtureSampler>::find(5));
    EXPECT_FALSE(Archive::ConstObjectPtr<PixelMatrix>::find(7));

    edit([&] {
        PendaxOperations::restorePixelMatrices(matrices);
        PendaxOperations::restoreFixtureSamplers(samplers);
    });
    EXPECT_TRUE(Archive::ConstObjectPtr<FixtureSampler>::find(3));
    EXPECT_TRUE(Archive::ConstObjectPtr<FixtureSampler>::find(7));
    EXPECT_EQ(Archive::ConstObjectPtr<PixelMatrix>::find(7)->getSize(), QSize(7, 7));
    EXPECT_EQ(Archive::objectCount(49), 3u);
}

TEST_F(FixtureSamplerOperationsTest, MissingIdGivesNullHandleThatRestoreSkips)
{
    addBoth({2});
    PendaxOperations::FixtureSamplerUndoList removed;
    edit([&] { removed = PendaxOperations::deleteFixtureSamplers(matrixBits({2, 9})); });
    ASSERT_EQ(removed.size(), 2u);
    EXPECT_TRUE(removed[0]);
    EXPECT_FALSE(removed[1]);
    edit([&] { PendaxOperations::restoreFixtureSamplers(removed); });
    EXPECT_EQ(Archive::objectCount(49), 1u);
    EXPECT_TRUE(PendaxOperations::deleteFixtureSamplers(matrixBits({})).empty());
}

TEST_F(FixtureSamplerOperationsTest, DeletingDropsTheCachedGeometry)
{
    addBoth({4});
    const auto before = FixtureSamplerCache::getEntry(4);
    edit([] { PendaxOperations::deleteFixtureSampler(4); });
    EXPECT_NE(FixtureSamplerCache::getEntry(4), before);
    (void)spaceBits;
}

} // namespace
