#include "commands/delete_scene_command.h"

#include "commands/operations/scene_operations.h"

#include "appengine/timeline_element_painter_access.h"
#include "appengine/tovik_selection_manager.h"

#include "zelkor_core/app/selection_manager.h"

#include <QCoreApplication>

DeleteSceneCommand::DeleteSceneCommand(const bitvector& scenes, TovikAppEngine& engine)
    : TovikUndoCommand(QCoreApplication::translate("QObject", "Delete Scene"), engine),
      m_scenes(scenes)
{
}

DeleteSceneCommand::~DeleteSceneCommand() = default;

bool DeleteSceneCommand::prepare()
{
    return m_scenes.any();
}

void DeleteSceneCommand::doRedo()
{
    execute();
}

void DeleteSceneCommand::doUndo()
{
    execute();
}

void DeleteSceneCommand::execute()
{
    recordOrSwap([this] { TovikOperations::deleteScenes(m_scenes, m_rebuilds); });
}

void DeleteSceneCommand::beforeExecute()
{
    if (state == 1)
        return;
    if (TovikSelectionManager* selection = selectionManager())
        selection->selectScenes(m_scenes, SelectionManager::Deselect);
    TimelineElementPainterAccess::notifyScenesForgotten(engine, m_scenes);
}

void DeleteSceneCommand::afterCommit()
{
    keepCapturedEdits();
    queueRebuilds(m_rebuilds);
}
