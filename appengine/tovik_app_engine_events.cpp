#include "appengine/tovik_app_engine.h"

#include "appengine/abstract_walkthrough_sequence.h"
#include "appengine/engine_service.h"
#include "appengine/start_walkthrough_event.h"
#include "appengine/walkthrough/shown_walkthrough_store.h"
#include "appengine/walkthrough_runner.h"
#include "appengine/walkthrough_sequence_source.h"

namespace {

constexpr int walkthroughExecutorMember = 16;
constexpr int walkthroughLibraryMember = 17;

} // namespace

bool TovikAppEngine::event(QEvent* event)
{
    if (event->type() == StartWalkthroughEvent::eventType())
        startWalkthrough(static_cast<StartWalkthroughEvent*>(event)->walkthroughId());
    return QObject::event(event);
}

void TovikAppEngine::startWalkthrough(const QUuid& walkthroughId)
{
    auto* library = serviceAs<WalkthroughSequenceSource>(walkthroughLibraryMember);
    if (!library || walkthroughId.isNull())
        return;
    std::unique_ptr<AbstractWalkthroughSequence> sequence = library->createSequence(walkthroughId);
    if (!sequence)
        return;

    m_shownWalkthroughs->markSeen(walkthroughId);

    // Without an executor the sequence is deleted here.
    if (auto* executor = serviceAs<WalkthroughRunner>(walkthroughExecutorMember))
        executor->run(std::move(sequence));
}
