#include "commands/add_rdm_uid_to_fixture_command.h"

#include "commands/fixture_rdm_uid_edits.h"

#include "appengine/usage_tracker.h"

#include "model/fixture.h"

#include "archive/object_access.h"

#include <QCoreApplication>

AddRdmUidToFixtureCommand::AddRdmUidToFixtureCommand(Archive::ObjectId fixtureId, std::uint64_t uid,
                                                     QUndoCommand* parent)
    : ArchiveCommand(
          QCoreApplication::translate("AddRdmUidToFixtureCommand", "Add RDM UID to Fixture"),
          parent),
      m_fixtureId(fixtureId), m_uid(uid)
{
}

AddRdmUidToFixtureCommand::~AddRdmUidToFixtureCommand() = default;

bool AddRdmUidToFixtureCommand::prepare()
{
    const auto fixture = Archive::findObject<Fixture>(m_fixtureId);
    return fixture && !fixture->hasRdmUid(m_uid) &&
           UsageTracker::findFixtureByKey(m_uid) == Archive::INVALID_OBJECT;
}

void AddRdmUidToFixtureCommand::doRedo()
{
    FixtureRdmUidEdits::addUid(m_fixtureId, m_uid);
}

void AddRdmUidToFixtureCommand::doUndo()
{
    FixtureRdmUidEdits::removeUid(m_fixtureId, m_uid);
}
