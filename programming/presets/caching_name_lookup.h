// A name lookup that asks `lookupName` once per id and keeps the answer until its owner clears
// the cache, which owners do when names may have changed. Derived classes say how one id is
// looked up.
#pragma once

#include "programming/presets/name_lookup.h"

#include <map>

class CachingNameLookup : public NameLookup
{
public:
    QString name(unsigned int id) const override;
    // Forgets every kept name, so that each id is looked up again.
    void clear() { m_cache.clear(); }

private:
    mutable std::map<unsigned int, QString> m_cache;
};
