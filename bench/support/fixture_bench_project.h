// The ground of the fixture command benchmarks: an activated engine project (with its universes
// watched, so the patch cache follows) holding one space, with the given outline, and one fixture
// model of that many elements, each of three channels.
#pragma once

#include "activated_engine_project.h"

#include "appengine/usage_tracker.h"

#include "model/fixture_model.h"
#include "model/space.h"

#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include <QPolygonF>

#include <memory>
#include <vector>

namespace BenchSupport {

class FixtureProject : public ActivatedEngineProject
{
public:
    explicit FixtureProject(const FixtureModelKey& modelKey, int elementsPerFixture = 1,
                            const QPolygonF& spaceOutline = QPolygonF(QRectF(0, 0, 100000, 100000)))
    {
        watchUniverses();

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

    Archive::ObjectId spaceId() const { return m_spaceId; }
    Archive::ObjectId modelId() const { return m_modelId; }

private:
    Archive::ObjectId m_spaceId = Archive::INVALID_OBJECT;
    Archive::ObjectId m_modelId = Archive::INVALID_OBJECT;
};

} // namespace BenchSupport
