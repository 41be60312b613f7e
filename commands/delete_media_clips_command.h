// "Delete Media": deletes a set of media clips with their files' media use, their folder places
// and their preset entries, sparing the clips that a timeline still uses. prepare asks first:
// when every clip is in use it tells so and refuses; when only some are, it asks whether to
// delete the unused ones. Ids without a clip are dropped. Before a deletion runs the clips leave
// the selection, the timeline element painter forgets them and the background builds finish, so
// that no build reads a file while it goes. Undo and redo swap the recorded objects. The media
// clip property model pushes it ("Delete the selected media").
#pragma once

#include "commands/tovik_undo_command.h"

#include "zelkor_core/containers/bitvector.h"

#include <QCoreApplication>

class DeleteMediaClipsCommand : public TovikUndoCommand
{
    Q_DECLARE_TR_FUNCTIONS(DeleteMediaClipsCommand)
public:
    DeleteMediaClipsCommand(const bitvector& clips, TovikAppEngine& engine);
    ~DeleteMediaClipsCommand() override;

    bool prepare() override;

    // The clips that go (after prepare: only existing clips not in use).
    const bitvector& clips() const { return m_clips; }

protected:
    void doRedo() override;
    void doUndo() override;
    void beforeExecute() override;
    void afterCommit() override;

private:
    bool askAboutClipsInUse(const bitvector& inUse);
    void deleteClips();

    bitvector m_clips;
};
