// Sets the time after which a tag set returns to its default tag ("Set Tag Timeout"), at most
// one day. Redo and undo exchange the stored and the set's timeout.
#pragma once

#include "commands/pending_exchange.h"
#include "commands/tovik_undo_command.h"

#include <cstdint>

class SetTagSetTimeoutCommand : public TovikUndoCommand
{
public:
    SetTagSetTimeoutCommand(std::uint32_t tagSetId, std::uint32_t seconds, TovikAppEngine& engine,
                            QUndoCommand* parent = nullptr);
    ~SetTagSetTimeoutCommand() override;

    // False for a missing set, a timeout beyond one day or the set's own timeout.
    bool prepare() override;

protected:
    void doRedo() override;
    void doUndo() override;
    void afterCommit() override;
    void onFailure() override;
    void afterExecute() override;

private:
    void exchange();

    std::uint32_t m_tagSetId;
    PendingExchange<std::uint32_t> m_seconds;
};
