// Look::normalise over the fixture elements of a project: ranking the elements by fixture number
// and element index (a sort), then spreading the fade by the skew.
#include "model/fixture.h"
#include "model/fixture_element.h"
#include "model/programming/look.h"
#include "model/programming/skew_timing.h"

#include "archive/array_definition.h"
#include "archive/database.h"
#include "archive/database_settings.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"

#include <benchmark/benchmark.h>

namespace {

// A database of fixtures with eight elements each, numbered in reverse of their ids so that the
// rank order differs from the element order.
class LookBenchProject
{
public:
    explicit LookBenchProject(int elementCount)
    {
        static const Archive::ArrayDefinition definitions[] = {
            {2, 0xBFFFFFFFu, QStringLiteral("fixture"), 20000},
            {3, 0xBFFFFFFFu, QStringLiteral("fixture_element"), 200000},
            {-1, 0, QString(), 0}};
        Archive::DatabaseSettings settings;
        settings.name = QStringLiteral("look bench");
        m_dbId = Archive::Database::create(settings, definitions, -1);
        Archive::Database::setDefaultId(m_dbId);

        Archive::EditTransaction transaction(m_dbId);
        const int perFixture = 8;
        const int fixtureCount = (elementCount + perFixture - 1) / perFixture;
        for (int f = 0; f < fixtureCount; ++f) {
            Fixture fixture;
            fixture.setUserId(UserObjectId(std::uint32_t(fixtureCount - f), QStringLiteral("F")));
            Archive::ObjectId fixtureId = Archive::INVALID_OBJECT;
            Archive::addObject(2, fixtureId, Archive::ObjectPtr<Fixture>::create(fixture), m_dbId);
            for (int e = 0; e < perFixture && f * perFixture + e < elementCount; ++e) {
                FixtureElement element;
                element.setOwner(fixtureId, std::uint16_t(perFixture - 1 - e));
                Archive::ObjectId elementId = Archive::ObjectId(f * perFixture + e);
                Archive::addObject(3, elementId,
                                   Archive::ObjectPtr<FixtureElement>::create(element), m_dbId);
            }
        }
        transaction.commit();
    }

    ~LookBenchProject()
    {
        Archive::Database::destroy(m_dbId);
        Archive::Database::setDefaultId(-1);
    }

private:
    int m_dbId = -1;
};

// Three parameters per fixture element, as a colour scene holds them.
Look benchLook(int elementCount, std::uint16_t skewType, std::uint16_t direction)
{
    Look look;
    for (int id = 0; id < elementCount; ++id) {
        for (std::uint8_t param = 1; param <= 3; ++param) {
            Lkel lkel;
            lkel.setType(LKEL_LEVEL);
            lkel.setElementId(std::uint16_t(id));
            lkel.setParamIndex(param);
            look.appendLkel(lkel);
        }
    }
    look.setFadeTime(500);
    look.skewType = skewType;
    look.skewDirection = direction;
    return look;
}

void BM_LookNormalise(benchmark::State& state)
{
    const int elementCount = int(state.range(0));
    const LookBenchProject project(elementCount);
    Look look =
        benchLook(elementCount, std::uint16_t(state.range(1)), std::uint16_t(state.range(2)));
    for (auto _ : state) {
        look.normalise();
        benchmark::DoNotOptimize(look.lkels.data());
    }
    state.SetItemsProcessed(state.iterations() * elementCount);
}

} // namespace

BENCHMARK(BM_LookNormalise)
    ->ArgNames({"elements", "skew", "direction"})
    ->Args({2000, SkewNone, SkewForwards})
    ->Args({2000, SkewStaggered, SkewForwards})
    ->Args({2000, SkewSnaps, SkewShuffled})
    ->Args({200, SkewStaggered, SkewForwards})
    ->Unit(benchmark::kMicrosecond);
