#include "archive/array_files.h"

#include "archive/archive_exception.h"
#include "archive/database_streams.h"
#include "archive/in_stream.h"
#include "archive/out_stream.h"
#include "archive/polymorphic_slot.h"
#include "archive/registry.h"
#include "archive/write_error.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <stdexcept>

namespace Archive {

namespace {

QString suffixOf(const ObjectArray& array, const ArrayFileSuffixes& suffixes)
{
    return array.isBinary() ? suffixes.binarySuffix : suffixes.textSuffix;
}

void readSlotRecord(ObjectArray& array, InStream& in, std::uint16_t expectedVersion)
{
    in.readOpeningTag(Codes::ObjectBase);
    quint32 id = 0, sequence = 0, modifiedTime = 0;
    in >> id >> sequence >> modifiedTime;
    if (in.failed())
        throw std::runtime_error("Error reading from file");
    // An id beyond the array's limit would grow the slot table without bound.
    if (id == INVALID_OBJECT || id > array.allocator.maxId)
        throw archive_exception(ErrorCode::ArrayLoadError, id, array.arrayId);
    in.storeObjectId(id);
    // Value records and classes of other roots are refused before anything is read.
    std::unique_ptr<ObjectBase> object;
    readObjectSlot(in, object);
    in.clearObjectId();
    in.readClosingTag(Codes::ObjectBase);

    if (!object) {
        array.storeSlot(id, ObjectSlot{array.committedSlot(id).object, sequence, modifiedTime});
        return;
    }
    if (array.holdsObject(id))
        throw archive_exception(ErrorCode::ArrayLoadError, id, array.arrayId);
    array.allocator.reserve(id); // an id the allocator cannot claim is still loaded
    // Made from the raw pointer: the shared pointer's conversion from a unique one goes
    // through a temporary count and costs two more atomic operations per object.
    array.storeSlot(
        id, ObjectSlot{std::shared_ptr<ObjectBase>(object.release()), sequence, modifiedTime});
    if (in.version != expectedVersion)
        array.markModified(id);
}

void readFile(ObjectArray& array, const QString& path, bool binary, std::uint16_t version,
              const QVariant& context, std::uint16_t& lastVersion)
{
    const std::unique_ptr<InStream> in = DatabaseStreams::openReader(path, binary, version);
    in->storeValue(InStream::LoadContextKey, context);
    ArrayFiles::readRecord(array, *in, version);
    lastVersion = in->version;
}

void writeFile(const ObjectArray& array, const QString& path, std::uint16_t version, ObjectId first,
               std::uint32_t count, const DatabaseCallbacks& callbacks, int dbId)
{
    const std::unique_ptr<OutStream> out =
        DatabaseStreams::openWriter(path, array.isBinary(), version);
    ArrayFiles::writeRecord(array, *out, first, count, callbacks, dbId);
    DatabaseStreams::closeWriter(*out);
}

QStringList filesWithSuffix(const QDir& dir, const QString& suffix)
{
    return dir.entryList(QStringList{QStringLiteral("*.") + suffix}, QDir::Files, QDir::Name);
}

// Whether any id from first to last is marked modified.
bool segmentModified(const ObjectArray& array, ObjectId first, ObjectId last)
{
    const auto& marks = array.modifiedIds;
    if (first >= marks.size())
        return false;
    auto bit = first == 0 ? marks.find_first() : marks.find_next(first - 1);
    return bit != boost::dynamic_bitset<std::uint64_t>::npos && bit <= last;
}

} // namespace

void ArrayFiles::readRecord(ObjectArray& array, InStream& in, std::uint16_t expectedVersion)
{
    in.storeValue(InStream::ArrayIdKey, array.arrayId);
    in.readOpeningTag(Codes::ArchiveArray);
    quint32 count = 0;
    in >> count;
    // The count is not trusted for any allocation: each record is read from the stream, and a
    // short stream fails at the next tag.
    for (quint32 i = 0; i < count; ++i)
        readSlotRecord(array, in, expectedVersion);
    in.readClosingTag(Codes::ArchiveArray);
    in.storeValue(InStream::ArrayIdKey, QVariant());
}

void ArrayFiles::writeRecord(const ObjectArray& array, OutStream& out, ObjectId first,
                             std::uint32_t count, const DatabaseCallbacks& callbacks, int dbId)
{
    out.writeOpeningTag(Codes::ArchiveArray, true);
    out << quint32(count);
    if (callbacks.arraySaving)
        callbacks.arraySaving(dbId, array.arrayId, count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const ObjectId id = first + i;
        if (callbacks.objectSaving)
            callbacks.objectSaving(dbId, array.arrayId, id);
        const ObjectSlot slot = array.committedSlot(id);
        out.writeOpeningTag(Codes::ObjectBase, true);
        out << quint32(id) << quint32(slot.sequence) << quint32(slot.modifiedTime);
        writeObjectSlot(out, slot.holdsObject() ? slot.object.get() : nullptr);
        out.writeClosingTag(Codes::ObjectBase);
    }
    out.writeClosingTag(Codes::ArchiveArray);
}

void ArrayFiles::load(ObjectArray& array, InStream* stream, const QString& folder,
                      const ArrayFileSuffixes& suffixes, std::uint16_t version,
                      const QVariant& context, std::uint16_t* foundVersion)
{
    if (!array.isSaved())
        return;
    if (stream) {
        readRecord(array, *stream, version);
        if (foundVersion)
            *foundVersion = std::max(*foundVersion, stream->version);
        return;
    }
    const QString base = folder + QLatin1Char('/') + array.name;
    std::uint16_t lastVersion = 0;
    bool readAny = false;
    if (QFileInfo(base).isDir()) {
        const QDir dir(base);
        QStringList files = filesWithSuffix(dir, suffixes.binarySuffix);
        const bool binary = !files.isEmpty();
        if (!binary)
            files = filesWithSuffix(dir, suffixes.textSuffix);
        setFormat(array, binary);
        if (!files.isEmpty())
            setSegmentSize(array, segmentSizeOf(files.front()));
        for (const QString& file : files)
            readFile(array, dir.filePath(file), binary, version, context, lastVersion);
        readAny = !files.isEmpty();
    } else {
        const QString binaryPath = base + QLatin1Char('.') + suffixes.binarySuffix;
        const QString textPath = base + QLatin1Char('.') + suffixes.textSuffix;
        const bool binary = QFileInfo(binaryPath).isFile();
        if (binary || QFileInfo(textPath).isFile()) {
            setFormat(array, binary);
            readFile(array, binary ? binaryPath : textPath, binary, version, context, lastVersion);
            readAny = true;
        }
    }
    if (foundVersion && readAny)
        *foundVersion = std::max(*foundVersion, lastVersion);
}

void ArrayFiles::save(ObjectArray& array, OutStream* stream, std::uint16_t version,
                      const QString& folder, const ArrayFileSuffixes& suffixes, bool force,
                      const DatabaseCallbacks& callbacks, int dbId)
{
    if (!array.isSaved())
        return;
    const std::uint32_t slotCount = array.slotCount();
    if (stream) {
        writeRecord(array, *stream, 0, slotCount, callbacks, dbId);
    } else if (force || array.modifiedIds.any()) {
        const QString suffix = suffixOf(array, suffixes);
        const QString base = folder + QLatin1Char('/') + array.name;
        const std::uint32_t size = array.segmentSize();
        if (size == 0) {
            writeFile(array, base + QLatin1Char('.') + suffix, version, 0, slotCount, callbacks,
                      dbId);
        } else {
            errno = 0;
            if (!QDir().mkpath(base))
                throw write_error("Unable to create folder", errno == ENOSPC || errno == EDQUOT);
            for (std::uint64_t first = 0; first < slotCount; first += size) {
                const auto last = static_cast<ObjectId>(
                    std::min<std::uint64_t>(first + size - 1, slotCount - 1u));
                if (!force && !segmentModified(array, ObjectId(first), last))
                    continue;
                writeFile(array,
                          base + QLatin1Char('/') + segmentFileName(ObjectId(first), size, suffix),
                          version, ObjectId(first), last - ObjectId(first) + 1u, callbacks, dbId);
            }
        }
    }
    if (!force)
        array.modifiedIds.reset();
}

QString ArrayFiles::segmentFileName(ObjectId first, std::uint32_t segmentSize,
                                    const QString& suffix)
{
    if (segmentSize == 1)
        return QStringLiteral("%1.%2").arg(first).arg(suffix);
    const std::uint64_t last = std::uint64_t(first) + segmentSize - 1u;
    return QStringLiteral("%1-%2.%3").arg(first).arg(last).arg(suffix);
}

std::uint32_t ArrayFiles::segmentSizeOf(const QString& fileName)
{
    const QString base = fileName.section(QLatin1Char('.'), 0, 0);
    const int dash = base.indexOf(QLatin1Char('-'));
    if (dash < 0) {
        bool ok = false;
        base.toUInt(&ok);
        if (ok)
            return 1;
    } else {
        bool firstOk = false, lastOk = false;
        const quint64 first = base.left(dash).toULongLong(&firstOk);
        const quint64 last = base.mid(dash + 1).toULongLong(&lastOk);
        if (firstOk && lastOk && last >= first && last - first + 1 < ObjectArray::memoryOnlySegment)
            return static_cast<std::uint32_t>(last - first + 1);
    }
    throw std::runtime_error(
        QStringLiteral("Invalid segment file name %1").arg(fileName).toLatin1().toStdString());
}

void ArrayFiles::setFormat(ObjectArray& array, bool binary)
{
    array.flags &= ~(ObjectArray::binaryFlag | ObjectArray::textFlag);
    array.flags |= binary ? ObjectArray::binaryFlag : ObjectArray::textFlag;
}

void ArrayFiles::setSegmentSize(ObjectArray& array, std::uint32_t size)
{
    array.flags = (array.flags & ~ObjectArray::memoryOnlySegment) | size;
}

} // namespace Archive
