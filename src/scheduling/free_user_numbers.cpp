#include "scheduling/free_user_numbers.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

namespace {

const Archive::ModelFactoryRegistrar
    freeUserNumbersRegistrar(FreeUserNumbers::staticTypeCode(),
                             &Archive::newInstance<FreeUserNumbers>);

} // namespace

FreeUserNumbers::FreeUserNumbers(std::uint32_t size) : m_freeBits(size), m_capacity(size)
{
    m_freeBits.set();
    if (size > 0)
        m_freeBits.reset(0);
}

bool FreeUserNumbers::isUsableNumber(std::uint32_t number) const
{
    return number != 0 && number < m_freeBits.size();
}

bool FreeUserNumbers::isFree(std::uint32_t number) const
{
    return number < m_freeBits.size() && m_freeBits.test(number);
}

void FreeUserNumbers::markUsed(std::uint32_t number, bool moveHint)
{
    if (!isUsableNumber(number))
        return;
    m_freeBits.reset(number);
    ++m_usedCount;
    if (moveHint)
        setHint(number);
}

void FreeUserNumbers::markFree(std::uint32_t number)
{
    if (!isUsableNumber(number) || m_freeBits.test(number))
        return;
    m_freeBits.set(number);
    --m_usedCount;
}

std::int64_t FreeUserNumbers::findFree(std::uint32_t start, bool forward) const
{
    if (isFull())
        return 0;
    const std::size_t size = m_freeBits.size();
    if (size == 0)
        return -1;
    if (forward) {
        if (start < size - 1) {
            const std::size_t next = m_freeBits.find_next(start);
            if (next != bitvector::npos)
                return static_cast<std::int64_t>(next);
        }
        const std::size_t lowest = m_freeBits.find_next(0);
        return lowest == bitvector::npos ? -1 : static_cast<std::int64_t>(lowest);
    }
    // Downwards from start - 1, wrapping from 0 to size - 1; one round at most, so a pool whose
    // count says "not full" but that has no free bit (a bad stored pool) answers -1.
    std::size_t m = start < size ? start : size;
    for (std::size_t step = 0; step < size; ++step) {
        m = (m == 0) ? size - 1 : m - 1;
        if (m_freeBits.test(m))
            return static_cast<std::int64_t>(m);
    }
    return -1;
}

std::uint32_t FreeUserNumbers::nextToTake() const
{
    std::int64_t found = findFree(m_searchHint, true);
    if (found <= 0) {
        const std::size_t lowest = m_freeBits.find_first();
        found = lowest == bitvector::npos ? 0 : static_cast<std::int64_t>(lowest);
    }
    return static_cast<std::uint32_t>(found);
}

std::uint32_t FreeUserNumbers::peekFree() const
{
    return nextToTake();
}

std::uint32_t FreeUserNumbers::takeFree()
{
    const std::uint32_t number = nextToTake();
    if (number == 0)
        return 0;
    m_freeBits.reset(number);
    ++m_usedCount;
    setHint(number);
    return number;
}

void FreeUserNumbers::setHint(std::uint32_t number)
{
    m_searchHint = (!m_freeBits.empty() && number == m_freeBits.size() - 1) ? 0 : number;
}

void FreeUserNumbers::reset()
{
    m_freeBits.set();
    if (!m_freeBits.empty())
        m_freeBits.reset(0);
    m_usedCount = 1;
}

void FreeUserNumbers::write(OutStream& out) const
{
    out << m_freeBits << quint32(m_searchHint) << quint32(m_usedCount) << quint32(m_capacity);
}

void FreeUserNumbers::read(InStream& in)
{
    bitvector bits;
    quint32 hint = 0;
    quint32 used = 0;
    quint32 capacity = 0;
    in >> bits >> hint >> used >> capacity;
    Archive::StreamDetail::checkElement(in);
    m_freeBits = std::move(bits);
    m_searchHint = hint;
    m_usedCount = used;
    m_capacity = capacity;
}
