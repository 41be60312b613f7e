#include "commands/operations/tovik_capacity_checks.h"

#include "operations/capacity_checks.h"
#include "operations/capacity_counts.h"
#include "operations/pendax_operations.h"

#include "model/fixture_model.h"
#include "model/universe.h"
#include "model/universe_address.h"

#include "archive/object_iterator.h"

#include "zelkor_core/assertions.h"

#include <QCoreApplication>

#include <algorithm>
#include <climits>
#include <limits>

namespace {

constexpr Archive::ArrayId sceneKind = 48;
constexpr Archive::ArrayId staticSceneKind = 6;

bool isEdmxProtocol(OutputDriverType protocol)
{
    return protocol == OutputDriverType::ArtNet || protocol == OutputDriverType::Kinet ||
           protocol == OutputDriverType::Sacn;
}

std::uint64_t edmxOutputsInProject()
{
    std::uint64_t present = 0;
    Archive::ObjectIterator<Universe> universes;
    while (universes.next()) {
        if (isEdmxProtocol(universes.get()->address().type()))
            ++present;
    }
    return present;
}

// a × b, or the largest count when that does not fit.
std::uint64_t saturatedProduct(std::uint64_t a, std::uint64_t b)
{
    if (a != 0 && b > std::numeric_limits<std::uint64_t>::max() / a)
        return std::numeric_limits<std::uint64_t>::max();
    return a * b;
}

int edmxPluralCount(std::uint64_t value)
{
    return value > std::uint64_t(INT_MAX) ? INT_MAX : int(value);
}

} // namespace

namespace TovikOperations {

bool checkSceneCapacity(std::uint64_t count)
{
    return PendaxOperations::checkCapacity(sceneKind, count);
}

bool checkStaticSceneCapacity(std::uint64_t count)
{
    return PendaxOperations::checkCapacity(staticSceneKind, count);
}

bool checkTouchDeviceLimit(std::uint64_t count)
{
    const CapacityCounts* counts = PendaxOperations::capacityCounts();
    if (!counts) {
        reportError("touch device check without installed usage counts", __LINE__, __FILE__);
        return false;
    }
    const std::uint64_t present = counts->getStationCount();
    if (present <= touchDeviceLimit && count <= touchDeviceLimit - present)
        return true;
    PendaxOperations::showCapacityRefusal(
        QCoreApplication::translate("QObject", "Maximum number of touch devices reached."),
        QCoreApplication::translate("QObject",
                                    "You cannot create any more touch devices in this project."));
    return false;
}

bool checkEdmxOutputCapacity(std::uint64_t count)
{
    const std::uint64_t present = edmxOutputsInProject();
    const std::uint64_t free = present < edmxOutputLimit ? edmxOutputLimit - present : 0;
    if (free >= count)
        return true;
    const QString informativeText =
        present >= edmxOutputLimit
            ? QCoreApplication::translate("TovikOperations",
                                          "You have already added the maximum allowed number (%1) "
                                          "of eDMX outputs in this project.")
                  .arg(QString::number(edmxOutputLimit))
            : QCoreApplication::translate(
                  "TovikOperations", "You can only create %n more eDMX output(s) in this project.",
                  nullptr, edmxPluralCount(free));
    PendaxOperations::showCapacityRefusal(
        QCoreApplication::translate("TovikOperations",
                                    "There is insufficient capacity to create these outputs."),
        informativeText);
    return false;
}

bool checkFixtureCreationCapacity(std::uint64_t count, const FixtureModel& fixtureType)
{
    if (!PendaxOperations::checkFixtureCapacity(count) ||
        !PendaxOperations::checkFixtureInstanceCapacity(count) ||
        !PendaxOperations::checkFixtureElementCapacity(
            saturatedProduct(count, fixtureType.elements().size())))
        return false;
    const CapacityCounts* counts = PendaxOperations::capacityCounts();
    if (!counts) {
        reportError("fixture creation check without installed usage counts", __LINE__, __FILE__);
        return false;
    }
    if (counts->findModelGroup(fixtureType.spec().key) != Archive::INVALID_OBJECT)
        return true;
    return PendaxOperations::checkGroupCapacity(1, true);
}

bool checkUniverseCreationCapacity(OutputDriverType protocol, std::uint64_t count)
{
    switch (protocol) {
    case OutputDriverType::ArtNet:
    case OutputDriverType::Kinet:
    case OutputDriverType::Sacn:
        return checkEdmxOutputCapacity(count) && PendaxOperations::checkUniverseCapacity(count);
    case OutputDriverType::Dmx:
    case OutputDriverType::Dali:
    case OutputDriverType::OrlumeDovrel:
        return PendaxOperations::checkUniverseCapacity(count);
    default:
        return false;
    }
}

bool checkUniverseListCapacity(const std::vector<UniverseAddress>& addresses)
{
    const auto edmx =
        std::count_if(addresses.begin(), addresses.end(), [](const UniverseAddress& address) {
            return isEdmxProtocol(address.type());
        });
    return checkEdmxOutputCapacity(std::uint64_t(edmx)) &&
           PendaxOperations::checkUniverseCapacity(addresses.size());
}

} // namespace TovikOperations
