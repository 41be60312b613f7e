#include "archive/stream_containers.h"

namespace Archive {
namespace StreamDetail {

void throwArrayOverflow(quint32 count, std::size_t size)
{
    throw std::runtime_error(QStringLiteral("Array count %1 exceeds the array length %2")
                                 .arg(count)
                                 .arg(static_cast<qulonglong>(size))
                                 .toLatin1()
                                 .toStdString());
}

} // namespace StreamDetail
} // namespace Archive
