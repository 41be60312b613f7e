#include "touch/base/theme_resource_check.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdint>
#include <vector>

namespace Touch {

namespace {

// Node flags of the resource tree.
constexpr quint16 compressedNode = 0x1;
constexpr quint16 directoryNode = 0x2;
constexpr quint16 zstdNode = 0x4;

QString resourceCheckText(const char* message)
{
    return QCoreApplication::translate("Touch::ThemeResourceCheck", message);
}

// A view of the file that answers only for reads inside it.
class ResourceBytes
{
public:
    ResourceBytes(const uchar* data, qint64 size) : m_data(data), m_size(size) {}
    bool holds(qint64 offset, qint64 count) const
    {
        return offset >= 0 && count >= 0 && offset <= m_size && count <= m_size - offset;
    }
    quint32 u32(qint64 offset) const
    {
        const uchar* p = m_data + offset;
        return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | p[3];
    }
    quint16 u16(qint64 offset) const
    {
        const uchar* p = m_data + offset;
        return quint16((p[0] << 8) | p[1]);
    }
    // Little-endian, as zstd writes its numbers: count bytes (at most 8) from offset.
    quint64 le(qint64 offset, int count) const
    {
        quint64 value = 0;
        for (int i = count - 1; i >= 0; --i)
            value = (value << 8) | m_data[offset + i];
        return value;
    }
    qint64 size() const { return m_size; }

private:
    const uchar* m_data;
    qint64 m_size;
};

struct ResourceLayout
{
    qint64 tree = 0;
    qint64 data = 0;
    qint64 names = 0;
    qint64 nodeSize = 0;
};

QString checkResourceName(const ResourceBytes& bytes, const ResourceLayout& layout, quint32 offset)
{
    const qint64 at = layout.names + qint64(offset);
    if (!bytes.holds(at, 6) || !bytes.holds(at + 6, qint64(bytes.u16(at)) * 2))
        return resourceCheckText(
            QT_TRANSLATE_NOOP("Touch::ThemeResourceCheck", "a name lies outside the file"));
    // Qt finds entries by path: a name that is empty, "." or "..", or holds a separator or a
    // control character would lead a walk over the files back into a folder or out of it.
    const int length = bytes.u16(at);
    bool dots = true;
    for (int i = 0; i < length; ++i) {
        const quint16 c = bytes.u16(at + 6 + 2 * qint64(i));
        if (c < 0x20 || c == '/' || c == '\\')
            return resourceCheckText(
                QT_TRANSLATE_NOOP("Touch::ThemeResourceCheck", "a name is not a file name"));
        dots = dots && c == '.';
    }
    if (length == 0 || (dots && length <= 2))
        return resourceCheckText(
            QT_TRANSLATE_NOOP("Touch::ThemeResourceCheck", "a name is not a file name"));
    return QString();
}

constexpr quint32 zstdFrameMagic = 0xFD2FB528u;
// Skippable frames: 0x184D2A50 to 0x184D2A5F.
constexpr quint32 skippableFrameMask = 0xFFFFFFF0u;
constexpr quint32 skippableFrameMagic = 0x184D2A50u;

// One zstd frame from at, not past end: the size it states it unpacks to, and where it ends.
// When the frame is damaged, cut short, states no size or needs a dictionary (Qt decompresses
// without one), problem holds the reason.
struct ZstdFrame
{
    quint64 contentSize = 0;
    qint64 end = 0;
    QString problem;
};

ZstdFrame readZstdFrame(const ResourceBytes& bytes, qint64 at, qint64 end)
{
    ZstdFrame frame;
    const auto refuse = [&frame](const char* message) {
        frame.problem = resourceCheckText(message);
        return frame;
    };
    const char* const cutShort =
        QT_TRANSLATE_NOOP("Touch::ThemeResourceCheck", "a zstd-compressed file is cut short");
    if (end - at < 5)
        return refuse(cutShort);
    const quint8 descriptor = quint8(bytes.le(at + 4, 1));
    // Bits 7-6: how many bytes state the content size; 5: one segment (no window byte, and the
    // size is always stated); 3: reserved, must be clear; 2: a checksum ends the frame; 1-0: the
    // dictionary id's bytes.
    const int sizeFlag = descriptor >> 6;
    const bool singleSegment = descriptor & 0x20;
    if (descriptor & 0x08)
        return refuse(QT_TRANSLATE_NOOP("Touch::ThemeResourceCheck",
                                        "a zstd-compressed file has a damaged frame header"));
    if (descriptor & 0x03)
        return refuse(QT_TRANSLATE_NOOP("Touch::ThemeResourceCheck",
                                        "a zstd-compressed file needs a dictionary"));
    if (sizeFlag == 0 && !singleSegment)
        return refuse(QT_TRANSLATE_NOOP("Touch::ThemeResourceCheck",
                                        "a zstd-compressed file does not state its size"));
    const int sizeBytes = sizeFlag == 0 ? 1 : 1 << sizeFlag;
    const qint64 sizeAt = at + 5 + (singleSegment ? 0 : 1);
    if (end - sizeAt < sizeBytes)
        return refuse(cutShort);
    frame.contentSize = bytes.le(sizeAt, sizeBytes) + (sizeFlag == 1 ? 256 : 0);
    // The blocks: a three-byte header each (bit 0: the last block; bits 2-1: raw, one repeated
    // byte, compressed or reserved; bits 23-3: the size), then the block's bytes.
    qint64 block = sizeAt + sizeBytes;
    for (;;) {
        if (end - block < 3)
            return refuse(cutShort);
        const quint32 header = quint32(bytes.le(block, 3));
        const quint32 type = (header >> 1) & 0x3;
        if (type == 3)
            return refuse(QT_TRANSLATE_NOOP("Touch::ThemeResourceCheck",
                                            "a zstd-compressed file has a damaged block"));
        const qint64 stored = type == 1 ? 1 : qint64(header >> 3);
        if (end - block - 3 < stored)
            return refuse(cutShort);
        block += 3 + stored;
        if (header & 0x1)
            break;
    }
    if (descriptor & 0x04) {
        if (end - block < 4)
            return refuse(cutShort);
        block += 4;
    }
    frame.end = block;
    return frame;
}

// Qt unpacks a zstd-compressed file into one buffer of the size that the data's first frame
// states, then decompresses all of the data into it. Every frame is walked: the first must be a
// zstd frame, each zstd frame must state its size, skippable frames add nothing, the frames must
// fill the data exactly, and the sizes together stay within the limit.
QString checkZstdData(const ResourceBytes& bytes, qint64 at, qint64 length)
{
    const qint64 end = at + length;
    quint64 total = 0;
    for (bool first = true; at < end; first = false) {
        if (end - at < 4)
            return resourceCheckText(QT_TRANSLATE_NOOP("Touch::ThemeResourceCheck",
                                                       "a zstd-compressed file is cut short"));
        const quint32 magic = quint32(bytes.le(at, 4));
        if (!first && (magic & skippableFrameMask) == skippableFrameMagic) {
            if (end - at < 8 || end - at - 8 < qint64(bytes.le(at + 4, 4)))
                return resourceCheckText(QT_TRANSLATE_NOOP("Touch::ThemeResourceCheck",
                                                           "a zstd-compressed file is cut short"));
            at += 8 + qint64(bytes.le(at + 4, 4));
            continue;
        }
        if (magic != zstdFrameMagic)
            return resourceCheckText(QT_TRANSLATE_NOOP("Touch::ThemeResourceCheck",
                                                       "a zstd-compressed file is not zstd data"));
        const ZstdFrame frame = readZstdFrame(bytes, at, end);
        if (!frame.problem.isEmpty())
            return frame.problem;
        if (frame.contentSize > ThemeResourceCheck::maxUnpackedBytes - total)
            return resourceCheckText(QT_TRANSLATE_NOOP("Touch::ThemeResourceCheck",
                                                       "a compressed file unpacks to too much"));
        total += frame.contentSize;
        at = frame.end;
    }
    if (length == 0)
        return resourceCheckText(
            QT_TRANSLATE_NOOP("Touch::ThemeResourceCheck", "a zstd-compressed file is cut short"));
    return QString();
}

QString checkResourceData(const ResourceBytes& bytes, const ResourceLayout& layout, quint16 flags,
                          quint32 offset)
{
    const qint64 at = layout.data + qint64(offset);
    if (!bytes.holds(at, 4) || !bytes.holds(at + 4, qint64(bytes.u32(at))))
        return resourceCheckText(
            QT_TRANSLATE_NOOP("Touch::ThemeResourceCheck", "a file's data lies outside the file"));
    // Qt knows a file compressed one way or the other; marked with both, it is neither.
    if ((flags & compressedNode) && (flags & zstdNode))
        return resourceCheckText(
            QT_TRANSLATE_NOOP("Touch::ThemeResourceCheck", "a node has unknown flags"));
    if (flags & compressedNode) {
        // zlib data starts with the size it unpacks to.
        if (bytes.u32(at) < 4)
            return resourceCheckText(
                QT_TRANSLATE_NOOP("Touch::ThemeResourceCheck", "a compressed file is too short"));
        if (bytes.u32(at + 4) > ThemeResourceCheck::maxUnpackedBytes)
            return resourceCheckText(QT_TRANSLATE_NOOP("Touch::ThemeResourceCheck",
                                                       "a compressed file unpacks to too much"));
    }
    if (flags & zstdNode)
        return checkZstdData(bytes, at + 4, qint64(bytes.u32(at)));
    return QString();
}

// Walks the tree from the root: every node once, children always after their folder, so the
// walk ends and no folder contains itself.
QString checkResourceTree(const ResourceBytes& bytes, const ResourceLayout& layout)
{
    const qint64 nodeCount = (bytes.size() - layout.tree) / layout.nodeSize;
    if (nodeCount < 1)
        return resourceCheckText(
            QT_TRANSLATE_NOOP("Touch::ThemeResourceCheck", "the file has no folder tree"));
    std::vector<bool> reached(std::size_t(nodeCount), false);
    std::vector<qint64> pending{0};
    reached[0] = true;
    while (!pending.empty()) {
        const qint64 node = pending.back();
        pending.pop_back();
        const qint64 at = layout.tree + node * layout.nodeSize;
        const quint16 flags = bytes.u16(at + 4);
        if (flags & ~(compressedNode | directoryNode | zstdNode))
            return resourceCheckText(
                QT_TRANSLATE_NOOP("Touch::ThemeResourceCheck", "a node has unknown flags"));
        const QString name =
            node == 0 ? QString() : checkResourceName(bytes, layout, bytes.u32(at));
        if (!name.isEmpty())
            return name;
        if (node == 0 && !(flags & directoryNode))
            return resourceCheckText(
                QT_TRANSLATE_NOOP("Touch::ThemeResourceCheck", "the file has no folder tree"));
        if (!(flags & directoryNode)) {
            const QString data = checkResourceData(bytes, layout, flags, bytes.u32(at + 10));
            if (!data.isEmpty())
                return data;
            continue;
        }
        const qint64 count = bytes.u32(at + 6);
        const qint64 first = bytes.u32(at + 10);
        if (count == 0)
            continue;
        if (first <= node || first > nodeCount || count > nodeCount - first)
            return resourceCheckText(QT_TRANSLATE_NOOP("Touch::ThemeResourceCheck",
                                                       "a folder's entries lie outside the tree"));
        for (qint64 child = first; child < first + count; ++child) {
            if (reached[std::size_t(child)])
                return resourceCheckText(QT_TRANSLATE_NOOP("Touch::ThemeResourceCheck",
                                                           "a node belongs to two folders"));
            reached[std::size_t(child)] = true;
            pending.push_back(child);
        }
    }
    return QString();
}

QString checkResourceBytes(const ResourceBytes& bytes)
{
    if (bytes.size() < 20)
        return resourceCheckText(
            QT_TRANSLATE_NOOP("Touch::ThemeResourceCheck", "the file is truncated"));
    if (bytes.u32(0) != 0x71726573u) // "qres"
        return resourceCheckText(QT_TRANSLATE_NOOP("Touch::ThemeResourceCheck",
                                                   "the file is not a compiled resource file"));
    const quint32 version = bytes.u32(4);
    if (version < 1 || version > 3)
        return resourceCheckText(QT_TRANSLATE_NOOP("Touch::ThemeResourceCheck",
                                                   "the file has an unknown format version"));
    if (version >= 3 && !bytes.holds(20, 4))
        return resourceCheckText(
            QT_TRANSLATE_NOOP("Touch::ThemeResourceCheck", "the file is truncated"));
    ResourceLayout layout;
    layout.tree = bytes.u32(8);
    layout.data = bytes.u32(12);
    layout.names = bytes.u32(16);
    layout.nodeSize = version >= 2 ? 22 : 14;
    const qint64 header = version >= 3 ? 24 : 20;
    for (const qint64 offset : {layout.tree, layout.data, layout.names})
        if (offset < header || offset >= bytes.size())
            return resourceCheckText(QT_TRANSLATE_NOOP("Touch::ThemeResourceCheck",
                                                       "the file's sections lie outside it"));
    return checkResourceTree(bytes, layout);
}

} // namespace

QString ThemeResourceCheck::problem(const QByteArray& bytes)
{
    return checkResourceBytes(
        ResourceBytes(reinterpret_cast<const uchar*>(bytes.constData()), bytes.size()));
}

QString ThemeResourceCheck::problemOfFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return resourceCheckText(
            QT_TRANSLATE_NOOP("Touch::ThemeResourceCheck", "the file cannot be read"));
    if (file.size() > maxFileBytes)
        return resourceCheckText(
            QT_TRANSLATE_NOOP("Touch::ThemeResourceCheck", "the file is too large"));
    if (file.size() < 20)
        return resourceCheckText(
            QT_TRANSLATE_NOOP("Touch::ThemeResourceCheck", "the file is truncated"));
    const uchar* mapped = file.map(0, file.size());
    if (!mapped)
        return problem(file.readAll());
    const QString result = checkResourceBytes(ResourceBytes(mapped, file.size()));
    file.unmap(const_cast<uchar*>(mapped));
    return result;
}

} // namespace Touch
