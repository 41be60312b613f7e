// A name lookup that asks `lookupName` once per id and keeps the answer for as long as the
// lookup lives; owners make a new lookup when names may have changed. Derived classes say how
// one id is looked up.
#pragma once

#include "programming/presets/name_lookup.h"

#include <map>

class CachingNameLookup : public NameLookup
{
public:
    QString name(unsigned int id) const override;

private:
    mutable std::map<unsigned int, QString> m_cache;
};
