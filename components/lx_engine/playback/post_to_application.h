// Hands the engine's change events to the application object, where its event loop delivers
// them on the main thread. Called after the engine's own locks are released.
#pragma once

class QEvent;

namespace PlaybackAPI {

// Posts at normal priority and passes the event's ownership on; without an application object
// the event is deleted.
void postToApplication(QEvent* event);

} // namespace PlaybackAPI
