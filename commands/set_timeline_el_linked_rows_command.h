// "Link Timeline Rows": gives an element a new set of linked rows. Rows only in the old set are
// unlinked and their use dropped from the usage records, rows only in the new set linked and
// their use added; the old set is kept, so undo restores it exactly.
#pragma once

#include "commands/timeline_el_command.h"

#include "model/fix_or_group_key.h"

#include <set>

class SetTimelineElLinkedRowsCommand : public TimelineElCommand
{
public:
    using RowKeys = std::set<FixOrGroupKey>;

    SetTimelineElLinkedRowsCommand(Archive::ObjectId timeline, std::uint32_t element,
                                   const RowKeys& rows, int mergeKey,
                                   QUndoCommand* parent = nullptr);
    ~SetTimelineElLinkedRowsCommand() override;

    int id() const override;

protected:
    void doRedo() override;
    void doUndo() override;
    void notify(TimelineElEditCallbackInterface& listener) override;

private:
    void exchange();

    std::uint32_t m_element;
    RowKeys m_rows;
};
