// "Create Device": a new station of a catalogue model at a place on the plan, pushed by the
// station painter when a model is dropped. A touch station gets the theme library's default
// theme (the engine's touch theme library, member 7; without one it keeps none).
#pragma once

#include "commands/abstract_create_station_command.h"

class ThemeLibraryAccess;

// The engine's touch theme library (member 7) as the station operations take it; an engine
// without one answers a library that has no themes.
const ThemeLibraryAccess& engineTouchThemes(const TovikAppEngine& engine);

class CreateStationCommand : public AbstractCreateStationCommand
{
public:
    CreateStationCommand(const QUuid& modelId, const SpaceLocation& location,
                         TovikAppEngine& engine);
    ~CreateStationCommand() override;

protected:
    bool prepareConfiguration(StationCreationParameters& station) override;
    std::uint32_t createStationObject(const StationCreationParameters& station) override;
};
