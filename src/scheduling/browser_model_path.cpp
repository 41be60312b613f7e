#include "scheduling/browser_model_path.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"

namespace {

const Archive::ModelFactoryRegistrar
    browserModelPathRegistrar(BrowserModelPath::staticTypeCode(),
                              &Archive::newInstance<BrowserModelPath>);

int pathEntryKind(std::uint64_t entry)
{
    return static_cast<int>(entry & 0xFF);
}

std::uint16_t pathEntryId(std::uint64_t entry)
{
    return static_cast<std::uint16_t>(((entry >> 8) & 0xFF) << 8 | ((entry >> 16) & 0xFF));
}

} // namespace

void BrowserModelPath::append(std::uint64_t entry)
{
    for (int byte = 0; byte < 8; ++byte)
        m_bytes.append(static_cast<char>((entry >> (8 * byte)) & 0xFF));
}

void BrowserModelPath::removeLast(int n)
{
    if (n <= 0)
        return;
    const int keep = size() > n ? size() - n : 0;
    m_bytes.truncate(keep * 8);
}

std::uint64_t BrowserModelPath::at(int index) const
{
    if (index < 0 || index >= size())
        return 0;
    std::uint64_t entry = 0;
    for (int byte = 0; byte < 8; ++byte)
        entry |= std::uint64_t(static_cast<std::uint8_t>(m_bytes.at(index * 8 + byte)))
                 << (8 * byte);
    return entry;
}

bool BrowserModelPath::contains(std::uint64_t entry) const
{
    for (int i = 0; i < size(); ++i)
        if (at(i) == entry)
            return true;
    return false;
}

std::uint64_t
BrowserModelPath::firstGroupEntry(const std::function<int(std::uint16_t)>& groupKind) const
{
    for (int i = 0; i < size(); ++i) {
        const std::uint64_t entry = at(i);
        if (pathEntryKind(entry) != 3)
            continue;
        const std::uint16_t id = pathEntryId(entry);
        if (id < 3 || id > 0xFFFC)
            continue;
        if (groupKind && groupKind(id) == 2)
            continue;
        return entry;
    }
    return 0;
}

std::uint64_t BrowserModelPath::firstEntryOfKind21() const
{
    for (int i = 0; i < size(); ++i)
        if (pathEntryKind(at(i)) == 21)
            return at(i);
    return 0;
}

void BrowserModelPath::write(OutStream& out) const
{
    out << m_bytes;
}

void BrowserModelPath::read(InStream& in)
{
    in >> m_bytes;
}

bool BrowserModelPath::operator<(const BrowserModelPath& other) const
{
    const int common = size() < other.size() ? size() : other.size();
    for (int i = 0; i < common; ++i) {
        const std::uint64_t a = at(i);
        const std::uint64_t b = other.at(i);
        if (a != b)
            return a < b;
    }
    return size() < other.size();
}
