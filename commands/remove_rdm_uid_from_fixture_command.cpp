#include "commands/remove_rdm_uid_from_fixture_command.h"

#include "commands/fixture_rdm_uid_edits.h"

#include "model/fixture.h"

#include "archive/object_access.h"

#include <QCoreApplication>

RemoveRdmUidFromFixtureCommand::RemoveRdmUidFromFixtureCommand(Archive::ObjectId fixtureId,
                                                               std::uint64_t uid,
                                                               QUndoCommand* parent)
    : ArchiveCommand(QCoreApplication::translate("RemoveRdmUidFromFixtureCommand",
                                                 "Remove RDM UID from Fixture"),
                     parent),
      m_fixtureId(fixtureId), m_uid(uid)
{
}

RemoveRdmUidFromFixtureCommand::~RemoveRdmUidFromFixtureCommand() = default;

bool RemoveRdmUidFromFixtureCommand::prepare()
{
    const auto fixture = Archive::findObject<Fixture>(m_fixtureId);
    return fixture && fixture->hasRdmUid(m_uid);
}

void RemoveRdmUidFromFixtureCommand::doRedo()
{
    FixtureRdmUidEdits::removeUid(m_fixtureId, m_uid);
}

void RemoveRdmUidFromFixtureCommand::doUndo()
{
    FixtureRdmUidEdits::addUid(m_fixtureId, m_uid);
}
