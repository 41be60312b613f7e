#include "appengine/walkthrough/walkthrough_engine_services.h"

#include "appengine/walkthrough/walkthrough_executor.h"
#include "appengine/walkthrough/walkthrough_library.h"
#include "appengine/walkthrough/walkthrough_sequence.h"

#include "appengine/abstract_walkthrough_sequence.h"
#include "appengine/engine_service.h"
#include "appengine/engine_service_factories.h"
#include "appengine/tovik_app_engine.h"
#include "appengine/tovik_state_machine.h"
#include "appengine/walkthrough_runner.h"
#include "appengine/walkthrough_sequence_source.h"

#include <QAbstractState>

namespace {

constexpr int walkthroughExecutorService = 16;
constexpr int walkthroughLibraryService = 17;

class WalkthroughExecutorService : public EngineService, public WalkthroughRunner
{
public:
    void run(std::unique_ptr<AbstractWalkthroughSequence> sequence) override
    {
        // Only the walkthroughs' own sequences run here; anything else is deleted.
        auto* own = dynamic_cast<WalkthroughSequence*>(sequence.get());
        if (!own)
            return;
        sequence.release();
        m_executor.start(std::unique_ptr<WalkthroughSequence>(own));
    }
    bool filterEvent(QObject* receiver, QEvent* event) override
    {
        return m_executor.filterEvent(receiver, event);
    }
    QObject* object() override { return &m_executor; }

    WalkthroughExecutor m_executor;
};

class WalkthroughLibraryService : public EngineService, public WalkthroughSequenceSource
{
public:
    explicit WalkthroughLibraryService(TovikAppEngine& engine) : m_library(engine) {}

    std::unique_ptr<AbstractWalkthroughSequence> createSequence(const QUuid& id) override
    {
        return m_library.createSequence(id);
    }
    QObject* object() override { return &m_library; }

    WalkthroughLibrary m_library;
};

} // namespace

void registerWalkthroughEngineServices()
{
    EngineServiceFactories::set(walkthroughExecutorService, [](TovikAppEngine& engine) {
        auto service = std::make_unique<WalkthroughExecutorService>();
        // A walkthrough leads through the open project: closing the project ends it, so that no
        // bubble stays over the landing page.
        if (QAbstractState* projectOpen = engine.stateMachine().projectOpen())
            QObject::connect(projectOpen, &QAbstractState::exited, &service->m_executor,
                             &WalkthroughExecutor::finish);
        return std::unique_ptr<EngineService>(std::move(service));
    });
    EngineServiceFactories::set(walkthroughLibraryService, [](TovikAppEngine& engine) {
        return std::unique_ptr<EngineService>(std::make_unique<WalkthroughLibraryService>(engine));
    });
}

WalkthroughLibrary* engineWalkthroughLibrary(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<WalkthroughLibraryService>(walkthroughLibraryService);
    return service ? &service->m_library : nullptr;
}

WalkthroughExecutor* engineWalkthroughExecutor(const TovikAppEngine& engine)
{
    auto* service = engine.serviceAs<WalkthroughExecutorService>(walkthroughExecutorService);
    return service ? &service->m_executor : nullptr;
}
