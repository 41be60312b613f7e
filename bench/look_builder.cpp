// LookBuilder::addStart over the fixture elements of a cue: four parts per element (intensity,
// cyan, magenta, yellow), offered by a group and then by the more specific fixtures that push
// the group's records out, in element order (the hinted common case) and shuffled.
#include "build/look_builder.h"

#include "model/programming/lkel.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace {

std::vector<Lkel> benchOffers(int elementCount, std::uint32_t precedence)
{
    std::vector<Lkel> offers;
    offers.reserve(std::size_t(elementCount) * 4);
    for (int id = 0; id < elementCount; ++id)
        for (std::uint8_t part = 0; part < 4; ++part) {
            Lkel lkel;
            lkel.setType(LKEL_LEVEL);
            lkel.setElementId(std::uint16_t(id));
            lkel.setParamIndex(part);
            lkel.setSourceNumber(precedence);
            lkel.setValue(std::uint16_t(id + part));
            lkel.setFadeTime(100);
            offers.push_back(lkel);
        }
    return offers;
}

void BM_LookBuilderAddStart(benchmark::State& state)
{
    const int elementCount = int(state.range(0));
    std::vector<Lkel> group = benchOffers(elementCount, 3499);
    std::vector<Lkel> fixtures = benchOffers(elementCount, 4094);
    if (state.range(1) != 0) {
        std::mt19937 shuffle(7);
        std::shuffle(group.begin(), group.end(), shuffle);
        std::shuffle(fixtures.begin(), fixtures.end(), shuffle);
    }
    for (auto _ : state) {
        TimelineBuilder::LookBuilder builder;
        for (const Lkel& lkel : group)
            builder.addStart(lkel, 1000);
        for (const Lkel& lkel : fixtures)
            builder.addStart(lkel, 1000);
        benchmark::DoNotOptimize(builder.count());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(group.size() + fixtures.size()));
}

} // namespace

BENCHMARK(BM_LookBuilderAddStart)
    ->ArgNames({"elements", "shuffled"})
    ->Args({2000, 0})
    ->Args({2000, 1})
    ->Unit(benchmark::kMicrosecond);
