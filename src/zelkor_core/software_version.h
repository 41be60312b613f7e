// A software version in four bytes (major, minor, patch, release byte) with its text and byte
// forms. Used for the application's own version, project-file version records, firmware and
// release announcements, and to name the groups of the versioned settings store.
#pragma once

#include <QByteArray>
#include <QMetaType>
#include <QString>
#include <cstdint>
#include <string>

struct SoftwareVersion
{
    // Release kinds: the top two bits of the release byte.
    enum ReleaseKind : std::uint8_t {
        FinalRelease = 0x00,
        ReleaseCandidate = 0x40,
        Beta = 0x80,
        DebugBuild = 0xC0,
    };
    static constexpr std::uint8_t KindMask = 0xC0;
    static constexpr std::uint8_t NumberMask = 0x3F;

    std::uint8_t major = 0;
    std::uint8_t minor = 0;
    std::uint8_t patch = 0;
    std::uint8_t release = 0;

    constexpr SoftwareVersion() = default;
    constexpr SoftwareVersion(std::uint8_t majorPart, std::uint8_t minorPart,
                              std::uint8_t patchPart, std::uint8_t releaseByte = 0)
        : major(majorPart), minor(minorPart), patch(patchPart), release(releaseByte)
    {
    }

    // The version of this build of the application (2.0.3).
    static constexpr SoftwareVersion current() { return SoftwareVersion(2, 0, 3, 0); }

    std::uint8_t kind() const { return release & KindMask; }
    bool hasKind() const { return release >= ReleaseCandidate; }
    // The release number; 0 when the version has no kind.
    int releaseNumber() const { return hasKind() ? (release & NumberMask) : 0; }
    // Major, minor and patch all 0 (the release byte is not looked at).
    bool isNull() const { return major == 0 && minor == 0 && patch == 0; }
    // The version as a little-endian 32-bit word (major in the low byte).
    std::uint32_t toWord() const;

    // "1.2", "1.2.3", "1.2.3 RC2", "1.2.3.BETA4"; anything else gives all four bytes 0.
    static SoftwareVersion parse(const QString& text);
    // "2.0.3", "2.0.3 BETA4" or, with the dot separator, "2.0.3.BETA4".
    static std::string toStdString(const SoftwareVersion& version, bool dotSeparator = false);
    static QString toString(const SoftwareVersion& version, bool dotSeparator = false);
    // Fills a pattern such as "M.m<.p>< b>"; see the source for the pattern characters.
    static QString toDisplayString(const SoftwareVersion& version, const QString& pattern);
    // "RC", "BETA"/"B", "DEBUG"/"D" for the kind bits; empty for any other value.
    static QString releaseKindName(std::uint8_t kindBits, bool longForm);
    static QByteArray toByteArray(const SoftwareVersion& version);
    static SoftwareVersion fromByteArray(const QByteArray& bytes);

    // Newer versions compare greater: major, minor, patch, then a final release above RC above
    // beta above debug build, then the release number.
    static int compare(const SoftwareVersion& a, const SoftwareVersion& b);
};

inline bool operator==(const SoftwareVersion& a, const SoftwareVersion& b)
{
    return a.major == b.major && a.minor == b.minor && a.patch == b.patch && a.release == b.release;
}
inline bool operator!=(const SoftwareVersion& a, const SoftwareVersion& b)
{
    return !(a == b);
}
inline bool operator<(const SoftwareVersion& a, const SoftwareVersion& b)
{
    return SoftwareVersion::compare(a, b) < 0;
}
inline bool operator>(const SoftwareVersion& a, const SoftwareVersion& b)
{
    return b < a;
}
inline bool operator<=(const SoftwareVersion& a, const SoftwareVersion& b)
{
    return !(b < a);
}
inline bool operator>=(const SoftwareVersion& a, const SoftwareVersion& b)
{
    return !(a < b);
}

Q_DECLARE_METATYPE(SoftwareVersion)
