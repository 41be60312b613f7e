#include "appengine/walkthrough/add_scene.h"

#include "appengine/object_added_transponder.h"
#include "appengine/walkthrough/scene_painter_watch.h"

#include <QWidget>

namespace {

constexpr Archive::ArrayId walkthroughSceneArray = 48;

} // namespace

AddScene::AddScene(TovikAppEngine& engine, QObject* parent)
    : TargetedWalkthroughStep(0x0000, 0x0000, parent), m_engine(engine),
      m_scenes(ObjectAddedTransponder::forCurrentDatabase(walkthroughSceneArray))
{
    setTarget(findFirstInheriting(mainWindow(engine), "PlanView"));
    if (m_scenes)
        connect(m_scenes.get(), &ObjectAddedTransponder::objectAdded, this,
                &WalkthroughStep::completed);
    connectSceneTypeChanged(engine, this, "onSceneTypeChanged()");
}

AddScene::~AddScene() = default;

QString AddScene::title() const
{
    return tr("Click on the canvas to add a scene.");
}

void AddScene::onSceneTypeChanged()
{
    if (scenePainterSceneType(m_engine) == noWalkthroughSceneType)
        emit cancelled();
}
