#include "widgets/scene/timeline/timeline_engine_services.h"

#include "widgets/scene/timeline/time_cursor.h"
#include "widgets/scene/timeline/timeline_element_painter.h"

#include "widgets/scene/scene_editor_engine_services.h"

#include "appengine/engine_service.h"
#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"

namespace {

constexpr int timeCursorMember = 75;
// Project activation step of the editors (after the preset registry's own) and the
// deactivation step that clears them.
constexpr int painterActivationStep = 28;
constexpr int painterDeactivationStep = 10;

// The engine finds the simulation's cursor by a cast of the member, so the service is the
// cursor itself.
class TimeCursorService : public TimeCursor, public EngineService
{
public:
    QObject* object() override { return this; }
};

// Likewise the scene and media-clip commands find the painter by a cast of the member.
class TimelineElementPainterService : public TimelineElementPainter, public EngineService
{
public:
    TimelineElementPainterService(TovikAppEngine& engine, TimeCursor& cursor,
                                  SceneEditor& sceneEditor)
        : TimelineElementPainter(engine, cursor, sceneEditor)
    {
    }
    void attach(int step, const EngineProjectContext&) override
    {
        if (step == painterActivationStep)
            reloadTemplate();
    }
    void detach(int step) override
    {
        if (step == painterDeactivationStep)
            resetTemplate();
    }
    void retranslate() override { TimelineElementPainter::retranslate(); }
    void refreshThemeIcons() override { updateIcons(); }
    QObject* object() override { return this; }
};

} // namespace

void registerTimelineEngineServices()
{
    EngineServiceFactories::set(timeCursorMember, [](TovikAppEngine&) {
        return std::unique_ptr<EngineService>(std::make_unique<TimeCursorService>());
    });
    EngineServiceFactories::set(TimelineElementPainterAccess::member,
                                [](TovikAppEngine& engine) -> std::unique_ptr<EngineService> {
                                    TimeCursor* cursor = engineTimeCursor(engine);
                                    SceneEditor* sceneEditor = engineSceneEditor(engine);
                                    if (!cursor || !sceneEditor)
                                        return nullptr;
                                    return std::make_unique<TimelineElementPainterService>(
                                        engine, *cursor, *sceneEditor);
                                });
}

TimeCursor* engineTimeCursor(const TovikAppEngine& engine)
{
    return engine.serviceAs<TimeCursorService>(timeCursorMember);
}

TimelineElementPainter* engineTimelineElementPainter(const TovikAppEngine& engine)
{
    return engine.serviceAs<TimelineElementPainterService>(TimelineElementPainterAccess::member);
}
