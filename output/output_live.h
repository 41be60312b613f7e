// Live output's hand-over from the engine's thread to the controller connection: one
// process-wide receiver (the node controller while live output is on, null otherwise), to which
// output drivers post universe frames and DALI senders post commands as events. The live output
// manager sets and clears the receiver; the receiver sends what it gets to the controllers on
// its own thread.
//
// Thread-safe: the receiver is read and exchanged atomically, and each post reads it once.
// Replacing or clearing a receiver waits for the posts that read it to be queued, so after that
// everything meant for it sits in its event queue, where the caller can drop it.
#pragma once

#include "output/live_output_frame.h"

#include <cstdint>
#include <memory>

class DaliMacro;
class QObject;

namespace OutputLive {

// Exchanges the receiver and answers the previous one; null switches live output off. Returns
// once no post to the previous receiver is still under way.
QObject* setReceiver(QObject* receiver);
// Whether a receiver is set: one atomic load, so that drivers build no frame while it is off.
bool isActive();

// Posts the frame to the receiver in a `DmxOutputEvent` with the controller id and answers true;
// the event owns the frame from then on and `frame` is left empty. Without a receiver nothing
// is posted and the frame stays with the caller.
bool postDmxOutput(std::uint32_t controllerId, std::unique_ptr<LiveOutputFrame>& frame);
// Posts a copy of the command in a `DaliOutputEvent`; false without a receiver.
bool postDaliOutput(const DaliMacro& command);
// What every DALI sender does with a command it sends to the installation: posts it when live
// output is on and the live-output mask lets it drive the command's address on its interface.
bool offerDaliOutput(const DaliMacro& command);

} // namespace OutputLive
