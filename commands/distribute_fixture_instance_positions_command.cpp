#include "commands/distribute_fixture_instance_positions_command.h"

#include "model/fixture_instance.h"

#include "archive/object_access.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

DistributeFixtureInstancePositionsCommand::DistributeFixtureInstancePositionsCommand(
    const bitvector& instances, Qt::Orientation orientation)
{
    const bool horizontal = orientation == Qt::Horizontal;
    std::vector<std::pair<Archive::ObjectId, double>> coordinates;
    for (auto bit = instances.find_first(); bit != bitvector::npos;
         bit = instances.find_next(bit)) {
        const auto instance = Archive::findObject<FixtureInstance>(Archive::ObjectId(bit));
        if (!instance)
            continue;
        const double value = horizontal ? instance->getPosition().x() : instance->getPosition().y();
        // A damaged coordinate has no place in the order.
        if (std::isfinite(value))
            coordinates.emplace_back(Archive::ObjectId(bit), value);
    }
    std::vector<double> distinct;
    for (const auto& entry : coordinates)
        distinct.push_back(entry.second);
    std::sort(distinct.begin(), distinct.end());
    distinct.erase(std::unique(distinct.begin(), distinct.end()), distinct.end());
    if (distinct.size() < 3)
        return;
    const double low = distinct.front();
    const double high = distinct.back();
    const double last = double(distinct.size() - 1);
    for (const auto& [id, value] : coordinates) {
        const auto index =
            std::lower_bound(distinct.begin(), distinct.end(), value) - distinct.begin();
        const double placed = double(index) / last * (high - low) + low;
        if (horizontal)
            recordedChanges().add(id, placed, std::nullopt);
        else
            recordedChanges().add(id, std::nullopt, placed);
    }
}

DistributeFixtureInstancePositionsCommand::~DistributeFixtureInstancePositionsCommand() = default;
