// A project database for the fixture drawing and feedback tests: fixture models of any class,
// layout and element definitions, fixtures of them, spaces with colours and instances, and the
// function values the feedback reads, which the tests set per element and function in place of
// the playback engine's.
#pragma once

#include "plan/feedback_element.h"

#include "components/lx_engine/playback/plan_feedback_record.h"

#include "support/array_table_database.h"

#include "project/project_kind_tables.h"

#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/fixture_model.h"
#include "model/space.h"

#include "archive/edit_transaction.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

namespace PlanFeedbackProject {

using ValueKey = std::pair<std::int32_t, std::uint32_t>;

inline std::map<ValueKey, PlanFeedbackRecord>& values()
{
    static std::map<ValueKey, PlanFeedbackRecord> table;
    return table;
}

inline void readValue(std::int32_t elementId, std::uint32_t function, PlanFeedbackRecord& record)
{
    const auto found = values().find({elementId, function});
    record = found == values().end() ? PlanFeedbackRecord() : found->second;
}

// 16.16 of a whole percentage.
constexpr std::int32_t percent(int value)
{
    return value * 65536;
}

inline FixtureModelElement elementWith(const std::vector<std::uint32_t>& functions,
                                       std::uint16_t flags = 0)
{
    FixtureModelElement element;
    element.flags = flags;
    std::uint16_t offset = 0;
    for (std::uint32_t function : functions) {
        Parameter parameter;
        parameter.type = Parameter::Ltp8Bit;
        parameter.patchOffset = offset++;
        element.parameters[function] = parameter;
    }
    element.patchPoints.push_back(PatchPointData(0, offset));
    return element;
}

class ProjectTest : public ArrayTableDatabaseTest
{
protected:
    ProjectTest() : ArrayTableDatabaseTest(projectKindTable().data(), QStringLiteral("plan")) {}

    void SetUp() override
    {
        ArrayTableDatabaseTest::SetUp();
        values().clear();
        FeedbackElement::setValueReader(&readValue);
    }
    void TearDown() override
    {
        FeedbackElement::setValueReader(nullptr);
        values().clear();
        ArrayTableDatabaseTest::TearDown();
    }

    void setValue(std::uint32_t element, std::uint32_t function, std::int32_t position,
                  const QString& rangeName = QString())
    {
        PlanFeedbackRecord record;
        record.position = position;
        record.text = rangeName;
        values()[{std::int32_t(element), function}] = record;
    }

    template <class T> Archive::ObjectId addCommitted(Archive::ObjectPtr<T> object)
    {
        Archive::EditTransaction transaction(dbId);
        const Archive::ObjectId id = add(object);
        transaction.commit();
        return id;
    }

    Archive::ObjectId addModel(int modelClass, const std::vector<FixtureModelElement>& elements,
                               const std::vector<FixtureModelSpec::GeometryPoint>& geometry = {
                                   {0, 0}})
    {
        FixtureModel model;
        model.spec().modelClass = std::uint8_t(modelClass);
        model.spec().elementShape = 0;
        model.spec().elementWidth = 40;
        model.spec().elementHeight = 20;
        model.spec().geometry = geometry;
        std::vector<FixtureModelElement> indexed = elements;
        for (std::size_t i = 0; i < indexed.size(); ++i)
            indexed[i].index = std::uint16_t(i);
        model.setElements(indexed);
        return addCommitted(Archive::ObjectPtr<FixtureModel>::create(model));
    }

    // A fixture of the model; answers its id.
    Archive::ObjectId addFixture(Archive::ObjectId modelId)
    {
        Archive::EditTransaction transaction(dbId);
        Archive::ObjectId fixtureId = Archive::INVALID_OBJECT;
        Archive::addObject(2, fixtureId, Archive::ObjectPtr<Fixture>::create(), dbId);
        Archive::ObjectPtr<Fixture>::edit(fixtureId)->setModel(modelId);
        transaction.commit();
        return fixtureId;
    }

    std::vector<std::uint32_t> elementsOf(Archive::ObjectId fixtureId)
    {
        return Archive::findObject<Fixture>(fixtureId, dbId)->elementIds();
    }

    Archive::ObjectId addSpace(std::uint32_t colour)
    {
        auto space = Archive::ObjectPtr<Space>::create();
        space->setColour(colour);
        return addCommitted(space);
    }

    Archive::ObjectId addInstance(Archive::ObjectId fixtureId, Archive::ObjectId spaceId,
                                  std::uint16_t width = 40, std::uint16_t height = 20)
    {
        FixtureInstanceSettings settings;
        settings.spaceId = spaceId;
        settings.width = width;
        settings.height = height;
        return addCommitted(
            Archive::ObjectPtr<FixtureInstance>::create(fixtureId, QPointF(0, 0), settings));
    }
};

} // namespace PlanFeedbackProject
