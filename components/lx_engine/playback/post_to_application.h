// Hands an engine event to the application object (QCoreApplication::postEvent, normal
// priority), which takes it over; without an application object the event is dropped.
#pragma once

class QEvent;

void postToApplication(QEvent* event);
