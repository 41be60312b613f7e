#include "model/pixture_page.h"

#include "archive/in_stream.h"
#include "archive/out_stream.h"
#include "archive/registry.h"
#include "archive/stream_containers.h"

#include <stdexcept>
#include <utility>

namespace {

[[noreturn]] void throwPixturePageReadError()
{
    throw std::runtime_error("Error reading from file");
}

} // namespace

bool PixturePage::isUsed(std::uint32_t slot) const
{
    return m_usedCount != 0 && slot < slotCount && !m_freeSlots.test(slot);
}

int PixturePage::lowestFree() const
{
    if (m_usedCount == 0)
        return 0;
    const std::size_t slot = m_freeSlots.find_first();
    return slot == bitvector::npos ? -1 : int(slot);
}

int PixturePage::nextUsedFrom(std::uint32_t from) const
{
    if (m_usedCount == 0)
        return -1;
    for (std::int32_t slot = std::int32_t(from); slot <= m_highestUsed; ++slot)
        if (!m_freeSlots.test(std::size_t(slot)))
            return slot;
    return -1;
}

Pixture* PixturePage::entryAt(std::uint32_t slot)
{
    return m_usedCount != 0 && slot < slotCount ? &m_entries[slot] : nullptr;
}

const Pixture* PixturePage::entryAt(std::uint32_t slot) const
{
    return m_usedCount != 0 && slot < slotCount ? &m_entries[slot] : nullptr;
}

void PixturePage::allocate()
{
    m_entries.assign(slotCount, Pixture());
    m_freeSlots.clear();
    m_freeSlots.resize(slotCount, true);
    m_highestUsed = -1;
}

void PixturePage::use(std::uint32_t slot, const Pixture& pixture)
{
    if (slot >= slotCount || isUsed(slot))
        return;
    if (m_usedCount == 0)
        allocate();
    m_freeSlots.reset(slot);
    m_entries[slot] = pixture;
    ++m_usedCount;
    if (std::int32_t(slot) > m_highestUsed)
        m_highestUsed = std::int16_t(slot);
}

void PixturePage::release(std::uint32_t slot)
{
    if (!isUsed(slot))
        return;
    m_freeSlots.set(slot);
    if (--m_usedCount == 0) {
        clear();
        return;
    }
    m_entries[slot].fixtureModelId = Pixture::noModel;
    if (std::int32_t(slot) != m_highestUsed)
        return;
    std::int32_t highest = std::int32_t(slot) - 1;
    while (highest >= 0 && m_freeSlots.test(std::size_t(highest)))
        --highest;
    m_highestUsed = std::int16_t(highest);
}

void PixturePage::clear()
{
    m_entries.clear();
    m_entries.shrink_to_fit();
    m_freeSlots.clear();
    m_freeSlots.shrink_to_fit();
    m_usedCount = 0;
    m_highestUsed = -1;
}

void PixturePage::recount()
{
    const std::size_t used = slotCount - m_freeSlots.count();
    if (used == 0) {
        clear();
        return;
    }
    m_usedCount = std::uint16_t(used);
    std::int32_t highest = std::int32_t(slotCount) - 1;
    while (m_freeSlots.test(std::size_t(highest)))
        --highest;
    m_highestUsed = std::int16_t(highest);
}

bool PixturePage::operator==(const PixturePage& other) const
{
    return m_usedCount == other.m_usedCount && m_highestUsed == other.m_highestUsed &&
           m_freeSlots == other.m_freeSlots && m_entries == other.m_entries;
}

void PixturePage::write(OutStream& out) const
{
    out << static_cast<quint16>(m_usedCount);
    if (m_usedCount == 0)
        return;
    Archive::writeValue(out, m_entries);
    out << m_freeSlots << static_cast<qint16>(m_highestUsed);
}

void PixturePage::read(InStream& in)
{
    clear();
    quint16 used = 0;
    in >> used;
    Archive::StreamDetail::checkElement(in);
    if (used == 0)
        return;
    in.readOpeningTag(Archive::Codes::Vector);
    if (Archive::StreamDetail::readCount(in) != slotCount)
        throwPixturePageReadError();
    std::vector<Pixture> entries;
    Archive::StreamDetail::readElements<Pixture>(
        in, slotCount, [&entries](Pixture&& pixture) { entries.push_back(std::move(pixture)); });
    in.readClosingTag(Archive::Codes::Vector);
    bitvector freeSlots;
    qint16 highest = 0;
    in >> freeSlots >> highest;
    Archive::StreamDetail::checkElement(in);
    if (freeSlots.size() != slotCount)
        throwPixturePageReadError();
    m_entries = std::move(entries);
    m_freeSlots = std::move(freeSlots);
    recount();
}
