// The fixed messages of the objects that module scripts use: translated with the context
// "QObject", converted to the local 8-bit encoding and logged verbatim.
#pragma once

namespace IoMLog {

// Category 5 ("Trigger") at level 2 ("Normal") unless told otherwise.
void logTranslated(const char* text, unsigned int category = 5, unsigned int level = 2);

} // namespace IoMLog
