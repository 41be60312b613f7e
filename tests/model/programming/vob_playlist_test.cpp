// Playlists of the second project model: sections, looping and the loop jump, slot reuse,
// visiting, the stored form by archive version, clones, and refused streams.
#include "model/programming/vob_delay_play_action.h"
#include "model/programming/vob_intensity_play_action.h"
#include "model/programming/vob_jump_play_action.h"
#include "model/programming/vob_media_play_action.h"
#include "model/programming/vob_playlist.h"
#include "model/programming/vob_timeline_play_action.h"
#include "model/programming/vob_trigger_play_action.h"

#include "vob_test_support.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using Vob::Playlist;
using VobTest::Bytes;
using VobTest::currentVersion;
using VobTest::objectBytes;

namespace {

using Ids = std::vector<std::uint32_t>;

Vob::MediaPlayAction mediaItem(std::uint32_t mediaId)
{
    Vob::MediaPlayAction action;
    action.setMediaId(mediaId);
    return action;
}

// A playlist with the given numbers of intro, main and outro media actions (media ids 100 up in
// order), sections enabled as they are filled.
Playlist filledPlaylist(std::uint32_t intro, std::uint32_t main, std::uint32_t outro)
{
    Playlist playlist;
    std::uint32_t media = 100;
    if (intro)
        playlist.enableSection(Playlist::Intro);
    if (outro)
        playlist.enableSection(Playlist::Outro);
    for (std::uint32_t i = 0; i < intro; ++i)
        playlist.addAction(mediaItem(media++), Playlist::Intro, Playlist::noAction);
    for (std::uint32_t i = 0; i < main; ++i)
        playlist.addAction(mediaItem(media++), Playlist::Main, Playlist::noAction);
    for (std::uint32_t i = 0; i < outro; ++i)
        playlist.addAction(mediaItem(media++), Playlist::Outro, Playlist::noAction);
    return playlist;
}

const Vob::JumpPlayAction* loopJump(const Playlist& playlist)
{
    if (!playlist.isLooping() || playlist.mainEnd() == 0)
        return nullptr;
    return dynamic_cast<const Vob::JumpPlayAction*>(
        playlist.action(playlist.order()[playlist.mainEnd() - 1]));
}

std::string readError(const QByteArray& bytes, Playlist& playlist, quint16 version)
{
    try {
        VobTest::readBytes(bytes, version, [&](InStream& in) { playlist.streamIn(in); });
    } catch (const std::runtime_error& error) {
        return error.what();
    }
    return std::string();
}

// Records the ids and kinds it is handed.
class RecordingVisitor : public Vob::PlaylistVisitor
{
public:
    using Vob::PlaylistVisitor::visit;
    void visit(const Vob::JumpPlayAction& action) override { note(action.kind()); }
    void visit(const Vob::MediaPlayAction& action) override { note(action.kind()); }
    void visit(const Vob::DelayPlayAction& action) override { note(action.kind()); }

    std::vector<std::pair<std::uint32_t, int>> seen;

private:
    void note(int kind) { seen.emplace_back(currentActionId(), kind); }
};

// The stored form of a playlist field by field, for the version it is written at.
struct StoredPlaylist
{
    quint32 flags = 0;
    quint32 slotCount = 0;
    QByteArray slotBytes;
    Ids order;
    quint32 introEnd = 0;
    quint32 mainEnd = 0;

    QByteArray bytes(quint16 version) const
    {
        Bytes b;
        if (version >= 300)
            b.tag(441).u32(4).text(QStringLiteral("Lobby"));
        else
            b.u32(4).text(QStringLiteral("Lobby"));
        b.i8(-2).u32(5).u8(6).u32(flags).i32(1500);
        b.block(6, slotCount).raw(slotBytes);
        b.block(6, quint32(order.size()));
        for (quint32 id : order)
            b.u32(id);
        b.u32(introEnd).u32(mainEnd);
        if (version >= 191)
            b.u32(8)
                .uuid(QUuid(QStringLiteral("{12345678-1234-1234-1234-123456789abc}")))
                .text(QStringLiteral("note"));
        if (version >= 196)
            b.u32(0xFF336699u);
        return b.bytes();
    }
};

// Slots: media 100, empty, loop jump (target 0), delay 250; order 0, 2 (main, looping), 3 (outro).
StoredPlaylist loopingStored()
{
    StoredPlaylist stored;
    stored.flags = Playlist::Looping | Playlist::OutroEnabled | 0x100;
    stored.slotCount = 4;
    stored.slotBytes = Bytes().tag(358).u32(100).tag(18).tag(357).i32(0).tag(359).i32(250).bytes();
    stored.order = {0, 2, 3};
    stored.introEnd = 0;
    stored.mainEnd = 2;
    return stored;
}

} // namespace

TEST(VobPlaylistTest, DefaultsAndActionDefaults)
{
    const Playlist playlist;
    EXPECT_EQ(playlist.timingValue(), 2000);
    EXPECT_EQ(playlist.referenceId(), 0xFFFFFFFFu);
    EXPECT_EQ(playlist.secondReferenceId(), 0xFFFFFFFFu);
    EXPECT_EQ(playlist.colour(), 0xFF000000u);
    EXPECT_EQ(playlist.flags(), 0u);
    EXPECT_TRUE(playlist.hasSection(Playlist::Main));
    EXPECT_FALSE(playlist.hasSection(Playlist::Intro));

    struct ActionCase
    {
        const Vob::PlayAction& action;
        int code;
        int kind;
        bool instant;
    };
    const Vob::JumpPlayAction jump;
    const Vob::MediaPlayAction media;
    const Vob::DelayPlayAction delay;
    const Vob::TriggerPlayAction trigger;
    const Vob::TimelinePlayAction timeline;
    const Vob::IntensityPlayAction intensity;
    const ActionCase cases[] = {{jump, 357, 2, true},     {media, 358, 0, false},
                                {delay, 359, 1, false},   {trigger, 360, 3, true},
                                {timeline, 361, 4, true}, {intensity, 362, 5, true}};
    for (const ActionCase& c : cases) {
        EXPECT_EQ(c.action.typeCode(), c.code);
        EXPECT_EQ(c.action.kind(), c.kind) << c.code;
        EXPECT_EQ(c.action.isInstant(), c.instant) << c.code;
        const auto copy = c.action.clone();
        EXPECT_EQ(copy->typeCode(), c.code);
    }
    EXPECT_EQ(jump.targetPosition(), 0x7FFFFFFF);
    EXPECT_EQ(media.mediaId(), 0xFFFFFFFFu);
    EXPECT_EQ(trigger.triggerId(), 0xFFFFFFFFu);
    EXPECT_EQ(intensity.intensity(), 100u);
}

TEST(VobPlaylistTest, AddToMainOfALoopingPlaylistLandsBeforeTheJump)
{
    Playlist playlist = filledPlaylist(0, 3, 0);
    playlist.setLooping(true);
    ASSERT_EQ(playlist.mainEnd(), 4u);
    const std::uint32_t jumpId = playlist.order()[3];

    EXPECT_EQ(playlist.addAction(mediaItem(7), Playlist::Main, 10), 3u);
    EXPECT_EQ(playlist.sectionSize(Playlist::Main), 4u);
    EXPECT_EQ(playlist.order()[3], 4u);
    EXPECT_EQ(playlist.order()[4], jumpId);
    ASSERT_NE(loopJump(playlist), nullptr);
    EXPECT_EQ(loopJump(playlist)->targetPosition(), 0);
}

TEST(VobPlaylistTest, IntroChangesKeepTheJumpTargetAtTheIntroEnd)
{
    Playlist playlist = filledPlaylist(2, 2, 0);
    playlist.setLooping(true);
    ASSERT_EQ(loopJump(playlist)->targetPosition(), 2);

    const std::uint32_t added = playlist.addAction(mediaItem(9), Playlist::Intro, 1);
    EXPECT_EQ(added, 1u);
    EXPECT_EQ(playlist.introEnd(), 3u);
    EXPECT_EQ(loopJump(playlist)->targetPosition(), 3);

    EXPECT_TRUE(playlist.removeAction(playlist.order()[0]));
    EXPECT_EQ(playlist.introEnd(), 2u);
    EXPECT_EQ(loopJump(playlist)->targetPosition(), 2);
}

TEST(VobPlaylistTest, AddAnswersPositionsWithinTheSection)
{
    Playlist playlist = filledPlaylist(2, 2, 2);
    EXPECT_EQ(playlist.addAction(mediaItem(1), Playlist::Intro, 0xFFFFFFFFu), 2u);
    EXPECT_EQ(playlist.addAction(mediaItem(2), Playlist::Main, 1), 1u);
    EXPECT_EQ(playlist.addAction(mediaItem(3), Playlist::Outro, 0), 0u);
    EXPECT_EQ(playlist.addAction(mediaItem(4), Playlist::All, 50), 9u);
    EXPECT_EQ(playlist.introEnd(), 3u);
    EXPECT_EQ(playlist.mainEnd(), 6u);
    EXPECT_EQ(playlist.order(), (Ids{0, 1, 6, 2, 7, 3, 8, 4, 5, 9}));
    EXPECT_EQ(playlist.addAction(mediaItem(5), static_cast<Playlist::Section>(7), 0),
              Playlist::noAction);
    EXPECT_EQ(playlist.slotCount(), 10u);
}

TEST(VobPlaylistTest, EmptiedSlotsAreReused)
{
    Playlist playlist = filledPlaylist(0, 3, 0);
    EXPECT_TRUE(playlist.removeAction(1));
    EXPECT_FALSE(playlist.hasAction(1));
    EXPECT_EQ(playlist.slotCount(), 3u);
    EXPECT_EQ(playlist.action(1), nullptr);
    EXPECT_FALSE(playlist.removeAction(1));
    playlist.addAction(mediaItem(55), Playlist::Main, 0xFFFFFFFFu);
    EXPECT_EQ(playlist.order(), (Ids{0, 2, 1}));
    EXPECT_EQ(static_cast<const Vob::MediaPlayAction*>(playlist.action(1))->mediaId(), 55u);
    EXPECT_EQ(playlist.actionPosition(1), 2u);
    EXPECT_EQ(playlist.actionPosition(9), Playlist::noAction);
}

TEST(VobPlaylistTest, LoopingTwiceAddsOneJumpAndOffRemovesIt)
{
    Playlist playlist = filledPlaylist(1, 2, 1);
    playlist.setLooping(true);
    playlist.setLooping(true);
    EXPECT_EQ(playlist.order().size(), 5u);
    EXPECT_EQ(playlist.mainEnd(), 4u);
    EXPECT_EQ(playlist.sectionSize(Playlist::Main), 2u);
    const std::uint32_t jumpId = playlist.order()[3];
    ASSERT_NE(loopJump(playlist), nullptr);
    EXPECT_EQ(loopJump(playlist)->targetPosition(), 1);

    playlist.setLooping(false);
    EXPECT_FALSE(playlist.isLooping());
    EXPECT_EQ(playlist.mainEnd(), 3u);
    EXPECT_FALSE(playlist.hasAction(jumpId));
    EXPECT_EQ(playlist.sectionSize(Playlist::Main), 2u);
    playlist.setLooping(false);
    EXPECT_EQ(playlist.order().size(), 4u);
}

TEST(VobPlaylistTest, SectionFlags)
{
    Playlist playlist = filledPlaylist(1, 1, 0);
    EXPECT_FALSE(playlist.enableSection(Playlist::Intro)); // set already
    EXPECT_TRUE(playlist.enableSection(Playlist::Outro));
    EXPECT_FALSE(playlist.enableSection(Playlist::Main));
    EXPECT_FALSE(playlist.enableSection(Playlist::All));
    EXPECT_FALSE(playlist.disableSection(Playlist::Intro)); // the intro holds an entry
    EXPECT_TRUE(playlist.hasSection(Playlist::Intro));
    EXPECT_TRUE(playlist.disableSection(Playlist::Outro)); // the outro is empty
    EXPECT_FALSE(playlist.disableSection(Playlist::Outro));
    EXPECT_FALSE(playlist.hasSection(Playlist::Outro));
    EXPECT_TRUE(playlist.removeAction(playlist.order()[0]));
    EXPECT_TRUE(playlist.disableSection(Playlist::Intro));
    EXPECT_FALSE(playlist.disableSection(Playlist::Main));
    EXPECT_FALSE(playlist.hasSection(Playlist::All));

    playlist.setExtraFlag(true);
    EXPECT_EQ(playlist.flags(), Playlist::ExtraFlag);
    playlist.setExtraFlag(false);
    EXPECT_EQ(playlist.flags(), 0u);
}

TEST(VobPlaylistTest, SectionRangesAndVisits)
{
    Playlist playlist = filledPlaylist(1, 1, 1);
    Vob::DelayPlayAction delay;
    playlist.addAction(delay, Playlist::Main, 0xFFFFFFFFu);
    playlist.setLooping(true);
    // Order: intro 0; main 1, 3 and the jump 4; outro 2.
    ASSERT_EQ(playlist.order(), (Ids{0, 1, 3, 4, 2}));

    EXPECT_EQ(playlist.sectionActions(Playlist::Main), (Ids{1, 3}));
    EXPECT_EQ(playlist.sectionActions(Playlist::Intro), Ids{0});
    EXPECT_EQ(playlist.sectionActions(Playlist::Outro), Ids{2});
    EXPECT_EQ(playlist.sectionActions(Playlist::All), playlist.order());
    EXPECT_TRUE(playlist.sectionActions(static_cast<Playlist::Section>(3)).empty());
    EXPECT_EQ(playlist.sectionSize(Playlist::All), 5u);
    EXPECT_EQ(playlist.sectionSize(static_cast<Playlist::Section>(3)), 0u);

    RecordingVisitor main;
    EXPECT_EQ(main.currentActionId(), 0xFFFFFFFFu);
    playlist.visitSection(Playlist::Main, main);
    EXPECT_EQ(main.seen, (std::vector<std::pair<std::uint32_t, int>>{{1, Vob::PlayAction::Media},
                                                                     {3, Vob::PlayAction::Delay},
                                                                     {4, Vob::PlayAction::Jump}}));
    RecordingVisitor outro;
    playlist.visitSection(Playlist::Outro, outro);
    EXPECT_EQ(outro.seen.size(), 1u);
    RecordingVisitor all;
    playlist.visitSection(Playlist::All, all);
    EXPECT_TRUE(all.seen.empty());
}

TEST(VobPlaylistTest, ActionAccessAndReplace)
{
    Playlist playlist = filledPlaylist(0, 2, 0);
    playlist.removeAction(0);
    EXPECT_EQ(ModelTest::errorOf([&] { playlist.action(2); }), "actionId out of range");
    const Playlist& constant = playlist;
    EXPECT_EQ(ModelTest::errorOf([&] { constant.action(9); }), "actionId out of range");

    Vob::IntensityPlayAction intensity;
    intensity.setIntensity(40);
    EXPECT_TRUE(playlist.replaceAction(0, intensity));
    EXPECT_TRUE(playlist.hasAction(0));
    EXPECT_EQ(playlist.order(), Ids{1});
    EXPECT_EQ(playlist.action(0)->kind(), Vob::PlayAction::Intensity);
    EXPECT_TRUE(playlist.replaceAction(1, intensity));
    EXPECT_FALSE(playlist.replaceAction(2, intensity));
    EXPECT_EQ(playlist.slotCount(), 2u);
}

TEST(VobPlaylistTest, MoveWithinTheSectionThatHoldsTheAction)
{
    Playlist playlist = filledPlaylist(2, 3, 2);
    // Order 0 1 | 2 3 4 | 5 6
    EXPECT_TRUE(playlist.moveAction(2, Playlist::Main, 99));
    EXPECT_EQ(playlist.order(), (Ids{0, 1, 3, 4, 2, 5, 6}));
    EXPECT_TRUE(playlist.moveAction(1, Playlist::Intro, 0));
    EXPECT_TRUE(playlist.moveAction(5, Playlist::Outro, 1));
    EXPECT_EQ(playlist.order(), (Ids{1, 0, 3, 4, 2, 6, 5}));
    // All moves across the section ends, which stay where they are.
    EXPECT_TRUE(playlist.moveAction(5, Playlist::All, 0));
    EXPECT_EQ(playlist.order(), (Ids{5, 1, 0, 3, 4, 2, 6}));
    EXPECT_EQ(playlist.introEnd(), 2u);
    EXPECT_EQ(playlist.mainEnd(), 5u);
    EXPECT_FALSE(playlist.moveAction(77, Playlist::All, 0));
}

TEST(VobPlaylistTest, MovesAndRemovalsThatWouldBreakThePlaylistAreRefused)
{
    Playlist playlist = filledPlaylist(1, 2, 1);
    playlist.setLooping(true);
    // Order: intro 0 | main 1 2 jump 4 | outro 3
    ASSERT_EQ(playlist.order(), (Ids{0, 1, 2, 4, 3}));
    const QByteArray before = objectBytes(playlist);
    const auto unchanged = [&] { return objectBytes(playlist) == before; };

    EXPECT_FALSE(playlist.moveAction(1, Playlist::Intro, 0));
    EXPECT_FALSE(playlist.moveAction(0, Playlist::Main, 0));
    EXPECT_FALSE(playlist.moveAction(3, Playlist::Main, 0));
    EXPECT_FALSE(playlist.moveAction(1, Playlist::Outro, 0));
    EXPECT_FALSE(playlist.moveAction(1, static_cast<Playlist::Section>(4), 0));
    EXPECT_TRUE(unchanged());

    // The loop jump stays with the loop.
    EXPECT_FALSE(playlist.removeAction(4));
    EXPECT_FALSE(playlist.moveAction(4, Playlist::Main, 0));
    EXPECT_FALSE(playlist.moveAction(4, Playlist::All, 0));
    EXPECT_FALSE(playlist.replaceAction(4, mediaItem(1)));
    EXPECT_TRUE(unchanged());

    // Through All, nothing may cross the loop jump; a move on one side of it is fine.
    EXPECT_FALSE(playlist.moveAction(3, Playlist::All, 0));
    EXPECT_FALSE(playlist.moveAction(1, Playlist::All, 4));
    EXPECT_FALSE(playlist.moveAction(1, Playlist::All, 3));
    EXPECT_FALSE(playlist.moveAction(3, Playlist::All, 3));
    EXPECT_EQ(playlist.addAction(mediaItem(1), Playlist::All, 2), Playlist::noAction);
    EXPECT_TRUE(unchanged());
    EXPECT_EQ(playlist.slotCount(), 5u);
    EXPECT_TRUE(playlist.moveAction(2, Playlist::All, 0));
    EXPECT_EQ(playlist.order(), (Ids{2, 0, 1, 4, 3}));
    EXPECT_EQ(playlist.addAction(mediaItem(1), Playlist::All, 4), 4u);
    EXPECT_EQ(loopJump(playlist)->targetPosition(), 1);
}

TEST(VobPlaylistTest, ActionHelpers)
{
    Vob::IntensityPlayAction intensity;
    intensity.setIntensity(60);
    intensity.setIntensity(101);
    EXPECT_EQ(intensity.intensity(), 60u);
    intensity.setIntensity(100);
    EXPECT_EQ(intensity.intensity(), 100u);

    Vob::TimelinePlayAction timeline;
    const std::pair<int, QString> modes[] = {{0, QStringLiteral("Start")},
                                             {1, QStringLiteral("Stop")},
                                             {2, QStringLiteral("Toggle")},
                                             {3, QString()},
                                             {-1, QString()}};
    for (const auto& mode : modes) {
        timeline.setMode(mode.first);
        EXPECT_EQ(timeline.modeText(), mode.second) << mode.first;
    }
}

TEST(VobPlaylistStreamTest, CurrentFormByteForByte)
{
    const StoredPlaylist stored = loopingStored();
    const QByteArray bytes = stored.bytes(currentVersion);
    Playlist playlist;
    ASSERT_TRUE(
        VobTest::readBytes(bytes, currentVersion, [&](InStream& in) { playlist.streamIn(in); }));
    EXPECT_EQ(playlist.userId(), UserObjectId(4, QStringLiteral("Lobby")));
    EXPECT_EQ(playlist.signedSetting(), -2);
    EXPECT_EQ(playlist.byteSetting(), 6u);
    EXPECT_EQ(playlist.flags(), stored.flags);
    EXPECT_EQ(playlist.timingValue(), 1500);
    EXPECT_EQ(playlist.slotCount(), 4u);
    EXPECT_FALSE(playlist.hasAction(1));
    EXPECT_EQ(static_cast<const Vob::DelayPlayAction*>(playlist.action(3))->delay(), 250);
    EXPECT_EQ(playlist.sectionActions(Playlist::Main), Ids{0});
    EXPECT_EQ(playlist.secondReferenceId(), 8u);
    EXPECT_EQ(playlist.text(), QStringLiteral("note"));
    EXPECT_EQ(playlist.colour(), 0xFF336699u);
    EXPECT_EQ(objectBytes(playlist), bytes);
}

TEST(VobPlaylistStreamTest, OlderVersionsEndEarlierAndKeepDefaults)
{
    StoredPlaylist stored;
    stored.slotCount = 1;
    stored.slotBytes = Bytes().tag(358).u32(3).bytes();
    stored.order = {0};
    stored.mainEnd = 1;

    for (quint16 version : {quint16(190), quint16(195), quint16(299)}) {
        Playlist playlist;
        ASSERT_TRUE(VobTest::readBytes(stored.bytes(version), version, [&](InStream& in) {
            playlist.streamIn(in);
        })) << version;
        EXPECT_EQ(playlist.userId(), UserObjectId(4, QStringLiteral("Lobby"))) << version;
        EXPECT_EQ(playlist.mainEnd(), 1u);
        EXPECT_EQ(playlist.secondReferenceId(), version >= 191 ? 8u : 0xFFFFFFFFu) << version;
        EXPECT_EQ(playlist.text(), version >= 191 ? QStringLiteral("note") : QString());
        EXPECT_EQ(playlist.colour(), version >= 196 ? 0xFF336699u : 0xFF000000u) << version;
    }
}

TEST(VobPlaylistStreamTest, CloneWritesTheSameStreamAndOwnsItsActions)
{
    Playlist playlist = filledPlaylist(1, 2, 1);
    playlist.removeAction(1);
    playlist.setLooping(true);
    playlist.setExtraFlag(true);
    playlist.setTimingValue(-3);
    playlist.setSignedSetting(-8);
    playlist.setText(QStringLiteral("evening"));
    playlist.setUuid(QUuid::createUuid());
    playlist.setColour(0x80FFFFFFu);
    playlist.setUserId(UserObjectId(12, QStringLiteral("Evening")));
    playlist.id = 3;

    std::unique_ptr<Playlist> copy(playlist.clone());
    EXPECT_EQ(copy->id, Archive::INVALID_OBJECT);
    EXPECT_EQ(objectBytes(*copy), objectBytes(playlist));
    static_cast<Vob::MediaPlayAction*>(copy->action(0))->setMediaId(1);
    EXPECT_EQ(static_cast<const Vob::MediaPlayAction*>(playlist.action(0))->mediaId(), 100u);

    Playlist assigned;
    assigned = playlist;
    EXPECT_EQ(objectBytes(assigned), objectBytes(playlist));
}

TEST(VobPlaylistStreamTest, StreamsBreakingTheInvariantsAreRefusedAndChangeNothing)
{
    struct BadCase
    {
        const char* what;
        StoredPlaylist stored;
        std::string error;
    };
    std::vector<BadCase> cases;
    const auto addCase = [&](const char* what, auto change, std::string error) {
        StoredPlaylist stored = loopingStored();
        change(stored);
        cases.push_back({what, std::move(stored), std::move(error)});
    };
    const std::string invalid = "Invalid playlist in stream: ";
    addCase(
        "order id beyond the slots",
        [](StoredPlaylist& s) {
            s.order = {0, 2, 9};
        },
        invalid + "the order names an empty or missing slot");
    addCase(
        "order names an empty slot",
        [](StoredPlaylist& s) {
            s.order = {0, 2, 1};
        },
        invalid + "the order names an empty or missing slot");
    addCase(
        "order names an action twice",
        [](StoredPlaylist& s) {
            s.order = {0, 2, 0};
        },
        invalid + "the order names an action twice");
    addCase(
        "main end beyond the order", [](StoredPlaylist& s) { s.mainEnd = 4; },
        invalid + "section ends beyond the order");
    addCase(
        "intro end beyond the main end", [](StoredPlaylist& s) { s.introEnd = 3; },
        invalid + "section ends beyond the order");
    addCase(
        "loop flag without the jump", [](StoredPlaylist& s) { s.mainEnd = 1; },
        invalid + "a looping playlist without its loop jump");
    addCase(
        "loop jump with the wrong target",
        [](StoredPlaylist& s) {
            s.slotBytes =
                Bytes().tag(358).u32(100).tag(18).tag(357).i32(1).tag(359).i32(250).bytes();
        },
        invalid + "a looping playlist without its loop jump");
    addCase(
        "an empty looping main part",
        [](StoredPlaylist& s) {
            s.order = {2, 0, 3};
            s.introEnd = 1;
            s.mainEnd = 1;
        },
        invalid + "a looping playlist without its loop jump");
    addCase(
        "an object that is no play action",
        [](StoredPlaylist& s) {
            s.slotBytes = Bytes().tag(358).u32(100).tag(18).tag(357).i32(0).tag(405).bytes();
        },
        "Registry code 405 (Vob) is not a class of this object slot's kind");
    addCase(
        "the abstract action",
        [](StoredPlaylist& s) {
            s.slotBytes = Bytes().tag(358).u32(100).tag(18).tag(357).i32(0).tag(356).bytes();
        },
        "Trying to make an abstract object, id 356");
    addCase(
        "an unknown code",
        [](StoredPlaylist& s) {
            s.slotBytes = Bytes().tag(358).u32(100).tag(18).tag(357).i32(0).tag(9999).bytes();
        },
        "Bad registry lookup, id 9999");

    Playlist playlist = filledPlaylist(1, 1, 0);
    playlist.id = 6;
    const QByteArray before = objectBytes(playlist);
    for (const BadCase& c : cases) {
        EXPECT_EQ(readError(c.stored.bytes(currentVersion), playlist, currentVersion), c.error)
            << c.what;
        EXPECT_EQ(objectBytes(playlist), before) << c.what;
        EXPECT_EQ(playlist.id, 6u);
    }
    // A huge stored slot count reserves nothing and fails at the end of the data.
    const QByteArray truncated = Bytes()
                                     .tag(441)
                                     .u32(1)
                                     .text(QString())
                                     .i8(0)
                                     .u32(0)
                                     .u8(0)
                                     .u32(0)
                                     .i32(0)
                                     .block(6, 0xFFFFFFF0u)
                                     .tag(358)
                                     .u32(1)
                                     .bytes();
    EXPECT_EQ(readError(truncated, playlist, currentVersion), "Error reading from file");
    EXPECT_EQ(objectBytes(playlist), before);
}
