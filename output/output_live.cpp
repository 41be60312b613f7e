#include "output/output_live.h"

#include "output/dali_output_event.h"
#include "output/dmx_output_event.h"
#include "output/output_live_mask.h"

#include <QCoreApplication>

#include <atomic>
#include <thread>

namespace {

std::atomic<QObject*> liveOutputReceiver{nullptr};
// Posts that may have read the receiver and not yet handed their event to Qt.
std::atomic<int> postsUnderWay{0};

// Counts a post as under way from before it reads the receiver until its event is queued.
class PostUnderWay
{
public:
    PostUnderWay() { postsUnderWay.fetch_add(1); }
    ~PostUnderWay() { postsUnderWay.fetch_sub(1); }
    PostUnderWay(const PostUnderWay&) = delete;
    PostUnderWay& operator=(const PostUnderWay&) = delete;
};

} // namespace

namespace OutputLive {

QObject* setReceiver(QObject* receiver)
{
    QObject* const previous = liveOutputReceiver.exchange(receiver);
    // A post that read the old receiver before the exchange finishes queueing first, so once this
    // returns everything meant for the old receiver is in its queue and can be purged there.
    if (previous != nullptr && previous != receiver) {
        while (postsUnderWay.load() != 0)
            std::this_thread::yield();
    }
    return previous;
}

bool isActive()
{
    return liveOutputReceiver.load() != nullptr;
}

bool postDmxOutput(std::uint32_t controllerId, std::unique_ptr<LiveOutputFrame>& frame)
{
    const PostUnderWay underWay;
    QObject* const receiver = liveOutputReceiver.load();
    if (receiver == nullptr || !frame)
        return false;
    // Qt owns the posted event (and with it the frame), also when it is never delivered.
    QCoreApplication::postEvent(receiver, new DmxOutputEvent(controllerId, std::move(frame)),
                                Qt::NormalEventPriority);
    return true;
}

bool postDaliOutput(const DaliMacro& command)
{
    const PostUnderWay underWay;
    QObject* const receiver = liveOutputReceiver.load();
    if (receiver == nullptr)
        return false;
    QCoreApplication::postEvent(receiver, new DaliOutputEvent(command), Qt::NormalEventPriority);
    return true;
}

bool offerDaliOutput(const DaliMacro& command)
{
    if (!isActive())
        return false;
    const auto& mask = OutputLiveMask::instance().daliMask(command.interface());
    const std::size_t address = command.address() & 0x3F;
    if (address >= mask.size() || !mask.test(address))
        return false;
    return postDaliOutput(command);
}

} // namespace OutputLive
