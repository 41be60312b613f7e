#include "zelkor_core/app/id_change_set.h"

void IdChangeSet::accept(Visitor& visitor) const
{
    for (const auto& [arrayId, bits] : m_arrays) {
        if (!visitor.wantsArray(arrayId))
            continue;
        for (std::size_t id : Zelkor::setBitIds(bits))
            visitor.visitId(arrayId, static_cast<Archive::ObjectId>(id));
    }
}

void IdChangeSet::forArray(Archive::ArrayId arrayId,
                           const std::function<void(const bitvector&)>& fn) const
{
    auto found = m_arrays.find(arrayId);
    if (found != m_arrays.end())
        fn(found->second);
}
