// "Remove RDM UID from Fixture" (the Edit RDM UIDs helper): takes one RDM UID from a fixture;
// undo puts it back at its sorted place and records it as the fixture's again.
#pragma once

#include "zelkor_widgets/archive_command.h"

#include "archive/object_key.h"

#include <cstdint>

class RemoveRdmUidFromFixtureCommand : public ArchiveCommand
{
public:
    RemoveRdmUidFromFixtureCommand(Archive::ObjectId fixtureId, std::uint64_t uid,
                                   QUndoCommand* parent = nullptr);
    ~RemoveRdmUidFromFixtureCommand() override;

    bool prepare() override;

protected:
    void doRedo() override;
    void doUndo() override;

private:
    Archive::ObjectId m_fixtureId;
    std::uint64_t m_uid;
};
