// The second project model's objects and view states: stored forms byte for byte, the archive
// version rules, clones and the name lookups.
#include "model/programming/vob_override_properties.h"
#include "model/programming/vob_panorama.h"
#include "model/programming/vob_panorama_content_instance.h"
#include "model/programming/vob_panorama_view_state.h"
#include "model/programming/vob_project.h"
#include "model/programming/vob_project_view_state.h"
#include "model/programming/vob_schedule_view_state.h"

#include "vob_test_support.h"

#include "archive/stream_containers.h"

#include <QSize>

#include <gtest/gtest.h>

using VobTest::Bytes;
using VobTest::currentVersion;
using VobTest::objectBytes;
using VobTest::readObjectAt;

namespace {

const QUuid vobFirstUuid(QStringLiteral("{11111111-2222-3333-4444-555555555555}"));
const QUuid vobSecondUuid(QStringLiteral("{66666666-7777-8888-9999-aaaaaaaaaaaa}"));

// The panorama fields behind the user id.
Bytes& panoramaTail(Bytes& b, quint32 rate)
{
    return b.value(QSize(800, 600))
        .u32(12)
        .uuid(vobFirstUuid)
        .text(QStringLiteral("wall"))
        .u8(2)
        .boolean(false)
        .u32(0xFF102030u)
        .u32(rate)
        .u32(9);
}

} // namespace

TEST(VobProjectTest, StreamFormWithPairTablesAndLaterKeysWinning)
{
    Vob::Project project;
    project.setText(QStringLiteral("text"));
    project.setUuid(vobFirstUuid);
    project.setSecondUuid(vobSecondUuid);
    project.setValue(42);
    project.setName(QStringLiteral("Show"));
    project.setPairSets({{5, {{1, 3}, {1, 2}}}});
    project.setLabel(1, 2, QStringLiteral("one-two"));

    const QByteArray expected = Bytes()
                                    .text(QStringLiteral("text"))
                                    .uuid(vobFirstUuid)
                                    .uuid(vobSecondUuid)
                                    .u32(42)
                                    .text(QStringLiteral("Show"))
                                    .block(8, 1)
                                    .u32(5)
                                    .block(9, 2)
                                    .u32(1)
                                    .u32(2)
                                    .u32(1)
                                    .u32(3)
                                    .block(8, 1)
                                    .u32(1)
                                    .u32(2)
                                    .text(QStringLiteral("one-two"))
                                    .bytes();
    EXPECT_EQ(objectBytes(project), expected);
    EXPECT_EQ(objectBytes(*readObjectAt<Vob::Project>(expected, currentVersion)), expected);

    // A key read twice keeps the later set (or label); a pair read twice is held once.
    const QByteArray repeated = Bytes()
                                    .text(QString())
                                    .uuid(QUuid())
                                    .uuid(QUuid())
                                    .u32(0)
                                    .text(QString())
                                    .block(8, 2)
                                    .u32(5)
                                    .block(9, 1)
                                    .u32(7)
                                    .u32(7)
                                    .u32(5)
                                    .block(9, 2)
                                    .u32(8)
                                    .u32(1)
                                    .u32(8)
                                    .u32(1)
                                    .block(8, 2)
                                    .u32(1)
                                    .u32(2)
                                    .text(QStringLiteral("first"))
                                    .u32(1)
                                    .u32(2)
                                    .text(QStringLiteral("second"))
                                    .bytes();
    auto read = std::make_unique<Vob::Project>();
    read->setLabel(9, 9, QStringLiteral("stale"));
    ASSERT_TRUE(
        VobTest::readBytes(repeated, currentVersion, [&](InStream& in) { read->streamIn(in); }));
    EXPECT_EQ(read->pairSets(), (Vob::Project::PairSets{{5, {{8, 1}}}}));
    EXPECT_EQ(read->label(1, 2), QStringLiteral("second"));
    EXPECT_TRUE(read->label(9, 9).isEmpty());
    EXPECT_EQ(read->pairLabels().size(), 1u);
}

TEST(VobPanoramaTest, DefaultsAndStreamForm)
{
    const Vob::Panorama panorama;
    EXPECT_EQ(panorama.canvasSize(), QSize(1920, 1080));
    EXPECT_EQ(panorama.referenceId(), 0xFFFFFFFFu);
    EXPECT_EQ(panorama.colour(), 0xFFA0A0A4u);
    EXPECT_EQ(panorama.rate(), 24u);
    EXPECT_EQ(panorama.count(), 4u);
    EXPECT_TRUE(panorama.isSwitchOn());
    EXPECT_EQ(panorama.mode(), 0u);

    Bytes stored;
    stored.tag(441).u32(3).text(QStringLiteral("Main wall"));
    panoramaTail(stored, 30);
    const auto read = readObjectAt<Vob::Panorama>(stored.bytes(), currentVersion);
    EXPECT_EQ(read->userId(), UserObjectId(3, QStringLiteral("Main wall")));
    EXPECT_EQ(read->canvasSize(), QSize(800, 600));
    EXPECT_EQ(read->mode(), 2u);
    EXPECT_EQ(read->colour(), 0xFF102030u);
    EXPECT_EQ(objectBytes(*read), stored.bytes());
}

TEST(VobPanoramaTest, ZeroRateLoadsAndWritesAsOne)
{
    Bytes stored;
    stored.tag(441).u32(1).text(QString());
    panoramaTail(stored, 0);
    const auto read = readObjectAt<Vob::Panorama>(stored.bytes(), currentVersion);
    EXPECT_EQ(read->rate(), 1u);
    Bytes written;
    written.tag(441).u32(1).text(QString());
    panoramaTail(written, 1);
    EXPECT_EQ(objectBytes(*read), written.bytes());
}

TEST(VobPanoramaTest, BeforeVersion300TheNameComesFirstUntagged)
{
    Bytes stored;
    stored.text(QStringLiteral("Old\nwall")).u32(7);
    panoramaTail(stored, 24);
    const auto read = readObjectAt<Vob::Panorama>(stored.bytes(), 299);
    EXPECT_EQ(read->userId(), UserObjectId(7, QStringLiteral("Old wall")));
    EXPECT_EQ(read->count(), 9u);
}

TEST(VobPanoramaContentInstanceTest, UuidAndFlagByVersion)
{
    struct Case
    {
        quint16 version;
        bool hasUuid;
        bool hasFlag;
    };
    for (const Case& c : {Case{151, false, false}, Case{152, true, false}, Case{299, true, false},
                          Case{300, true, true}}) {
        Bytes b;
        b.u32(1).u32(2).u32(3).u32(4);
        if (c.hasUuid)
            b.uuid(vobFirstUuid);
        b.u8(252).value(QPoint(-5, 6)).u16(10).u16(11).u16(12).u16(13).i32(-9);
        if (c.hasFlag)
            b.boolean(true);
        const auto read = readObjectAt<Vob::PanoramaContentInstance>(b.bytes(), c.version);
        EXPECT_EQ(read->uuid(), c.hasUuid ? vobFirstUuid : QUuid()) << c.version;
        EXPECT_EQ(read->flag(), c.hasFlag) << c.version;
        EXPECT_EQ(read->objectId(3), 4u);
        EXPECT_EQ(read->kind(), 252u);
        EXPECT_EQ(read->position(), QPoint(-5, 6));
        EXPECT_EQ(read->value16(3), 13u);
        EXPECT_EQ(read->value32(), -9);
    }
    const Vob::PanoramaContentInstance fresh;
    EXPECT_EQ(fresh.kind(), 254u);
    EXPECT_EQ(fresh.objectId(0), 0xFFFFFFFFu);
    EXPECT_EQ(objectBytes(fresh), Bytes()
                                      .u32(0xFFFFFFFFu)
                                      .u32(0xFFFFFFFFu)
                                      .u32(0xFFFFFFFFu)
                                      .u32(0xFFFFFFFFu)
                                      .uuid(QUuid())
                                      .u8(254)
                                      .value(QPoint(0, 0))
                                      .u16(0)
                                      .u16(0)
                                      .u16(0)
                                      .u16(0)
                                      .i32(0)
                                      .boolean(false)
                                      .bytes());
}

TEST(VobOverridePropertiesTest, FieldsByVersion)
{
    struct Case
    {
        quint16 version;
        bool thirdByte;
        bool reference;
        bool colour;
        bool mode;
    };
    const Case cases[] = {{169, false, false, false, false}, {170, true, false, false, false},
                          {171, true, true, false, false},   {187, true, true, false, true},
                          {190, true, true, false, true},    {196, true, true, true, true}};
    for (const Case& c : cases) {
        Bytes b;
        b.u8(7).u8(8);
        if (c.thirdByte)
            b.u8(9);
        b.u32(100).u32(200).boolean(false);
        if (c.reference)
            b.u32(33).uuid(vobFirstUuid).text(QStringLiteral("over"));
        if (c.colour)
            b.u32(0xFF00FF00u);
        if (c.mode)
            b.u8(5);
        const auto read = readObjectAt<Vob::OverrideProperties>(b.bytes(), c.version);
        EXPECT_EQ(read->secondByte(), 8u) << c.version;
        EXPECT_EQ(read->thirdByte(), c.thirdByte ? 9u : 10u) << c.version;
        EXPECT_EQ(read->secondNumber(), 200u) << c.version;
        EXPECT_FALSE(read->isSwitchOn()) << c.version;
        EXPECT_EQ(read->referenceId(), c.reference ? 33u : 0xFFFFFFFFu) << c.version;
        EXPECT_EQ(read->text(), c.reference ? QStringLiteral("over") : QString()) << c.version;
        EXPECT_EQ(read->colour(), c.colour ? 0xFF00FF00u : 0xFF000000u) << c.version;
        EXPECT_EQ(read->mode(), c.mode ? 5u : 0u) << c.version;
    }

    // Writing carries every field.
    EXPECT_EQ(objectBytes(Vob::OverrideProperties()), Bytes()
                                                          .u8(3)
                                                          .u8(4)
                                                          .u8(10)
                                                          .u32(15)
                                                          .u32(18)
                                                          .boolean(true)
                                                          .u32(0xFFFFFFFFu)
                                                          .uuid(QUuid())
                                                          .text(QString())
                                                          .u32(0xFF000000u)
                                                          .u8(0)
                                                          .bytes());
}

TEST(VobViewStatesTest, ProjectViewStateValuesAndStream)
{
    Vob::ProjectViewState state;
    EXPECT_EQ(state.value(4), -1);
    EXPECT_EQ(state.setting(), 1u);
    state.setValue(4, -20);
    state.setValue(2, 7);
    state.setSwitchOn(false);
    const QByteArray expected =
        Bytes().block(8, 2).u16(2).i32(7).u16(4).i32(-20).u16(1).boolean(false).bytes();
    EXPECT_EQ(objectBytes(state), expected);

    const QByteArray repeated =
        Bytes().block(8, 2).u16(4).i32(1).u16(4).i32(2).u16(9).boolean(true).bytes();
    const auto read = readObjectAt<Vob::ProjectViewState>(repeated, currentVersion);
    EXPECT_EQ(read->value(4), 2);
    EXPECT_EQ(read->values().size(), 1u);
    EXPECT_EQ(read->setting(), 9u);
}

TEST(VobViewStatesTest, PanoramaAndScheduleStatesStreamTheirBases)
{
    Vob::PanoramaViewState panoramas;
    panoramas.setTabs({3, 1});
    panoramas.setCurrentTab(1);
    panoramas.setPlanZoom(3, 150);
    const QByteArray planBytes = Bytes()
                                     .block(6, 2)
                                     .u32(3)
                                     .u32(1)
                                     .u32(1)
                                     .block(8, 1)
                                     .u32(3)
                                     .tag(165)
                                     .u32(150)
                                     .value(QPointF())
                                     .boolean(false)
                                     .bytes();
    EXPECT_EQ(objectBytes(panoramas), planBytes);
    EXPECT_EQ(objectBytes(*readObjectAt<Vob::PanoramaViewState>(planBytes, currentVersion)),
              planBytes);

    Vob::ScheduleViewState schedule;
    LocationData site;
    site.latitude = GeoCoord(GeoCoord::North, 51, 30, 0);
    site.zoneText = QStringLiteral("Europe/London");
    schedule.setLocation(site);
    const QByteArray scheduleBytes = objectBytes(schedule);
    EXPECT_EQ(scheduleBytes,
              VobTest::writeBytes([&](OutStream& out) { Archive::writeValue(out, site); }));
    EXPECT_EQ(static_cast<quint8>(scheduleBytes[0]), 0x01); // tag 378
    EXPECT_EQ(static_cast<quint8>(scheduleBytes[1]), 0x7A);
    EXPECT_EQ(readObjectAt<Vob::ScheduleViewState>(scheduleBytes, currentVersion)->location(),
              site);
    EXPECT_EQ(Vob::ScheduleViewState().location(), LocationData());
}

TEST(VobObjectsTest, ClonesCopyEveryFieldWithoutTheId)
{
    Vob::Project project;
    project.setName(QStringLiteral("p"));
    project.setLabel(1, 1, QStringLiteral("x"));
    Vob::Panorama panorama;
    panorama.setRate(50);
    panorama.setText(QStringLiteral("t"));
    Vob::OverrideProperties overrides;
    overrides.setColour(0xFF123456u);
    Vob::PanoramaContentInstance content;
    content.setValue16(2, 77);
    Vob::ProjectViewState projectView;
    projectView.setValue(1, 1);

    const auto check = [](Archive::ObjectBase& object) {
        object.id = 5;
        std::unique_ptr<Archive::ObjectBase> copy(object.clone());
        EXPECT_EQ(copy->id, Archive::INVALID_OBJECT);
        EXPECT_EQ(copy->typeCode(), object.typeCode());
        EXPECT_EQ(objectBytes(*copy), objectBytes(object)) << object.typeCode();
    };
    for (Archive::ObjectBase* object : std::initializer_list<Archive::ObjectBase*>{
             &project, &panorama, &overrides, &content, &projectView})
        check(*object);
}

class VobNameLookupTest : public VobTest::VobDatabaseTest
{
};

TEST_F(VobNameLookupTest, PanoramaAndProjectNames)
{
    Vob::Panorama unnamed;
    unnamed.setUserId(UserObjectId(7, QString()));
    Vob::Panorama named;
    named.setUserId(UserObjectId(8, QStringLiteral("Facade")));
    const Archive::ObjectId unnamedId = commitAdd(unnamed, 2);
    const Archive::ObjectId namedId = commitAdd(named, 2);
    Vob::Project project;
    project.setName(QStringLiteral("Museum"));
    const Archive::ObjectId projectId = commitAdd(project, 1);
    // An object of another class in the arrays.
    const Archive::ObjectId strayInPanoramas = commitAdd(project, 2);
    const Archive::ObjectId strayInProjects = commitAdd(named, 1);

    EXPECT_EQ(Vob::Panorama::displayName(unnamedId), QStringLiteral("Panorama 7"));
    EXPECT_EQ(Vob::Panorama::displayName(namedId), QStringLiteral("Facade"));
    EXPECT_TRUE(Vob::Panorama::displayName(strayInPanoramas).isEmpty());
    EXPECT_TRUE(Vob::Panorama::displayName(0xFFFFFFFFu).isEmpty());
    EXPECT_TRUE(Vob::Panorama::displayName(150).isEmpty());

    EXPECT_EQ(Vob::Project::nameForId(projectId), QStringLiteral("Museum"));
    EXPECT_TRUE(Vob::Project::nameForId(strayInProjects).isEmpty());
    EXPECT_TRUE(Vob::Project::nameForId(0xFFFFFFFFu).isEmpty());
    EXPECT_TRUE(Vob::Project::nameForId(99).isEmpty());
}

TEST(VobNameLookupWithoutArraysTest, NoDocumentGivesEmptyNames)
{
    EXPECT_TRUE(Vob::Panorama::displayName(0).isEmpty());
    EXPECT_TRUE(Vob::Project::nameForId(0).isEmpty());
}

TEST(VobObjectsTest, TextStreamRoundTrips)
{
    Vob::Project project;
    project.setPairSets({{2, {{4, 5}}}});
    project.setLabel(4, 5, QStringLiteral("label"));
    EXPECT_EQ(objectBytes(*ModelTest::textRoundTrip(project)), objectBytes(project));
    Vob::Panorama panorama;
    panorama.setUserId(UserObjectId(2, QStringLiteral("Two")));
    EXPECT_EQ(objectBytes(*ModelTest::textRoundTrip(panorama)), objectBytes(panorama));
    Vob::ScheduleViewState schedule;
    EXPECT_EQ(objectBytes(*ModelTest::textRoundTrip(schedule)), objectBytes(schedule));
}
