// The plan benchmarks' project: an activated engine with the plan's members over a project of
// 2,000 fixture instances of a one-element model, spread over 29 rooms of 4 x 4 m below a root
// space (30 spaces), on a 24 x 20 m canvas. Settings, documents and working folders live in a
// temporary home. One per benchmark program (planProject()).
#pragma once

#include "plan/plan_engine_services.h"
#include "plan/tovik_plan_scene.h"

#include "appengine/canvas_engine_services.h"
#include "appengine/engine_service_factories.h"
#include "appengine/selection_engine_services.h"
#include "appengine/tovik_app_engine.h"

#include "tests/support/default_project_database.h"
#include "tests/support/one_element_model.h"

#include "model/fixture.h"
#include "model/fixture_instance.h"
#include "model/fixture_model.h"
#include "model/layout.h"
#include "model/space.h"
#include "project/flavour_definition.h"
#include "project/pendax_tessaro_project.h"

#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_ptr.h"

#include "zelkor_core/progress_handler.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUuid>

#include <memory>

namespace PlanBench {

constexpr int instanceCount = 2000;
constexpr int spaceCount = 30;
constexpr int columns = 6;
constexpr double roomSide = 4000;
inline const QSize canvasSize(int(columns* roomSide), int((spaceCount / columns) * roomSide));
inline const QSize viewSize(1920, 1080);

inline QPointF roomOrigin(int room)
{
    return QPointF((room % columns) * roomSide, (room / columns) * roomSide);
}

// Where instance i lies inside its room (rows of 9 fixtures).
inline QPointF placeInRoom(int i)
{
    const int inRoom = i / spaceCount;
    return QPointF(200 + (inRoom % 9) * 400, 200 + (inRoom / 9) * 400);
}

class PlanProject
{
public:
    PlanProject()
    {
        qputenv("HOME", QFile::encodeName(m_home.path()));
        QStandardPaths::setTestModeEnabled(true);
        for (auto format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, m_home.path() + "/settings");
        registerSelectionEngineServices();
        registerCanvasEngineServices();
        registerPlanEngineServices();
        m_flavour = FlavourDefinition::create(QStringLiteral("veloran"), false);
        m_engine = std::make_unique<TovikAppEngine>(nullptr, m_flavour.get());
        m_dbId = createDefaultProjectDatabase(*m_flavour);
        fill();
        m_document = std::make_unique<PendaxTessaroProject>(*m_flavour, false);
        m_document->create(QUuid::createUuid(), QString(), nullptr);
        m_document->setDatabaseId(m_dbId);
        ProgressHandler quiet;
        m_engine->activateProject(*m_document, m_document->workingFolderPath(), quiet);
    }

    ~PlanProject()
    {
        ProgressHandler quiet;
        if (m_engine->hasActiveProject())
            m_engine->deactivateProject(quiet);
        m_engine.reset();
        m_document.reset();
        Archive::Database::destroy(m_dbId);
        Archive::Database::setDefaultId(-1);
        EngineServiceFactories::clearAll();
        QStandardPaths::setTestModeEnabled(false);
    }

    TovikPlanScene& scene() { return *enginePlanScene(*m_engine); }
    TovikAppEngine& engine() { return *m_engine; }
    int databaseId() const { return m_dbId; }

private:
    void fill()
    {
        Archive::EditTransaction transaction(m_dbId);
        auto layout = Archive::ObjectPtr<Layout>::create();
        layout->setSize(canvasSize);
        layout->setSpaceId(0);
        Archive::ObjectId layoutId = 0;
        Archive::addObject(23, layoutId, layout);
        addSpace(0, Archive::INVALID_OBJECT, QPointF(), QSizeF(canvasSize));
        for (int room = 1; room < spaceCount; ++room)
            addSpace(room, 0, roomOrigin(room), QSizeF(roomSide - 100, roomSide - 100));
        const Archive::ObjectId modelId = addOneElementModel(300);
        for (int i = 0; i < instanceCount; ++i) {
            Archive::ObjectId fixtureId = Archive::INVALID_OBJECT;
            Archive::addObject(2, fixtureId, Archive::ObjectPtr<Fixture>::create());
            Archive::ObjectPtr<Fixture>::edit(fixtureId)->setModel(modelId);
            FixtureInstanceSettings settings;
            settings.spaceId = std::uint32_t(i % spaceCount);
            settings.width = 300;
            settings.height = 300;
            Archive::ObjectId instanceId = Archive::INVALID_OBJECT;
            Archive::addObject(
                4, instanceId,
                Archive::ObjectPtr<FixtureInstance>::create(fixtureId, placeInRoom(i), settings));
        }
        transaction.commit();
    }

    static void addSpace(Archive::ObjectId id, Archive::ObjectId parent, const QPointF& at,
                         const QSizeF& size)
    {
        auto space = Archive::ObjectPtr<Space>::create();
        space->setOutline(QPolygonF(QRectF(QPointF(), size)));
        space->setLocation(SpaceLocation(parent, at));
        space->setColour(0xFF000000u | (0x2A7FD4u + std::uint32_t(id) * 0x051020u));
        Archive::addObject(45, id, space);
    }

    QTemporaryDir m_home;
    std::unique_ptr<FlavourDefinition> m_flavour;
    std::unique_ptr<TovikAppEngine> m_engine;
    std::unique_ptr<PendaxTessaroProject> m_document;
    int m_dbId = -1;
};

inline PlanProject& project()
{
    static PlanProject made;
    return made;
}

} // namespace PlanBench
