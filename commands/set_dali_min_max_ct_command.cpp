#include "commands/set_dali_min_max_ct_command.h"

#include "model/fixture.h"

#include "zelkor_widgets/undo_command_id.h"

#include "archive/object_access.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

QString daliCtText(const std::pair<int, int>& range)
{
    return range.first != SetDaliMinMaxCtCommand::notGiven
               ? QCoreApplication::translate("SetDaliMinMaxCtCommand",
                                             "Set DALI Minimum Colour Temperature")
               : QCoreApplication::translate("SetDaliMinMaxCtCommand",
                                             "Set DALI Maximum Colour Temperature");
}

} // namespace

SetDaliMinMaxCtCommand::SetDaliMinMaxCtCommand(const bitvector& fixtures,
                                               const std::pair<int, int>& range, int mergeKey,
                                               QUndoCommand* parent)
    : ExchangeCommand<std::map<Archive::ObjectId, std::pair<int, int>>>(daliCtText(range), parent),
      m_mergeKey(mergeKey)
{
    const bool minimumGiven = range.first != notGiven;
    if (!minimumGiven && range.second == notGiven)
        return;
    for (auto bit = fixtures.find_first(); bit != bitvector::npos; bit = fixtures.find_next(bit)) {
        const auto fixture = Archive::findObject<Fixture>(Archive::ObjectId(bit));
        if (!fixture)
            continue;
        const int currentMin = int(fixture->daliProperties().minimumColourTemperature);
        const int currentMax = int(fixture->daliProperties().maximumColourTemperature);
        const std::pair<int, int> wanted =
            minimumGiven ? std::make_pair(range.first, std::max(currentMax, range.first))
                         : std::make_pair(std::min(range.second, currentMin), range.second);
        if (wanted != std::make_pair(currentMin, currentMax))
            stored()[Archive::ObjectId(bit)] = wanted;
    }
}

SetDaliMinMaxCtCommand::~SetDaliMinMaxCtCommand() = default;

int SetDaliMinMaxCtCommand::id() const
{
    static const int commandId = nextUndoCommandId++;
    return commandId;
}

bool SetDaliMinMaxCtCommand::mergeWith(const QUndoCommand* other)
{
    const auto* command = dynamic_cast<const SetDaliMinMaxCtCommand*>(other);
    return command && m_mergeKey != -1 && command->m_mergeKey == m_mergeKey && canMerge() &&
           haveSameKeys(ranges(), command->ranges());
}

bool SetDaliMinMaxCtCommand::prepare()
{
    return !ranges().empty();
}

void SetDaliMinMaxCtCommand::exchange(RangeMap& values, TimelineBuilder::OperationsMap&)
{
    for (auto& [id, range] : values) {
        const Archive::ObjectPtr<Fixture> fixture = Archive::editObject<Fixture>(id);
        if (!fixture)
            continue;
        DaliFixtureProperties properties = fixture->daliProperties();
        const std::pair<int, int> former(int(properties.minimumColourTemperature),
                                         int(properties.maximumColourTemperature));
        properties.minimumColourTemperature = std::uint32_t(range.first);
        properties.maximumColourTemperature = std::uint32_t(range.second);
        fixture->setDaliProperties(properties);
        range = former;
    }
}
