#include "commands/set_fixture_maximum_intensity.h"

#include "model/fixture.h"

#include "archive/object_access.h"

#include <QCoreApplication>

SetFixtureMaximumIntensity::SetFixtureMaximumIntensity(const bitvector& fixtures, int value)
    : ExchangeCommand<std::vector<std::pair<Archive::ObjectId, std::uint32_t>>>(
          QCoreApplication::translate("QObject", "Set Maximum Intensity For Fixture"))
{
    for (auto bit = fixtures.find_first(); bit != bitvector::npos; bit = fixtures.find_next(bit)) {
        const auto fixture = Archive::findObject<Fixture>(Archive::ObjectId(bit));
        if (fixture && fixture->maximumIntensity() != std::uint32_t(value))
            stored().emplace_back(Archive::ObjectId(bit), std::uint32_t(value));
    }
}

SetFixtureMaximumIntensity::~SetFixtureMaximumIntensity() = default;

bool SetFixtureMaximumIntensity::prepare()
{
    return !changes().empty();
}

void SetFixtureMaximumIntensity::exchange(Changes& values, TimelineBuilder::OperationsMap&)
{
    for (auto& [id, value] : values) {
        const Archive::ObjectPtr<Fixture> fixture = Archive::editObject<Fixture>(id);
        if (!fixture)
            continue;
        const std::uint32_t former = fixture->maximumIntensity();
        fixture->setMaximumIntensity(value);
        value = former;
    }
}
