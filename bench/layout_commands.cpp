// "Fit Layout To Background", first redo, on a full canvas (4,000 fixture instances, 500
// scenes, 100 stations and 300 background images in layout 0's root space), beside a plain loop
// that adds the same offset to the same positions in one edit transaction. Goal: within 2x.
#include "commands/fit_layout_to_background_command.h"

#include "appengine/usage_tracker.h"
#include "operations/background_element_operations.h"
#include "operations/layout_operations.h"

#include "project/pendax_project_resource_manager.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "model/background_element.h"
#include "model/fixture_instance.h"
#include "model/layout.h"
#include "model/physical_station.h"
#include "model/programming/layout_manager_state.h"
#include "model/programming/scene.h"
#include "model/project_properties.h"
#include "model/space.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QColor>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int benchInstances = 4000;
constexpr int benchScenes = 500;
constexpr int benchStations = 100;
constexpr int benchImages = 300;

class CanvasProject
{
public:
    CanvasProject()
    {
        m_dbId = Archive::Database::create(makePendaxKindRecord(0, 0), projectKindTable().data());
        Archive::Database::setDefaultId(m_dbId);
        Archive::EditTransaction transaction(m_dbId);
        UsageTracker::ensureUsageRecords(m_dbId);
        addSingletons();
        auto resources = Archive::ObjectPtr<PendaxProjectResourceManager>::edit(
            PendaxProjectResourceManager::fixedId);
        m_layoutId = PendaxOperations::createLayout(false, *resources);
        QSize size(8000, 6000);
        PendaxOperations::swapLayoutSize(m_layoutId, size);
        m_rootId = Archive::ConstObjectPtr<Layout>::findCurrent(m_layoutId)->getSpaceId();
        addContents();
        addImages(*resources);
        transaction.commit();
    }

    ~CanvasProject()
    {
        Archive::Database::destroy(m_dbId);
        Archive::Database::setDefaultId(-1);
    }

    int dbId() const { return m_dbId; }
    std::uint32_t layoutId() const { return m_layoutId; }
    const std::vector<Archive::ObjectId>& instances() const { return m_instances; }
    const std::vector<Archive::ObjectId>& scenes() const { return m_scenes; }
    const std::vector<Archive::ObjectId>& stations() const { return m_stations; }
    const std::vector<std::uint32_t>& images() const { return m_images; }

private:
    void addSingletons()
    {
        Archive::ObjectId id = ProjectProperties::singletonId;
        Archive::addObject(0, id, Archive::ObjectPtr<ProjectProperties>::create());
        id = LayoutManagerState::singletonId;
        Archive::addObject(35, id, Archive::ObjectPtr<LayoutManagerState>::create());
        id = PendaxProjectResourceManager::fixedId;
        Archive::addObject(37, id, Archive::ObjectPtr<PendaxProjectResourceManager>::create());
    }

    void addContents()
    {
        for (int i = 0; i < benchInstances; ++i) {
            auto instance = Archive::ObjectPtr<FixtureInstance>::create();
            instance->setFixtureId(1);
            instance->setLocation(SpaceLocation(m_rootId, QPointF(i % 80 * 90, i / 80 * 110)));
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(4, id, instance);
            UsageTracker::addFixtureInstanceToSpace(
                *Archive::ConstObjectPtr<FixtureInstance>::findCurrent(id));
            m_instances.push_back(id);
        }
        for (int i = 0; i < benchScenes; ++i) {
            auto scene = Archive::ObjectPtr<Scene>::create();
            scene->setType(Scene::Static);
            scene->setLocation(SpaceLocation(m_rootId, QPointF(i % 25 * 300, i / 25 * 280)));
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(48, id, scene);
            UsageTracker::moveObjectToSpace(48, id, Archive::INVALID_OBJECT, m_rootId);
            m_scenes.push_back(id);
        }
        for (int i = 0; i < benchStations; ++i) {
            auto station = Archive::ObjectPtr<PhysicalStation>::create();
            station->setSpaceLocation(SpaceLocation(m_rootId, QPointF(i * 70, 5900)));
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(50, id, station);
            UsageTracker::moveObjectToSpace(50, id, Archive::INVALID_OBJECT, m_rootId);
            m_stations.push_back(id);
        }
    }

    // 300 small images, the first one reaching past the canvas's top-left corner.
    void addImages(PendaxProjectResourceManager& resources)
    {
        std::vector<std::uint32_t> listed;
        for (int i = 0; i < benchImages; ++i) {
            QImage picture(QSize(16, 16), QImage::Format_RGB32);
            picture.fill(QColor(i % 256, i / 256, 7));
            const QString path = m_folder.filePath(QStringLiteral("%1.png").arg(i));
            picture.save(path, "PNG");
            const std::uint32_t id = PendaxOperations::createBackgroundElement();
            auto element = Archive::ObjectPtr<BackgroundElement>::edit(id);
            element->setPosition(i == 0 ? QPointF(-120.5, -40) : QPointF(i * 20, i * 15));
            QUuid imageId;
            QString imagePath = path;
            PendaxOperations::swapBackgroundImage(*element, imageId, imagePath, resources);
            UsageTracker::setBackgroundElementOwner(id, 23, m_layoutId);
            listed.push_back(id);
        }
        Archive::ObjectPtr<Layout>::edit(m_layoutId)->setBackgroundElementIds(listed);
        m_images = listed;
    }

    QTemporaryDir m_folder;
    int m_dbId = -1;
    std::uint32_t m_layoutId = 0;
    std::uint32_t m_rootId = 0;
    std::vector<Archive::ObjectId> m_instances, m_scenes, m_stations;
    std::vector<std::uint32_t> m_images;
};

const QPointF benchOffset(121, 40);

void BM_PlainLoopOffsetsThePositions(benchmark::State& state)
{
    CanvasProject project;
    double sign = 1;
    for (auto _ : state) {
        const QPointF offset = benchOffset * sign;
        Archive::EditTransaction transaction(project.dbId());
        QSize size(8122 + int(sign), 6041);
        PendaxOperations::swapLayoutSize(project.layoutId(), size);
        for (const std::uint32_t id : project.images()) {
            auto element = Archive::editObject<BackgroundElement>(id);
            element->setPosition(element->getPosition() + offset);
        }
        for (const Archive::ObjectId id : project.instances())
            Archive::editObject<FixtureInstance>(id)->offsetPosition(offset);
        for (const Archive::ObjectId id : project.scenes()) {
            auto scene = Archive::editObject<Scene>(id);
            SpaceLocation location = scene->location();
            location.position += offset;
            scene->setLocation(location);
        }
        for (const Archive::ObjectId id : project.stations()) {
            auto station = Archive::editObject<Station>(id);
            SpaceLocation location = station->getSpaceLocation();
            location.position += offset;
            station->setSpaceLocation(location);
        }
        transaction.commit();
        sign = -sign;
    }
    state.counters["objects"] = benchInstances + benchScenes + benchStations + benchImages;
}
BENCHMARK(BM_PlainLoopOffsetsThePositions)->Unit(benchmark::kMillisecond);

void BM_FitLayoutToBackgroundFirstRedo(benchmark::State& state)
{
    CanvasProject project;
    for (auto _ : state) {
        state.PauseTiming();
        auto command = std::make_unique<FitLayoutToBackgroundCommand>(project.layoutId());
        if (!command->prepare())
            state.SkipWithError("the fit was refused");
        state.ResumeTiming();
        command->redo();
        state.PauseTiming();
        command->undo();
        command.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = benchInstances + benchScenes + benchStations + benchImages;
}
BENCHMARK(BM_FitLayoutToBackgroundFirstRedo)->Unit(benchmark::kMillisecond);

} // namespace
