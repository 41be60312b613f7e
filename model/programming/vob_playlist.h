// A playlist of the second project model (typed array 5 of such a document): play actions in
// numbered slots (the slot index is the action id, a slot may be empty) and an order of action
// ids cut into an intro, a main part and an outro. While the playlist loops, the last entry of
// the main part is a jump back to the main part's start, kept in place as actions come and go.
//
// Invariants, kept by every operation and checked on reading: intro end <= main end <= order
// size; every id in the order names a non-empty slot, once; while looping the entry at main end
// - 1 is a jump whose target is intro end. A stream that breaks them is refused.
//
// Stored as the user id (block 441; before archive version 300 a u32 number then the name), the
// settings and flags, the slots (block 6 of action elements, or tag 18 for an empty slot), the
// order (block 6 of u32), both section ends, from version 191 the second reference id, uuid and
// text, and from version 196 the colour.
#pragma once

#include "model/programming/vob_play_action.h"

#include "scheduling/user_object_id.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QString>
#include <QUuid>

#include <cstdint>
#include <memory>
#include <vector>

namespace Vob {

class Playlist : public Archive::ObjectBase
{
public:
    enum Section { Main = 0, Intro = 1, Outro = 2, All = -1 };
    enum Flag : std::uint32_t {
        IntroEnabled = 0x1,
        OutroEnabled = 0x2,
        Looping = 0x4,
        ExtraFlag = 0x8
    };
    static constexpr std::uint32_t noAction = 0xFFFFFFFFu;

    static int staticTypeCode() { return 355; }

    Playlist() = default;
    // Copies own copies of the actions.
    Playlist(const Playlist& other);
    Playlist& operator=(const Playlist& other);
    Playlist(Playlist&&) = default;
    Playlist& operator=(Playlist&&) = default;
    ~Playlist() override;

    // ---- Actions and slots ----
    std::uint32_t slotCount() const { return static_cast<std::uint32_t>(m_actions.size()); }
    bool hasAction(std::uint32_t id) const;
    // Null for an empty slot; std::runtime_error "actionId out of range" past the slots.
    const PlayAction* action(std::uint32_t id) const;
    PlayAction* action(std::uint32_t id);
    // The first order position of the id; noAction when the order does not hold it.
    std::uint32_t actionPosition(std::uint32_t id) const;
    // Stores a copy in the lowest empty slot (or a new last one) and inserts its id into the
    // section at the position, clamped to the section's end (the loop jump stays last of Main).
    // Answers the position counted from the section's start. Nothing is added, and noAction
    // answered, for an unknown section or an insertion into All that would displace the loop
    // jump.
    std::uint32_t addAction(const PlayAction& action, Section section, std::uint32_t position);
    // Takes the id out of the order and empties its slot. False, with nothing changed, when the
    // order does not hold the id or it is the loop jump of a looping playlist.
    bool removeAction(std::uint32_t id);
    // Puts a copy into the slot, empty or not, leaving the order; false past the slots and for
    // the loop jump of a looping playlist.
    bool replaceAction(std::uint32_t id, const PlayAction& action);
    // Moves the id to the position (clamped) inside the section that holds it. False, with
    // nothing changed, when the order does not hold it, the section does not hold it, it is the
    // loop jump or the move would displace the loop jump.
    bool moveAction(std::uint32_t id, Section section, std::uint32_t position);
    const std::vector<std::uint32_t>& order() const { return m_order; }

    // ---- Sections and flags ----
    // Main leaves out the loop jump; unknown sections give 0.
    std::uint32_t sectionSize(Section section) const;
    // The ids of the section in order, the loop jump left out of Main; All gives the order.
    std::vector<std::uint32_t> sectionActions(Section section) const;
    bool hasSection(Section section) const;
    // Sets the section's flag; true when it was clear. Only Intro and Outro have one.
    bool enableSection(Section section);
    // Clears the section's flag while the section is empty; true when it cleared it.
    bool disableSection(Section section);
    bool isLooping() const { return (m_flags & Looping) != 0; }
    // Adds the loop jump at the end of the main part, or removes it.
    void setLooping(bool on);
    void setExtraFlag(bool on);
    std::uint32_t flags() const { return m_flags; }
    std::uint32_t introEnd() const { return m_introEnd; }
    std::uint32_t mainEnd() const { return m_mainEnd; }

    // Hands each action of the section's range to the visitor with its id: Main includes the
    // loop jump; All and unknown sections visit nothing.
    void visitSection(Section section, PlaylistVisitor& visitor) const;

    // ---- Settings that no operation reads ----
    const UserObjectId& userId() const { return m_userId; }
    void setUserId(const UserObjectId& userId) { m_userId = userId; }
    std::int8_t signedSetting() const { return m_signedSetting; }
    void setSignedSetting(std::int8_t value) { m_signedSetting = value; }
    std::uint32_t referenceId() const { return m_referenceId; }
    void setReferenceId(std::uint32_t id) { m_referenceId = id; }
    std::uint8_t byteSetting() const { return m_byteSetting; }
    void setByteSetting(std::uint8_t value) { m_byteSetting = value; }
    std::int32_t timingValue() const { return m_timingValue; }
    void setTimingValue(std::int32_t value) { m_timingValue = value; }
    std::uint32_t secondReferenceId() const { return m_secondReferenceId; }
    void setSecondReferenceId(std::uint32_t id) { m_secondReferenceId = id; }
    const QString& text() const { return m_text; }
    void setText(const QString& text) { m_text = text; }
    const QUuid& uuid() const { return m_uuid; }
    void setUuid(const QUuid& uuid) { m_uuid = uuid; }
    // ARGB.
    std::uint32_t colour() const { return m_colour; }
    void setColour(std::uint32_t argb) { m_colour = argb; }

    // A refused stream (broken invariants, an element that is no play action) leaves the
    // playlist as it was.
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    Playlist* clone() const override;

private:
    void readFields(InStream& in);
    void checkInvariants() const;
    std::uint32_t mainSize() const;
    std::uint32_t storeCopy(const PlayAction& action);
    bool isLoopJumpPosition(std::uint32_t position) const;
    // While looping, points the loop jump at the intro end.
    void retargetLoopJump();

    UserObjectId m_userId;
    std::int8_t m_signedSetting = 0;
    std::uint32_t m_referenceId = 0xFFFFFFFFu;
    std::uint8_t m_byteSetting = 0;
    std::uint32_t m_flags = 0;
    std::int32_t m_timingValue = 2000;
    std::vector<std::shared_ptr<PlayAction>> m_actions;
    std::vector<std::uint32_t> m_order;
    std::uint32_t m_introEnd = 0;
    std::uint32_t m_mainEnd = 0;
    std::uint32_t m_secondReferenceId = 0xFFFFFFFFu;
    QString m_text;
    QUuid m_uuid;
    std::uint32_t m_colour = 0xFF000000u;
};

} // namespace Vob

template <> inline Archive::ArrayId getArrayIdForType<Vob::Playlist>()
{
    return 5;
}
