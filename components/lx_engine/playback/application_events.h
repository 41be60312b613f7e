// How the engine's change events leave the engine: posted to the application object, from any
// thread. Without an application object the event is destroyed.
#pragma once

class QEvent;

namespace PlaybackAPI {

// Takes ownership of the event.
void postToApplication(QEvent* event);

} // namespace PlaybackAPI
