// Builds a new tag set of a kind with the default content of that kind: its named, numbered tags
// with their times, days and dates, the default open periods of an opening-times set, and,
// through the schedule builder, the scheduling events of the scheduled kinds. The user's tag-set
// creation and the tag sets of a new project use it. Runs inside the caller's open edit
// transaction; database errors pass through as Archive::archive_exception.
#pragma once

#include "model/tag_set.h"

// The read handle first: it brings the object access functions, which use the write handle.
#include "archive/const_object_ptr.h"
#include "archive/object_ptr.h"

#include <QCoreApplication>

class FlavourDefinition;
class Tag;

class TagSetBuilder
{
    Q_DECLARE_TR_FUNCTIONS(TagSetBuilder)

public:
    // The edition names the rotary dial's tags; the objects are added to the database.
    TagSetBuilder(const FlavourDefinition& flavour, int dbId);

    // The new set as the transaction holds it; empty for a kind without default content
    // (hardware input, the lighting-network output kind, the plain base, any other value).
    Archive::ObjectPtr<TagSet> build(TagSet::Type kind) const;

    Archive::ObjectPtr<TagSet> buildOccupancy() const;
    Archive::ObjectPtr<TagSet> buildDayNight() const;
    Archive::ObjectPtr<TagSet> buildTwentyFourHourRhythm() const;
    Archive::ObjectPtr<TagSet> buildTypeOfDay() const;
    Archive::ObjectPtr<TagSet> buildOpeningTimes() const;
    Archive::ObjectPtr<TagSet> buildEmergency() const;
    Archive::ObjectPtr<TagSet> buildSeason() const;
    Archive::ObjectPtr<TagSet> buildRotaryDial() const;
    Archive::ObjectPtr<TagSet> buildCustom() const;

    // The most programme positions a rotary-dial set gets tags for.
    static constexpr int maxRotaryDialPositions = 19;

private:
    template <class SetClass> Archive::ObjectPtr<SetClass> addTagSet() const;
    // Adds the tag, gives it the next number of the set and the name, and appends it to the set.
    template <class TagClass>
    Archive::ObjectPtr<TagClass> addTag(TagSet& tagSet, const QString& name) const;
    // Lets the schedule builder make the events of the set's tags.
    void buildEvents(const TagSet& tagSet) const;

    const FlavourDefinition& m_flavour;
    int m_dbId;
};
