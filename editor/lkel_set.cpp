#include "editor/lkel_set.h"

namespace {

bool elementThenFunction(const Lkel& a, const Lkel& b)
{
    if (a.getElementId() != b.getElementId())
        return a.getElementId() < b.getElementId();
    return a.getParamIndex() < b.getParamIndex();
}

} // namespace

LkelSet::LkelSet() : m_set(Order(&elementThenFunction)) {}

void LkelSet::insertOrReplace(const Lkel& lkel)
{
    m_set.erase(lkel);
    m_set.insert(lkel);
}
