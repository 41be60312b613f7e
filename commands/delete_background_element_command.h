// "Delete Background": removes background images, gives back their image uses and takes them out
// of their owners' stacking lists. Undo and redo exchange the recorded object versions, so the
// elements come back under their ids in their former places. Ids without an element are
// skipped; a set of none is refused silently.
#pragma once

#include "zelkor_widgets/archive_command.h"

#include "commands/recorded_edit.h"

#include "zelkor_core/containers/bitvector.h"

#include <QCoreApplication>

class DeleteBackgroundElementCommand : public ArchiveCommand
{
    Q_DECLARE_TR_FUNCTIONS(DeleteBackgroundElementCommand)

public:
    explicit DeleteBackgroundElementCommand(const bitvector& elementIds,
                                            QUndoCommand* parent = nullptr);
    ~DeleteBackgroundElementCommand() override;

    bool prepare() override;

protected:
    void doRedo() override;
    void doUndo() override;
    void afterCommit() override;
    void onFailure() override;
    void afterExecute() override;

private:
    void execute();
    void deleteElements();

    bitvector m_elementIds;
    RecordedEdit m_record;
};
