#include "appengine/walkthrough/activate_scene_painter.h"

#include "appengine/walkthrough/scene_painter_watch.h"

#include <QEvent>
#include <QWidget>

ActivateScenePainter::ActivateScenePainter(TovikAppEngine& engine, QObject* parent)
    : TargetedWalkthroughStep(0x0002, 0x0000, parent), m_engine(engine),
      m_painter(findFirstInheriting(mainWindow(engine), "PainterWidget"))
{
    setTarget(findNamed(m_painter.data(), QStringLiteral("sceneLibraryWidget")));
    connectSceneTypeChanged(engine, this, "onSceneTypeChanged()");
}

ActivateScenePainter::~ActivateScenePainter() = default;

QString ActivateScenePainter::title() const
{
    return tr("Select a scene type.");
}

bool ActivateScenePainter::handleEvent(QObject* receiver, QEvent* event)
{
    if (event->type() == QEvent::Hide && m_painter && receiver == m_painter.data() &&
        scenePainterSceneType(m_engine) == noWalkthroughSceneType)
        emit cancelled();
    return false;
}

void ActivateScenePainter::onSceneTypeChanged()
{
    if (scenePainterSceneType(m_engine) != noWalkthroughSceneType)
        emit completed();
}
