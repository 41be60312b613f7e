// Changes a tag set's user number ("Set Tag Set Number"). Tag-set numbers are unique within the
// project: one pool without an owner. Successive renumberings of one set merge into one step.
#pragma once

#include "commands/renumber_objects_command.h"

#include "model/tag_set.h"

class SetTagSetUserNumberCommand : public RenumberObjectsCommand<TagSet>
{
public:
    SetTagSetUserNumberCommand(Archive::ObjectId tagSetId, std::uint32_t number,
                               QUndoCommand* parent = nullptr);
    ~SetTagSetUserNumberCommand() override;
};
