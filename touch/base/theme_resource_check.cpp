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

QString checkResourceData(const ResourceBytes& bytes, const ResourceLayout& layout, quint16 flags,
                          quint32 offset)
{
    const qint64 at = layout.data + qint64(offset);
    if (!bytes.holds(at, 4) || !bytes.holds(at + 4, qint64(bytes.u32(at))))
        return resourceCheckText(
            QT_TRANSLATE_NOOP("Touch::ThemeResourceCheck", "a file's data lies outside the file"));
    if (flags & compressedNode) {
        // zlib data starts with the size it unpacks to.
        if (bytes.u32(at) < 4)
            return resourceCheckText(
                QT_TRANSLATE_NOOP("Touch::ThemeResourceCheck", "a compressed file is too short"));
        if (bytes.u32(at + 4) > ThemeResourceCheck::maxUnpackedBytes)
            return resourceCheckText(QT_TRANSLATE_NOOP("Touch::ThemeResourceCheck",
                                                       "a compressed file unpacks to too much"));
    }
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
