// A compiled Qt resource file (the binary form rcc writes, format version 3) made in memory:
// files at the root, sorted as Qt looks them up. The theme tests use it as a sound theme.rcc
// and as the start of damaged ones. Header only.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <algorithm>
#include <utility>
#include <vector>

namespace ResourceFileBytes {

// Qt's hash of a resource name.
inline quint32 nameHash(const QString& name)
{
    quint32 h = 0;
    for (const QChar c : name) {
        h = (h << 4) + c.unicode();
        h ^= (h & 0xf0000000) >> 23;
        h &= 0x0fffffff;
    }
    return h;
}

inline void append32(QByteArray& bytes, quint32 value)
{
    char b[4];
    qToBigEndian(value, b);
    bytes.append(b, 4);
}

inline void append16(QByteArray& bytes, quint16 value)
{
    char b[2];
    qToBigEndian(value, b);
    bytes.append(b, 2);
}

// Where the header says the sections are: the tree, the data and the names.
struct Offsets
{
    int tree = 0;
    int data = 0;
    int names = 0;
};

inline QByteArray make(std::vector<std::pair<QString, QByteArray>> files,
                       Offsets* offsets = nullptr)
{
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return nameHash(a.first) < nameHash(b.first); });
    QByteArray data;
    QByteArray names;
    std::vector<std::pair<quint32, quint32>> nodes; // name offset, data offset
    for (const auto& [name, content] : files) {
        nodes.emplace_back(quint32(names.size()), quint32(data.size()));
        append16(names, quint16(name.size()));
        append32(names, nameHash(name));
        for (const QChar c : name)
            append16(names, c.unicode());
        append32(data, quint32(content.size()));
        data += content;
    }
    QByteArray tree;
    const auto node = [&tree](quint32 name, quint16 flags, quint32 a, quint32 b, bool folder) {
        append32(tree, name);
        append16(tree, flags);
        if (folder) {
            append32(tree, a);
            append32(tree, b);
        } else {
            // Any country, the C language: the entry every locale finds.
            append16(tree, 0);
            append16(tree, 1);
            append32(tree, b);
        }
        append32(tree, 0);
        append32(tree, 0);
    };
    node(0, 0x2, quint32(files.size()), 1, true);
    for (const auto& [name, at] : nodes)
        node(name, 0, 0, at, false);
    Offsets where;
    where.data = 24;
    where.names = where.data + data.size();
    where.tree = where.names + names.size();
    QByteArray bytes("qres");
    append32(bytes, 3);
    append32(bytes, quint32(where.tree));
    append32(bytes, quint32(where.data));
    append32(bytes, quint32(where.names));
    append32(bytes, 0);
    bytes += data + names + tree;
    if (offsets)
        *offsets = where;
    return bytes;
}

// A theme's resource file holding a window that shows nothing.
inline QByteArray theme()
{
    return make(
        {{QStringLiteral("ProjectWindow.qml"), QByteArray("import QtQuick 2.15\nItem {}\n")}});
}

} // namespace ResourceFileBytes
