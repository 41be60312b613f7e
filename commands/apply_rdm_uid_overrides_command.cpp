#include "commands/apply_rdm_uid_overrides_command.h"

#include "commands/fixture_rdm_uid_edits.h"

#include "appengine/usage_tracker.h"

#include "model/fixture.h"
#include "model/fixture_override_entry.h"

#include "archive/object_access.h"

#include <QCoreApplication>

#include <set>

ApplyRdmUidOverridesCommand::ApplyRdmUidOverridesCommand(const RdmUidOverrideMap& overrides,
                                                         QUndoCommand* parent)
    : ArchiveCommand(
          QCoreApplication::translate("ApplyRdmUidOverridesCommand", "Apply RDM UID Overrides"),
          parent)
{
    std::set<std::uint64_t> taken;
    for (const auto& [fixtureId, entry] : overrides) {
        if (entry.sequence == RdmUidOverride::noSequence)
            continue;
        const auto fixture = Archive::findObject<Fixture>(fixtureId);
        FixtureOverrideEntry recorded;
        recorded.check = std::uint32_t(entry.sequence);
        // An entry recorded for another revision of the fixture is passed over.
        if (!fixture || !recorded.matchesRevision(fixture.sequence()))
            continue;
        std::vector<std::uint64_t> uids;
        for (const std::uint64_t uid : entry.uids)
            if (UsageTracker::findFixtureByKey(uid) == Archive::INVALID_OBJECT &&
                taken.insert(uid).second)
                uids.push_back(uid);
        if (!uids.empty())
            m_uids.emplace(fixtureId, std::move(uids));
    }
}

ApplyRdmUidOverridesCommand::~ApplyRdmUidOverridesCommand() = default;

bool ApplyRdmUidOverridesCommand::prepare()
{
    return !m_uids.empty();
}

void ApplyRdmUidOverridesCommand::doRedo()
{
    for (const auto& [fixtureId, uids] : m_uids)
        for (const std::uint64_t uid : uids)
            FixtureRdmUidEdits::addUid(fixtureId, uid);
}

void ApplyRdmUidOverridesCommand::doUndo()
{
    for (const auto& [fixtureId, uids] : m_uids)
        for (const std::uint64_t uid : uids)
            FixtureRdmUidEdits::removeUid(fixtureId, uid);
}
