#include "appengine/walkthrough/scene_painter_watch.h"

#include "appengine/engine_service.h"
#include "appengine/tovik_app_engine.h"

#include <QMetaMethod>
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
    QObject* painter = scenePainter(engine);
    if (!painter)
        return false;
    const QMetaObject* meta = painter->metaObject();
    const int slotIndex = receiver->metaObject()->indexOfSlot(slot);
    for (int index = 0; index < meta->methodCount(); ++index) {
        const QMetaMethod method = meta->method(index);
        if (method.methodType() == QMetaMethod::Signal && method.name() == "sceneTypeChanged")
            return bool(QObject::connect(painter, method, receiver,
                                         receiver->metaObject()->method(slotIndex)));
    }
    return false;
}
