// A real engine with the shipped touch themes (member 7) over a project with a controller, two
// spaces and the station and remote-device models: what the simulated stations need. Tests
// add their stations.
#pragma once

#include "appengine/tovik_state_machine.h"
#include "property_models/device_property_models_project.h"

#include "touch/appengine/theme_library_service.h"
#include "touch/appengine/touch_engine_services.h"

class StationProject : public DeviceModelTest::DeviceModelProject
{
protected:
    void registerServices() override
    {
        DeviceModelTest::DeviceModelProject::registerServices();
        registerTouchEngineServices([] { return false; });
    }
    void SetUp() override
    {
        DeviceModelTest::DeviceModelProject::SetUp();
        activateWatched();
        engine->serviceAs<ThemeLibraryService>(7)->setSearchFolders(
            {QStringLiteral(STATION_TESTS_THEMES_FOLDER)});
    }
};
