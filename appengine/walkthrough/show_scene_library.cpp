#include "appengine/walkthrough/show_scene_library.h"

#include "appengine/walkthrough/scene_painter_watch.h"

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
    if (scenePainterSceneType(engine()) == noWalkthroughSceneType)
        emit cancelled();
}
