// The set of names behind the package readers' duplicate checks (template names and aliases,
// over lists of any length): open addressing in two flat arrays, so that a name costs no
// allocation of its own, as a node of a QSet does. Hashed with a random seed of each set, so that
// a hostile list cannot aim its names at one chain.
#pragma once

#include <QString>

#include <vector>

class IoMNameSet
{
public:
    // Room for `expected` names before the first growth.
    explicit IoMNameSet(int expected = 0);

    // Adds the name; false when it is there already.
    bool insert(const QString& name);
    bool contains(const QString& name) const;
    int size() const { return m_size; }

private:
    // The slot holding the name, or the empty slot where it belongs.
    std::size_t slotOf(const QString& name, uint hash) const;
    // The name's hash with the top bit set.
    uint hashOf(const QString& name) const;
    void grow();

    uint m_seed;
    std::vector<QString> m_names;
    // Per slot: 0 when empty, else hashOf() of its name.
    std::vector<uint> m_hashes;
    int m_size = 0;
};
