// A tag set driven by a rotary dial on a panel: the playback keeps its tags other than the
// default tag as a group of their own, and lists do not show the default tag.
#pragma once

#include "model/tag_set.h"

class RotaryDialTagSet : public TagSet
{
public:
    static int staticTypeCode() { return 503; }

    RotaryDialTagSet();

    Type type() const override { return Type::RotaryDial; }
    bool showsDefaultTag() const override { return false; }
    bool usesTagGroup() const override { return true; }

    int typeCode() const override { return staticTypeCode(); }
    RotaryDialTagSet* clone() const override;
};

template <> inline Archive::ArrayId getArrayIdForType<RotaryDialTagSet>()
{
    return 46;
}
