// The QVariant types that the system's own records store, and so the only ones the binary
// stream reads back: numbers, characters, texts, byte arrays, dates and times, plain geometry,
// uuids, colours, the variant containers (which the stream reads element by element) and the
// program's own value types that their defining layer allows by name. Every other type (images,
// pixmaps, bitmaps, polygons, regions, brushes, text formats, ...) is refused before its payload
// is read: Qt's readers of those types allocate whatever the data claims, and some of them
// abort the process without a GUI application.
#pragma once

#include <QByteArray>
#include <QtGlobal>

namespace Archive {

class StoredVariantTypes
{
public:
    // How the binary stream reads a variant of a stored type id.
    enum class Kind {
        Refused,       // not a stored type: the stream is corrupt
        Plain,         // a value of bounded size, read by Qt's own reader
        List,          // QVariantList
        StringList,    // QStringList
        ByteArrayList, // QByteArrayList
        Map,           // QVariantMap
        Hash,          // QVariantHash
        UserType       // a program type, identified by the name that follows
    };

    static Kind kindOf(quint32 typeId);

    // Allows variants of a program type registered with Qt's meta-type system under this name
    // and with stream operators; its reader must not allocate beyond what the data holds. The
    // layer that registers the type's stream operators calls it, before any stream reads one.
    static void allowUserType(const QByteArray& name);
    static bool allowsUserType(const QByteArray& name);
};

} // namespace Archive
