#include "commands/abstract_create_station_command.h"

#include "commands/operations/tovik_capacity_checks.h"

#include "appengine/station_library.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_selection_manager.h"
#include "appengine/usage_tracker.h"
#include "operations/capacity_checks.h"
#include "operations/station_operations.h"

#include "model/space.h"

#include "zelkor_core/app/selection_manager.h"

#include "archive/object_access.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

constexpr Archive::ArrayId createdStationArray = 50;
constexpr Archive::ArrayId createdDeviceArray = 20;
constexpr std::size_t createdStationBits = 100;
constexpr std::size_t createdDeviceBits = 40;
constexpr std::uint8_t firstNonTouchClass = 100;

bitvector oneCreatedId(std::size_t size, std::uint32_t id)
{
    bitvector bits(std::max<std::size_t>(size, std::size_t(id) + 1));
    bits.set(id);
    return bits;
}

} // namespace

AbstractCreateStationCommand::AbstractCreateStationCommand(const QUuid& modelId,
                                                           const SpaceLocation& location,
                                                           TovikAppEngine& engine,
                                                           const QString& text)
    : TovikUndoCommand(text, engine)
{
    if (const StationModel* model = engine.stationLibrary().findStationModel(modelId))
        m_model = *model;
    m_station.location = location;
    if (m_model)
        m_station.model = *m_model;
}

AbstractCreateStationCommand::~AbstractCreateStationCommand() = default;

bool AbstractCreateStationCommand::isTouchModel() const
{
    return m_model && m_model->deviceType < firstNonTouchClass;
}

bool AbstractCreateStationCommand::prepare()
{
    if (!m_model)
        return false;
    const QPointF& at = m_station.location.position;
    if (!std::isfinite(at.x()) || !std::isfinite(at.y()))
        return false;
    const std::uint32_t space = m_station.location.spaceId;
    if (space != Archive::INVALID_OBJECT && !Archive::findObject<Space>(space))
        return false;
    if (!PendaxOperations::checkStationCapacity(1))
        return false;
    if (isTouchModel() && (!TovikOperations::checkTouchDeviceLimit(1) ||
                           !PendaxOperations::checkProjectRemoteDeviceCapacity(1)))
        return false;
    return prepareConfiguration(m_station);
}

void AbstractCreateStationCommand::doRedo()
{
    if (!stepRuns())
        return;
    if (!m_created) {
        createFirst();
        return;
    }
    PendaxOperations::restoreStation(m_removedObjects);
    m_removedObjects = RemovedStation();
}

void AbstractCreateStationCommand::createFirst()
{
    const std::int64_t free = UsageTracker::nextFreeId(createdStationArray, 0, true);
    // 0 answers a full or missing pool, -1 no free number.
    if (free <= 0)
        throw std::runtime_error("no free station number");
    m_station.number = std::uint32_t(free);
    m_createdStation = createStationObject(m_station);
    if (m_createdStation == Archive::INVALID_OBJECT)
        throw std::runtime_error("the station could not be created");
    if (isTouchModel())
        m_createdRemoteDevice =
            PendaxOperations::createTouchStationRemoteDevice(m_station, m_createdStation);
    m_announce = true;
}

void AbstractCreateStationCommand::doUndo()
{
    if (stepRuns())
        m_removedObjects = PendaxOperations::removeStation(m_createdStation);
}

void AbstractCreateStationCommand::beforeExecute()
{
    // About to be undone: the station leaves the selection first.
    if (state != 1 || m_createdStation == Archive::INVALID_OBJECT)
        return;
    if (TovikSelectionManager* selection = selectionManager())
        selection->selectStation(m_createdStation, SelectionManager::Deselect);
}

void AbstractCreateStationCommand::afterCommit()
{
    m_created = true;
    if (!m_announce)
        return;
    m_announce = false;
    announceCreation();
}

void AbstractCreateStationCommand::announceCreation()
{
    if (TovikSelectionManager* selection = selectionManager()) {
        const bitvector& selected = selection->selection(createdStationArray);
        const bool alone = selected.count() == 1 && m_createdStation < selected.size() &&
                           selected.test(m_createdStation);
        if (!alone)
            selection->selectStation(m_createdStation, SelectionManager::ClearAndSelect);
    }
    postObjectCreated(createdStationArray, oneCreatedId(createdStationBits, m_createdStation));
    if (m_createdRemoteDevice != Archive::INVALID_OBJECT)
        postObjectCreated(createdDeviceArray,
                          oneCreatedId(createdDeviceBits, m_createdRemoteDevice));
}

void AbstractCreateStationCommand::onFailure()
{
    TovikUndoCommand::onFailure();
    m_announce = false;
    if (!m_created) {
        m_createdStation = Archive::INVALID_OBJECT;
        m_createdRemoteDevice = Archive::INVALID_OBJECT;
    }
}
