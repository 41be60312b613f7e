// The IO-module part of a trigger condition or action, held through a shared pointer: every
// copy of the slot gets its own copy of the record, so copies of the holder never share one.
#pragma once

#include "model/io_m_trigger_data.h"

#include <memory>

class IoMTriggerDataSlot
{
public:
    IoMTriggerDataSlot() = default;
    IoMTriggerDataSlot(const IoMTriggerDataSlot& other) { *this = other; }
    IoMTriggerDataSlot& operator=(const IoMTriggerDataSlot& other)
    {
        if (this != &other)
            data = other.data ? std::make_shared<IoMTriggerData>(*other.data) : nullptr;
        return *this;
    }
    IoMTriggerDataSlot(IoMTriggerDataSlot&&) noexcept = default;
    IoMTriggerDataSlot& operator=(IoMTriggerDataSlot&&) noexcept = default;

    // Equal when both are empty or both hold equal records.
    bool operator==(const IoMTriggerDataSlot& other) const
    {
        return data == other.data || (data && other.data && *data == *other.data);
    }
    bool operator!=(const IoMTriggerDataSlot& other) const { return !(*this == other); }

    // Follows a change of the owner's type: leaving the IO-module type drops the record,
    // entering it makes a fresh one.
    void followTypeChange(bool wasIoModule, bool isIoModule)
    {
        if (wasIoModule == isIoModule)
            return;
        data = isIoModule ? std::make_shared<IoMTriggerData>() : nullptr;
    }

    std::shared_ptr<IoMTriggerData> data;
};
