// The user texts of the IEC 62386-103 enumerations that project records show: feature types,
// instance types and event schemes of DALI control devices. Translated in the context "Dali".
#pragma once

#include <QString>

#include <cstdint>

namespace Dali {
namespace Part103 {

// 32 "Feedback"; any other type "Other (Part %1)" with 300 plus the type.
QString featureTypeName(std::uint8_t featureType);
// "Generic" to "General Purpose Sensor" for 0 to 6, "???" for 255, "Other (Part %1)" with 300
// plus the type for any other type.
QString instanceTypeName(std::uint8_t instanceType);
// "Instance", "Device", "Device/instance", "Device group", "Instance group" for 0 to 4; "???"
// for any other scheme.
QString eventSchemeName(std::int32_t scheme);

} // namespace Part103
} // namespace Dali
