// Brings media files into the project as media clips, in one "Import Media" undo step: each file
// becomes a clip with its file among the project's resources and an entry in the preset
// template map, so that timelines can use it as a preset. Files that do not exist, that the
// media reader cannot open, or whose content the project already uses for a clip are left out
// silently, and so is a file with the content of one before it in the list; a list left empty is
// refused silently, too many files by the capacity message.
// Undo and redo swap the recorded objects; the new clips become the selection once.
#pragma once

#include "commands/tovik_undo_command.h"

#include "archive/edit_undo_data.h"
#include "zelkor_core/containers/bitvector.h"

#include <QCoreApplication>
#include <QStringList>

class ImportMediaClipCommand : public TovikUndoCommand
{
    Q_DECLARE_TR_FUNCTIONS(ImportMediaClipCommand)
public:
    ImportMediaClipCommand(TovikAppEngine& engine, const QStringList& paths);
    ~ImportMediaClipCommand() override;

    // Pushes one import of the paths on the engine's undo manager (the painter panel's media
    // import); nothing happens without an undo manager.
    static void importFiles(TovikAppEngine& engine, const QStringList& paths);

    bool prepare() override;

    // The paths left after prepare, in their order.
    const QStringList& paths() const { return m_paths; }
    // The clips the first execution created.
    const bitvector& createdClips() const { return m_createdClips; }

protected:
    void doRedo() override;
    void doUndo() override;
    void beforeExecute() override;
    void afterCommit() override;

private:
    void createClips();
    void swap();

    QStringList m_paths;
    bitvector m_createdClips;
    Archive::EditUndoData m_undoData;
};
