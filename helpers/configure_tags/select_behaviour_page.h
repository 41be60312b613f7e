// The page on which the user picks the behaviour of a new tag set: seven cards (day or night,
// 24-hour rhythm, opening times, type of day, season, rotary dial, custom), each carrying its
// TagSet::Type. A kind whose limit of tag sets is reached (40 of a kind, one rotary dial) is
// disabled and says so; availability is counted each time the page is entered.
#pragma once

#include "widgets/util/helper/helper_menu_page.h"

#include "model/tag_set.h"

#include "zelkor_core/containers/bitvector.h"

#include <QMetaType>

Q_DECLARE_METATYPE(TagSet::Type)

class SelectBehaviourPage : public HelperMenuPage
{
    Q_OBJECT
public:
    // The most tag sets of one kind a project takes (a rotary dial only one).
    static constexpr std::uint64_t maxTagSetsOfKind = 40;

    explicit SelectBehaviourPage(QWidget* helper);
    ~SelectBehaviourPage() override;

    void enter() override;
    void retranslate() override;

    // Bit n set: a tag set of TagSet::Type n may still be added.
    const bitvector& availableKinds() const { return m_availableKinds; }

private:
    void updateAvailability(TagSet::Type kind, bool available);

    bitvector m_availableKinds;
};
