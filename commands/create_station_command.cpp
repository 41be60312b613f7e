#include "commands/create_station_command.h"

#include "appengine/engine_service.h"
#include "appengine/tovik_app_engine.h"
#include "operations/station_operations.h"
#include "operations/theme_library_access.h"

#include <QCoreApplication>

namespace {

constexpr int touchThemeLibraryMember = 7;

// Answers no theme, for an engine without a touch theme library.
class NoThemeLibrary : public ThemeLibraryAccess
{
public:
    QUuid defaultThemeId() const override { return QUuid(); }
    std::optional<Theme> findTheme(const QUuid&) const override { return std::nullopt; }
};

} // namespace

const ThemeLibraryAccess& engineTouchThemes(const TovikAppEngine& engine)
{
    static const NoThemeLibrary none;
    EngineService* service = engine.service(touchThemeLibraryMember);
    if (!service)
        return none;
    if (const auto* themes = dynamic_cast<const ThemeLibraryAccess*>(service))
        return *themes;
    if (const auto* themes = dynamic_cast<const ThemeLibraryAccess*>(service->object()))
        return *themes;
    return none;
}

CreateStationCommand::CreateStationCommand(const QUuid& modelId, const SpaceLocation& location,
                                           TovikAppEngine& engine)
    : AbstractCreateStationCommand(modelId, location, engine,
                                   QCoreApplication::translate("QObject", "Create Device"))
{
}

CreateStationCommand::~CreateStationCommand() = default;

bool CreateStationCommand::prepareConfiguration(StationCreationParameters&)
{
    return true;
}

std::uint32_t CreateStationCommand::createStationObject(const StationCreationParameters& station)
{
    const std::uint32_t id = PendaxOperations::createStation(station);
    if (id != Archive::INVALID_OBJECT && isTouchModel())
        PendaxOperations::applyDefaultTouchTheme(id, engineTouchThemes(engine));
    return id;
}
