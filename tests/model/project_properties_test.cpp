#include "plan_test_support.h"

#include "model/project_properties.h"
#include "model/project_provenance.h"

#include "zelkor_core/io/byte_scrambler.h"

#include "archive/registry.h"

#include <QLocale>

using namespace ModelTest;
using namespace PlanTest;

namespace {

struct StoredProperties
{
    quint32 seed = 0x1234;
    quint32 mask = 5;
    quint8 longitudeHemisphere = 1;
    QByteArray password;
};

// The location fields, as both forms store them.
QByteArray propertiesLocationBytes(quint8 longitudeHemisphere)
{
    return Bytes()
        .u8(0)
        .u8(51)
        .u8(30)
        .u8(0)
        .u8(longitudeHemisphere)
        .u8(0)
        .u8(7)
        .u8(0)
        .i16(60)
        .text(QStringLiteral("London"))
        .u8(3)
        .u8(7)
        .u8(0)
        .u8(2)
        .u16(60)
        .u8(10)
        .u8(7)
        .u8(0)
        .u8(2)
        .u16(60)
        .boolean(true)
        .bytes();
}

// The layout template at a version: no background image, the grid.
QByteArray propertiesLayoutBytes(quint16 version)
{
    QByteArray bytes =
        Bytes().tag(169).bytes() + intPair(8000, 6000) + Bytes().u32(0xFFFFFFFF).bytes();
    if (version >= 303)
        bytes += Bytes().block(6, 0).bytes();
    else if (version >= 62)
        bytes += Bytes().uuid(QUuid()).text(QString()).u8(0).bytes();
    else
        bytes += Bytes().u32(0xFFFFFFFF).u8(0).bytes();
    return bytes + Bytes().boolean(true).u32(0xFFA0A0A4).u32(240).u32(4).bytes();
}

// A project properties record as a version stores it, field by field.
QByteArray propertiesBytes(quint16 version, const StoredProperties& stored = StoredProperties())
{
    Bytes b;
    b.text(QStringLiteral("site.tess"));
    if (version >= 654)
        b.u32(stored.seed);
    b.text(QStringLiteral("Hall")).text(QStringLiteral("Ann")).text(QStringLiteral("n\n1"));
    if (version >= 80)
        b.u32(stored.mask);
    if (version >= 120)
        b.u32(77);
    QByteArray bytes = b.bytes();
    if (version >= 406)
        bytes += Bytes().tag(378).bytes() + propertiesLocationBytes(stored.longitudeHemisphere) +
                 Bytes().tag(523).boolean(true).text(QStringLiteral("MM/dd/yyyy")).bytes();
    else
        bytes += propertiesLocationBytes(stored.longitudeHemisphere);
    Bytes c;
    c.u32(2).u32(88);
    if (version >= 190)
        c.boolean(true);
    if (version >= 22)
        c.i32(-3);
    c.text(QStringLiteral("%H:%M")).text(QStringLiteral("%d")).u32(0xFF00FF00).u32(0xFF112233);
    if (version >= 300)
        c.u16(3);
    if (version >= 100)
        c.u16(12);
    if (version >= 271)
        c.text(QStringLiteral("https://site")).text(QStringLiteral("api.site"));
    if (version >= 261)
        c.text(QStringLiteral("extra"));
    if (version >= 259)
        c.text(QStringLiteral("link"));
    if (version >= 654)
        c.u32(quint32(stored.password.size())).raw(stored.password);
    return bytes + c.bytes() + propertiesLayoutBytes(version);
}

std::unique_ptr<ProjectProperties> readProperties(const QByteArray& bytes, quint16 version)
{
    auto properties = std::make_unique<ProjectProperties>();
    EXPECT_TRUE(readBytes(bytes, version, [&](InStream& in) { properties->streamIn(in); }))
        << version;
    return properties;
}

ProvenanceRecord provenanceOf(const char* revision)
{
    ProvenanceRecord record;
    record.appVersion = SoftwareVersion(2, 0, 3, 0);
    record.revision = QString::fromLatin1(revision);
    record.archiveVersion = 738;
    record.osName = QStringLiteral("Debian GNU/Linux 12");
    return record;
}

} // namespace

TEST(ProjectPropertiesTest, NewObjectDefaults)
{
    const ProjectProperties properties;
    EXPECT_EQ(properties.typeCode(), 101);
    EXPECT_EQ(properties.scrambleSeed(), 0u);
    EXPECT_EQ(properties.resourceCategoryMask(), 386u);
    EXPECT_EQ(properties.networkPrimaryId(), 0xFFFFFFFFu);
    EXPECT_EQ(properties.timeFormatSpec(), QStringLiteral("%X"));
    EXPECT_EQ(properties.dateFormatSpec(), QStringLiteral("%x"));
    EXPECT_EQ(properties.firstColour(), 0xFFFF0000u);
    EXPECT_EQ(properties.secondColour(), 0xFF0000FFu);
    EXPECT_EQ(properties.getPlanUnits(), Zelkor::LengthUnit::Centimeters);
    EXPECT_EQ(properties.getLocationData().latitude.hemisphere, 255);
    EXPECT_EQ(properties.getLocationData().longitude.hemisphere, 255);
    EXPECT_EQ(properties.getLocaleData(), LocaleData());
    EXPECT_TRUE(properties.getSecureSacnPassword().isEmpty());
}

TEST(ProjectPropertiesTest, CurrentFormByteForByte)
{
    StoredProperties stored;
    stored.mask = 38;
    const QByteArray bytes = propertiesBytes(738, stored);
    const auto properties = readProperties(bytes, 738);
    EXPECT_EQ(properties->getFileName(), QStringLiteral("site.tess"));
    EXPECT_EQ(properties->getProjectProfile().notes, QStringLiteral("n\n1"));
    EXPECT_EQ(properties->resourceCategoryMask(), 38u);
    EXPECT_EQ(properties->extraWordA(), 77u);
    EXPECT_EQ(properties->getLocationData().zoneText, QStringLiteral("London"));
    EXPECT_TRUE(properties->getLocaleData().use12HourClock);
    EXPECT_EQ(properties->networkPrimaryId(), 2u);
    EXPECT_EQ(properties->mainPlaybackValue(), -3);
    EXPECT_EQ(properties->getPlanUnits(), Zelkor::LengthUnit::Meters);
    EXPECT_EQ(properties->extraShortC(), 12);
    EXPECT_EQ(properties->remoteSiteLinkText(), QStringLiteral("link"));
    EXPECT_EQ(writeBytes([&](OutStream& out) { properties->streamOut(out); }), bytes);
    std::unique_ptr<ProjectProperties> copy(properties->clone());
    EXPECT_EQ(copy->id, Archive::INVALID_OBJECT);
    EXPECT_EQ(writeBytes([&](OutStream& out) { copy->streamOut(out); }), bytes);
}

TEST(ProjectPropertiesTest, ResourceMaskByVersion)
{
    struct Case
    {
        quint16 version;
        quint32 stored;
        quint32 read;
    };
    for (const Case& c :
         {Case{600, 255, 0xFFFF}, Case{600, 5, 0x105}, Case{693, 255, 0xFFFF},
          Case{694, 255, 0x1FF}, Case{713, 5, 0x105}, Case{714, 5, 5}, Case{80, 1, 0x101}}) {
        StoredProperties stored;
        stored.mask = c.stored;
        EXPECT_EQ(
            readProperties(propertiesBytes(c.version, stored), c.version)->resourceCategoryMask(),
            c.read)
            << c.version << " " << c.stored;
    }
    EXPECT_EQ(readProperties(propertiesBytes(79), 79)->resourceCategoryMask(), 386u);
}

TEST(ProjectPropertiesTest, SeedAndPasswordFrom654)
{
    StoredProperties stored;
    stored.password = QByteArray("\x01\x02", 2);
    const auto v650 = readProperties(propertiesBytes(650, stored), 650);
    EXPECT_EQ(v650->scrambleSeed(), 0u);
    EXPECT_TRUE(v650->secureSacnPasswordBytes().isEmpty());
    const auto v654 = readProperties(propertiesBytes(654, stored), 654);
    EXPECT_EQ(v654->scrambleSeed(), 0x1234u);
    EXPECT_EQ(v654->secureSacnPasswordBytes(), stored.password);
}

TEST(ProjectPropertiesTest, OldLocationFormTakesTheLocaleFromTheComputer)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const auto v405 = readProperties(propertiesBytes(405), 405);
    QLocale::setDefault(previous);
    EXPECT_EQ(v405->getLocationData().zoneText, QStringLiteral("London"));
    EXPECT_EQ(v405->getLocationData().longitude.hemisphere, 1);
    EXPECT_TRUE(v405->getLocaleData().use12HourClock);
    EXPECT_EQ(v405->getLocaleData().dateFormat, QStringLiteral("MM/dd/yyyy"));
    const auto v406 = readProperties(propertiesBytes(406), 406);
    EXPECT_TRUE(v406->getLocationData().flag);
}

TEST(ProjectPropertiesTest, EarliestArchivesStoreTheLongitudeHemisphereInverted)
{
    for (auto c : {std::tuple<quint16, quint8, quint8>{34, 0, 1},
                   {34, 1, 0},
                   {34, 7, 0},
                   {35, 0, 0},
                   {35, 1, 1}}) {
        StoredProperties stored;
        stored.longitudeHemisphere = std::get<1>(c);
        const auto properties =
            readProperties(propertiesBytes(std::get<0>(c), stored), std::get<0>(c));
        EXPECT_EQ(properties->getLocationData().longitude.hemisphere, std::get<2>(c));
        EXPECT_EQ(properties->getLocationData().latitude.hemisphere, 0);
    }
}

TEST(ProjectPropertiesTest, PasswordIsScrambledWithTheSeed)
{
    ProjectProperties properties;
    properties.setScrambleSeed(0xC0FFEE);
    properties.setSecureSacnPassword(QStringLiteral("pässword"));
    const QByteArray stored = properties.secureSacnPasswordBytes();
    EXPECT_EQ(stored.size(), QStringLiteral("pässword").toUtf8().size());
    EXPECT_NE(stored, QStringLiteral("pässword").toUtf8());
    // The stored form is the core scrambler's output under the seed.
    QByteArray expected(stored.size(), '\0');
    std::uint32_t state = 0xC0FFEE;
    const QByteArray plain = QStringLiteral("pässword").toUtf8();
    scrambleBytes(std::uint32_t(plain.size()), reinterpret_cast<const std::uint8_t*>(plain.data()),
                  reinterpret_cast<std::uint8_t*>(expected.data()), &state);
    EXPECT_EQ(stored, expected);
    EXPECT_EQ(properties.getSecureSacnPassword(), QStringLiteral("pässword"));
    // A new seed scrambles the password anew.
    properties.setScrambleSeed(7);
    EXPECT_NE(properties.secureSacnPasswordBytes(), stored);
    EXPECT_EQ(properties.getSecureSacnPassword(), QStringLiteral("pässword"));
    properties.setSecureSacnPassword(QString());
    EXPECT_TRUE(properties.secureSacnPasswordBytes().isEmpty());
    EXPECT_TRUE(properties.getSecureSacnPassword().isEmpty());
    EXPECT_NE(ProjectProperties::drawScrambleSeed() | ProjectProperties::drawScrambleSeed() |
                  ProjectProperties::drawScrambleSeed(),
              0u);
}

TEST(ProjectPropertiesTest, ProfileNamesKeepOneLine)
{
    ProjectProperties properties;
    ProjectProfile profile;
    profile.userName = QStringLiteral("Main\nHall");
    profile.author = QStringLiteral("A\nB");
    profile.notes = QStringLiteral("line 1\nline 2");
    properties.setProfile(profile);
    EXPECT_EQ(properties.getUserName(), QStringLiteral("Main Hall"));
    EXPECT_EQ(properties.getAuthor(), QStringLiteral("A B"));
    EXPECT_EQ(properties.getProjectProfile().notes, profile.notes);
    properties.setAuthor(QStringLiteral("x\ny"));
    EXPECT_EQ(properties.getAuthor(), QStringLiteral("x y"));
}

TEST(ProjectProvenanceTest, RecordsUnderRisingKeys)
{
    ProjectProvenance provenance;
    EXPECT_EQ(provenance.lastKey(), 0u);
    provenance.addRecord(provenanceOf("abc1234"));
    EXPECT_EQ(provenance.lastKey(), 1u);
    provenance.addRecord(provenanceOf("abc1234"));
    EXPECT_EQ(provenance.records().size(), 1u);
    EXPECT_EQ(provenance.lastKey(), 2u);
    provenance.addRecord(provenanceOf("def5678"));
    EXPECT_EQ(provenance.lastKey(), 3u);
    EXPECT_EQ(provenance.records().size(), 2u);
    EXPECT_EQ(provenance.records().begin()->first, 2u);
}

TEST(ProjectProvenanceTest, StreamFormAndBuildBytes)
{
    ProjectProvenance provenance;
    provenance.addRecord(provenanceOf("abc1234"));
    const QByteArray bytes = writeBytes([&](OutStream& out) { provenance.streamOut(out); });
    EXPECT_EQ(bytes, Bytes()
                         .block(8, 1)
                         .u32(1)
                         .tag(366)
                         .u32(4)
                         .raw(QByteArray("\x02\x00\x03\x00", 4))
                         .text(QStringLiteral("abc1234"))
                         .u16(738)
                         .text(QStringLiteral("Debian GNU/Linux 12"))
                         .bytes());
    ProjectProvenance copy;
    EXPECT_TRUE(readBytes(bytes, currentVersion, [&](InStream& in) { copy.streamIn(in); }));
    EXPECT_EQ(copy.records(), provenance.records());
    // A build byte of 1 to 63 reads as 0; 64 stays.
    for (auto c : {std::pair<char, int>{5, 0}, {63, 0}, {64, 64}, {0, 0}}) {
        ProvenanceRecord record;
        EXPECT_TRUE(readBytes(Bytes()
                                  .u32(4)
                                  .raw(QByteArray("\x02\x00\x03", 3) + QByteArray(1, c.first))
                                  .text(QString())
                                  .u16(1)
                                  .text(QString())
                                  .bytes(),
                              currentVersion, [&](InStream& in) { record.read(in); }));
        EXPECT_EQ(record.appVersion.release, c.second);
    }
    const ProvenanceRecord build = ProvenanceRecord::forThisBuild(QStringLiteral("0123abc"), 738);
    EXPECT_EQ(build.appVersion, SoftwareVersion(2, 0, 3, 0));
    EXPECT_FALSE(build.osName.isEmpty());
}

TEST(ProjectPropertiesTest, RegisteredClasses)
{
    for (int code : {101, 365}) {
        std::unique_ptr<Archive::ObjectBase> made = Archive::Registry::createObject(code);
        ASSERT_TRUE(made) << code;
        EXPECT_EQ(made->typeCode(), code);
    }
    EXPECT_TRUE(Archive::Registry::isRegistered(366));
}
