#include "touch/appengine/theme_library_model_service.h"

#include "touch/appengine/theme_library_service.h"

#include "appengine/tovik_app_engine.h"

namespace {

constexpr int themeLibraryMember = 7;
constexpr int themeListActivationStep = 3;
constexpr int themeListDeactivationStep = 34;

} // namespace

ThemeLibraryModelService::ThemeLibraryModelService(TovikAppEngine& engine) : m_engine(engine) {}

void ThemeLibraryModelService::attach(int step, const EngineProjectContext&)
{
    if (step == themeListActivationStep)
        refill();
}

void ThemeLibraryModelService::detach(int step)
{
    if (step == themeListDeactivationStep)
        m_model.clear();
}

void ThemeLibraryModelService::setProjectFolder(const QString&)
{
    refill();
}

void ThemeLibraryModelService::refill()
{
    m_model.clear();
    if (const auto* themes = m_engine.serviceAs<ThemeLibraryService>(themeLibraryMember))
        m_model.rebuild(themes->library());
}
