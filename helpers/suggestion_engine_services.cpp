#include "helpers/suggestion_engine_services.h"

#include "helpers/suggestion_library.h"

#include "appengine/engine_service.h"
#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"

#include <memory>

namespace {

constexpr int suggestionLibraryMember = 19;
constexpr int suggestionsOpenStep = 30;
constexpr int suggestionsCloseStep = 5;
constexpr int onboardingStateWatchRow = 6;

class SuggestionLibraryService : public EngineService
{
public:
    SuggestionLibraryService(TovikAppEngine& engine, QAbstractItemModel* walkthroughLibrary)
        : m_library(engine, walkthroughLibrary)
    {
        m_library.updateIcons();
    }

    void attach(int step, const EngineProjectContext&) override
    {
        if (step == suggestionsOpenStep)
            m_library.projectOpened();
    }
    void detach(int step) override
    {
        if (step == suggestionsCloseStep)
            m_library.projectClosed();
    }
    void onObjectChange(int watchRow, const Archive::ObjectChangeSignal&) override
    {
        if (watchRow == onboardingStateWatchRow)
            m_library.onSuggestionStateChanged();
    }
    void refreshThemeIcons() override { m_library.updateIcons(); }
    QObject* object() override { return &m_library; }
    SuggestionLibrary& library() { return m_library; }

private:
    SuggestionLibrary m_library;
};

} // namespace

void registerSuggestionEngineServices(QAbstractItemModel* (*walkthroughLibrary)(TovikAppEngine&))
{
    EngineServiceFactories::set(
        suggestionLibraryMember, [walkthroughLibrary](TovikAppEngine& engine) {
            QAbstractItemModel* walkthroughs =
                walkthroughLibrary ? walkthroughLibrary(engine) : nullptr;
            return std::unique_ptr<EngineService>(
                std::make_unique<SuggestionLibraryService>(engine, walkthroughs));
        });
}

SuggestionLibrary* engineSuggestionLibrary(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<SuggestionLibraryService>(suggestionLibraryMember);
    return service ? &service->library() : nullptr;
}
