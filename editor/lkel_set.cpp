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
    auto [position, inserted] = m_set.insert(lkel);
    if (inserted)
        return;
    position = m_set.erase(position);
    m_set.insert(position, lkel);
}
