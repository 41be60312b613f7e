#include "appengine/walkthrough/scene_painter_watch.h"

#include "appengine/engine_service.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/walkthrough/walkthrough_step.h"

#include <QObject>

namespace {

constexpr int walkthroughScenePainterMember = 83;

QObject* scenePainter(const TovikAppEngine& engine)
{
    EngineService* service = engine.service(walkthroughScenePainterMember);
    return service ? service->object() : nullptr;
}

} // namespace

int scenePainterSceneType(const TovikAppEngine& engine)
{
    // Read through the painter's "sceneType" property: its C++ accessor answers a byte, which
    // the meta-object cannot hand out as the number asked for here.
    const QObject* painter = scenePainter(engine);
    bool ok = false;
    const int type = painter ? painter->property("sceneType").toInt(&ok) : 0;
    return ok ? type : noWalkthroughSceneType;
}

bool connectSceneTypeChanged(const TovikAppEngine& engine, QObject* receiver, const char* slot)
{
    return WalkthroughStep::connectSignalByName(scenePainter(engine), "sceneTypeChanged", receiver,
                                                slot);
}
