// The settings of the controller's simple Ethernet API, a UDP command interface: whether it is
// enabled, the port it listens on, and whether and where it sends feedback. The Ethernet API
// helper edits it. One object per project, object id 19 of the singleton array.
#pragma once

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <cstdint>

class SimpleEthernetApiSettings : public Archive::ObjectBase
{
public:
    static constexpr std::uint16_t defaultPort = 1025;
    static constexpr Archive::ObjectId singletonId = 19;

    static int staticTypeCode() { return 553; }

    bool enabled = false;
    std::uint16_t listenPort = defaultPort;
    bool feedbackEnabled = false;
    std::uint32_t feedbackAddress = 0;
    std::uint16_t feedbackPort = defaultPort;

    bool operator==(const SimpleEthernetApiSettings& other) const
    {
        return enabled == other.enabled && listenPort == other.listenPort &&
               feedbackEnabled == other.feedbackEnabled &&
               feedbackAddress == other.feedbackAddress && feedbackPort == other.feedbackPort;
    }
    bool operator!=(const SimpleEthernetApiSettings& other) const { return !(*this == other); }

    // Archives below version 553 and from 580 to 609 stored an unset port as 0: it reads as
    // the default port.
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    SimpleEthernetApiSettings* clone() const override;
};

template <> inline Archive::ArrayId getArrayIdForType<SimpleEthernetApiSettings>()
{
    return 0;
}
