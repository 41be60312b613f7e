// The programming of a timeline scene: timed elements (each a preset instance on one or more
// targets), the look that carries the scene's base look and fade time, the length and timecode
// settings, the user rows, element names, flags, waypoint sections and a loop region. Kept in
// typed array "timeline" and edited inside the caller's transaction; the playback engine, the
// frame-array build, the editors, triggers and scripts read it.
//
// Every edit keeps the derived time index `sequence` current and records what the frame-array
// build must redo in the caller's `TimelineBuilder::Operations`. The index is not stored: the
// activation check (`checkTimelines`) builds it once after a project is opened, and until then no
// element, flag or waypoint edit may be used.
//
// Element rules: two elements that share a target never overlap, every element lasts at least
// 100 ms and all times lie on the 10 ms grid within 0 to 86,400,000 ms.
#pragma once

#include "model/programming/ab_loop_region.h"
#include "model/programming/look.h"
#include "model/programming/sequence_point.h"
#include "model/programming/timeline_builder_operations.h"
#include "model/programming/timeline_fragment.h"
#include "model/programming/timeline_markers.h"
#include "model/programming/timeline_options.h"
#include "model/programming/timeline_properties.h"
#include "model/programming/waypoint_section.h"

#include "scheduling/user_object_id.h"

#include "archive/array_id_for_type.h"
#include "archive/object_base.h"

#include "zelkor_core/containers/bitvector.h"
#include "zelkor_core/containers/sortvector.h"

#include <QString>

#include <bitset>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>
#include <vector>

class Timeline : public Archive::ObjectBase
{
public:
    using Operations = TimelineBuilder::Operations;
    using Sequence = std::map<std::int32_t, SequencePoint>;
    using Span = std::pair<std::int32_t, std::int32_t>;

    // One repaired target of an element, with the element's times before the repair.
    struct Repair
    {
        enum Kind : std::int32_t {
            StartMoved = 0,
            EndMoved = 1,
            TargetRemoved = 2,
            MissingMediaClip = 3
        };
        std::uint64_t target;
        std::int32_t presetType;
        std::int32_t start;
        std::int32_t end;
        std::int32_t kind;

        bool operator==(const Repair& other) const
        {
            return target == other.target && presetType == other.presetType &&
                   start == other.start && end == other.end && kind == other.kind;
        }
    };
    // element id -> its repairs.
    using RepairLog = std::map<std::uint32_t, std::vector<Repair>>;

    static int staticTypeCode() { return 110; }

    static constexpr std::uint32_t noElement = 0xFFFFFFFFu;
    static constexpr std::uint32_t noId = 0xFFFFFFFFu;
    static constexpr std::uint16_t noSection = 0xFFFF;
    static constexpr std::int32_t noTime = 0x7FFFFFFF;
    static constexpr std::int32_t minimumLength = 100;
    static constexpr std::int32_t maximumTime = 86400000;
    static constexpr std::int32_t minimumDuration = 100;
    static constexpr std::uint32_t elementCapacity = 16384;
    static constexpr std::uint32_t elementSlotStep = 256;
    static constexpr std::uint32_t textSlotCount = 100;
    static constexpr std::uint32_t rowLimit = 1024;

    Timeline();
    Timeline(const Timeline& other) = default;
    Timeline& operator=(const Timeline& other) = default;

    void streamIn(InStream& in) override;
    void streamOut(OutStream& out) const override;
    int typeCode() const override { return staticTypeCode(); }
    // Copies every member, the elements with their ids and order, and the object id.
    Timeline* clone() const override { return new Timeline(*this); }

    // Whole object.
    const UserObjectId& userObjectId() const { return m_userId; }
    void setUserObjectId(const UserObjectId& userId) { m_userId = userId; }
    std::uint32_t scopeWord() const { return m_scopeWord; }
    void setScopeWord(std::uint32_t word) { m_scopeWord = word; }
    bool flag() const { return m_flag; }
    void setFlag(bool flag) { m_flag = flag; }
    const TimelineProperties& properties() const { return m_properties; }
    TimelineProperties& properties() { return m_properties; }
    const TimelineOptions& options() const { return m_options; }
    TimelineOptions& options() { return m_options; }
    const Look& look() const { return m_look; }
    Look& look() { return m_look; }
    // Member by member; the scene editor writes the look under edit back with it.
    void setLook(const Look& look) { m_look = look; }

    // Rounded down to 10, then within 100 and 86,400,000.
    void setLength(std::int32_t ms);
    std::int32_t getLength() const { return m_properties.getLength(); }
    // The greatest time of the index, 0 when it is empty.
    std::int32_t getEndTime() const { return getEndTime(0); }
    // The same with the answer for an empty index (the length command fits to 1000).
    std::int32_t getEndTime(std::int32_t whenEmpty) const;
    // 24, 25 or 30 by the timecode format when the timecode source is 100 to 111, else 0.
    std::int32_t getTimecodeFrameRate() const;
    void setOptionFlag1(bool on) { setOptionBit(0x2, on); }
    void setOptionFlag2(bool on) { setOptionBit(0x4, on); }
    void setOptionFlag3(bool on) { setOptionBit(0x8, on); }

    // The look's fade time in ms.
    std::int32_t getFadeTime() const;
    // A time above 86,400,000 becomes 0 (written back). Changes the look's fade time, its DALI
    // entries' fade codes and marks time 0 when the look is not empty.
    void setFadeTime(std::int32_t& ms, Operations& ops);

    // Rows: ids from 0 upward, below 1024; the last row stays last.
    std::uint32_t addRow();
    void insertRowBeforeLast(std::uint32_t id);
    void removeRow(std::uint32_t id);
    bool isLastRow(std::uint32_t id) const;
    std::uint32_t getLastRow() const;
    const std::vector<std::uint32_t>& rows() const { return m_rows; }

    QString getElementName(std::uint32_t id) const;
    void setElementName(std::uint32_t id, const QString& name);
    const std::map<std::uint32_t, QString>& elementNames() const { return m_elementNames; }

    // Elements, read only. Ids without an element throw std::runtime_error "element doesn't
    // exist" where noted.
    std::uint32_t getElementCount() const { return m_elements.count(); }
    bool elementExists(std::uint32_t id) const { return m_elements.exists(id); }
    const TimelineFragment* findElement(std::uint32_t id) const { return m_elements.find(id); }
    const TimelineEl& getElement(std::uint32_t id) const; // throws
    TimelineEl& getElementForEdit(std::uint32_t id);      // throws
    Span getElementSpan(std::uint32_t id) const;          // throws
    // {fade-in, release}; DALI elements {their fade code's time in ms, 0}; throws.
    Span getElementTiming(std::uint32_t id) const;
    std::int32_t getElementFadeIn(std::uint32_t id) const;      // throws
    std::int32_t getElementRelease(std::uint32_t id) const;     // throws
    std::int32_t getElementType(std::uint32_t id) const;        // throws
    std::uint32_t getElementFrameArray(std::uint32_t id) const; // throws
    // (highest id + 1) bits, one per element.
    bitvector getElementIdMask() const;
    // The frame arrays of the elements that use one; ids at or above bits are left out.
    bitvector getFrameArrayMask(std::size_t bits) const;
    std::uint32_t getTextSlotElement(std::uint16_t slot) const;
    const SequencePoint* findSequencePoint(std::int32_t time) const;
    const Sequence& sequence() const { return m_sequence; }
    // Every element id: points in ascending time, ids in list order.
    void forEachElementByStart(const std::function<void(std::uint32_t)>& f) const;
    // time -> {first starting id, first ending id} of the elements that play the target
    // (0xFFFFFFFF for none).
    std::map<std::int32_t, std::pair<std::uint32_t, std::uint32_t>>
    getTargetTransitions(std::uint64_t target) const;
    bool isTargetUsed(std::uint64_t target) const;
    bool isElementFollowedOnAllTargets(std::uint32_t id) const; // throws
    // {previous, next} snap times around time among the points whose element ids (marker false)
    // or flags and waypoints (marker true) exclude refuses.
    Span findSnapTimes(std::int32_t time,
                       const std::function<bool(std::uint32_t, bool)>& exclude) const;
    // Calls f for every element in id order.
    void forEachElement(const std::function<void(const TimelineFragment&)>& f) const;

    // Element editing. Ids without an element throw "element doesn't exist".
    std::uint32_t addElement(TimelineEl& el, std::int32_t start, std::int32_t end,
                             std::int32_t fadeIn, std::int32_t release, std::uint32_t id,
                             std::uint32_t frameArray, Operations& ops);
    void removeElement(std::uint32_t id, Operations& ops);
    bool setElementStart(std::uint32_t id, std::int32_t& start, Operations& ops);
    // 0 unchanged, 1 changed, 9 changed on a Random or Chase element.
    int setElementEnd(std::uint32_t id, std::int32_t& end, Operations& ops);
    bool moveElement(std::uint32_t id, std::int32_t& start, Operations& ops);
    std::uint32_t findBlockingElement(std::uint32_t id, std::int32_t start);
    // moves: id -> requested start; afterwards id -> old start of every moved element.
    void moveElements(std::map<std::uint32_t, std::int32_t>& moves,
                      std::map<std::uint32_t, std::int32_t>& moved, std::int32_t& minStart,
                      std::int32_t& maxEnd, Operations& ops);
    void setElementPreset(std::uint32_t id, TimelineEl& el, std::uint32_t frameArray,
                          Operations& ops);
    bool setElementFadeIn(std::uint32_t id, std::int32_t& t, Operations& ops);
    bool setElementRelease(std::uint32_t id, std::int32_t& t, Operations& ops);
    void addElementTarget(std::uint32_t id, std::uint64_t target, Operations& ops);
    void removeElementTarget(std::uint32_t id, std::uint64_t target, Operations& ops);
    const TimelineFragment& setElementField6(std::uint32_t id, std::int32_t value);
    void remapElementField6(const std::map<std::uint16_t, std::int32_t>& values);
    void recordSoleTargetStarts(std::uint64_t target, Operations& ops);
    // Points the element at another frame array and records nothing (the project upgrade
    // gives shared frame arrays their own copies); throws "element doesn't exist".
    void setElementFrameArray(std::uint32_t id, std::uint32_t frameArray);

    // Flags.
    std::uint32_t addFlag(std::int32_t time, std::uint32_t id, Operations& ops);
    bool removeFlag(std::uint32_t id, Operations& ops);
    bool moveFlag(std::uint32_t id, std::int32_t time, Operations& ops);
    std::uint32_t getFlagAt(std::int32_t time) const;
    std::int32_t getFlagTime(std::uint32_t id) const;
    QString getFlagName(std::uint32_t id) const;
    void setFlagName(std::uint32_t id, const QString& name);
    const TimeMarkers& flags() const { return m_flags; }

    // Waypoints and their sections.
    std::uint16_t addWaypointSection(std::int32_t start, std::int32_t end, std::uint16_t id,
                                     Operations& ops);
    bool removeWaypointSection(std::uint16_t id, std::map<std::uint32_t, std::int32_t>& removed,
                               Operations& ops);
    void restoreWaypointSection(std::uint16_t id, const WaypointSection& section,
                                const std::map<std::uint32_t, std::int32_t>& waypoints,
                                Operations& ops);
    std::uint32_t addWaypoint(std::uint8_t byteValue, std::int16_t value, std::int32_t time,
                              std::uint16_t section, std::uint16_t index, Operations& ops);
    bool removeWaypoint(std::uint32_t code, Operations& ops);
    bool moveWaypoint(std::uint32_t code, std::int32_t time, Operations& ops);
    std::uint32_t getWaypointAt(std::int32_t time) const;
    std::int32_t getWaypointTime(std::uint32_t code) const;
    bool getWaypointSection(std::uint16_t id, WaypointSection& out) const;
    std::uint8_t getWaypointByteValue(std::uint32_t code) const;
    void setWaypointByteValue(std::uint32_t code, std::uint8_t byteValue);
    std::int16_t getWaypointValue(std::uint32_t code) const;
    void setWaypointValue(std::uint32_t code, std::int16_t value);
    std::uint16_t findSectionAt(std::int32_t time) const;
    bool findWaypointWithValues(std::uint8_t byteValue, std::int16_t value) const;
    bool overlapsSection(std::int32_t from, std::int32_t to) const;
    bool getWaypointBounds(std::uint32_t code, std::int32_t& low, std::int32_t& high) const;
    void getFreeRange(std::int32_t time, std::int32_t& low, std::int32_t& high) const;
    void setWaypoints(const TimeMarkers& waypoints,
                      const std::map<std::uint16_t, WaypointSection>& sections, Operations& ops);
    const TimeMarkers& waypoints() const { return m_waypoints; }
    const std::map<std::uint16_t, WaypointSection>& waypointSections() const { return m_sections; }

    // Loop region.
    void setLoopRegion(AbLoopRegion region, Operations& ops);
    const AbLoopRegion& loopRegion() const { return m_loopRegion; }

    // The activation check of this timeline: repairs overlapping elements and elements of
    // missing media clips, builds the index and records a full rebuild.
    void checkTimeline(int dbId, Operations& ops, RepairLog& repairs);
    // The full set of codes of the timeline, without checking it.
    void collectAllChanges(Operations& ops) const;

private:
    struct Clamp
    {
        bool mayChange;
        std::uint32_t blocker;
    };

    TimelineFragment& fragment(std::uint32_t id);
    const TimelineFragment& fragment(std::uint32_t id) const;
    void setOptionBit(std::uint32_t bit, bool on);
    bool endTimeMarksSet() const;
    bool lookHasContent() const;

    // Time index.
    void addToSequence(std::uint32_t id, std::int32_t start, std::int32_t end);
    void removeFromSequence(const TimelineFragment& element, Operations& ops);
    void moveInSequence(std::uint32_t id, bool startEnd, std::int32_t oldTime, std::int32_t newTime,
                        Operations& ops);
    void recordEndChange(std::int32_t oldEnd, bool startsAtZero, Operations& ops);
    void renewFrameArray(const TimelineFragment& element, Operations& ops);
    SequencePoint& pointAt(std::int32_t time);
    void erasePointIfEmpty(std::int32_t time);
    void setMarkerOnPoint(std::int32_t time, std::uint32_t SequencePoint::*field,
                          std::uint32_t value, Operations& ops);
    void clearMarkerOnPoint(std::int32_t time, std::uint32_t SequencePoint::*field,
                            Operations& ops);

    // Editing helpers.
    bool sharesTarget(const TimelineFragment& a, const TimelineFragment& b) const;
    bool sharesTarget(const TimelineFragment& a, std::uint32_t otherId) const;
    Clamp canMoveStart(const TimelineFragment& element, std::int32_t& t) const;
    Clamp canMoveEnd(const TimelineFragment& element, std::int32_t& t);
    void fitStepTime(TimelineFragment& element) const;
    // The slot the element's text record names when it is free, else the first free one.
    std::uint16_t takeTextSlot(const TimelineEl& el);
    void freeTextSlot(const TimelineFragment& element, Operations& ops);
    void eraseElement(std::uint32_t id);
    std::int32_t limitRelease(const TimelineFragment& element, std::int32_t release) const;

    // Stream parts.
    void readElements(InStream& in);
    void readRows(InStream& in);
    void readMarkers(InStream& in, TimeMarkers& markers);
    void writeElementNames(OutStream& out) const;

    UserObjectId m_userId;
    std::uint32_t m_scopeWord = 0xFFFFFFFFu;
    TimelineProperties m_properties;
    TimelineOptions m_options;
    bool m_flag = false;
    Look m_look;
    sortvector<TimelineFragment> m_elements{elementSlotStep, elementCapacity};
    std::map<std::uint32_t, QString> m_elementNames;
    TimeMarkers m_flags;
    std::map<std::uint32_t, QString> m_flagNames;
    TimeMarkers m_waypoints;
    std::map<std::uint16_t, WaypointSection> m_sections;
    AbLoopRegion m_loopRegion;
    std::vector<std::uint32_t> m_rows;
    Sequence m_sequence;
    std::map<std::uint16_t, std::uint32_t> m_textSlots;
    // A set bit marks a free dynamic-text slot.
    std::bitset<textSlotCount> m_freeTextSlots;
};

template <> inline Archive::ArrayId getArrayIdForType<Timeline>()
{
    return 14;
}

// The repair logs of several timelines, by timeline id.
using TimelineRepairs = std::map<std::uint32_t, Timeline::RepairLog>;

// The activation check over every timeline of the database, in array order: each timeline is
// checked into changes[its id] (its repairs, when any, into repairs[its id]) and the cue list of
// the same id is emptied.
void checkTimelines(int dbId, TimelineBuilder::OperationsMap& changes, TimelineRepairs& repairs);
