// Tag sets of every kind: the base form across archive versions (fade units, colour, the
// default-tag-visible flag), the per-kind defaults and answers, the display names, the tag list
// operations, each kind's own data byte for byte, round trips and clones (the base and the
// hardware-input kind included).
#include "model_stream_support.h"

#include "model/custom_tag_set.h"
#include "model/day_night_tag_set.h"
#include "model/emergency_tag_set.h"
#include "model/hardware_input_tag_set.h"
#include "model/occupancy_tag_set.h"
#include "model/opening_times_tag_set.h"
#include "model/orlume_output_tag_set.h"
#include "model/rotary_dial_tag_set.h"
#include "model/season_tag_set.h"
#include "model/tag_set.h"
#include "model/twenty_four_hour_rhythm_tag_set.h"
#include "model/type_of_day_tag_set.h"

#include "archive/registry.h"

#include <QTemporaryDir>
#include <QTime>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

using namespace ModelTest;

namespace {

struct StoredTagSetBase
{
    quint32 number = 2;
    QString name = QStringLiteral("Hall");
    bool enabled = false;
    quint32 timeout = 60;
    quint32 fade = 3;
    quint8 recall = 1;
    quint32 colour = 0xFF336699;
    bool controlPanel = false;
    bool calendar = true;
    std::vector<quint32> tags{5, 6, 5};
    bool defaultVisible = true;
};

// The base form as stored at an archive version: the colour from 361, the flag from 735.
QByteArray tagSetBaseBytes(quint16 version, const StoredTagSetBase& s = StoredTagSetBase())
{
    Bytes b;
    b.tag(441).u32(s.number).text(s.name);
    b.boolean(s.enabled).u32(s.timeout).u32(s.fade).u8(s.recall);
    if (version >= 361)
        b.u32(s.colour);
    b.boolean(s.controlPanel).boolean(s.calendar);
    b.block(6, quint32(s.tags.size()));
    for (quint32 id : s.tags)
        b.u32(id);
    if (version >= 735)
        b.boolean(s.defaultVisible);
    return b.bytes();
}

QByteArray tagSetBytes(const TagSet& set)
{
    return writeBytes([&](OutStream& out) { set.streamOut(out); });
}

template <class T> std::unique_ptr<T> readTagSet(const QByteArray& bytes, quint16 version)
{
    auto set = std::make_unique<T>();
    EXPECT_TRUE(readBytes(bytes, version, [&](InStream& in) { set->streamIn(in); }))
        << "version " << version;
    return set;
}

// A set written to the text stream and read back into a new set of its kind.
std::unique_ptr<TagSet> tagSetTextCopy(const TagSet& set)
{
    QTemporaryDir folder;
    const QString path = folder.path() + QStringLiteral("/tag_set.txt");
    {
        TextOutStream out(currentVersion);
        out.open(path);
        out.writeOpeningTag(set.typeCode(), true);
        set.streamOut(out);
        out.writeClosingTag(set.typeCode());
        out.close();
    }
    std::unique_ptr<Archive::ObjectBase> made = Archive::Registry::createObject(set.typeCode());
    TextInStream in;
    in.open(path, currentVersion);
    in.readOpeningTag(set.typeCode());
    made->streamIn(in);
    in.readClosingTag(set.typeCode());
    return std::unique_ptr<TagSet>(static_cast<TagSet*>(made.release()));
}

// The millisecond form of a stored fade.
std::chrono::milliseconds storedFade(std::int64_t hundredths)
{
    return std::chrono::milliseconds(hundredths * 10);
}

} // namespace

TEST(TagSetTest, BaseDefaults)
{
    const TagSet set;
    EXPECT_EQ(set.typeCode(), 444);
    EXPECT_EQ(getArrayIdForType<TagSet>(), 46u);
    EXPECT_EQ(set.type(), TagSet::Type::Plain);
    EXPECT_EQ(set.userObjectId(), UserObjectId());
    EXPECT_TRUE(set.isEnabled());
    EXPECT_EQ(set.getTimeout().count(), 0);
    EXPECT_EQ(set.getFadeTime().count(), 0);
    EXPECT_EQ(set.getRecallType(), SceneRecallResetAllLevels);
    EXPECT_EQ(set.getColour(), 0u);
    EXPECT_TRUE(set.canControlPanelEdit());
    EXPECT_TRUE(set.canCalendarEdit());
    EXPECT_FALSE(set.isDefaultTagVisibleOnSchedule());
    EXPECT_TRUE(set.tagIds().empty());
}

TEST(TagSetTest, KindDefaultsAndAnswers)
{
    struct Case
    {
        std::function<std::unique_ptr<TagSet>()> make;
        int code;
        TagSet::Type type;
        const char* name;
        std::int64_t timeoutSeconds;
        std::int64_t fadeHundredths;
        SceneRecallType recall;
        bool controlPanel, calendar, defaultVisible;
        bool scheduleEdits, hasDefault, showsDefault, tagGroup;
        std::size_t tagLimit;
    };
    using T = TagSet::Type;
    const Case cases[] = {
        {[] { return std::make_unique<TagSet>(); }, 444, T::Plain, "", 0, 0,
         SceneRecallResetAllLevels, true, true, false, true, true, true, false, 20},
        {[] { return std::make_unique<OccupancyTagSet>(); }, 501, T::Occupancy, "Occupancy", 900,
         200, SceneRecallResetAllLevels, true, false, false, false, true, true, false, 20},
        {[] { return std::make_unique<DayNightTagSet>(); }, 458, T::DayNight, "Day or night", 0,
         30000, SceneRecallResetAllLevels, true, true, true, true, true, true, false, 20},
        {[] { return std::make_unique<TwentyFourHourRhythmTagSet>(); }, 463,
         T::TwentyFourHourRhythm, "24-hour rhythm", 0, 30000, SceneRecallKeepLevels, true, false,
         false, true, false, true, false, 20},
        {[] { return std::make_unique<TypeOfDayTagSet>(); }, 506, T::TypeOfDay, "Type of day", 0,
         30000, SceneRecallResetAllLevels, true, true, false, true, false, true, false, 7},
        {[] { return std::make_unique<OpeningTimesTagSet>(); }, 512, T::OpeningTimes,
         "Opening times", 0, 30000, SceneRecallResetAllLevels, true, true, false, true, true, true,
         false, 20},
        {[] { return std::make_unique<EmergencyTagSet>(); }, 462, T::Emergency, "Emergency", 0, 100,
         SceneRecallEmergency, true, false, false, false, true, false, false, 20},
        {[] { return std::make_unique<SeasonTagSet>(); }, 508, T::Season, "Season", 0, 30000,
         SceneRecallResetAllLevels, true, true, false, true, false, true, false, 20},
        {[] { return std::make_unique<RotaryDialTagSet>(); }, 503, T::RotaryDial, "Rotary dial", 0,
         100, SceneRecallResetAllLevels, false, false, false, false, true, false, true, 20},
        {[] { return std::make_unique<HardwareInputTagSet>(); }, 519, T::HardwareInput, "", 0, 0,
         SceneRecallResetAllLevels, true, true, false, true, true, true, false, 20},
        {[] { return std::make_unique<OrlumeOutputTagSet>(); }, 656, T::OrlumeOutput,
         "Orlume Output", 0, 30000, SceneRecallResetAllLevels, false, false, false, false, true,
         true, false, 20},
        {[] { return std::make_unique<CustomTagSet>(); }, 457, T::Custom, "Custom", 0, 0,
         SceneRecallResetAllLevels, true, true, false, true, true, true, false, 20},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<TagSet> set = c.make();
        EXPECT_EQ(set->typeCode(), c.code);
        EXPECT_EQ(set->type(), c.type) << c.code;
        EXPECT_EQ(TagSet::typeName(c.type), QString::fromLatin1(c.name)) << c.code;
        EXPECT_EQ(set->getTimeout().count(), c.timeoutSeconds) << c.code;
        EXPECT_EQ(set->getFadeTime(), storedFade(c.fadeHundredths)) << c.code;
        EXPECT_EQ(set->getRecallType(), c.recall) << c.code;
        EXPECT_EQ(set->canControlPanelEdit(), c.controlPanel) << c.code;
        EXPECT_EQ(set->canCalendarEdit(), c.calendar) << c.code;
        EXPECT_EQ(set->isDefaultTagVisibleOnSchedule(), c.defaultVisible) << c.code;
        EXPECT_EQ(set->allowsScheduleEdits(), c.scheduleEdits) << c.code;
        EXPECT_EQ(set->hasDefaultTag(), c.hasDefault) << c.code;
        EXPECT_EQ(set->showsDefaultTag(), c.showsDefault) << c.code;
        EXPECT_EQ(set->usesTagGroup(), c.tagGroup) << c.code;
        EXPECT_EQ(set->tagLimit(), c.tagLimit) << c.code;
        EXPECT_TRUE(set->isEnabled()) << c.code;

        // Every kind clones with its kind, its fields and no id.
        set->id = 3;
        set->insertTag(8, -1);
        set->setColour(0xFF00FF00);
        const std::unique_ptr<TagSet> copy(set->clone());
        ASSERT_NE(copy, nullptr) << c.code;
        EXPECT_EQ(copy->typeCode(), c.code);
        EXPECT_EQ(copy->id, Archive::INVALID_OBJECT);
        EXPECT_EQ(tagSetBytes(*copy), tagSetBytes(*set)) << c.code;
    }
    EXPECT_EQ(TagSet::typeName(TagSet::Type::Daylight), QStringLiteral("Daylight"));
    EXPECT_TRUE(TagSet::typeName(TagSet::Type(11)).isEmpty());
    EXPECT_EQ(OccupancyTagSet().isBlinkWarningOn(), true);
    EXPECT_EQ(EmergencyTagSet().getExitFadeTime().count(), 5);
    EXPECT_EQ(OrlumeOutputTagSet().orlumeOutput(), 16);
    EXPECT_EQ(TypeOfDayTagSet().updateTime(), QTime(0, 0));
    EXPECT_EQ(SeasonTagSet().updateTime(), QTime(0, 0));
    EXPECT_EQ(TypeOfDayTagSet::defaultFadeTime, std::chrono::minutes(5));
    EXPECT_EQ(SeasonTagSet::defaultFadeTime, std::chrono::minutes(5));
}

TEST(TagSetTest, BaseAllowsScheduleEditsByItsCalendarFlag)
{
    TagSet set;
    set.setEditableByCalendar(false);
    EXPECT_FALSE(set.allowsScheduleEdits());
    CustomTagSet custom;
    custom.setEditableByCalendar(false);
    EXPECT_FALSE(custom.allowsScheduleEdits());
    DayNightTagSet dayNight;
    dayNight.setEditableByCalendar(false);
    EXPECT_TRUE(dayNight.allowsScheduleEdits());
}

TEST(TagSetTest, FadeTimeUnits)
{
    TagSet set;
    set.setFadeTime(std::chrono::milliseconds(1234));
    EXPECT_EQ(set.getFadeTime().count(), 1230);
    StoredTagSetBase stored;
    stored.fade = 123;
    set.setUserObjectId(UserObjectId(stored.number, stored.name));
    set.setEnabled(stored.enabled);
    set.setTimeout(std::chrono::seconds(stored.timeout));
    set.setRecallType(SceneRecallType(stored.recall));
    set.setColour(stored.colour);
    set.setEditableByControlPanel(stored.controlPanel);
    set.setEditableByCalendar(stored.calendar);
    set.setTagIds(stored.tags);
    set.setDefaultTagVisibleOnSchedule(stored.defaultVisible);
    EXPECT_EQ(tagSetBytes(set), tagSetBaseBytes(currentVersion, stored));

    set.setFadeTime(std::chrono::milliseconds(-5));
    EXPECT_EQ(set.getFadeTime().count(), 0);
    set.setTimeout(std::chrono::seconds(-1));
    EXPECT_EQ(set.getTimeout().count(), 0);
    set.setTimeout(std::chrono::seconds(0x1FFFFFFFFll));
    EXPECT_EQ(set.getTimeout().count(), 0xFFFFFFFFll);

    // Archives up to 433 kept whole seconds.
    for (quint16 version : {360, 433, 434, 738}) {
        const auto read = readTagSet<TagSet>(tagSetBaseBytes(version), version);
        EXPECT_EQ(read->getFadeTime(), storedFade(version <= 433 ? 300 : 3)) << version;
    }
    StoredTagSetBase huge;
    huge.fade = 0xFFFFFFFF;
    EXPECT_EQ(readTagSet<TagSet>(tagSetBaseBytes(433, huge), 433)->getFadeTime(),
              storedFade(0xFFFFFFFF));
}

TEST(TagSetTest, EmergencyFadesInSeconds)
{
    EmergencyTagSet set;
    EXPECT_EQ(set.getEnterFadeTime().count(), 1);
    set.setEnterFadeTime(std::chrono::seconds(3));
    EXPECT_EQ(set.getFadeTime().count(), 3000);
    set.setFadeTime(std::chrono::milliseconds(1500));
    EXPECT_EQ(set.getEnterFadeTime().count(), 1);
    set.setExitFadeTime(std::chrono::seconds(12));
    EXPECT_EQ(set.getExitFadeTime().count(), 12);

    StoredTagSetBase stored;
    stored.fade = 300;
    const QByteArray bytes = tagSetBaseBytes(currentVersion, stored) + Bytes().u32(12).bytes();
    const auto read = readTagSet<EmergencyTagSet>(bytes, currentVersion);
    EXPECT_EQ(read->getEnterFadeTime().count(), 3);
    EXPECT_EQ(read->getExitFadeTime().count(), 12);
    EXPECT_EQ(tagSetBytes(*read), bytes);
}

TEST(TagSetTest, BaseFormAcrossVersions)
{
    struct Case
    {
        quint16 version;
        std::uint32_t colour;
        bool customVisible;
        bool dayNightVisible;
    };
    // The stored flag is false in every stream here.
    for (const Case& c :
         {Case{360, 0, false, true}, Case{361, 0xFF336699, false, true},
          Case{734, 0xFF336699, false, true}, Case{735, 0xFF336699, false, true},
          Case{736, 0xFF336699, false, false}, Case{738, 0xFF336699, false, false}}) {
        StoredTagSetBase stored;
        stored.defaultVisible = false;
        const QByteArray custom =
            tagSetBaseBytes(c.version, stored) + Bytes().text(QStringLiteral("d")).bytes();
        const auto set = readTagSet<CustomTagSet>(custom, c.version);
        EXPECT_EQ(set->userObjectId(), UserObjectId(2, QStringLiteral("Hall")));
        EXPECT_FALSE(set->isEnabled());
        EXPECT_EQ(set->getTimeout().count(), 60);
        EXPECT_EQ(set->getRecallType(), SceneRecallKeepLevels);
        EXPECT_EQ(set->getColour(), c.colour) << c.version;
        EXPECT_FALSE(set->canControlPanelEdit());
        EXPECT_TRUE(set->canCalendarEdit());
        EXPECT_EQ(set->tagIds(), (std::vector<std::uint32_t>{5, 6, 5}));
        EXPECT_EQ(set->isDefaultTagVisibleOnSchedule(), c.customVisible) << c.version;
        EXPECT_EQ(set->getDescription(), QStringLiteral("d"));

        const auto dayNight =
            readTagSet<DayNightTagSet>(tagSetBaseBytes(c.version, stored), c.version);
        EXPECT_EQ(dayNight->isDefaultTagVisibleOnSchedule(), c.dayNightVisible) << c.version;
        EXPECT_EQ(tagSetBytes(*dayNight),
                  tagSetBaseBytes(currentVersion,
                                  [&] {
                                      StoredTagSetBase current = stored;
                                      current.colour = c.colour;
                                      current.fade = c.version <= 433 ? 300 : 3;
                                      current.defaultVisible = c.dayNightVisible;
                                      return current;
                                  }()))
            << c.version;
    }
    // Before version 735 a kind keeps its own default for the flag.
    const auto occupancy =
        readTagSet<OccupancyTagSet>(tagSetBaseBytes(700) + Bytes().boolean(false).bytes(), 700);
    EXPECT_FALSE(occupancy->isDefaultTagVisibleOnSchedule());
    EXPECT_FALSE(occupancy->isBlinkWarningOn());
}

TEST(TagSetTest, TagListOperations)
{
    TagSet set;
    EXPECT_EQ(set.defaultTag(), 0xFFFFFFFFu);
    EXPECT_EQ(set.tagAt(0), 0xFFFFFFFFu);
    set.insertTag(10, -1);
    set.insertTag(11, -1);
    set.insertTag(9, 0);
    set.insertTag(10, 1);
    set.insertTag(12, 99);
    EXPECT_EQ(set.tagIds(), (std::vector<std::uint32_t>{9, 10, 10, 11, 12}));
    EXPECT_EQ(set.defaultTag(), 9u);
    EXPECT_EQ(set.tagAt(3), 11u);
    EXPECT_EQ(set.tagAt(5), 0xFFFFFFFFu);
    EXPECT_EQ(set.removeTag(10), 1);
    EXPECT_EQ(set.removeTag(77), -1);
    EXPECT_EQ(set.tagIds(), (std::vector<std::uint32_t>{9, 10, 11, 12}));

    std::vector<std::unique_ptr<TagSet>> withoutDefault;
    withoutDefault.push_back(std::make_unique<SeasonTagSet>());
    withoutDefault.push_back(std::make_unique<TypeOfDayTagSet>());
    withoutDefault.push_back(std::make_unique<TwentyFourHourRhythmTagSet>());
    for (const auto& other : withoutDefault) {
        other->insertTag(4, -1);
        EXPECT_EQ(other->defaultTag(), 0xFFFFFFFFu) << other->typeCode();
        EXPECT_EQ(other->tagAt(0), 4u);
    }
}

TEST(TagSetTest, MoveTag)
{
    struct Case
    {
        int from, to;
        std::vector<std::uint32_t> after;
        std::pair<int, int> answer;
    };
    const Case cases[] = {
        {0, 3, {2, 3, 1, 4}, {2, 3}},    {3, 0, {4, 1, 2, 3}, {0, 1}},
        {1, 1, {1, 2, 3, 4}, {1, 2}},    {1, 2, {1, 2, 3, 4}, {1, 2}},
        {0, 4, {2, 3, 4, 1}, {3, 4}},    {2, 1, {1, 3, 2, 4}, {1, 2}},
        {4, 0, {1, 2, 3, 4}, {-1, -1}},  {0, 5, {1, 2, 3, 4}, {-1, -1}},
        {-1, 2, {1, 2, 3, 4}, {-1, -1}},
    };
    for (const Case& c : cases) {
        TagSet set;
        set.setTagIds({1, 2, 3, 4});
        EXPECT_EQ(set.moveTag(c.from, c.to), c.answer) << c.from << "->" << c.to;
        EXPECT_EQ(set.tagIds(), c.after) << c.from << "->" << c.to;
    }
}

TEST(TagSetTest, KindDataStoredForms)
{
    const QByteArray base = tagSetBaseBytes(currentVersion);
    struct Case
    {
        std::function<std::unique_ptr<TagSet>()> make;
        QByteArray own;
    };
    const Case cases[] = {
        {[] { return std::make_unique<TagSet>(); }, QByteArray()},
        {[] { return std::make_unique<OccupancyTagSet>(); }, Bytes().boolean(false).bytes()},
        {[] { return std::make_unique<DayNightTagSet>(); }, QByteArray()},
        {[] { return std::make_unique<TwentyFourHourRhythmTagSet>(); }, QByteArray()},
        // QTime as milliseconds since midnight: 06:30.
        {[] { return std::make_unique<TypeOfDayTagSet>(); }, Bytes().u32(23400000).bytes()},
        {[] { return std::make_unique<SeasonTagSet>(); }, Bytes().u32(0).bytes()},
        {[] { return std::make_unique<EmergencyTagSet>(); }, Bytes().u32(30).bytes()},
        {[] { return std::make_unique<RotaryDialTagSet>(); }, QByteArray()},
        {[] { return std::make_unique<HardwareInputTagSet>(); }, Bytes().u32(0xCAFE0001).bytes()},
        {[] { return std::make_unique<OrlumeOutputTagSet>(); }, Bytes().u8(7).bytes()},
        {[] { return std::make_unique<CustomTagSet>(); },
         Bytes().text(QStringLiteral("Manual scenes")).bytes()},
        {[] { return std::make_unique<OpeningTimesTagSet>(); }, Bytes()
                                                                    .block(6, 1)
                                                                    .tag(513)
                                                                    .u8(1)
                                                                    .u32(9 * 3600000)
                                                                    .u8(1)
                                                                    .u32(17 * 3600000)
                                                                    .u32(40)
                                                                    .bytes()},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<TagSet> set = c.make();
        const QByteArray bytes = base + c.own;
        EXPECT_TRUE(readBytes(bytes, currentVersion, [&](InStream& in) { set->streamIn(in); }))
            << set->typeCode();
        EXPECT_EQ(tagSetBytes(*set).toHex(), bytes.toHex()) << set->typeCode();
        const std::unique_ptr<TagSet> copy(set->clone());
        EXPECT_EQ(tagSetBytes(*copy), bytes) << set->typeCode();
        EXPECT_EQ(tagSetBytes(*tagSetTextCopy(*set)), bytes) << set->typeCode();
    }
    const auto hardware =
        readTagSet<HardwareInputTagSet>(tagSetBaseBytes(700) + Bytes().u32(77).bytes(), 700);
    EXPECT_EQ(hardware->inputValue(), 77u);
    const auto typeOfDay = readTagSet<TypeOfDayTagSet>(base + Bytes().u32(23400000).bytes(), 738);
    EXPECT_EQ(typeOfDay->updateTime(), QTime(6, 30));
    const auto orlume = readTagSet<OrlumeOutputTagSet>(base + Bytes().u8(7).bytes(), 738);
    EXPECT_EQ(orlume->orlumeOutput(), 7);
}

TEST(TagSetTest, EveryKindRoundTripsWithItsOwnData)
{
    OccupancyTagSet occupancy;
    occupancy.setBlinkWarningOn(false);
    TypeOfDayTagSet typeOfDay;
    typeOfDay.setUpdateTime(QTime(3, 15));
    SeasonTagSet season;
    season.setUpdateTime(QTime(23, 59, 59));
    EmergencyTagSet emergency;
    emergency.setExitFadeTime(std::chrono::seconds(90));
    HardwareInputTagSet hardware;
    hardware.setInputValue(4);
    OrlumeOutputTagSet orlume;
    orlume.setOrlumeOutput(15);
    CustomTagSet custom;
    custom.setDescription(QStringLiteral("Weekend events"));
    OpeningTimesTagSet opening;
    opening.addOpenPeriod(1, QTime(9, 0), 1, QTime(17, 0)).id = 3;
    opening.addOpenPeriod(6, QTime(20, 0), 0, QTime(4, 0));
    const auto check = [](auto& set) {
        set.setUserObjectId(UserObjectId(9, QStringLiteral("Set")));
        set.setEnabled(false);
        set.setTimeout(std::chrono::seconds(42));
        set.setFadeTime(std::chrono::milliseconds(2500));
        set.setRecallType(SceneRecallKeepLevels);
        set.setColour(0x80112233);
        set.setEditableByControlPanel(!set.canControlPanelEdit());
        set.setEditableByCalendar(!set.canCalendarEdit());
        set.setDefaultTagVisibleOnSchedule(!set.isDefaultTagVisibleOnSchedule());
        set.setTagIds({7, 8});
        const QByteArray bytes = tagSetBytes(set);
        EXPECT_EQ(tagSetBytes(*objectRoundTrip(set)).toHex(), bytes.toHex()) << set.typeCode();
        EXPECT_EQ(tagSetBytes(*textRoundTrip(set)).toHex(), bytes.toHex()) << set.typeCode();
    };
    check(occupancy);
    check(typeOfDay);
    check(season);
    check(emergency);
    check(hardware);
    check(orlume);
    check(custom);
    check(opening);
    EXPECT_EQ(objectRoundTrip(season)->updateTime(), QTime(23, 59, 59));
    EXPECT_EQ(objectRoundTrip(opening)->openPeriods(), opening.openPeriods());
    EXPECT_EQ(textRoundTrip(custom)->getDescription(), QStringLiteral("Weekend events"));
    EXPECT_EQ(textRoundTrip(hardware)->inputValue(), 4u);
}

TEST(TagSetTest, HostileTagCountIsRefused)
{
    StoredTagSetBase stored;
    stored.tags.clear();
    QByteArray bytes = tagSetBaseBytes(currentVersion, stored);
    // The tag list's count (after its block tag) claims far more ids than follow.
    const QByteArray emptyList = Bytes().block(6, 0).bytes();
    const int at = bytes.indexOf(emptyList);
    ASSERT_GE(at, 0);
    bytes.replace(at, emptyList.size(), Bytes().block(6, 0x40000000).u32(1).u32(2).bytes());
    CustomTagSet set;
    EXPECT_EQ(
        errorOf([&] { readBytes(bytes, currentVersion, [&](InStream& in) { set.streamIn(in); }); }),
        "Error reading from file");
}
