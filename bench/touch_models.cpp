// The touch space and group models filled with 2,000 spaces and 2,000 groups in shuffled
// user-number order, beside a sorted std::vector insert of the same objects; and 10,000 override
// reports dispatched through the comms signals, beside an std::unordered_map lookup loop that
// sets the same remote values. Both are meant to stay within three times their baseline.
#include "touch/models/group_object_model.h"
#include "touch/models/space_object_model.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <unordered_map>

namespace {

constexpr int objectCount = 2000;
constexpr int reportCount = 10000;

class SilentComms : public Touch::AbstractCommsInterface
{
public:
    void refreshState() override {}
    void activateScene(Touch::SceneId) override {}
    bool isAvailable() override { return true; }
    void setGroupIntensityOverride(Touch::GroupId, double) override {}
    void setGroupColourOverride(Touch::GroupId, QColor, double) override {}
    void setGroupColourTemperatureOverride(Touch::GroupId, double, double) override {}
    void setSpaceIntensityMaster(Touch::SpaceId, double) override {}
    void setSpaceIntensityOverride(Touch::SpaceId, double) override {}
    void setSpaceColourOverride(Touch::SpaceId, QColor, double) override {}
    void setSpaceColourTemperatureOverride(Touch::SpaceId, double, double) override {}
    void activateTag(Touch::TagId) override {}
    void setScheduleSuppressed(bool) override {}
};

std::vector<int> shuffledNumbers()
{
    std::vector<int> numbers(objectCount);
    std::iota(numbers.begin(), numbers.end(), 1);
    std::shuffle(numbers.begin(), numbers.end(), std::mt19937(7));
    return numbers;
}

Touch::SpaceEntry spaceEntry(int number)
{
    Touch::SpaceEntry entry;
    entry.userNumber = number;
    entry.name = QStringLiteral("Space");
    return entry;
}

void BM_FillSpaceAndGroupModels(benchmark::State& state)
{
    const std::vector<int> numbers = shuffledNumbers();
    for (auto _ : state) {
        Touch::SpaceObjectModel spaces;
        Touch::GroupObjectModel groups;
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            spaces.addSpace(Touch::SpaceId(i), spaceEntry(numbers[i]), Touch::noId, {});
            groups.addGroup(Touch::GroupId(i), {numbers[i], QStringLiteral("Group"), 0}, 0, {});
        }
        benchmark::DoNotOptimize(spaces.rowCount() + groups.rowCount());
    }
}
BENCHMARK(BM_FillSpaceAndGroupModels)->Unit(benchmark::kMillisecond);

template <class T> void sortedInsert(std::vector<std::shared_ptr<T>>& rows, std::shared_ptr<T> p)
{
    const auto at = std::lower_bound(rows.begin(), rows.end(), p, [](const auto& a, const auto& b) {
        return std::uint32_t(a->userNumber()) < std::uint32_t(b->userNumber());
    });
    rows.insert(at, std::move(p));
}

void BM_SortedVectorInsertOfTheSameObjects(benchmark::State& state)
{
    const std::vector<int> numbers = shuffledNumbers();
    for (auto _ : state) {
        std::vector<std::shared_ptr<Touch::Space>> spaces;
        std::vector<std::shared_ptr<Touch::Group>> groups;
        for (std::size_t i = 0; i < numbers.size(); ++i) {
            sortedInsert(spaces, std::make_shared<Touch::Space>(int(i), spaceEntry(numbers[i]),
                                                                Touch::PageTemplateEntries(),
                                                                std::weak_ptr<Touch::Space>()));
            sortedInsert(groups, std::make_shared<Touch::Group>(
                                     int(i), Touch::GroupEntry{numbers[i], "Group", 0},
                                     Touch::PageTemplateEntries(), 0));
        }
        benchmark::DoNotOptimize(spaces.size() + groups.size());
    }
}
BENCHMARK(BM_SortedVectorInsertOfTheSameObjects)->Unit(benchmark::kMillisecond);

void BM_OverrideReportsThroughTheModel(benchmark::State& state)
{
    Touch::SpaceObjectModel spaces;
    auto comms = std::make_shared<SilentComms>();
    spaces.setCommsInterface(comms);
    const std::vector<int> numbers = shuffledNumbers();
    for (std::size_t i = 0; i < numbers.size(); ++i)
        spaces.addSpace(Touch::SpaceId(i), spaceEntry(numbers[i]), Touch::noId, {});
    double level = 0;
    for (auto _ : state) {
        for (int r = 0; r < reportCount; ++r)
            emit comms->spaceIntensityOverrideChanged(Touch::SpaceId(r % objectCount),
                                                      level += 1e-6);
    }
}
BENCHMARK(BM_OverrideReportsThroughTheModel)->Unit(benchmark::kMicrosecond);

void BM_OverrideReportsThroughAnUnorderedMap(benchmark::State& state)
{
    std::unordered_map<Touch::SpaceId, std::shared_ptr<Touch::Space>> byId;
    const std::vector<int> numbers = shuffledNumbers();
    for (std::size_t i = 0; i < numbers.size(); ++i)
        byId.emplace(Touch::SpaceId(i),
                     std::make_shared<Touch::Space>(int(i), spaceEntry(numbers[i]),
                                                    Touch::PageTemplateEntries(),
                                                    std::weak_ptr<Touch::Space>()));
    double level = 0;
    for (auto _ : state) {
        for (int r = 0; r < reportCount; ++r) {
            const auto found = byId.find(Touch::SpaceId(r % objectCount));
            if (found != byId.end())
                found->second->intensityOverride().level().setRemoteValue(level += 1e-6);
        }
    }
}
BENCHMARK(BM_OverrideReportsThroughAnUnorderedMap)->Unit(benchmark::kMicrosecond);

} // namespace
