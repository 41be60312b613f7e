// The QML interface every touch theme imports: the enumeration namespace "Touch" 1.0 and the
// module "TouchCore" 1.0 with its 21 creatable types. Registration is process-wide; the touch
// application engine runs it at construction, the namespace first.
#pragma once

namespace Touch {
namespace V1 {

// True when the QML engine took the namespace.
bool registerEnumNamespace();
// Tries all 21 types even after a failure; true only when every one was taken.
bool registerTypes();

} // namespace V1
} // namespace Touch
