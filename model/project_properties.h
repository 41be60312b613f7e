// The project as a whole: its file name, profile, location and locale, plan units, the formats
// of the time and date texts shown by the playback, the remote-site connection texts, the secure
// sACN password, the template of new layouts and a few carried settings. A singleton under
// object id 0 of typed array 0.
//
// The sACN password is kept scrambled with the project's own seed, which is stored beside it:
// this keeps it from being plain text in the file, it is not encryption. Peers read this form,
// so it stays; the password is never logged.
#pragma once

#include "model/layout_properties.h"
#include "model/project_profile.h"

#include "scheduling/locale_data.h"
#include "scheduling/location_data.h"

#include "zelkor_core/length_unit.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

class ProjectProperties : public Archive::ObjectBase
{
public:
    static int staticTypeCode() { return 101; }
    static constexpr Archive::ObjectId singletonId = 0;
    // A fresh seed from the system's random device, as a new project takes it.
    static std::uint32_t drawScrambleSeed();

    const QString& getFileName() const { return m_fileName; }
    void setFileName(const QString& fileName) { m_fileName = fileName; }
    std::uint32_t scrambleSeed() const { return m_scrambleSeed; }
    // Changes the seed and scrambles the stored password anew with it.
    void setScrambleSeed(std::uint32_t seed);

    const ProjectProfile& getProjectProfile() const { return m_profile; }
    const QString& getUserName() const { return m_profile.userName; }
    const QString& getAuthor() const { return m_profile.author; }
    // The name and the author with every line feed replaced by a space; the notes unchanged.
    void setProfile(const ProjectProfile& profile);
    void setUserName(const QString& name);
    void setAuthor(const QString& author);

    std::uint32_t resourceCategoryMask() const { return m_resourceCategoryMask; }
    void setResourceCategoryMask(std::uint32_t mask) { m_resourceCategoryMask = mask; }
    const LocationData& getLocationData() const { return m_location; }
    void setLocationData(const LocationData& location) { m_location = location; }
    const LocaleData& getLocaleData() const { return m_locale; }
    void setLocaleData(const LocaleData& locale) { m_locale = locale; }
    std::uint32_t networkPrimaryId() const { return m_networkPrimaryId; }
    void setNetworkPrimaryId(std::uint32_t controllerId) { m_networkPrimaryId = controllerId; }
    bool timelineAudio() const { return m_timelineAudio; }
    void setTimelineAudio(bool used) { m_timelineAudio = used; }
    std::int32_t mainPlaybackValue() const { return m_mainPlaybackValue; }
    void setMainPlaybackValue(std::int32_t value) { m_mainPlaybackValue = value; }
    const QString& timeFormatSpec() const { return m_timeFormatSpec; }
    void setTimeFormatSpec(const QString& spec) { m_timeFormatSpec = spec; }
    const QString& dateFormatSpec() const { return m_dateFormatSpec; }
    void setDateFormatSpec(const QString& spec) { m_dateFormatSpec = spec; }
    std::uint32_t firstColour() const { return m_firstColour; }
    void setFirstColour(std::uint32_t colour) { m_firstColour = colour; }
    std::uint32_t secondColour() const { return m_secondColour; }
    void setSecondColour(std::uint32_t colour) { m_secondColour = colour; }
    Zelkor::LengthUnit getPlanUnits() const { return Zelkor::LengthUnit(m_planUnits); }
    void setPlanUnits(Zelkor::LengthUnit units) { m_planUnits = std::uint16_t(units); }
    const QString& remoteSiteOrigin() const { return m_remoteSiteOrigin; }
    void setRemoteSiteOrigin(const QString& origin) { m_remoteSiteOrigin = origin; }
    const QString& remoteSiteApiDomain() const { return m_remoteSiteApiDomain; }
    void setRemoteSiteApiDomain(const QString& domain) { m_remoteSiteApiDomain = domain; }
    const QString& remoteSiteExtraText() const { return m_remoteSiteExtraText; }
    void setRemoteSiteExtraText(const QString& text) { m_remoteSiteExtraText = text; }
    // Not empty: the project uses the remote-site integration.
    const QString& remoteSiteLinkText() const { return m_remoteSiteLinkText; }
    void setRemoteSiteLinkText(const QString& text) { m_remoteSiteLinkText = text; }
    const LayoutProperties& layoutTemplate() const { return m_layoutTemplate; }
    void setLayoutTemplate(const LayoutProperties& properties) { m_layoutTemplate = properties; }

    // The password, unscrambled with the seed and read as UTF-8 up to the first zero byte;
    // empty when none is stored.
    QString getSecureSacnPassword() const;
    // An empty text clears the stored bytes; any other is scrambled with the seed.
    void setSecureSacnPassword(const QString& password);
    // The stored, scrambled bytes.
    const QByteArray& secureSacnPasswordBytes() const { return m_secureSacnPassword; }

    // Carried values: loaded, copied and saved unchanged.
    std::uint32_t extraWordA() const { return m_extraWordA; }
    void setExtraWordA(std::uint32_t value) { m_extraWordA = value; }
    std::uint32_t extraWordB() const { return m_extraWordB; }
    void setExtraWordB(std::uint32_t value) { m_extraWordB = value; }
    std::uint16_t extraShortC() const { return m_extraShortC; }
    void setExtraShortC(std::uint16_t value) { m_extraShortC = value; }

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    ProjectProperties* clone() const override;

private:
    void readResourceMask(InStream& in);
    void readLocation(InStream& in);
    void readDisplaySettings(InStream& in);
    void readRemoteSite(InStream& in);

    QString m_fileName;
    std::uint32_t m_scrambleSeed = 0;
    ProjectProfile m_profile;
    std::uint32_t m_resourceCategoryMask = 386;
    std::uint32_t m_extraWordA = 0;
    LocationData m_location;
    LocaleData m_locale;
    std::uint32_t m_networkPrimaryId = Archive::INVALID_OBJECT;
    std::uint32_t m_extraWordB = 0;
    bool m_timelineAudio = false;
    std::int32_t m_mainPlaybackValue = 0;
    QString m_timeFormatSpec = QStringLiteral("%X");
    QString m_dateFormatSpec = QStringLiteral("%x");
    std::uint32_t m_firstColour = 0xFFFF0000u;
    std::uint32_t m_secondColour = 0xFF0000FFu;
    std::uint16_t m_planUnits = std::uint16_t(Zelkor::LengthUnit::Centimeters);
    std::uint16_t m_extraShortC = 0;
    QString m_remoteSiteOrigin;
    QString m_remoteSiteApiDomain;
    QString m_remoteSiteExtraText;
    QString m_remoteSiteLinkText;
    QByteArray m_secureSacnPassword;
    LayoutProperties m_layoutTemplate;
};

template <> inline Archive::ArrayId getArrayIdForType<ProjectProperties>()
{
    return 0;
}
