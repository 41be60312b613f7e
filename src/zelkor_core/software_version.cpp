#include "zelkor_core/software_version.h"

#include <QDataStream>
#include <QIODevice>
#include <QRegularExpression>

namespace {

std::uint8_t cutToByte(const QString& digits)
{
    // The low byte of the number however many digits it has (the pattern admits ASCII digits
    // only), so a number too long for 64 bits is cut like any other.
    unsigned value = 0;
    for (const QChar c : digits)
        value = (value * 10 + unsigned(c.unicode() - u'0')) & 0xFFu;
    return static_cast<std::uint8_t>(value);
}

std::uint8_t kindFromName(const QString& name)
{
    if (name == QLatin1String("RC"))
        return SoftwareVersion::ReleaseCandidate;
    if (name == QLatin1String("BETA"))
        return SoftwareVersion::Beta;
    if (name == QLatin1String("DEBUG"))
        return SoftwareVersion::DebugBuild;
    return SoftwareVersion::FinalRelease;
}

// Output of one pattern field and whether it counts as set for an optional group.
struct Field
{
    QString text;
    bool set = false;
};

bool fieldFor(const SoftwareVersion& v, QChar c, Field& field)
{
    switch (c.unicode()) {
    case 'M':
        field = {QString::number(v.major), v.major != 0};
        return true;
    case 'm':
        field = {QString::number(v.minor), v.minor != 0};
        return true;
    case 'p':
        field = {QString::number(v.patch), v.patch != 0};
        return true;
    case 'n':
        field = {QString::number(v.releaseNumber()), v.releaseNumber() != 0};
        return true;
    case 'T':
    case 't':
    case 'B':
    case 'b': {
        // Upper case is the long kind name; B and b append the release number.
        if (!v.hasKind()) {
            field = {QString(), false};
            return true;
        }
        QString text = SoftwareVersion::releaseKindName(v.kind(), c.isUpper());
        if (c == QLatin1Char('B') || c == QLatin1Char('b'))
            text += QString::number(v.releaseNumber());
        field = {text, true};
        return true;
    }
    default:
        return false;
    }
}

} // namespace

std::uint32_t SoftwareVersion::toWord() const
{
    return std::uint32_t(major) | (std::uint32_t(minor) << 8) | (std::uint32_t(patch) << 16) |
           (std::uint32_t(release) << 24);
}

SoftwareVersion SoftwareVersion::parse(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral("\\A(\\d+)\\.(\\d+)(?:\\.(\\d+))?(?:[ \\.](RC|BETA|DEBUG)(\\d+))?\\z"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return SoftwareVersion();
    SoftwareVersion v;
    v.major = cutToByte(match.captured(1));
    v.minor = cutToByte(match.captured(2));
    v.patch = cutToByte(match.captured(3));
    v.release = cutToByte(match.captured(5)) | kindFromName(match.captured(4));
    return v;
}

std::string SoftwareVersion::toStdString(const SoftwareVersion& version, bool dotSeparator)
{
    return toString(version, dotSeparator).toStdString();
}

QString SoftwareVersion::toString(const SoftwareVersion& version, bool dotSeparator)
{
    QString text =
        QStringLiteral("%1.%2.%3").arg(version.major).arg(version.minor).arg(version.patch);
    if (version.hasKind()) {
        text += dotSeparator ? QLatin1Char('.') : QLatin1Char(' ');
        text += releaseKindName(version.kind(), true);
        text += QString::number(version.release & NumberMask);
    }
    return text;
}

QString SoftwareVersion::toDisplayString(const SoftwareVersion& version, const QString& pattern)
{
    QString out;
    QString group;
    bool inGroup = false;
    bool groupSet = false;
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        QString& target = inGroup ? group : out;
        Field field;
        if (c == QLatin1Char('%')) {
            if (++i < pattern.size())
                target += pattern.at(i);
        } else if (c == QLatin1Char('<') && !inGroup) {
            inGroup = true;
            groupSet = false;
            group.clear();
        } else if (c == QLatin1Char('>') && inGroup) {
            if (groupSet)
                out += group;
            inGroup = false;
        } else if (fieldFor(version, c, field)) {
            target += field.text;
            groupSet = groupSet || field.set;
        } else {
            target += c;
        }
    }
    return out;
}

QString SoftwareVersion::releaseKindName(std::uint8_t kindBits, bool longForm)
{
    switch (kindBits) {
    case ReleaseCandidate:
        return QStringLiteral("RC");
    case Beta:
        return longForm ? QStringLiteral("BETA") : QStringLiteral("B");
    case DebugBuild:
        return longForm ? QStringLiteral("DEBUG") : QStringLiteral("D");
    default:
        return QString();
    }
}

QByteArray SoftwareVersion::toByteArray(const SoftwareVersion& version)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << quint8(version.major) << quint8(version.minor) << quint8(version.patch)
           << quint8(version.release);
    return bytes;
}

SoftwareVersion SoftwareVersion::fromByteArray(const QByteArray& bytes)
{
    QDataStream stream(bytes);
    quint8 major = 0, minor = 0, patch = 0, release = 0;
    stream >> major >> minor >> patch >> release;
    if (stream.status() != QDataStream::Ok)
        return SoftwareVersion();
    if (release < ReleaseCandidate)
        release = 0;
    return SoftwareVersion(major, minor, patch, release);
}

int SoftwareVersion::compare(const SoftwareVersion& a, const SoftwareVersion& b)
{
    auto key = [](const SoftwareVersion& v) {
        // Kind rank: final 3, RC 2, beta 1, debug 0, so that larger is newer.
        const int kindRank = 3 - (v.kind() >> 6);
        return std::uint64_t(v.major) << 32 | std::uint64_t(v.minor) << 24 |
               std::uint64_t(v.patch) << 16 | std::uint64_t(kindRank) << 8 |
               std::uint64_t(v.release & NumberMask);
    };
    const std::uint64_t ka = key(a), kb = key(b);
    return ka < kb ? -1 : (ka > kb ? 1 : 0);
}
