// The ground of the fixture command benchmarks: an activated engine project (with its universes
// watched, so the patch cache follows) holding one space, with the given outline, and one fixture
// model of that many elements, each of three channels; the capacity counts and the sampler
// mapping's rebuild report installed as the application installs them.
#pragma once

#include "engine_bench_project.h"

#include "appengine/usage_tracker.h"
#include "operations/pendax_operations.h"
#include "operations/pendax_timeline_operations_collector.h"
#include "operations/usage_capacity_counts.h"

#include "model/fixture_model.h"
#include "model/fixture_sampler_mapping.h"
#include "model/space.h"

#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QPolygonF>

#include <memory>
#include <vector>

namespace BenchSupport {

class FixtureProject
{
public:
    explicit FixtureProject(const FixtureModelKey& modelKey, int elementsPerFixture = 1,
                            const QPolygonF& spaceOutline = QPolygonF(QRectF(0, 0, 100000, 100000)))
    {
        PendaxOperations::setCapacityCounts(&m_counts);
        FixtureSamplerMapping::setTimelineOperationsCollector(&m_collector);
        m_project = std::make_unique<EngineBenchProject>();
        m_project->watchUniverses();

        m_spaceId = addSpace(Archive::INVALID_OBJECT, QPointF(), spaceOutline);
        Archive::EditTransaction transaction(dbId());
        auto model = Archive::ObjectPtr<FixtureModel>::create();
        model->spec().key = modelKey;
        model->spec().name = QStringLiteral("Bench");
        FixtureModelElement element;
        element.patchPoints = {PatchPointData(0, 3)};
        model->setElements(
            std::vector<FixtureModelElement>(std::size_t(elementsPerFixture), element));
        Archive::addObject(getArrayIdForType<FixtureModel>(), m_modelId, model);
        UsageTracker::addFixtureModel(
            *Archive::ConstObjectPtr<FixtureModel>::findCurrent(m_modelId));
        transaction.commit();
    }

    ~FixtureProject()
    {
        m_project.reset();
        FixtureSamplerMapping::setTimelineOperationsCollector(nullptr);
        PendaxOperations::setCapacityCounts(nullptr);
    }

    FixtureProject(const FixtureProject&) = delete;
    FixtureProject& operator=(const FixtureProject&) = delete;

    // A space at the position in its parent, registered in the usage records.
    Archive::ObjectId addSpace(Archive::ObjectId parent, const QPointF& position,
                               const QPolygonF& outline = QPolygonF(QRectF(0, 0, 100000, 100000)))
    {
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::EditTransaction transaction(dbId());
        auto space = Archive::ObjectPtr<Space>::create();
        space->setLocation(SpaceLocation(parent, position));
        space->setOutline(outline);
        Archive::addObject(getArrayIdForType<Space>(), id, space);
        UsageTracker::addSpace(*Archive::ConstObjectPtr<Space>::findCurrent(id));
        transaction.commit();
        return id;
    }

    QUndoStack& stack() { return m_project->stack(); }
    TovikUndoManager& undoManager() { return m_project->undoManager(); }
    TovikAppEngine& engine() { return m_project->engine(); }
    Archive::ObjectId spaceId() const { return m_spaceId; }
    Archive::ObjectId modelId() const { return m_modelId; }
    int dbId() const { return m_project->dbId(); }

private:
    UsageCapacityCounts m_counts;
    PendaxTimelineOperationsCollector m_collector;
    std::unique_ptr<EngineBenchProject> m_project;
    Archive::ObjectId m_spaceId = Archive::INVALID_OBJECT;
    Archive::ObjectId m_modelId = Archive::INVALID_OBJECT;
};

} // namespace BenchSupport
