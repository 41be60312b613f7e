// What is known of the instances (inputs) of one DALI control device: whether it contains an
// application controller (flags bit 0), how many instances it reports and the known instances
// by number, with a description built on demand and dropped by every change of flags, count or
// types. The DALI interface keeps one per control device; the DALI controller fills it while it
// queries instances. Stored inside block 671.
#pragma once

#include "model/dali_instance_info.h"

#include <QString>

#include <cstdint>
#include <map>
#include <optional>

class InStream;
class OutStream;

class DaliDeviceInstances
{
public:
    using Instances = std::map<std::uint8_t, DaliInstanceInfo>;
    static constexpr std::uint8_t applicationControllerFlag = 0x01;

    static constexpr int staticTypeCode() { return 671; }

    std::uint8_t flags() const { return m_flags; }
    void setFlags(std::uint8_t flags);
    std::uint8_t instanceCount() const { return m_instanceCount; }
    // Sets the count and forgets every instance.
    void reset(std::uint8_t count);
    const Instances& instances() const { return m_instances; }
    // The stored record, or a default one.
    DaliInstanceInfo instance(std::uint8_t number) const;
    // Creates the instance when missing.
    void setInstanceType(std::uint8_t number, std::uint8_t type);

    // The setters of the DALI controller's instance queries take the instance number in bits
    // 8-15 of their first argument; each creates the instance when missing and leaves the
    // description alone.
    void setInstanceEnabled(std::uint16_t instance, bool enabled);
    // The group as a 16-bit instance-group address: the group number (255 none) in the high
    // byte.
    void setInstancePrimaryGroup(std::uint16_t instance, std::uint16_t group);
    void setInstanceEventScheme(std::uint16_t instance, std::int32_t scheme);
    void setInstanceEventPriority(std::uint16_t instance, std::uint8_t priority);
    // The low byte of filterType is the instance type the filter was read for.
    void setInstanceEventFilter(std::uint16_t instance, std::uint16_t filterType,
                                std::uint32_t filter);

    // The names of the instance types ("Application Controller" first when the device has one),
    // sorted and joined by " + "; "Unknown" when there is none.
    QString description() const;

    void write(OutStream& out) const;
    void read(InStream& in);

    bool operator==(const DaliDeviceInstances& other) const
    {
        return m_flags == other.m_flags && m_instanceCount == other.m_instanceCount &&
               m_instances == other.m_instances;
    }
    bool operator!=(const DaliDeviceInstances& other) const { return !(*this == other); }

private:
    DaliInstanceInfo& instanceAt(std::uint16_t instance);

    std::uint8_t m_flags = 0;
    std::uint8_t m_instanceCount = 0;
    Instances m_instances;
    mutable std::optional<QString> m_description;
};
