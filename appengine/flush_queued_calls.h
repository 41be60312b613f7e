// Delivers an object's pending queued calls at once. A state-change event posted to the mode
// machine is processed through such a call, so a caller that needs the new configuration
// immediately posts and then flushes.
#pragma once

class QObject;

void flushQueuedCalls(QObject* object);
