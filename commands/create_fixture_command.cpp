#include "commands/create_fixture_command.h"

#include "commands/operations/fixture_creation_support.h"
#include "commands/operations/tovik_capacity_checks.h"

#include "appengine/usage_tracker.h"
#include "operations/fixture_lookups.h"
#include "operations/fixture_objects.h"
#include "operations/space_operations.h"

#include "model/fixture_model.h"
#include "model/space.h"

#include "archive/object_access.h"

#include <QCoreApplication>

#include <utility>

namespace {

constexpr Archive::ArrayId createdFixtureArray = 2;
// Positions farther out than this from a space's origin are not plan positions.
constexpr int creationCoordinateLimit = 1 << 24;

bool isPlanPosition(const QPoint& point)
{
    return point.x() > -creationCoordinateLimit && point.x() < creationCoordinateLimit &&
           point.y() > -creationCoordinateLimit && point.y() < creationCoordinateLimit;
}

} // namespace

CreateFixtureCommand::CreateFixtureCommand(const FixtureModelKey& modelKey, std::uint32_t spaceId,
                                           std::vector<QPoint> positions, TovikAppEngine& engine)
    : FixtureCreationCommand(QCoreApplication::translate("QObject", "New Fixture"), engine, false),
      m_positions(std::move(positions))
{
    TovikOperations::initFixtureSettings(modelKey, m_settings);
    m_settings.effectOrder = std::int32_t(PendaxOperations::nextEffectOrderInSpace(spaceId));
    if (const auto model = Archive::findObject<FixtureModel>(m_settings.modelId))
        PendaxOperations::applyModelInstanceDefaults(instanceTemplate, model->spec());
    instanceTemplate.spaceId = spaceId;
}

CreateFixtureCommand::~CreateFixtureCommand() = default;

bool CreateFixtureCommand::prepare()
{
    if (!Archive::findObject<Space>(instanceTemplate.spaceId) || m_positions.empty())
        return false;
    for (const QPoint& position : m_positions)
        if (!isPlanPosition(position))
            return false;
    m_settings.modelId = UsageTracker::findFixtureModel(m_settings.modelKey);
    const auto projectModel = Archive::findObject<FixtureModel>(m_settings.modelId);
    // A library type the project lacks joins it with the fixtures.
    const FixtureModel* model =
        projectModel ? &*projectModel : prepareLibraryModel(m_settings.modelKey);
    if (!model)
        return false;
    if (!projectModel)
        PendaxOperations::applyModelInstanceDefaults(instanceTemplate, model->spec());
    return TovikOperations::checkFixtureCreationCapacity(m_positions.size(), *model);
}

void CreateFixtureCommand::createFirst()
{
    // A model taken from the library has its project id and settings only now.
    if (!Archive::findCurrentObject<FixtureModel>(m_settings.modelId))
        TovikOperations::initFixtureSettings(m_settings.modelKey, m_settings);
    const auto model = Archive::findCurrentObject<FixtureModel>(m_settings.modelId);
    const std::int64_t number = UsageTracker::nextFreeId(createdFixtureArray, 0, true);
    if (!model || number <= 0)
        return;
    m_settings.number = std::uint32_t(number);
    m_settings.name = model->spec().displayName(false);
    created =
        PendaxOperations::createFixtures(m_positions, m_settings, instanceTemplate, {}, rebuilds);
}
