#include "archive/object_file.h"

#include "archive/database_streams.h"
#include "archive/in_stream.h"
#include "archive/out_stream.h"
#include "archive/polymorphic_slot.h"

#include <QFileInfo>

#include <stdexcept>

namespace Archive {

namespace {

void writeBody(OutStream& out, const ObjectSlot& slot)
{
    out.writeOpeningTag(Codes::ArchiveFileObjectPtr, true);
    writeObjectSlot(out, slot.holdsObject() ? slot.object.get() : nullptr);
    out.writeClosingTag(Codes::ArchiveFileObjectPtr);
}

ObjectSlot readBody(InStream& in)
{
    in.readOpeningTag(Codes::ArchiveFileObjectPtr);
    std::unique_ptr<ObjectBase> object;
    readObjectSlot(in, object);
    in.readClosingTag(Codes::ArchiveFileObjectPtr);
    ObjectSlot slot;
    slot.object = std::move(object);
    return slot;
}

} // namespace

bool saveObjectFile(const ObjectSlot& slot, const QString& fileName, bool binary, quint16 version)
{
    try {
        const std::unique_ptr<OutStream> out =
            DatabaseStreams::openWriter(fileName, binary, version);
        writeBody(*out, slot);
        DatabaseStreams::closeWriter(*out);
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

ObjectSlot loadObjectFile(const QString& fileName, bool binary, quint16 version)
{
    if (!QFileInfo(fileName).isFile())
        return ObjectSlot();
    try {
        return readBody(*DatabaseStreams::openReader(fileName, binary, version));
    } catch (const std::runtime_error&) {
        return ObjectSlot();
    }
}

} // namespace Archive
