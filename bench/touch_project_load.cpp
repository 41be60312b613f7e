// The touch project manager's load of a station at capacity (30 spaces, 3,000 scenes, 2,000
// tags in 100 tag sets, 1,000 events, 20 PNG images of 1024 x 768) beside the bare work it
// cannot avoid: decoding the same images with QImage::loadFromData and filling vectors with the
// same entries. Goal: the load within 1.5 times the bare work.
#include "touch/appengine/project_manager.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int spaceCount = 30;
constexpr int scenesPerSpace = 100;
constexpr int tagSetCount = 100;
constexpr int tagsPerSet = 20;
constexpr int eventCount = 1000;
constexpr int imageCount = 20;

QByteArray benchPng(int seed)
{
    QImage image(1024, 768, QImage::Format_ARGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 1024, 768);
    gradient.setColorAt(0, QColor::fromHsv(seed * 17 % 360, 200, 220));
    gradient.setColorAt(1, QColor::fromHsv(seed * 53 % 360, 120, 90));
    painter.fillRect(image.rect(), gradient);
    painter.setBrush(Qt::white);
    for (int i = 0; i < 40; ++i)
        painter.drawEllipse(QPointF((i * 97 + seed * 31) % 1024, (i * 61) % 768), 20, 20);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

const Touch::ProjectData& capacityData()
{
    static const Touch::ProjectData data = [] {
        Touch::ProjectData d;
        d.rootSpace = 0;
        Touch::SceneId scene = 0;
        for (Touch::SpaceId space = 0; space < spaceCount; ++space) {
            Touch::SpaceEntry entry;
            entry.userNumber = std::int32_t(space);
            entry.name = QStringLiteral("Space %1").arg(space);
            if (space == 0)
                for (Touch::SpaceId child = 1; child < spaceCount; ++child)
                    entry.childSpaces.insert(child);
            for (int i = 0; i < scenesPerSpace; ++i, ++scene)
                entry.scenes[scene] = {std::int32_t(i), QStringLiteral("Scene %1").arg(scene)};
            d.spaces[space] = entry;
        }
        Touch::TagId tag = 0;
        for (Touch::TagSetId set = 0; set < tagSetCount; ++set) {
            Touch::TagSetEntry entry{set, QStringLiteral("Set %1").arg(set), std::int32_t(set)};
            for (int i = 0; i < tagsPerSet; ++i, ++tag)
                entry.tags.push_back({tag, QStringLiteral("Tag %1").arg(tag), std::int32_t(i)});
            d.tagSets.push_back(entry);
        }
        for (std::uint32_t event = 0; event < eventCount; ++event)
            d.events.push_back(
                {event, Touch::EventDisplayRecord::sceneTarget, std::int32_t(event % 3000), false});
        for (int i = 0; i < imageCount; ++i)
            d.images[QUuid::createUuid()] = benchPng(i);
        return d;
    }();
    return data;
}

void TouchProjectManagerLoad(benchmark::State& state)
{
    const Touch::ProjectData& data = capacityData();
    Touch::ProjectManager manager(nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        manager.clear();
        auto copy = std::make_unique<Touch::ProjectData>(data);
        state.ResumeTiming();
        manager.load(std::move(copy));
    }
}
BENCHMARK(TouchProjectManagerLoad)->Unit(benchmark::kMillisecond);

void TouchProjectLoadBareWork(benchmark::State& state)
{
    const Touch::ProjectData& data = capacityData();
    for (auto _ : state) {
        std::vector<QImage> images;
        for (const auto& image : data.images) {
            QImage decoded;
            decoded.loadFromData(image.second);
            images.push_back(decoded);
        }
        std::vector<Touch::SpaceEntry> spaces;
        std::vector<Touch::SceneEntry> scenes;
        for (const auto& space : data.spaces) {
            spaces.push_back(space.second);
            for (const auto& scene : space.second.scenes)
                scenes.push_back(scene.second);
        }
        std::vector<Touch::TagEntry> tags;
        for (const auto& set : data.tagSets)
            for (const auto& tag : set.tags)
                tags.push_back(tag);
        std::vector<Touch::EventDisplayRecord> events(data.events.begin(), data.events.end());
        benchmark::DoNotOptimize(images.data());
        benchmark::DoNotOptimize(scenes.data());
        benchmark::DoNotOptimize(tags.data());
        benchmark::DoNotOptimize(events.data());
    }
}
BENCHMARK(TouchProjectLoadBareWork)->Unit(benchmark::kMillisecond);

} // namespace
