#include "interface/page_set_test_support.h"
#include "plan_test_support.h"

#include "model/physical_station.h"
#include "model/station.h"
#include "model/theme.h"
#include "model/touch_station.h"

#include "archive/registry.h"

using namespace ModelTest;
using namespace PlanTest;

namespace {

const QUuid touchThemeId(QStringLiteral("{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}"));
const QUuid touchImageId(QStringLiteral("{11111111-2222-3333-4444-555555555555}"));

// The station fields as every version stores them.
QByteArray touchStationPart(quint16 version)
{
    QByteArray bytes =
        Bytes().tag(441).u32(12).text(QStringLiteral("Lobby")).tag(445).u32(0).bytes() +
        pointF(1, 2) + Bytes().tag(450).text(QStringLiteral("Doder 5")).uuid(QUuid()).u8(0).bytes();
    if (version >= 388)
        bytes += intPair(800, 480);
    return bytes + Bytes().u32(0xFFFFFFFF).u64(0).bytes();
}

// One default page set in a list.
QByteArray touchPageList()
{
    return Bytes().block(7, 1).tag(453).bytes() + PageSetTest::defaultPageSetBytes();
}

// Steps 7 on: the carried values, the wake and access code settings.
QByteArray touchAccessPart()
{
    return Bytes().u8(99).boolean(true).boolean(true).boolean(true).i32(12).i32(4).bytes();
}

std::unique_ptr<TouchStation> readTouchStation(const QByteArray& bytes, quint16 version)
{
    auto station = std::make_unique<TouchStation>();
    EXPECT_TRUE(readBytes(bytes, version, [&](InStream& in) { station->streamIn(in); }));
    return station;
}

TouchStation configuredTouchStation()
{
    TouchStation station;
    station.setUserObjectId(UserObjectId(12, QStringLiteral("Lobby")));
    station.setSpaceLocation(SpaceLocation(0, QPointF(1, 2)));
    station.setModel(StationModel(QStringLiteral("Doder 5"), QUuid(), 0, QSize(800, 480)));
    station.setPageSets({PageSet()});
    station.setDefaultSkin(3);
    station.setSkinTagSetId(6);
    station.setTaggedSkins({{4, 1}, {9, 2}});
    station.setReservedLevel(99);
    station.setReservedFlag(true);
    station.setWakeOnProximityDetection(true);
    station.setAccessCode(QStringLiteral("0012"));
    EXPECT_TRUE(station.setAccessCodeRequired(true));
    station.setTheme({touchThemeId, 7});
    station.setPageNames({{200, QStringLiteral("Moods")}});
    station.setImageResource(0, touchImageId);
    station.setImagePath(0, QStringLiteral("/tmp/a.png"));
    station.setMobilePairingAllowed(false);
    station.setSimulationOrientation(Touch::Orientation::Portrait);
    station.setSimulationUsesPhysicalOrientation(false);
    station.setSettingsShortcutVisible(false);
    station.setTagSetDisplayMode(Touch::TagSetDisplayMode::Paginated);
    TouchStation::Bits visible(10);
    visible.set(3);
    station.setVisibleTagSets(visible);
    return station;
}

} // namespace

TEST(TouchStationTest, NewStationDefaults)
{
    const TouchStation station;
    EXPECT_EQ(station.typeCode(), 454);
    EXPECT_EQ(getArrayIdForType<TouchStation>(), 50u);
    EXPECT_TRUE(station.pageSets().empty());
    EXPECT_EQ(station.getDefaultSkin(), 255);
    EXPECT_EQ(station.getSkinTagSetId(), 0xFFFFFFFFu);
    EXPECT_EQ(station.reservedLevel(), 127);
    EXPECT_TRUE(station.allowsMobilePairing());
    EXPECT_TRUE(station.isSettingsShortcutVisible());
    EXPECT_TRUE(station.simulationUsesPhysicalOrientation());
    EXPECT_EQ(station.getSimulationOrientation(), Touch::Orientation::Landscape);
    EXPECT_EQ(station.getTagSetDisplayMode(), Touch::TagSetDisplayMode::Popover);
    EXPECT_EQ(station.getTheme(), TouchStation::ThemeKey(QUuid(), 0xFFFFFFFFu));
    // No built-in access code.
    EXPECT_FALSE(station.hasAccessCode());
    EXPECT_TRUE(station.getAccessCode().isEmpty());
    EXPECT_FALSE(station.getAccessCodeRequired());
}

TEST(TouchStationTest, WritesEveryFieldInTheCurrentOrder)
{
    const TouchStation station = configuredTouchStation();
    const QByteArray expected = touchStationPart(738) + touchPageList() +
                                Bytes().u8(3).u32(6).block(8, 2).u32(4).u8(1).u32(9).u8(2).bytes() +
                                touchAccessPart() +
                                Bytes()
                                    .tag(16)
                                    .uuid(touchThemeId)
                                    .u32(7)
                                    .block(8, 1)
                                    .u8(200)
                                    .text(QStringLiteral("Moods"))
                                    .block(8, 1)
                                    .u8(0)
                                    .tag(571)
                                    .uuid(touchImageId)
                                    .text(QStringLiteral("/tmp/a.png"))
                                    .boolean(false)
                                    .u8(1)
                                    .boolean(false)
                                    .boolean(false)
                                    .i32(1)
                                    .tag(24)
                                    .u32(10)
                                    .u8(0x08)
                                    .u8(0x00)
                                    .bytes();
    EXPECT_EQ(writeBytes([&](OutStream& out) { station.streamOut(out); }), expected);
    const auto copy = readTouchStation(expected, currentVersion);
    EXPECT_EQ(writeBytes([&](OutStream& out) { copy->streamOut(out); }), expected);
    EXPECT_EQ(copy->getAccessCode(), QStringLiteral("0012"));
    EXPECT_EQ(copy->visibleTagSets(), station.visibleTagSets());

    std::unique_ptr<TouchStation> clone(station.clone());
    EXPECT_EQ(clone->id, Archive::INVALID_OBJECT);
    EXPECT_EQ(writeBytes([&](OutStream& out) { clone->streamOut(out); }), expected);
}

TEST(TouchStationTest, Version354HasSkinNamesAndStopsAfterTheAccessCode)
{
    const QByteArray bytes = touchStationPart(354) + touchPageList().left(0) +
                             Bytes().block(7, 0).text(QStringLiteral("Blue")).u32(5).bytes() +
                             Bytes()
                                 .block(8, 1)
                                 .u32(2)
                                 .text(QStringLiteral("Night"))
                                 .boolean(true)
                                 .u32(1)
                                 .u16(2)
                                 .u8(3)
                                 .bytes() +
                             touchAccessPart();
    const auto station = readTouchStation(bytes, 354);
    EXPECT_EQ(station->getDefaultSkin(), 255);
    EXPECT_TRUE(station->taggedSkins().empty());
    EXPECT_EQ(station->getTheme(), TouchStation::ThemeKey(QUuid(), 0xFFFFFFFFu));
    EXPECT_TRUE(station->getPageNames().empty());
    EXPECT_TRUE(station->images().empty());
    EXPECT_EQ(station->getModel().screenSize, QSize(800, 480));
    EXPECT_EQ(station->reservedLevel(), 99);
    EXPECT_EQ(station->getAccessCode(), QStringLiteral("0012"));
}

TEST(TouchStationTest, Version374ReadsSkinIdsButNoTheme)
{
    const QByteArray bytes =
        touchStationPart(374) +
        Bytes().block(7, 0).u8(4).u32(5).block(8, 1).u32(2).u8(1).boolean(true).u32(1).bytes() +
        touchAccessPart();
    const auto station = readTouchStation(bytes, 374);
    EXPECT_EQ(station->getDefaultSkin(), 4);
    EXPECT_EQ(station->taggedSkins(), (TouchStation::TaggedSkins{{2, 1}}));
    EXPECT_TRUE(station->getTheme().first.isNull());
}

TEST(TouchStationTest, DisplayModeTagSetIdAndVisibleSetsByVersion)
{
    const QByteArray afterSkins = Bytes().block(8, 0).bytes() + touchAccessPart() +
                                  Bytes()
                                      .tag(16)
                                      .uuid(touchThemeId)
                                      .u32(7)
                                      .block(8, 0)
                                      .block(8, 0)
                                      .boolean(true)
                                      .u8(0)
                                      .boolean(true)
                                      .boolean(true)
                                      .i32(1)
                                      .bytes();
    const QByteArray head = touchStationPart(738) + Bytes().block(7, 0).u8(2).bytes();
    const auto v732 = readTouchStation(head + afterSkins, 732);
    EXPECT_EQ(v732->getTagSetDisplayMode(), Touch::TagSetDisplayMode::Paginated);
    EXPECT_EQ(v732->getSkinTagSetId(), 0xFFFFFFFFu);
    EXPECT_EQ(v732->visibleTagSets().size(), 0u);
    EXPECT_EQ(v732->getTheme(), TouchStation::ThemeKey(touchThemeId, 7));

    const auto v733 = readTouchStation(head + Bytes().u32(8).bytes() + afterSkins, 733);
    EXPECT_EQ(v733->getSkinTagSetId(), 8u);
    EXPECT_EQ(v733->visibleTagSets().size(), 0u);
}

TEST(TouchStationTest, AccessCodesKeepTheirLeadingZerosAndNeedDigits)
{
    TouchStation station;
    EXPECT_FALSE(station.setAccessCodeRequired(true));
    EXPECT_FALSE(station.getAccessCodeRequired());
    station.setAccessCode(QStringLiteral("0012"));
    EXPECT_EQ(station.getAccessCode(), QStringLiteral("0012"));
    EXPECT_TRUE(station.setAccessCodeRequired(true));
    station.setAccessCode(QStringLiteral("98765432"));
    EXPECT_EQ(station.getAccessCode(), QStringLiteral("98765432"));
    EXPECT_TRUE(station.getAccessCodeRequired());
    // Removing the code, or one the screen cannot take, lifts the requirement.
    station.setAccessCode(QString());
    EXPECT_FALSE(station.hasAccessCode());
    EXPECT_FALSE(station.getAccessCodeRequired());
    station.setAccessCode(QStringLiteral("12a4"));
    EXPECT_EQ(station.getAccessCode(), QStringLiteral("0000"));
    for (const char* code : {"123", "123456789", "12 4", "abcd"})
        EXPECT_FALSE(TouchStation::isValidAccessCode(QString::fromLatin1(code))) << code;
    EXPECT_TRUE(TouchStation::isValidAccessCode(QStringLiteral("0000")));
}

TEST(TouchStationTest, PageNamesLeaveOutEmptyTitles)
{
    TouchStation station;
    station.setPageNames({{200, QStringLiteral("Moods")}, {202, QString()}});
    EXPECT_EQ(station.getPageNames(), (TouchStation::PageNames{{200, QStringLiteral("Moods")}}));
}

TEST(TouchStationTest, ImageSlotsAreCreatedByTheirSetters)
{
    TouchStation station;
    EXPECT_TRUE(station.getImageResource(1).isNull());
    EXPECT_TRUE(station.getImagePath(1).isEmpty());
    station.setImagePath(1, QStringLiteral("b.png"));
    EXPECT_TRUE(station.getImageResource(1).isNull());
    EXPECT_EQ(station.getImagePath(1), QStringLiteral("b.png"));
    station.setImageResource(1, touchImageId);
    EXPECT_EQ(station.getImageResource(1), touchImageId);
    EXPECT_EQ(station.images().size(), 1u);
}

TEST(ThemeTest, LegacyDataIsReadAndDropped)
{
    const Theme theme(touchThemeId, 3);
    EXPECT_EQ(theme.typeCode(), 461);
    EXPECT_EQ(writeBytes([&](OutStream& out) { theme.streamOut(out); }),
              Bytes().uuid(touchThemeId).u32(3).bytes());
    const QByteArray v360 = Bytes()
                                .uuid(touchThemeId)
                                .u32(3)
                                .text(QStringLiteral("x"))
                                .block(6, 2)
                                .tag(504)
                                .text(QStringLiteral("a"))
                                .u8(1)
                                .tag(504)
                                .text(QStringLiteral("b"))
                                .u8(2)
                                .u8(9)
                                .bytes();
    const QByteArray v354 = Bytes()
                                .uuid(touchThemeId)
                                .u32(3)
                                .text(QStringLiteral("x"))
                                .raw(Bytes().u32(1).text(QStringLiteral("s")).bytes())
                                .text(QStringLiteral("y"))
                                .bytes();
    for (auto c : {std::pair<QByteArray, quint16>{v360, 360},
                   {v354, 354},
                   {Bytes().uuid(touchThemeId).u32(3).bytes(), 372}}) {
        Theme read;
        EXPECT_TRUE(readBytes(c.first, c.second, [&](InStream& in) { read.streamIn(in); }))
            << c.second;
        EXPECT_EQ(read.themeId(), touchThemeId);
        EXPECT_EQ(read.themeRevision(), 3u);
    }
    EXPECT_EQ(Theme().themeRevision(), 0u);
    std::unique_ptr<Theme> copy(theme.clone());
    EXPECT_EQ(copy->themeId(), touchThemeId);
}

TEST(StationTest, CreateStationForModelByDeviceType)
{
    const StationModel touch(QStringLiteral("T"), touchThemeId, 99, QSize(10, 20));
    const auto touchStation = createStationForModel(touch);
    ASSERT_TRUE(touchStation);
    EXPECT_EQ(touchStation->typeCode(), 454);
    EXPECT_EQ(touchStation->getModel(), touch);
    const auto physical =
        createStationForModel(StationModel(QStringLiteral("P"), QUuid(), 100, QSize()));
    ASSERT_TRUE(physical);
    EXPECT_EQ(physical->typeCode(), 455);
    EXPECT_EQ(
        createStationForModel(StationModel(QStringLiteral("P"), QUuid(), 254, QSize()))->typeCode(),
        455);
    EXPECT_FALSE(createStationForModel(StationModel()));
}

TEST(TouchStationTest, RegisteredClasses)
{
    for (int code : {454, 461}) {
        std::unique_ptr<Archive::ObjectBase> made = Archive::Registry::createObject(code);
        ASSERT_TRUE(made) << code;
        EXPECT_EQ(made->typeCode(), code);
    }
    EXPECT_TRUE(Archive::Registry::isRegistered(571));
}
