#include "widgets/scene/modify_editor_look_command.h"

#include "editor/editor.h"

#include "zelkor_widgets/undo_command_id.h"

#include <QCoreApplication>

ModifyEditorLookCommand::ModifyEditorLookCommand(Editor* editor, const Look& look,
                                                 std::int32_t sequenceNum)
    : m_editor(editor), m_look(look), m_sequenceNum(sequenceNum)
{
    setText(QCoreApplication::translate("SceneEditor", "Modify Scene"));
}

ModifyEditorLookCommand::~ModifyEditorLookCommand() = default;

void ModifyEditorLookCommand::undo()
{
    m_editor->swapLook(m_look);
}

void ModifyEditorLookCommand::redo()
{
    if (m_skipRedo) {
        m_skipRedo = false;
        return;
    }
    m_editor->swapLook(m_look);
}

int ModifyEditorLookCommand::id() const
{
    static const int id_ = nextUndoCommandId++;
    return id_;
}

bool ModifyEditorLookCommand::mergeWith(const QUndoCommand* other)
{
    const auto* newer = static_cast<const ModifyEditorLookCommand*>(other);
    return newer->m_sequenceNum == m_sequenceNum;
}
