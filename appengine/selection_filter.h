// What the canvas selection manager asks before it makes a selection exclusive while a mode
// is active: on false it drops the request's exclusive flag, so the selections of other kinds
// stay and the user-interface context does not switch (which would close the painter).
#pragma once

#include "archive/object_base.h"

#include "zelkor_core/containers/bitvector.h"

class SelectionFilter
{
public:
    virtual ~SelectionFilter();

    virtual bool allowsExclusive(Archive::ArrayId kind, Archive::ObjectId id) const = 0;
    virtual bool allowsExclusive(Archive::ArrayId kind, const bitvector& ids) const = 0;
};
