#include "touch/appengine/touch_engine_services.h"

#include "touch/appengine/theme_library_model_service.h"
#include "touch/appengine/theme_library_service.h"

#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"

#include <memory>

namespace {

constexpr int themeLibraryServiceMember = 7;
constexpr int themeListServiceMember = 8;

} // namespace

void registerTouchEngineServices(bool (*betaThemesAllowed)())
{
    EngineServiceFactories::set(themeLibraryServiceMember, [betaThemesAllowed](TovikAppEngine&) {
        const bool beta = betaThemesAllowed && betaThemesAllowed();
        return std::unique_ptr<EngineService>(std::make_unique<ThemeLibraryService>(beta));
    });
    EngineServiceFactories::set(themeListServiceMember, [](TovikAppEngine& engine) {
        return std::unique_ptr<EngineService>(std::make_unique<ThemeLibraryModelService>(engine));
    });
}

const Touch::ThemeLibrary* engineThemeLibrary(const TovikAppEngine& engine)
{
    const auto* service = engine.serviceAs<ThemeLibraryService>(themeLibraryServiceMember);
    return service ? &service->library() : nullptr;
}

ThemeLibraryModel* engineThemeLibraryModel(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<ThemeLibraryModelService>(themeListServiceMember);
    return service ? &service->model() : nullptr;
}
