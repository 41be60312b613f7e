#include "commands/set_space_type_command.h"

#include "commands/same_keys.h"

#include "zelkor_widgets/undo_command_id.h"

#include "build/build_task.h"

#include "model/fixture_sampler_mapping.h"
#include "model/space.h"

#include "archive/const_object_ptr.h"
#include "archive/object_ptr.h"

#include <QCoreApplication>

SetSpaceTypeCommand::SetSpaceTypeCommand(const bitvector& spaces, SpaceType type,
                                         QUndoCommand* parent)
    : ArchiveCommand(QCoreApplication::translate("SetSpaceTypeCommand", "Set Space Type"), parent)
{
    for (auto id = spaces.find_first(); id != bitvector::npos; id = spaces.find_next(id)) {
        if (id == Space::projectSpaceId)
            continue;
        const auto space = Archive::findObject<Space>(Archive::ObjectId(id));
        if (space && space->getType() != type)
            m_types[std::uint32_t(id)] = type;
    }
}

SetSpaceTypeCommand::~SetSpaceTypeCommand() = default;

int SetSpaceTypeCommand::id() const
{
    static const int id = nextUndoCommandId++;
    return id;
}

bool SetSpaceTypeCommand::mergeWith(const QUndoCommand* other)
{
    const auto* command = dynamic_cast<const SetSpaceTypeCommand*>(other);
    return command && haveSameKeys(m_types, command->m_types);
}

bool SetSpaceTypeCommand::prepare()
{
    return !m_types.empty();
}

void SetSpaceTypeCommand::doRedo()
{
    exchange();
}

void SetSpaceTypeCommand::doUndo()
{
    exchange();
}

void SetSpaceTypeCommand::exchange()
{
    bitvector spaces(FixtureSamplerMapping::spaceSetSize);
    for (auto& [id, type] : m_types) {
        auto space = Archive::editObject<Space>(id);
        const SpaceType former = space->getType();
        space->setType(type);
        type = former;
        if (id < spaces.size())
            spaces.set(id);
    }
    FixtureSamplerMapping::updateForSpaces(spaces, m_rebuilds);
}

void SetSpaceTypeCommand::afterCommit()
{
    BuildTask::queueRebuilds(m_rebuilds);
    m_rebuilds.clear();
}
