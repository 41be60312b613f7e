#include "model/fix_or_group_key.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar fixOrGroupKeyRegistrar(FixOrGroupKey::staticTypeCode(),
                                                            &Archive::newInstance<FixOrGroupKey>);

// The last archive version whose DALI fixture keys kept the id in bytes 3-4.
constexpr quint16 lastVersionWithDaliIdInBytes3To4 = 36;

} // namespace

FixOrGroupKey FixOrGroupKey::fromValue(std::uint64_t value)
{
    FixOrGroupKey key;
    for (std::size_t i = 0; i < key.m_bytes.size(); ++i)
        key.m_bytes[i] = std::uint8_t(value >> (8 * i));
    return key;
}

FixOrGroupKey FixOrGroupKey::withId(Kind kind, std::uint32_t id)
{
    FixOrGroupKey key;
    key.m_bytes[0] = kind;
    key.setWordAt(1, id);
    return key;
}

FixOrGroupKey FixOrGroupKey::fixture(std::uint32_t fixtureId)
{
    return withId(Fixture, fixtureId);
}

FixOrGroupKey FixOrGroupKey::element(std::uint32_t fixtureId, std::uint32_t elementId)
{
    FixOrGroupKey key = withId(Element, fixtureId);
    key.setWordAt(3, elementId);
    return key;
}

FixOrGroupKey FixOrGroupKey::group(std::uint32_t groupId)
{
    return withId(Group, groupId);
}

FixOrGroupKey FixOrGroupKey::pixelMatrix(std::uint32_t pixelMatrixId)
{
    return withId(PixelMatrix, pixelMatrixId);
}

FixOrGroupKey FixOrGroupKey::daliFixture(std::uint32_t fixtureId, std::uint8_t daliType)
{
    FixOrGroupKey key = withId(DaliFixture, fixtureId);
    key.m_bytes[3] = daliType;
    return key;
}

std::uint64_t FixOrGroupKey::value() const
{
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < m_bytes.size(); ++i)
        value |= std::uint64_t(m_bytes[i]) << (8 * i);
    return value;
}

std::uint32_t FixOrGroupKey::wordAt(int index) const
{
    return (std::uint32_t(m_bytes[std::size_t(index)]) << 8) | m_bytes[std::size_t(index) + 1];
}

void FixOrGroupKey::setWordAt(int index, std::uint32_t word)
{
    m_bytes[std::size_t(index)] = std::uint8_t(word >> 8);
    m_bytes[std::size_t(index) + 1] = std::uint8_t(word);
}

void FixOrGroupKey::write(OutStream& out) const
{
    out << static_cast<quint64>(value());
}

void FixOrGroupKey::read(InStream& in)
{
    quint64 stored = 0;
    in >> stored;
    Archive::StreamDetail::checkElement(in);
    *this = fromValue(stored);
    if (in.version <= lastVersionWithDaliIdInBytes3To4 && kind() == DaliFixture) {
        m_bytes[1] = m_bytes[3];
        m_bytes[2] = m_bytes[4];
        m_bytes[3] = 0;
        m_bytes[4] = 0;
    }
}
