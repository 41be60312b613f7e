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
    QObject* painter = scenePainter(engine);
    int type = noWalkthroughSceneType;
    if (painter && painter->metaObject()->indexOfMethod("sceneType()") >= 0) {
        QMetaObject::invokeMethod(painter, "sceneType", Qt::DirectConnection,
                                  Q_RETURN_ARG(int, type));
    }
    return type;
}

bool connectSceneTypeChanged(const TovikAppEngine& engine, QObject* receiver, const char* slot)
{
    return WalkthroughStep::connectSignalByName(scenePainter(engine), "sceneTypeChanged", receiver,
                                                slot);
}
