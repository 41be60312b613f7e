// "Add RDM UID to Fixture" (the Edit RDM UIDs helper): gives a fixture one more RDM UID. A UID
// that any fixture holds already is refused. Never merges.
#pragma once

#include "zelkor_widgets/archive_command.h"

#include "archive/object_key.h"

#include <cstdint>

class AddRdmUidToFixtureCommand : public ArchiveCommand
{
public:
    AddRdmUidToFixtureCommand(Archive::ObjectId fixtureId, std::uint64_t uid,
                              QUndoCommand* parent = nullptr);
    ~AddRdmUidToFixtureCommand() override;

    bool prepare() override;

protected:
    void doRedo() override;
    void doUndo() override;

private:
    Archive::ObjectId m_fixtureId;
    std::uint64_t m_uid;
};
