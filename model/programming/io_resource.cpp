#include "model/programming/io_resource.h"

#include <QDataStream>

#include <tuple>
#include <utility>

IoResource::IoResource() : m_record(std::make_unique<IoResourceRecord>()) {}

IoResource::IoResource(std::uint16_t key, std::uint32_t number) : IoResource()
{
    m_record->setKey(key);
    m_record->number = number;
}

IoResource::IoResource(const IoResource& other)
    : m_record(std::make_unique<IoResourceRecord>(*other.m_record))
{
}

IoResource& IoResource::operator=(const IoResource& other)
{
    if (this != &other)
        m_record = std::make_unique<IoResourceRecord>(*other.m_record);
    return *this;
}

IoResource::IoResource(IoResource&& other) noexcept : IoResource()
{
    std::swap(m_record, other.m_record);
}

IoResource& IoResource::operator=(IoResource&& other) noexcept
{
    std::swap(m_record, other.m_record);
    return *this;
}

IoResource::~IoResource() = default;

bool IoResource::operator<(const IoResource& other) const
{
    return std::tie(m_record->keyFirst, m_record->keySecond, m_record->number) <
           std::tie(other.m_record->keyFirst, other.m_record->keySecond, other.m_record->number);
}

bool IoResource::operator==(const IoResource& other) const
{
    return key() == other.key() && number() == other.number();
}

QDataStream& operator<<(QDataStream& stream, const IoResource& value)
{
    return stream << qint32(value.number()) << qint16(value.key());
}

QDataStream& operator>>(QDataStream& stream, IoResource& value)
{
    value.m_record = std::make_unique<IoResourceRecord>();
    qint32 number = 0;
    qint16 key = 0;
    stream >> number >> key;
    // A short stream leaves the default record (no resource), not a key of zeros.
    if (stream.status() != QDataStream::Ok)
        return stream;
    value.m_record->number = std::uint32_t(number);
    value.m_record->setKey(std::uint16_t(key));
    return stream;
}
