// "Apply RDM UID Overrides": gives fixtures the RDM UIDs a controller recorded for them. An
// override recorded for another state of the fixture (its sequence number differs in the top
// eight of 32 bits), without a sequence number, or for a missing fixture is ignored; a UID that
// a fixture already holds, or that an earlier fixture of the same command takes, is left out.
#pragma once

#include "model/rdm_uid_override.h"

#include "zelkor_widgets/archive_command.h"

#include "archive/object_key.h"

#include <cstdint>
#include <map>
#include <vector>

class ApplyRdmUidOverridesCommand : public ArchiveCommand
{
public:
    using UidMap = std::map<Archive::ObjectId, std::vector<std::uint64_t>>;

    explicit ApplyRdmUidOverridesCommand(const RdmUidOverrideMap& overrides,
                                         QUndoCommand* parent = nullptr);
    ~ApplyRdmUidOverridesCommand() override;

    // At least one UID recorded.
    bool prepare() override;

    // Per fixture the UIDs the command adds.
    const UidMap& uids() const { return m_uids; }

protected:
    void doRedo() override;
    void doUndo() override;

private:
    UidMap m_uids;
};
