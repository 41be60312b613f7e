#include "commands/set_fixture_instance_size_command.h"

#include "model/fixture_instance.h"
#include "model/fixture_sampler_mapping.h"

#include "zelkor_widgets/undo_command_id.h"

#include "archive/object_access.h"

#include <QCoreApplication>

SetFixtureInstanceSizeCommand::SetFixtureInstanceSizeCommand(const bitvector& instances,
                                                             std::optional<int> width,
                                                             std::optional<int> height)
    : ExchangeCommand<std::map<Archive::ObjectId, std::pair<int, int>>>(
          QCoreApplication::translate("QObject", "Set Fixture Position")),
      m_spaces(FixtureSamplerMapping::spaceSetSize)
{
    for (auto bit = instances.find_first(); bit != bitvector::npos;
         bit = instances.find_next(bit)) {
        const auto instance = Archive::findObject<FixtureInstance>(Archive::ObjectId(bit));
        if (!instance)
            continue;
        const int newWidth = width.value_or(instance->getWidth());
        const int newHeight = height.value_or(instance->getHeight());
        if (newWidth == instance->getWidth() && newHeight == instance->getHeight())
            continue;
        stored()[Archive::ObjectId(bit)] = {newWidth, newHeight};
        const std::uint32_t spaceId = instance->getSpaceId();
        if (spaceId < m_spaces.size())
            m_spaces.set(spaceId);
    }
}

SetFixtureInstanceSizeCommand::~SetFixtureInstanceSizeCommand() = default;

int SetFixtureInstanceSizeCommand::id() const
{
    static const int commandId = nextUndoCommandId++;
    return commandId;
}

bool SetFixtureInstanceSizeCommand::mergeWith(const QUndoCommand* other)
{
    const auto* command = dynamic_cast<const SetFixtureInstanceSizeCommand*>(other);
    return command && canMerge() && haveSameKeys(sizes(), command->sizes());
}

bool SetFixtureInstanceSizeCommand::prepare()
{
    return !sizes().empty();
}

void SetFixtureInstanceSizeCommand::exchange(SizeMap& values,
                                             TimelineBuilder::OperationsMap& rebuilds)
{
    for (auto& [id, size] : values) {
        const Archive::ObjectPtr<FixtureInstance> instance =
            Archive::editObject<FixtureInstance>(id);
        if (!instance)
            continue;
        const std::pair<int, int> former(instance->getWidth(), instance->getHeight());
        instance->setCellSize(std::uint16_t(size.first), std::uint16_t(size.second));
        size = former;
    }
    FixtureSamplerMapping::updateForSpaces(m_spaces, rebuilds);
}
