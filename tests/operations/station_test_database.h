// The device-operations project database with the station catalogue's model codes installed and
// a tree of spaces (root, the first layout's root, holds lobby and hall; the lobby holds a
// corner), helpers that make groups, page sets and stations as the commands do, a theme library
// with one theme, and a snapshot of what a station round trip must give back.
#pragma once

#include "operations/device_operations_fixture.h"

#include "operations/space_operations.h"
#include "operations/station_operations.h"
#include "operations/theme_library_access.h"

#include "appengine/station_library.h"

#include "model/group.h"
#include "model/touch_station.h"

#include <QPolygonF>
#include <QRectF>

#include <map>
#include <optional>
#include <set>
#include <vector>

namespace StationTest {

constexpr std::uint32_t none = Archive::INVALID_OBJECT;

inline bitvector idBits(std::size_t size, std::initializer_list<std::uint32_t> ids)
{
    bitvector bits(size);
    for (std::uint32_t id : ids)
        bits.set(id);
    return bits;
}

inline Touch::FixturePageKey spaceKey(std::uint32_t id)
{
    return Touch::FixturePageKey(Touch::FixturePageKey::SpaceOwner, id);
}

inline Touch::FixturePageKey groupKey(std::uint32_t id)
{
    return Touch::FixturePageKey(Touch::FixturePageKey::GroupOwner, id);
}

// A page set offering the scene recall page of each owner.
inline PageSet pagesOfOwners(std::initializer_list<Touch::FixturePageKey> owners)
{
    PageSet pageSet;
    for (const Touch::FixturePageKey& owner : owners)
        pageSet.fixturePages[owner] = {PageTemplateEntry(Touch::PageTemplateType::SceneRecall, {})};
    return pageSet;
}

// A library of one theme (or none), as the touch runtime's would answer.
class OneThemeLibrary : public ThemeLibraryAccess
{
public:
    OneThemeLibrary() = default;
    explicit OneThemeLibrary(Theme theme) : m_theme(std::move(theme)) {}

    static Theme sampleTheme()
    {
        return Theme{QUuid(QStringLiteral("{5a1c0de0-0000-4000-8000-00000000c0de}")),
                     7,
                     QStringLiteral("Slate"),
                     {4, 2, 9}};
    }

    QUuid defaultThemeId() const override { return m_theme ? m_theme->uuid : QUuid(); }
    std::optional<Theme> findTheme(const QUuid& uuid) const override
    {
        if (m_theme && m_theme->uuid == uuid)
            return m_theme;
        return std::nullopt;
    }

private:
    std::optional<Theme> m_theme;
};

class StationDatabaseTest : public DeviceOperationsTest::DeviceDatabaseTest
{
protected:
    void SetUp() override
    {
        DeviceDatabaseTest::SetUp();
        PendaxOperations::setStationModelCodeFunction(&stationModelCodeFromId);
        root = addSpace(none);
        lobby = addSpace(root);
        corner = addSpace(lobby);
        hall = addSpace(root);
    }

    void TearDown() override
    {
        PendaxOperations::setStationModelCodeFunction({});
        DeviceDatabaseTest::TearDown();
    }

    // The catalogue's wall panel (kind 0, code 111), a second one (112) and the app (113).
    const StationModel& touchModel(int row = 0) const { return *catalogue.entryAt(row); }
    static StationModel modelOfKind(std::uint8_t kind)
    {
        return StationModel(QStringLiteral("Kind %1").arg(kind),
                            QUuid(QStringLiteral("{00000000-0000-4000-8000-0000000000%1}")
                                      .arg(kind % 100, 2, 10, QLatin1Char('0'))),
                            kind, QSize(320, 240));
    }

    // A committed space under the parent (-1: a layout's root), made as the plan makes one.
    std::uint32_t addSpace(std::uint32_t parent)
    {
        std::uint32_t id = 0;
        edit([&] {
            id =
                PendaxOperations::createSpace(QPointF(), QPolygonF(QRectF(0, 0, 100, 100)), parent);
        });
        return id;
    }

    // A committed group; a space group when a space is given.
    std::uint32_t addGroup(std::uint32_t space = Archive::INVALID_OBJECT)
    {
        std::uint32_t id = 0;
        edit([&] {
            auto group = Archive::ObjectPtr<Group>::create(
                space == Archive::INVALID_OBJECT ? Group::Ordinary : Group::Space);
            if (space != Archive::INVALID_OBJECT)
                group->setSpaceId(space);
            id = addNew(group);
        });
        return id;
    }

    static StationCreationParameters parameters(const StationModel& model, std::uint32_t number,
                                                std::uint32_t space,
                                                std::vector<PageSet> pages = {})
    {
        StationCreationParameters result;
        result.model = model;
        result.number = number;
        result.name = QStringLiteral("Station %1").arg(number);
        result.location = SpaceLocation(space, QPointF(10 * number, 5));
        result.pages = std::move(pages);
        return result;
    }

    // What the create command does: the station, for a touch station its remote device and the
    // default theme; committed.
    std::uint32_t createStation(const StationCreationParameters& request,
                                const ThemeLibraryAccess& themes = OneThemeLibrary())
    {
        std::uint32_t id = 0;
        edit([&] {
            id = PendaxOperations::createStation(request);
            if (id != Archive::INVALID_OBJECT && request.model.deviceType < 100) {
                PendaxOperations::createTouchStationRemoteDevice(request, id);
                PendaxOperations::applyDefaultTouchTheme(id, themes);
            }
        });
        return id;
    }

    // The station usage kept in step with the stations: members of the spaces, the number pool
    // with its owners, the touch station count and the station-device links.
    struct StationUsageSnapshot
    {
        std::map<std::uint32_t, std::set<std::uint32_t>> stationsInSpace;
        FreeUserNumbers numbers{0};
        IdBimap numberOwners;
        std::uint64_t touchStations = 0;
        std::map<std::uint32_t, std::uint32_t> stationDevices;

        bool operator==(const StationUsageSnapshot& other) const
        {
            return stationsInSpace == other.stationsInSpace && numbers == other.numbers &&
                   numberOwners == other.numberOwners && touchStations == other.touchStations &&
                   stationDevices == other.stationDevices;
        }
    };

    static StationUsageSnapshot stationUsage(std::initializer_list<std::uint32_t> spaces)
    {
        StationUsageSnapshot usage;
        for (std::uint32_t space : spaces) {
            const bitvector& members = UsageTracker::getStationsInSpace(space);
            for (const std::size_t id : Zelkor::setBitIds(members))
                usage.stationsInSpace[space].insert(std::uint32_t(id));
        }
        if (const auto stations = usageRecord<StationUsage>()) {
            usage.numbers = stations->userNumbers;
            usage.numberOwners = stations->numberOwners;
            usage.touchStations = stations->touchStationCount;
        }
        if (const auto devices = usageRecord<RemoteDeviceUsage>())
            usage.stationDevices = devices->stationRemoteDevices;
        return usage;
    }

    Snapshot stationSnapshot() { return snapshot({20, 50}); }

    StationLibrary catalogue;
    std::uint32_t root = 0, lobby = 0, corner = 0, hall = 0;
};

} // namespace StationTest
