#include "io_module_fuzz_entries.h"

#include "model/io_m_type_tracker.h"
#include "model/io_module.h"

#include "archive/binary_in_stream.h"

#include <QBuffer>
#include <QByteArray>

#include <stdexcept>

namespace {

template <class T> void readStored(const QByteArray& bytes, quint16 version)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    BinaryInStream in(&buffer);
    in.version = version;
    T object;
    try {
        object.streamIn(in);
    } catch (const std::runtime_error&) {
        // Refused input is the expected outcome for most bytes.
    }
}

} // namespace

int fuzzIoModuleRecords(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const quint16 version = quint16(data[0] << 8 | data[1]);
    const QByteArray bytes(reinterpret_cast<const char*>(data + 2), int(size - 2));
    readStored<IoModule>(bytes, version);
    readStored<IoMTypeTracker>(bytes, version);
    return 0;
}
