#include "commands/copy_station_command.h"

#include "operations/station_operations.h"
#include "operations/station_page_operations.h"

#include "model/touch_station.h"

#include "archive/const_object_ptr.h"

#include <QCoreApplication>

namespace {

QUuid sourceModelId(std::uint32_t sourceStation)
{
    const auto source = Archive::ConstObjectPtr<Station>::find(sourceStation);
    return source ? source->getModel().id : QUuid();
}

} // namespace

CopyStationCommand::CopyStationCommand(std::uint32_t sourceStation, const SpaceLocation& location,
                                       TovikAppEngine& engine)
    : AbstractCreateStationCommand(sourceModelId(sourceStation), location, engine,
                                   QCoreApplication::translate("QObject", "Copy Device")),
      m_sourceStation(sourceStation)
{
}

CopyStationCommand::~CopyStationCommand() = default;

bool CopyStationCommand::prepareConfiguration(StationCreationParameters& station)
{
    const auto source = Archive::ConstObjectPtr<Station>::find(m_sourceStation);
    if (!source)
        return false;
    if (!isTouchModel())
        return true;
    if (const auto* touch = dynamic_cast<const TouchStation*>(source.get()))
        station.pages =
            PendaxOperations::filterPagesForSpace(touch->pageSets(), station.location.spaceId);
    return true;
}

std::uint32_t CopyStationCommand::createStationObject(const StationCreationParameters& station)
{
    return PendaxOperations::copyStation(m_sourceStation, station);
}
