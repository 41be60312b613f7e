// Files that hold one object (or none) in either stream form: the object's polymorphic slot
// inside the tags of code 54 ("ArchiveFileObjectPtr"), written without a header.
#pragma once

#include "archive/object_slot.h"

#include <QString>

namespace Archive {

// Writes the slot's object (or the null tags when it holds none). Answers false when the file
// cannot be written whole.
bool saveObjectFile(const ObjectSlot& slot, const QString& fileName, bool binary, quint16 version);
// Reads the object of such a file with sequence and time 0; an empty slot when the file does
// not exist, is newer than version or cannot be read.
ObjectSlot loadObjectFile(const QString& fileName, bool binary, quint16 version);

} // namespace Archive
