#include "output/output_live.h"

#include "output/dali_output_event.h"
#include "output/dmx_output_event.h"
#include "output/output_live_mask.h"

#include <QCoreApplication>

#include <atomic>

namespace {

std::atomic<QObject*> liveOutputReceiver{nullptr};

} // namespace

namespace OutputLive {

QObject* setReceiver(QObject* receiver)
{
    return liveOutputReceiver.exchange(receiver);
}

bool isActive()
{
    return liveOutputReceiver.load() != nullptr;
}

bool postDmxOutput(std::uint32_t controllerId, std::unique_ptr<LiveOutputFrame>& frame)
{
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
