#include "model/project_properties.h"

#include "zelkor_core/io/byte_scrambler.h"

#include "archive/in_stream.h"
#include "archive/model_factory_registrar.h"
#include "archive/out_stream.h"
#include "archive/stream_containers.h"

#include <QChar>

#include <random>

namespace {

const Archive::ModelFactoryRegistrar
    projectPropertiesRegistrar(ProjectProperties::staticTypeCode(),
                               &Archive::newInstance<ProjectProperties, Archive::ObjectBase>);

// Archive versions at which the project properties' layout changed.
constexpr quint16 firstVersionWithPlaybackValue = 22;
constexpr quint16 lastVersionWithEasternLongitudeZero = 34;
constexpr quint16 firstVersionWithResourceMask = 80;
constexpr quint16 firstVersionWithExtraShort = 100;
constexpr quint16 firstVersionWithExtraWord = 120;
constexpr quint16 firstVersionWithTimelineAudio = 190;
constexpr quint16 firstVersionWithRemoteSiteLink = 259;
constexpr quint16 firstVersionWithRemoteSiteExtra = 261;
constexpr quint16 firstVersionWithRemoteSiteHosts = 271;
constexpr quint16 firstVersionWithPropertiesPlanUnits = 300;
constexpr quint16 firstVersionWithTaggedLocation = 406;
constexpr quint16 firstVersionWithPassword = 654;
constexpr quint16 lastVersionWithByteResourceMask = 693;
constexpr quint16 lastVersionWithoutMediaCategory = 713;

// The resource category that older projects took along without a bit of their own.
constexpr std::uint32_t mediaResourceCategoryBit = 0x100;

QString singleLineProjectText(QString text)
{
    return text.replace(QLatin1Char('\n'), QLatin1Char(' '));
}

QByteArray scrambledPasswordBytes(const QByteArray& plain, std::uint32_t seed)
{
    QByteArray scrambled(plain.size(), '\0');
    std::uint32_t state = seed;
    scrambleBytes(std::uint32_t(plain.size()), reinterpret_cast<const std::uint8_t*>(plain.data()),
                  reinterpret_cast<std::uint8_t*>(scrambled.data()), &state);
    return scrambled;
}

QByteArray unscrambledPasswordBytes(const QByteArray& scrambled, std::uint32_t seed)
{
    QByteArray plain(scrambled.size(), '\0');
    std::uint32_t state = seed;
    unscrambleBytes(std::uint32_t(scrambled.size()),
                    reinterpret_cast<const std::uint8_t*>(scrambled.data()),
                    reinterpret_cast<std::uint8_t*>(plain.data()), &state);
    return plain;
}

} // namespace

std::uint32_t ProjectProperties::drawScrambleSeed()
{
    std::random_device device;
    return device();
}

void ProjectProperties::setScrambleSeed(std::uint32_t seed)
{
    if (!m_secureSacnPassword.isEmpty())
        m_secureSacnPassword = scrambledPasswordBytes(
            unscrambledPasswordBytes(m_secureSacnPassword, m_scrambleSeed), seed);
    m_scrambleSeed = seed;
}

void ProjectProperties::setProfile(const ProjectProfile& profile)
{
    m_profile.userName = singleLineProjectText(profile.userName);
    m_profile.author = singleLineProjectText(profile.author);
    m_profile.notes = profile.notes;
}

void ProjectProperties::setUserName(const QString& name)
{
    m_profile.userName = singleLineProjectText(name);
}

void ProjectProperties::setAuthor(const QString& author)
{
    m_profile.author = singleLineProjectText(author);
}

QString ProjectProperties::getSecureSacnPassword() const
{
    if (m_secureSacnPassword.isEmpty())
        return QString();
    QByteArray plain = unscrambledPasswordBytes(m_secureSacnPassword, m_scrambleSeed);
    const int end = plain.indexOf('\0');
    if (end >= 0)
        plain.truncate(end);
    return QString::fromUtf8(plain);
}

void ProjectProperties::setSecureSacnPassword(const QString& password)
{
    if (password.isEmpty()) {
        m_secureSacnPassword.clear();
        return;
    }
    m_secureSacnPassword = scrambledPasswordBytes(password.toUtf8(), m_scrambleSeed);
}

void ProjectProperties::streamOut(OutStream& out) const
{
    out << m_fileName << static_cast<quint32>(m_scrambleSeed) << m_profile.userName
        << m_profile.author << m_profile.notes << static_cast<quint32>(m_resourceCategoryMask)
        << static_cast<quint32>(m_extraWordA);
    Archive::writeValue(out, m_location);
    Archive::writeValue(out, m_locale);
    out << static_cast<quint32>(m_networkPrimaryId) << static_cast<quint32>(m_extraWordB)
        << m_timelineAudio << static_cast<qint32>(m_mainPlaybackValue) << m_timeFormatSpec
        << m_dateFormatSpec << static_cast<quint32>(m_firstColour)
        << static_cast<quint32>(m_secondColour) << static_cast<quint16>(m_planUnits)
        << static_cast<quint16>(m_extraShortC) << m_remoteSiteOrigin << m_remoteSiteApiDomain
        << m_remoteSiteExtraText << m_remoteSiteLinkText << m_secureSacnPassword;
    Archive::writeValue(out, m_layoutTemplate);
}

void ProjectProperties::readResourceMask(InStream& in)
{
    if (in.version < firstVersionWithResourceMask)
        return;
    quint32 mask = 0;
    in >> mask;
    if (in.version <= lastVersionWithByteResourceMask && mask == 255)
        mask = 0xFFFF;
    if (in.version <= lastVersionWithoutMediaCategory)
        mask |= mediaResourceCategoryBit;
    m_resourceCategoryMask = mask;
}

void ProjectProperties::readLocation(InStream& in)
{
    if (in.version >= firstVersionWithTaggedLocation) {
        Archive::readValue(in, m_location);
        Archive::readValue(in, m_locale);
        return;
    }
    // The old form stood bare in the body; the earliest archives stored east as 1.
    m_location.read(in);
    if (in.version <= lastVersionWithEasternLongitudeZero)
        m_location.longitude.hemisphere = m_location.longitude.hemisphere == 0 ? 1 : 0;
    m_locale = LocaleData::fromSystemLocale();
}

void ProjectProperties::readDisplaySettings(InStream& in)
{
    quint32 primary = 0, wordB = 0, first = 0, second = 0;
    in >> primary >> wordB;
    if (in.version >= firstVersionWithTimelineAudio)
        in >> m_timelineAudio;
    if (in.version >= firstVersionWithPlaybackValue) {
        qint32 value = 0;
        in >> value;
        m_mainPlaybackValue = value;
    }
    in >> m_timeFormatSpec >> m_dateFormatSpec >> first >> second;
    if (in.version >= firstVersionWithPropertiesPlanUnits) {
        quint16 units = 0;
        in >> units;
        m_planUnits = units;
    }
    Archive::StreamDetail::checkElement(in);
    m_networkPrimaryId = primary;
    m_extraWordB = wordB;
    m_firstColour = first;
    m_secondColour = second;
}

void ProjectProperties::readRemoteSite(InStream& in)
{
    if (in.version >= firstVersionWithExtraShort) {
        quint16 extra = 0;
        in >> extra;
        m_extraShortC = extra;
    }
    if (in.version >= firstVersionWithRemoteSiteHosts)
        in >> m_remoteSiteOrigin >> m_remoteSiteApiDomain;
    if (in.version >= firstVersionWithRemoteSiteExtra)
        in >> m_remoteSiteExtraText;
    if (in.version >= firstVersionWithRemoteSiteLink)
        in >> m_remoteSiteLinkText;
    if (in.version >= firstVersionWithPassword)
        in >> m_secureSacnPassword;
    Archive::StreamDetail::checkElement(in);
}

void ProjectProperties::streamIn(InStream& in)
{
    in >> m_fileName;
    if (in.version >= firstVersionWithPassword) {
        quint32 seed = 0;
        in >> seed;
        m_scrambleSeed = seed;
    }
    in >> m_profile.userName >> m_profile.author >> m_profile.notes;
    Archive::StreamDetail::checkElement(in);
    readResourceMask(in);
    if (in.version >= firstVersionWithExtraWord) {
        quint32 extra = 0;
        in >> extra;
        m_extraWordA = extra;
    }
    Archive::StreamDetail::checkElement(in);
    readLocation(in);
    readDisplaySettings(in);
    readRemoteSite(in);
    Archive::readValue(in, m_layoutTemplate);
}

ProjectProperties* ProjectProperties::clone() const
{
    auto* copy = new ProjectProperties(*this);
    copy->id = Archive::INVALID_OBJECT;
    return copy;
}
