#include "project/firmware_versions.h"

#include "project/application_version_record.h"

namespace {

// The four bytes of the application's own version record.
SoftwareVersion applicationFirmwareVersion()
{
    const QByteArray bytes = currentApplicationVersionRecord().applicationVersion;
    if (bytes.size() != 4)
        return SoftwareVersion();
    return SoftwareVersion(std::uint8_t(bytes[0]), std::uint8_t(bytes[1]), std::uint8_t(bytes[2]),
                           std::uint8_t(bytes[3]));
}

} // namespace

SoftwareVersion currentFirmwareVersion(std::uint8_t deviceType)
{
    switch (deviceType) {
    case 101: // MUV 80
    case 102: // MUV 44
    case 103: // MUV 08
    case 104: // HJU
    case 105: // MUV A
    case 107: // HJV
        return SoftwareVersion(2, 8, 0, 0);
    case 106: // MUV D
    case 108: // YGN
        return SoftwareVersion(2, 15, 2, 0);
    case 109: // FQW 20
    case 110: // FQW 10
    case 114: // MUV G4
    case 116: // WKQ
    case 117: // WKQ 5
    case 118: // WKQ 8
        return SoftwareVersion(2, 15, 1, 0);
    case 111: // GNV5
    case 112: // GNV8
    case 113: // ZAZO
        // The touch stations run the application's own release.
        return applicationFirmwareVersion();
    case 115: // MUV D4
        return SoftwareVersion(2, 15, 5, 0);
    default:
        return SoftwareVersion();
    }
}

bool isCurrentFirmwareVersion(std::uint8_t deviceType, const SoftwareVersion& reported)
{
    const SoftwareVersion current = currentFirmwareVersion(deviceType);
    if (current.isNull())
        return true;
    return reported.major == current.major && reported.minor == current.minor &&
           reported.patch == current.patch && reported.release == current.release;
}
