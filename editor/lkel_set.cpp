#include "editor/lkel_set.h"

namespace {

bool elementThenFunction(const Lkel& a, const Lkel& b)
{
    if (a.getElementId() != b.getElementId())
        return a.getElementId() < b.getElementId();
    return a.getParamIndex() < b.getParamIndex();
}

} // namespace

LkelSet::LkelSet() : m_set(&elementThenFunction) {}

void LkelSet::insertOrReplace(const Lkel& lkel)
{
    // Edits walk the elements and their functions in order: an element past the last one goes
    // in at the end without a search.
    if (m_set.empty() || m_set.key_comp()(*m_set.rbegin(), lkel)) {
        m_set.emplace_hint(m_set.end(), lkel);
        return;
    }
    auto [position, inserted] = m_set.insert(lkel);
    if (inserted)
        return;
    position = m_set.erase(position);
    m_set.insert(position, lkel);
}
