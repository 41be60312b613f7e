// An engine with its undo manager and a small city list, an open default project database (the
// properties object holds the records the helper pages edit) and a window for the helpers to
// cover. Settings go to a temporary store.
#pragma once

#include "location_list_doubles.h"
#include "project/project_folder_sandbox.h"
#include "support/settings_sandbox.h"

#include "appengine/city_model_access.h"
#include "appengine/engine_service.h"
#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"
#include "scheduling/dst_rules.h"

#include "project/new_project_defaults.h"
#include "project/project_kind_record.h"
#include "project/project_kind_tables.h"

#include "model/project_properties.h"

#include "archive/const_object_ptr.h"
#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_ptr.h"

#include <QApplication>
#include <QUndoStack>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace HelperPagesTest {

// The city list of the tests: London (EU rules), Lagos (no daylight saving) and Sydney (rules
// that the rule table does not hold).
inline std::unique_ptr<EngineService> makeTestCityList()
{
    using location_doubles::City;
    const std::vector<City> cities = {
        {QStringLiteral("London, United Kingdom"), GeoCoord(0, 51, 30, 26), GeoCoord(1, 0, 7, 39),
         0, QStringLiteral("EU"), location_doubles::euRules()},
        {QStringLiteral("Lagos, Nigeria"), GeoCoord(0, 6, 27, 6), GeoCoord(0, 3, 23, 44), 60,
         QString(), std::nullopt},
        {QStringLiteral("Sydney, Australia"), GeoCoord(1, 33, 52, 4), GeoCoord(0, 151, 12, 36), 600,
         QStringLiteral("AU"), std::nullopt},
    };
    return std::make_unique<location_doubles::CityListService>(
        cities, std::map<QString, DstRules>{{QStringLiteral("EU"), location_doubles::euRules()}});
}

class ProjectPropertiesHelperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        useTemporarySettings();
        registerUndoEngineServices();
        EngineServiceFactories::set(CityModelAccess::member,
                                    [](TovikAppEngine&) { return makeTestCityList(); });
        engine = std::make_unique<TovikAppEngine>(nullptr, nullptr);
        dbId = Archive::Database::create(makePendaxKindRecord(0, 0), projectKindTable().data(), -1);
        Archive::Database::setDefaultId(dbId);
        {
            Archive::EditTransaction transaction(dbId);
            ensureProjectDefaults(dbId, flavour, [] { return 7u; });
            transaction.commit();
        }
        window = std::make_unique<QWidget>();
        window->resize(1000, 800);
        window->show();
    }

    void TearDown() override
    {
        window.reset();
        engine.reset();
        if (Archive::Database::exists(dbId))
            Archive::Database::destroy(dbId);
        Archive::Database::setDefaultId(-1);
        EngineServiceFactories::clearAll();
    }

    TovikUndoManager& undoManager() const { return *engineUndoManager(*engine); }
    QUndoStack& projectStack() const { return undoManager().projectStack(); }

    const ProjectProperties& storedProperties() const
    {
        const auto properties =
            Archive::ConstObjectPtr<ProjectProperties>::find(ProjectProperties::singletonId);
        EXPECT_TRUE(properties);
        return *properties;
    }

    // Writes the properties object directly, as a stored project would hold it.
    void editStoredProperties(const std::function<void(ProjectProperties&)>& edit)
    {
        Archive::EditTransaction transaction(dbId);
        edit(*Archive::ObjectPtr<ProjectProperties>::edit(ProjectProperties::singletonId, dbId));
        transaction.commit();
    }

    // An old project may hold no properties object at all.
    void removeStoredProperties()
    {
        Archive::EditTransaction transaction(dbId);
        const Archive::ArrayId array = getArrayIdForType<ProjectProperties>();
        Archive::removeObject(
            array, Archive::findObject(array, ProjectProperties::singletonId, dbId), dbId);
        transaction.commit();
    }

    ProjectTest::TestFlavour flavour;
    std::unique_ptr<TovikAppEngine> engine;
    std::unique_ptr<QWidget> window;
    int dbId = -1;
};

} // namespace HelperPagesTest
