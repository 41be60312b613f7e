// One step of the scene editor's own undo stack: a change of the look under edit. Undo and redo
// swap the command's look with the Editor's, so the command holds the look from before the
// change after redo and the look after it after undo. Modifications that carry the same Editor
// sequence number merge into one step that keeps the look from before the first of them.
#pragma once

#include "model/programming/look.h"

#include <QUndoCommand>

#include <cstdint>

class Editor;

class ModifyEditorLookCommand : public QUndoCommand
{
public:
    // The look is the one from before the modification; the first redo (run by the push)
    // changes nothing, the Editor already holds the modified look.
    ModifyEditorLookCommand(Editor* editor, const Look& look, std::int32_t sequenceNum);
    ~ModifyEditorLookCommand() override;

    void undo() override;
    void redo() override;
    int id() const override;
    bool mergeWith(const QUndoCommand* other) override;

    std::int32_t sequenceNum() const { return m_sequenceNum; }
    const Look& look() const { return m_look; }

private:
    Editor* m_editor;
    Look m_look;
    std::int32_t m_sequenceNum;
    bool m_skipRedo = true;
};
