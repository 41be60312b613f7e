// A set of tags describing one aspect of a site (occupancy, day or night, type of day, opening
// hours, emergency, season, a rotary dial, a custom list). At run time each enabled set has one
// active tag; the set carries the settings of that behaviour (timeout back to the default tag,
// fade, scene recall, what panels and the calendar may change) and the ordered ids of its tags
// (the tags are objects of their own, typed array 47). Each kind is a class of its own over
// this base, all kept in typed array 46; the base itself (type 255) only comes from archives.
//
// Every kind streams the base form first, then its own data.
#pragma once

#include "model/scene_recall_type.h"

#include "scheduling/user_object_id.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include <QString>

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

class TagSet : public Archive::ObjectBase
{
public:
    // The kinds of tag set; Daylight has no class of its own.
    enum class Type : std::uint8_t {
        Occupancy = 0,
        DayNight = 1,
        TwentyFourHourRhythm = 2,
        TypeOfDay = 3,
        OpeningTimes = 4,
        Emergency = 5,
        Season = 6,
        Daylight = 7,
        RotaryDial = 8,
        HardwareInput = 9,
        OrlumeOutput = 10,
        Custom = 254,
        Plain = 255
    };

    static constexpr std::uint32_t noTag = 0xFFFFFFFFu;
    // The colours (ARGB) that new tag sets take, in their order of preference.
    static constexpr std::array<std::uint32_t, 10> colourPalette = {
        0xFFEE1C25u, 0xFFF58225u, 0xFFFEF102u, 0xFF70BE44u, 0xFF03A45Eu,
        0xFF00ACACu, 0xFF0465B2u, 0xFF21409Au, 0xFF592F93u, 0xFFA3218Eu};

    static int staticTypeCode() { return 444; }
    // The display name of a kind (context "TagSet::Type"); empty for the hardware-input kind,
    // the base and unknown values.
    static QString typeName(Type type);

    TagSet() = default;

    virtual Type type() const { return Type::Plain; }
    // Whether the calendar may schedule changes of the active tag.
    virtual bool allowsScheduleEdits() const { return m_editableByCalendar; }
    // Whether the first tag of the list is the tag the set returns to.
    virtual bool hasDefaultTag() const { return true; }
    // Whether lists of the set's tags show the default tag.
    virtual bool showsDefaultTag() const { return true; }
    // Whether the playback keeps the tags other than the default tag as a group of their own.
    virtual bool usesTagGroup() const { return false; }

    // How many tags the tag operations let a set of the kind hold: 7 in a type-of-day set, else
    // 20.
    static std::size_t tagLimitOf(Type type);
    std::size_t tagLimit() const { return tagLimitOf(type()); }

    const UserObjectId& userObjectId() const { return m_userObjectId; }
    void setUserObjectId(const UserObjectId& userId) { m_userObjectId = userId; }
    QString getUserName() const { return m_userObjectId.name(); }
    void setUserName(const QString& name) { m_userObjectId.setName(name); }
    bool isEnabled() const { return m_enabled; }
    void setEnabled(bool enabled) { m_enabled = enabled; }
    // The time after which the active tag returns to the default tag; 0 for never.
    std::chrono::seconds getTimeout() const { return std::chrono::seconds(m_timeout); }
    void setTimeout(std::chrono::seconds timeout);
    // The fade for lighting changes when the active tag changes, kept in hundredths of a second:
    // a setting is truncated to 10 ms.
    std::chrono::milliseconds getFadeTime() const;
    void setFadeTime(std::chrono::milliseconds fadeTime);
    SceneRecallType getRecallType() const { return m_recallType; }
    void setRecallType(SceneRecallType recallType) { m_recallType = recallType; }
    std::uint32_t getColour() const { return m_colour; }
    void setColour(std::uint32_t colour) { m_colour = colour; }
    bool canControlPanelEdit() const { return m_editableByControlPanel; }
    void setEditableByControlPanel(bool editable) { m_editableByControlPanel = editable; }
    bool canCalendarEdit() const { return m_editableByCalendar; }
    void setEditableByCalendar(bool editable) { m_editableByCalendar = editable; }
    bool isDefaultTagVisibleOnSchedule() const { return m_defaultTagVisibleOnSchedule; }
    void setDefaultTagVisibleOnSchedule(bool visible) { m_defaultTagVisibleOnSchedule = visible; }

    // The tag ids in order; an id may stand in the list more than once.
    const std::vector<std::uint32_t>& tagIds() const { return m_tagIds; }
    void setTagIds(const std::vector<std::uint32_t>& tagIds) { m_tagIds = tagIds; }
    std::size_t tagCount() const { return m_tagIds.size(); }
    // The first tag when the set has a default tag and any tag, else -1.
    std::uint32_t defaultTag() const;
    // -1 past the end.
    std::uint32_t tagAt(std::uint32_t index) const;
    // Inserts before position index (0 to the tag count); -1, or an index outside that range,
    // appends.
    void insertTag(std::uint32_t tagId, int index);
    // Removes the first copy of the id and answers the position it had; -1 when absent.
    int removeTag(std::uint32_t tagId);
    // Moves the tag at position from so that it stands before the tag that was at position to
    // (to may be the tag count, the end) and answers its new position and that position plus
    // one. To equal to from or from + 1 moves nothing; positions outside the list answer
    // (-1, -1).
    std::pair<int, int> moveTag(int from, int to);

    // The base form: block 441, the flags and times, the colour (from version 361), the tag
    // list and the default-tag-visible flag (from version 735). Archives up to version 433 kept
    // the fade in whole seconds.
    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    TagSet* clone() const override;

protected:
    // A count held in a stored u32: negative counts become 0, larger ones the largest u32.
    static std::uint32_t storedWord(std::int64_t count);

private:
    UserObjectId m_userObjectId;
    bool m_enabled = true;
    std::uint32_t m_timeout = 0;
    std::uint32_t m_fadeTime = 0;
    SceneRecallType m_recallType = SceneRecallResetAllLevels;
    std::uint32_t m_colour = 0;
    bool m_editableByControlPanel = true;
    bool m_editableByCalendar = true;
    bool m_defaultTagVisibleOnSchedule = false;
    std::vector<std::uint32_t> m_tagIds;
};

template <> inline Archive::ArrayId getArrayIdForType<TagSet>()
{
    return 46;
}
