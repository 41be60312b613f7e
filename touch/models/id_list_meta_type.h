// Registers std::vector<int> as "std::vector<int>" readable as a sequential iterable, so QML
// reads the id lists of the touch models as arrays; once per process, any number of calls.
#pragma once

#include <QMetaType>

#include <vector>

namespace Touch {

void registerIdListMetaType();

} // namespace Touch
