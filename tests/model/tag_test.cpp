// Tags of every kind: the tag part and the scheduled event ids across archive versions, the
// time-of-day rules with their offsets, day masks and their walk, annual dates and their next
// occurrence, event id lists; the stored forms byte for byte, round trips, clones and hostile
// input.
#include "model_stream_support.h"

#include "model/annual_event_tag.h"
#include "model/astro_or_actual_time_tag.h"
#include "model/astronomical_event.h"
#include "model/complex_schedule_tag.h"
#include "model/days_of_week_tag.h"
#include "model/tag.h"

#include <QDate>
#include <QTime>

#include <chrono>
#include <memory>
#include <vector>

using namespace ModelTest;

namespace {

// The tag part as stored at an archive version: block 441, the note and, up to version 375,
// one more u32.
QByteArray tagPartBytes(quint16 version, quint32 number = 4, const QString& name = "Open",
                        const QString& note = "front door")
{
    Bytes b;
    b.tag(441).u32(number).text(name).text(note);
    if (version <= 375)
        b.u32(0xDEADBEEF);
    return b.bytes();
}

// The scheduled event id, stored from version 363.
QByteArray tagEventBytes(quint16 version, quint32 eventId)
{
    return version >= 363 ? Bytes().u32(eventId).bytes() : QByteArray();
}

template <class T> std::unique_ptr<T> readTag(const QByteArray& bytes, quint16 version)
{
    auto tag = std::make_unique<T>();
    EXPECT_TRUE(readBytes(bytes, version, [&](InStream& in) { tag->streamIn(in); }))
        << "version " << version;
    return tag;
}

template <class T> QByteArray tagBytes(const T& tag)
{
    return writeBytes([&](OutStream& out) { tag.streamOut(out); });
}

} // namespace

TEST(TagTest, TagPartAcrossVersions)
{
    const Tag fresh;
    EXPECT_EQ(fresh.typeCode(), 443);
    EXPECT_EQ(getArrayIdForType<Tag>(), 47u);
    EXPECT_EQ(fresh.userObjectId(), UserObjectId());
    EXPECT_TRUE(fresh.note().isEmpty());

    for (quint16 version : {300, 375, 376, 738}) {
        const auto tag = readTag<Tag>(tagPartBytes(version), version);
        EXPECT_EQ(tag->userObjectId(), UserObjectId(4, QStringLiteral("Open")));
        EXPECT_EQ(tag->getUserName(), QStringLiteral("Open"));
        EXPECT_EQ(tag->note(), QStringLiteral("front door"));
        // The extra word of old archives is never written.
        EXPECT_EQ(tagBytes(*tag), tagPartBytes(currentVersion)) << version;
    }
}

TEST(TagTest, NamesAreKeptOnOneLine)
{
    Tag tag;
    tag.setUserName(QStringLiteral("Late\nshift"));
    EXPECT_EQ(tag.getUserName(), QStringLiteral("Late shift"));
}

TEST(TagTest, EveryKindHasItsCodeArrayAndClone)
{
    std::vector<std::unique_ptr<Tag>> tags;
    tags.push_back(std::make_unique<Tag>());
    tags.push_back(std::make_unique<AstroOrActualTimeTag>());
    tags.push_back(std::make_unique<DaysOfWeekTag>());
    tags.push_back(std::make_unique<AnnualEventTag>());
    tags.push_back(std::make_unique<ComplexScheduleTag>());
    const int codes[] = {443, 459, 505, 507, 515};
    for (std::size_t i = 0; i < tags.size(); ++i) {
        tags[i]->id = 12;
        tags[i]->setUserObjectId(UserObjectId(3, QStringLiteral("T")));
        tags[i]->setNote(QStringLiteral("note"));
        const std::unique_ptr<Tag> copy(tags[i]->clone());
        EXPECT_EQ(copy->typeCode(), codes[i]);
        EXPECT_EQ(copy->id, Archive::INVALID_OBJECT);
        EXPECT_EQ(copy->userObjectId(), tags[i]->userObjectId());
        EXPECT_EQ(copy->note(), QStringLiteral("note"));
    }
    EXPECT_EQ(getArrayIdForType<AstroOrActualTimeTag>(), 47u);
    EXPECT_EQ(getArrayIdForType<DaysOfWeekTag>(), 47u);
    EXPECT_EQ(getArrayIdForType<AnnualEventTag>(), 47u);
    EXPECT_EQ(getArrayIdForType<ComplexScheduleTag>(), 47u);
}

TEST(AstronomicalEventTest, DisplayNames)
{
    const char* names[] = {"Sunrise",    "Sunset",        "Fixed time",   "Civil dawn",
                           "Civil dusk", "Nautical dawn", "Nautical dusk"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(astronomicalEventName(AstronomicalEvent(i)), QString::fromLatin1(names[i]));
    EXPECT_TRUE(astronomicalEventName(AstronomicalEvent(7)).isEmpty());
}

TEST(AstroOrActualTimeTagTest, DefaultsAndSetters)
{
    AstroOrActualTimeTag tag;
    EXPECT_EQ(tag.getAstronomicalEvent(), AstronomicalEvent::FixedTime);
    EXPECT_FALSE(tag.isAstronomical());
    EXPECT_EQ(tag.actualTime(), QTime(0, 0));
    EXPECT_EQ(tag.getAstroOffset().count(), 0);
    EXPECT_EQ(tag.scheduledEventId(), 0xFFFFFFFFu);

    // An offset on a fixed-time tag is ignored.
    tag.setAstroOffset(std::chrono::minutes(30));
    EXPECT_EQ(tag.getAstroOffset().count(), 0);
    EXPECT_EQ(tag.actualTime(), QTime(0, 0));

    tag.setActualTime(QTime(18, 45, 30, 500));
    EXPECT_EQ(tag.actualTime(), QTime(18, 45));
    tag.setActualTime(QTime());
    EXPECT_EQ(tag.actualTime(), QTime(18, 45));

    tag.setAstronomicalEvent(AstronomicalEvent::Sunset);
    EXPECT_TRUE(tag.isAstronomical());
    EXPECT_FALSE(tag.actualTime().isValid());
    EXPECT_EQ(tag.getAstroOffset().count(), 0);
    struct Case
    {
        int minutes;
        int kept;
    };
    for (const Case& c : {Case{1440, 1440}, Case{1441, 1440}, Case{-1441, 1440}, Case{-1440, -1440},
                          Case{0, 0}, Case{-90, -90}}) {
        tag.setAstroOffset(std::chrono::minutes(c.minutes));
        EXPECT_EQ(tag.getAstroOffset().count(), c.kept) << c.minutes;
    }
    // A new event clears the offset; back to a fixed time keeps only the new time.
    tag.setAstronomicalEvent(AstronomicalEvent::CivilDawn);
    EXPECT_EQ(tag.getAstroOffset().count(), 0);
    tag.setAstroOffset(std::chrono::minutes(15));
    tag.setActualTime(QTime(7, 5));
    EXPECT_EQ(tag.getAstronomicalEvent(), AstronomicalEvent::FixedTime);
    EXPECT_EQ(tag.actualTime(), QTime(7, 5));
    tag.setAstronomicalEvent(AstronomicalEvent::FixedTime);
    EXPECT_EQ(tag.actualTime(), QTime(0, 0));

    EXPECT_TRUE(AstroOrActualTimeTag::isAstronomical(AstronomicalEvent::Sunrise));
    EXPECT_FALSE(AstroOrActualTimeTag::isAstronomical(AstronomicalEvent::FixedTime));
}

TEST(AstroOrActualTimeTagTest, StoredForms)
{
    struct Case
    {
        quint16 version;
        QByteArray rule;
        AstronomicalEvent event;
        QTime time;
        int offset;
        quint32 eventId;
    };
    const Case cases[] = {
        {362, Bytes().u8(2).u8(21).u8(30).bytes(), AstronomicalEvent::FixedTime, QTime(21, 30), 0,
         0xFFFFFFFF},
        {363, Bytes().u8(2).u8(6).u8(0).bytes(), AstronomicalEvent::FixedTime, QTime(6, 0), 0, 17},
        {375, Bytes().u8(1).i16(-30).bytes(), AstronomicalEvent::Sunset, QTime(), -30, 18},
        {738, Bytes().u8(5).i16(1440).bytes(), AstronomicalEvent::NauticalDawn, QTime(), 1440, 19},
    };
    for (const Case& c : cases) {
        const QByteArray bytes =
            tagPartBytes(c.version) + c.rule + tagEventBytes(c.version, c.eventId);
        const auto tag = readTag<AstroOrActualTimeTag>(bytes, c.version);
        EXPECT_EQ(tag->getAstronomicalEvent(), c.event) << c.version;
        EXPECT_EQ(tag->actualTime(), c.time) << c.version;
        EXPECT_EQ(tag->getAstroOffset().count(), c.offset) << c.version;
        EXPECT_EQ(tag->scheduledEventId(), c.eventId) << c.version;
        EXPECT_EQ(tagBytes(*tag),
                  tagPartBytes(currentVersion) + c.rule + Bytes().u32(c.eventId).bytes())
            << c.version;
    }
}

TEST(DaysOfWeekTagTest, DaysAndTheirWalk)
{
    DaysOfWeekTag tag;
    EXPECT_EQ(tag.dayMask(), 0);
    EXPECT_EQ(tag.firstDay(), 7);
    EXPECT_EQ(tag.nextDay(0), 7);

    tag.setDay(0, true);
    EXPECT_EQ(tag.nextDay(5), 7);
    EXPECT_EQ(tag.firstDay(), 0);
    tag.setDay(7, true);
    tag.setDay(200, true);
    EXPECT_EQ(tag.dayMask(), 0x01);
    EXPECT_FALSE(tag.isDaySet(7));

    const std::uint8_t workDays[] = {1, 2, 3, 4, 5};
    tag.setDays(workDays, 5, true);
    tag.setDay(0, false);
    EXPECT_EQ(tag.dayMask(), 0x3E);
    std::vector<int> walked;
    for (std::uint8_t day = tag.firstDay(); day != 7; day = tag.nextDay(day))
        walked.push_back(day);
    EXPECT_EQ(walked, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(tag.nextDay(6), 7);
    EXPECT_EQ(tag.nextDay(255), 7);
    const std::uint8_t midweek[] = {3, 9};
    tag.setDays(midweek, 2, false);
    EXPECT_FALSE(tag.isDaySet(3));
    EXPECT_TRUE(tag.isDaySet(4));
}

TEST(DaysOfWeekTagTest, StoredFormIgnoresTheEighthBit)
{
    for (quint16 version : {362, 738}) {
        const QByteArray bytes =
            tagPartBytes(version) + Bytes().tag(19).u8(0xC1).bytes() + tagEventBytes(version, 33);
        const auto tag = readTag<DaysOfWeekTag>(bytes, version);
        EXPECT_EQ(tag->dayMask(), 0x41);
        EXPECT_TRUE(tag->isDaySet(0));
        EXPECT_TRUE(tag->isDaySet(6));
        EXPECT_EQ(tag->scheduledEventId(), version >= 363 ? 33u : 0xFFFFFFFFu);
        EXPECT_EQ(tagBytes(*tag), tagPartBytes(currentVersion) + Bytes().tag(19).u8(0x41).bytes() +
                                      Bytes().u32(tag->scheduledEventId()).bytes());
    }
}

TEST(AnnualEventTagTest, DateAndMonthIndex)
{
    AnnualEventTag tag;
    EXPECT_EQ(tag.day(), 1);
    EXPECT_EQ(tag.month(), 1);
    EXPECT_EQ(tag.monthIndex(), 0);
    tag.setMonthIndex(11);
    EXPECT_EQ(tag.month(), 12);
    tag.setDate(21, 6);
    EXPECT_EQ(tag.monthIndex(), 5);
    EXPECT_EQ(tag.day(), 21);
}

TEST(AnnualEventTagTest, NextOccurrence)
{
    // Expected dates from Python's datetime.
    struct Case
    {
        QDate today;
        int day, month;
        QDate next;
    };
    const Case cases[] = {
        {QDate(2023, 6, 15), 21, 6, QDate(2023, 6, 21)},
        {QDate(2023, 6, 21), 21, 6, QDate(2023, 6, 21)},
        {QDate(2023, 6, 22), 21, 6, QDate(2024, 6, 21)},
        {QDate(2023, 12, 31), 1, 1, QDate(2024, 1, 1)},
        {QDate(2024, 1, 1), 1, 1, QDate(2024, 1, 1)},
        {QDate(2024, 2, 28), 29, 2, QDate(2024, 2, 29)},
        {QDate(2024, 2, 29), 29, 2, QDate(2024, 2, 29)},
        {QDate(2024, 3, 1), 29, 2, QDate(2028, 2, 29)},
        {QDate(2025, 1, 1), 29, 2, QDate(2028, 2, 29)},
        {QDate(2027, 12, 31), 29, 2, QDate(2028, 2, 29)},
        {QDate(2001, 1, 1), 29, 2, QDate(2004, 2, 29)},
        {QDate(2099, 7, 1), 31, 12, QDate(2099, 12, 31)},
        // 2100 has no leap day: the next one is in 2104.
        {QDate(2096, 3, 1), 29, 2, QDate(2104, 2, 29)},
        {QDate(2097, 1, 1), 29, 2, QDate(2104, 2, 29)},
        // Day and month that form no date.
        {QDate(2024, 1, 1), 30, 2, QDate()},
        {QDate(2024, 1, 1), 31, 4, QDate()},
        {QDate(2024, 1, 1), 0, 5, QDate()},
        {QDate(2024, 1, 1), 1, 13, QDate()},
        {QDate(2024, 1, 1), 1, 0, QDate()},
    };
    for (const Case& c : cases) {
        AnnualEventTag tag;
        tag.setDate(std::uint8_t(c.day), std::uint8_t(c.month));
        EXPECT_EQ(tag.nextOccurrence(c.today), c.next)
            << c.today.toString(Qt::ISODate).toStdString() << " " << c.day << "/" << c.month;
    }
    AnnualEventTag firstOfJanuary;
    const QDate next = firstOfJanuary.nextOccurrence();
    EXPECT_TRUE(next.isValid());
    EXPECT_GE(next, QDate::currentDate());
    EXPECT_EQ(next.day(), 1);
    EXPECT_EQ(next.month(), 1);
}

TEST(AnnualEventTagTest, StoredForm)
{
    for (quint16 version : {300, 362, 363, 738}) {
        const QByteArray bytes =
            tagPartBytes(version) + Bytes().u8(24).u8(12).bytes() + tagEventBytes(version, 5);
        const auto tag = readTag<AnnualEventTag>(bytes, version);
        EXPECT_EQ(tag->day(), 24);
        EXPECT_EQ(tag->month(), 12);
        EXPECT_EQ(tag->scheduledEventId(), version >= 363 ? 5u : 0xFFFFFFFFu);
        EXPECT_EQ(tagBytes(*tag), tagPartBytes(currentVersion) + Bytes().u8(24).u8(12).bytes() +
                                      Bytes().u32(tag->scheduledEventId()).bytes());
    }
}

TEST(ComplexScheduleTagTest, EventListAndItsStoredForm)
{
    ComplexScheduleTag tag;
    EXPECT_TRUE(tag.scheduledEventIds().empty());
    for (std::uint32_t id : {4u, 9u, 4u, 2u, 4u})
        tag.appendScheduledEvent(id);
    EXPECT_TRUE(tag.hasScheduledEvent(9));
    EXPECT_FALSE(tag.hasScheduledEvent(3));
    tag.removeScheduledEvent(4);
    EXPECT_EQ(tag.scheduledEventIds(), (std::vector<std::uint32_t>{9, 2}));
    tag.removeScheduledEvent(77);
    EXPECT_EQ(tag.scheduledEventIds(), (std::vector<std::uint32_t>{9, 2}));

    const QByteArray bytes = tagPartBytes(375) + Bytes().block(6, 2).u32(9).u32(2).bytes();
    const auto read = readTag<ComplexScheduleTag>(bytes, 375);
    EXPECT_EQ(read->scheduledEventIds(), (std::vector<std::uint32_t>{9, 2}));
    EXPECT_EQ(tagBytes(*read),
              tagPartBytes(currentVersion) + Bytes().block(6, 2).u32(9).u32(2).bytes());

    const QByteArray hostile =
        tagPartBytes(currentVersion) + Bytes().block(6, 0xFFFFFFFF).u32(1).bytes();
    ComplexScheduleTag target;
    EXPECT_EQ(errorOf([&] {
                  readBytes(hostile, currentVersion, [&](InStream& in) { target.streamIn(in); });
              }),
              "Error reading from file");
}

TEST(TagTest, EveryKindRoundTripsAtTheCurrentVersion)
{
    AstroOrActualTimeTag astro;
    astro.setUserObjectId(UserObjectId(1, QStringLiteral("Dusk")));
    astro.setNote(QStringLiteral("n1"));
    astro.setAstronomicalEvent(AstronomicalEvent::NauticalDusk);
    astro.setAstroOffset(std::chrono::minutes(-45));
    astro.setScheduledEventId(8);
    DaysOfWeekTag days;
    days.setDay(6, true);
    days.setDay(0, true);
    days.setScheduledEventId(9);
    AnnualEventTag annual;
    annual.setDate(29, 2);
    annual.setScheduledEventId(10);
    ComplexScheduleTag open;
    open.setScheduledEventIds({3, 1, 3});

    const auto check = [](const auto& tag) {
        const QByteArray bytes = tagBytes(tag);
        EXPECT_EQ(tagBytes(*objectRoundTrip(tag)), bytes);
        EXPECT_EQ(tagBytes(*textRoundTrip(tag)), bytes);
        EXPECT_EQ(tagBytes(*std::unique_ptr<Tag>(tag.clone())), bytes);
    };
    check(astro);
    check(days);
    check(annual);
    check(open);
    EXPECT_EQ(objectRoundTrip(astro)->getAstroOffset().count(), -45);
    EXPECT_EQ(textRoundTrip(days)->dayMask(), 0x41);
    EXPECT_EQ(objectRoundTrip(annual)->scheduledEventId(), 10u);
    EXPECT_EQ(textRoundTrip(open)->scheduledEventIds(), (std::vector<std::uint32_t>{3, 1, 3}));
}
