// "Delete Background": removes background images, gives back their image uses and takes them out
// of their owners' stacking lists. Undo and redo exchange the recorded object versions, so the
// elements come back under their ids in their former places. Ids without an element are
// skipped; a set of none is refused silently.
#pragma once

#include "commands/recorded_edit_command.h"

#include "zelkor_core/containers/bitvector.h"

#include <QCoreApplication>

class DeleteBackgroundElementCommand : public RecordedEditCommand
{
    Q_DECLARE_TR_FUNCTIONS(DeleteBackgroundElementCommand)

public:
    explicit DeleteBackgroundElementCommand(const bitvector& elementIds,
                                            QUndoCommand* parent = nullptr);
    ~DeleteBackgroundElementCommand() override;

    bool prepare() override;

protected:
    void firstExecution() override;

private:
    bitvector m_elementIds;
};
