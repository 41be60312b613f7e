// Unique names of new project objects of the operations.
#pragma once

#include <QString>

namespace PendaxOperations {

// The requested name, or its next free numbered form when a static scene already has it.
QString makeUniqueStaticSceneName(const QString& requested);

} // namespace PendaxOperations
