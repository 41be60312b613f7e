// Flips one tag on each of a set of taggable objects of one typed array ("Toggle tag"): an
// object that carries the tag loses it, one without it gains it, and the usage records follow.
// Redo and undo are the same toggle. Never merges.
#pragma once

#include "commands/pending_exchange.h"

#include "zelkor_widgets/archive_command.h"

#include "zelkor_core/containers/bitvector.h"

#include <cstdint>

class ToggleTagCommand : public ArchiveCommand
{
public:
    ToggleTagCommand(std::uint32_t arrayId, const bitvector& objectIds, std::uint32_t tagId,
                     QUndoCommand* parent = nullptr);
    ~ToggleTagCommand() override;

    // False for no array or tag, a tag that does not exist, or no taggable object among the ids.
    bool prepare() override;

protected:
    void doRedo() override;
    void doUndo() override;
    void afterCommit() override;
    void onFailure() override;
    void afterExecute() override;

private:
    void toggle();

    std::uint32_t m_arrayId;
    bitvector m_objectIds;
    std::uint32_t m_tagId;
    // Holds no values: it only tells a step to skip after a failed one.
    PendingExchange<bool> m_step;
};
