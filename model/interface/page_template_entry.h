// One page template a touch station shows, with its option bits (fixture templates only; project
// pages carry 0). Stored as u8 type and, from archive version 371, u32 options.
#pragma once

#include "model/interface/touch_types.h"

class InStream;
class OutStream;

class PageTemplateEntry
{
public:
    PageTemplateEntry() = default;
    PageTemplateEntry(Touch::PageTemplateType type, Touch::PageTemplateOptionFlags options)
        : type(type), options(options)
    {
    }

    void write(OutStream& out) const;
    // Older entries have no options and read 0.
    void read(InStream& in);

    bool operator==(const PageTemplateEntry& other) const
    {
        return type == other.type && options == other.options;
    }
    bool operator!=(const PageTemplateEntry& other) const { return !(*this == other); }

    Touch::PageTemplateType type = Touch::PageTemplateType::Invalid;
    Touch::PageTemplateOptionFlags options;
};
