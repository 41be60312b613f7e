#include "commands/create_fixture_array_command.h"

#include "commands/operations/fixture_creation_support.h"
#include "commands/operations/tovik_capacity_checks.h"

#include "appengine/usage_tracker.h"
#include "operations/fixture_lookups.h"
#include "operations/fixture_objects.h"

#include "model/fixture_model.h"
#include "model/space.h"

#include "archive/object_access.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr Archive::ArrayId arrayFixtureArray = 2;

// An array's fixture length as an instance's cell size; the model's own for none.
std::uint16_t instanceLength(std::int32_t length, std::uint16_t modelLength)
{
    return length > 0 ? std::uint16_t(std::min<std::int32_t>(length, UINT16_MAX)) : modelLength;
}

// Degrees of a placement as an instance stores them, 0 to 359.
std::uint16_t instanceAngle(double degrees)
{
    if (!std::isfinite(degrees))
        return 0;
    const double turned = std::fmod(std::trunc(degrees), 360.0);
    return std::uint16_t(turned < 0 ? turned + 360 : turned);
}

} // namespace

CreateFixtureArrayCommand::CreateFixtureArrayCommand(TovikAppEngine& engine,
                                                     const FixtureArray& array,
                                                     std::vector<FixtureArrayPosition> placements)
    : FixtureCreationCommand(QCoreApplication::translate("QObject", "Create Fixture Array"), engine,
                             true),
      m_placements(std::move(placements)), m_array(array)
{
    TovikOperations::initFixtureSettings(array.fixtureType, m_description);
    const auto spaceId = std::uint32_t(array.spaceId);
    m_description.effectOrder = std::int32_t(PendaxOperations::nextEffectOrderInSpace(spaceId));
    instanceTemplate.spaceId = spaceId;
}

CreateFixtureArrayCommand::~CreateFixtureArrayCommand() = default;

bool CreateFixtureArrayCommand::prepare()
{
    // The space may have gone while the array was laid out.
    if (instanceTemplate.spaceId == Archive::INVALID_OBJECT ||
        !Archive::findObject<Space>(instanceTemplate.spaceId))
        return false;
    if (m_placements.empty())
        return false;
    TovikOperations::initFixtureSettings(m_array.fixtureType, m_description);
    const auto projectModel = Archive::findObject<FixtureModel>(m_description.modelId);
    // A library type the project lacks joins it with the array.
    const FixtureModel* model =
        projectModel ? &*projectModel : prepareLibraryModel(m_array.fixtureType);
    if (!model)
        return false;
    const int count = std::max(FixtureArray::fixtureCount(m_array), 0);
    if (!TovikOperations::checkFixtureCreationCapacity(std::uint64_t(count), *model))
        return false;
    m_description.name = model->spec().displayName(true);
    PendaxOperations::applyModelInstanceDefaults(instanceTemplate, model->spec());
    instanceTemplate.width = instanceLength(m_array.fixtureWidth, instanceTemplate.width);
    instanceTemplate.height = instanceLength(m_array.fixtureHeight, instanceTemplate.height);
    instanceTemplate.shape = m_array.fixtureShape;
    return true;
}

std::vector<PendaxOperations::FixturePlacement> CreateFixtureArrayCommand::fixturePlacements() const
{
    std::vector<PendaxOperations::FixturePlacement> placed;
    placed.reserve(m_placements.size());
    for (const FixtureArrayPosition& placement : m_placements)
        placed.push_back(
            {placement.offset + m_array.localPosition, instanceAngle(placement.angle)});
    return placed;
}

void CreateFixtureArrayCommand::createFirst()
{
    // A model taken from the library has its project id and settings only now.
    if (!Archive::findCurrentObject<FixtureModel>(m_description.modelId))
        TovikOperations::initFixtureSettings(m_array.fixtureType, m_description);
    const std::int64_t number = UsageTracker::nextFreeId(arrayFixtureArray, 0, true);
    m_description.number = number > 0 ? std::uint32_t(number) : 0;
    created = PendaxOperations::createFixtures(fixturePlacements(), m_description, instanceTemplate,
                                               {}, rebuilds);
}
