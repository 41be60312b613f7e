// Changes a tag's user number ("Set Tag Number"). Tag numbers are unique within their tag set:
// the number pool is the one of the set that owns the tag.
#pragma once

#include "commands/renumber_objects_command.h"

#include "model/tag.h"

class SetTagUserNumberCommand : public RenumberObjectsCommand<Tag>
{
public:
    SetTagUserNumberCommand(Archive::ObjectId tagId, std::uint32_t number,
                            QUndoCommand* parent = nullptr);
    ~SetTagUserNumberCommand() override;

protected:
    std::uint32_t numberOwner(Archive::ObjectId tagId) const override;
};
