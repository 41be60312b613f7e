// A scene as an Orlume network knows it: a taggable object with no fields of its own, stored
// exactly as `TaggableObject`.
#pragma once

#include "model/taggable_object.h"

class OrlumeScene : public TaggableObject
{
public:
    static int staticTypeCode() { return 690; }

    int typeCode() const override { return staticTypeCode(); }
    OrlumeScene* clone() const override;
};
