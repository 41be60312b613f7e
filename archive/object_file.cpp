#include "archive/object_file.h"

#include "archive/binary_in_stream.h"
#include "archive/binary_out_stream.h"
#include "archive/polymorphic_slot.h"
#include "archive/text_in_stream.h"
#include "archive/text_out_stream.h"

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
        if (binary) {
            BinaryOutStream out(version);
            out.open(fileName);
            writeBody(out, slot);
            out.close();
        } else {
            TextOutStream out(version);
            out.open(fileName);
            writeBody(out, slot);
            out.close();
        }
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
        if (binary) {
            BinaryInStream in;
            in.open(fileName, version);
            return readBody(in);
        }
        TextInStream in;
        in.open(fileName, version);
        return readBody(in);
    } catch (const std::runtime_error&) {
        return ObjectSlot();
    }
}

} // namespace Archive
