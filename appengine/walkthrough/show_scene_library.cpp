#include "appengine/walkthrough/show_scene_library.h"

#include "appengine/engine_service.h"
#include "appengine/tovik_app_engine.h"

namespace {

constexpr int walkthroughScenePainterMember = 83;
constexpr int noSceneType = 255;

// The scene type the engine's scene painter places; 255 when none.
int scenePainterSceneType(const TovikAppEngine& engine)
{
    EngineService* service = engine.service(walkthroughScenePainterMember);
    QObject* painter = service ? service->object() : nullptr;
    int type = noSceneType;
    if (painter && painter->metaObject()->indexOfMethod("sceneType()") >= 0) {
        QMetaObject::invokeMethod(painter, "sceneType", Qt::DirectConnection,
                                  Q_RETURN_ARG(int, type));
    }
    return type;
}

} // namespace

ShowSceneLibrary::ShowSceneLibrary(TovikAppEngine& engine, QObject* parent)
    : ShowPainterLibrary(engine, QStringLiteral("scenePainterButton"),
                         QStringLiteral("sceneLibraryWidget"), parent)
{
}

ShowSceneLibrary::~ShowSceneLibrary() = default;

QString ShowSceneLibrary::title() const
{
    return tr("Click Scenes.");
}

void ShowSceneLibrary::onPainterHidden()
{
    if (scenePainterSceneType(engine()) == noSceneType)
        emit cancelled();
}
