// "Copy Device": a copy of a station at another place, pushed by the station painter when a
// station is copied. The model is the source's; a touch station keeps only the pages of its
// configuration that belong to the new space. A source that no longer exists refuses it.
#pragma once

#include "commands/abstract_create_station_command.h"

class CopyStationCommand : public AbstractCreateStationCommand
{
public:
    CopyStationCommand(std::uint32_t sourceStation, const SpaceLocation& location,
                       TovikAppEngine& engine);
    ~CopyStationCommand() override;

    std::uint32_t sourceStation() const { return m_sourceStation; }

protected:
    bool prepareConfiguration(StationCreationParameters& station) override;
    std::uint32_t createStationObject(const StationCreationParameters& station) override;

private:
    std::uint32_t m_sourceStation;
};
