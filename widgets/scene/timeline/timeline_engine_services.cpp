#include "widgets/scene/timeline/timeline_engine_services.h"

#include "widgets/scene/timeline/time_cursor.h"

#include "appengine/engine_service.h"
#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"

namespace {

constexpr int timeCursorMember = 75;

// The engine finds the simulation's cursor by a cast of the member, so the service is the
// cursor itself.
class TimeCursorService : public TimeCursor, public EngineService
{
public:
    QObject* object() override { return this; }
};

} // namespace

void registerTimelineEngineServices()
{
    EngineServiceFactories::set(timeCursorMember, [](TovikAppEngine&) {
        return std::unique_ptr<EngineService>(std::make_unique<TimeCursorService>());
    });
}

TimeCursor* engineTimeCursor(const TovikAppEngine& engine)
{
    return engine.serviceAs<TimeCursorService>(timeCursorMember);
}
