// "Commit Discovered Fixtures": turns what a device discovery found on one universe into patched
// fixtures in one step. The old patch at the discovered addresses goes, fixtures that thereby
// become useless are deleted, models known only to the fixture library are added, a fixture is
// created for every entry that names none (taking over its RDM UIDs from any other fixture), and
// every entry's fixture is patched at its address. The discovery wizards push it. Undoes by
// record and swap; a redo replays the recorded result without the library.
#pragma once

#include "commands/tovik_undo_command.h"

#include "output/discovered_fixtures.h"

#include "model/fixture_model_key.h"
#include "model/patch_record_container.h"
#include "model/universe_address.h"

#include <cstdint>
#include <map>
#include <vector>

class FixtureModel;

class CommitDiscoveredFixturesCommand : public TovikUndoCommand
{
public:
    // The universe is the project controller's universe at the discovery's address.
    CommitDiscoveredFixturesCommand(TovikAppEngine& engine, const UniverseAddress& universeKey,
                                    const DiscoveredFixtures& discovered,
                                    const PatchRecordContainer& replacedRecords);
    ~CommitDiscoveredFixturesCommand() override;

    bool prepare() override;

    // Every fixture the first execution created or re-patched.
    const bitvector& committedFixtureIds() const { return m_committedFixtureIds; }
    const bitvector& orphanedFixtureIds() const { return m_orphanedFixtureIds; }

protected:
    void doRedo() override;
    void doUndo() override;
    void beforeExecute() override;
    void afterCommit() override;

private:
    struct ModelEntry
    {
        const FixtureModel* model = nullptr;
        // -1 while only the library has it.
        std::uint32_t projectId = 0xFFFFFFFFu;
    };

    bool checkCapacities() const;
    void commitFirst();
    bool commitEntry(const DiscoveredFixtures::Entry& entry);

    std::uint32_t m_universeId = 0xFFFFFFFFu;
    std::vector<DiscoveredFixtures::Entry> m_entries;
    DiscoveredFixtures::ChannelMap m_channelMap;
    bitvector m_committedFixtureIds;
    std::map<FixtureModelKey, ModelEntry> m_models;
    PatchRecordContainer m_newPatchRecords;
    PatchRecordContainer m_removedPatchRecords;
    bitvector m_orphanedFixtureIds;
    TimelineBuilder::OperationsMap m_rebuilds;
};
