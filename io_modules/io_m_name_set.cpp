#include "io_modules/io_m_name_set.h"

#include <QHash>
#include <QRandomGenerator>

namespace {

constexpr uint usedBit = 0x80000000u;

// A power of two of at least twice the names, so that a probe ends soon at an empty slot.
std::size_t slotsFor(int names)
{
    std::size_t count = 16;
    while (count < std::size_t(names) * 2)
        count *= 2;
    return count;
}

} // namespace

IoMNameSet::IoMNameSet(int expected)
    : m_seed(QRandomGenerator::global()->generate()), m_names(slotsFor(expected)),
      m_hashes(m_names.size(), 0u)
{
}

uint IoMNameSet::hashOf(const QString& name) const
{
    return qHash(name, m_seed) | usedBit;
}

bool IoMNameSet::insert(const QString& name)
{
    const uint hash = hashOf(name);
    std::size_t slot = slotOf(name, hash);
    if (m_hashes[slot] != 0)
        return false;
    if (std::size_t(m_size + 1) * 2 > m_hashes.size()) {
        grow();
        slot = slotOf(name, hash);
    }
    m_hashes[slot] = hash;
    m_names[slot] = name;
    ++m_size;
    return true;
}

bool IoMNameSet::contains(const QString& name) const
{
    return m_hashes[slotOf(name, hashOf(name))] != 0;
}

std::size_t IoMNameSet::slotOf(const QString& name, uint hash) const
{
    const std::size_t mask = m_hashes.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        if (m_hashes[slot] == 0 || (m_hashes[slot] == hash && m_names[slot] == name))
            return slot;
    }
}

void IoMNameSet::grow()
{
    std::vector<QString> names(m_names.size() * 2);
    std::vector<uint> hashes(names.size(), 0u);
    const std::size_t mask = hashes.size() - 1;
    for (std::size_t i = 0; i < m_hashes.size(); ++i) {
        if (m_hashes[i] == 0)
            continue;
        std::size_t slot = m_hashes[i] & mask;
        while (hashes[slot] != 0)
            slot = (slot + 1) & mask;
        hashes[slot] = m_hashes[i];
        names[slot] = std::move(m_names[i]);
    }
    m_names.swap(names);
    m_hashes.swap(hashes);
}
