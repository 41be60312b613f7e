// The behaviour page of a new tag set: the seven cards in order with their kinds, all enabled
// in an empty project, the rotary dial disabled while one exists and enabled again after it is
// deleted, the custom limit at 40, and a language change keeping availability.
#include "../models/tag_models_test.h"

#include "helpers/configure_tags/select_behaviour_page.h"

#include "widgets/card_button.h"

#include "model/custom_tag_set.h"
#include "model/rotary_dial_tag_set.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSignalSpy>

#include <memory>

namespace {

using TagModelTest::TagModelsTest;

class SelectBehaviourPageTest : public TagModelsTest
{
protected:
    void SetUp() override
    {
        TagModelsTest::SetUp();
        helper = std::make_unique<QWidget>();
        page = new SelectBehaviourPage(helper.get());
    }
    void TearDown() override
    {
        helper.reset();
        TagModelsTest::TearDown();
    }
    CardButton* card(TagSet::Type kind) const
    {
        return page->optionButton(QVariant::fromValue(kind));
    }
    QString detail(TagSet::Type kind) const { return card(kind)->cardStyle().detail; }
    void addCustomSets(int count)
    {
        commit([&] {
            for (int n = 0; n < count; ++n)
                addSet<CustomTagSet>(QStringLiteral("Custom"), static_cast<std::uint32_t>(n + 10));
        });
    }

    std::unique_ptr<QWidget> helper;
    SelectBehaviourPage* page = nullptr;
};

TEST_F(SelectBehaviourPageTest, SevenEnabledCardsInAnEmptyProject)
{
    page->enter();
    EXPECT_EQ(page->optionCount(), 7);
    const std::pair<TagSet::Type, const char*> expected[] = {
        {TagSet::Type::DayNight, "Day or night"},
        {TagSet::Type::TwentyFourHourRhythm, "24-hour rhythm"},
        {TagSet::Type::OpeningTimes, "Opening times"},
        {TagSet::Type::TypeOfDay, "Type of day"},
        {TagSet::Type::Season, "Season"},
        {TagSet::Type::RotaryDial, "Rotary dial"},
        {TagSet::Type::Custom, "Custom"}};
    for (const auto& [kind, caption] : expected) {
        CardButton* button = card(kind);
        ASSERT_NE(button, nullptr) << caption;
        EXPECT_TRUE(button->isEnabled()) << caption;
        EXPECT_EQ(button->text(), QString::fromLatin1(caption));
        EXPECT_FALSE(detail(kind).isEmpty()) << caption;
        EXPECT_NE(detail(kind), QStringLiteral("Already added to the project"));
        EXPECT_TRUE(page->availableKinds().test(static_cast<std::size_t>(kind)));
    }
    EXPECT_FALSE(card(TagSet::Type::Occupancy));
    EXPECT_FALSE(card(TagSet::Type::Emergency));
}

TEST_F(SelectBehaviourPageTest, OneRotaryDialAtMostAndFortyCustomSets)
{
    std::uint32_t dial = Archive::INVALID_OBJECT;
    commit([&] { dial = addSet<RotaryDialTagSet>(QStringLiteral("Dial"), 1); });
    addCustomSets(39);
    page->enter();
    EXPECT_FALSE(card(TagSet::Type::RotaryDial)->isEnabled());
    EXPECT_EQ(detail(TagSet::Type::RotaryDial), QStringLiteral("Already added to the project"));
    EXPECT_TRUE(card(TagSet::Type::Custom)->isEnabled());

    commit([&] {
        const auto set = Archive::ConstObjectPtr<TagSet>::findCurrent(dial);
        UsageTracker::removeTagSet(*set);
        Archive::removeObject(TagModelTest::tagSetArray, set);
    });
    addCustomSets(1);
    // Counted again only when the page is entered.
    EXPECT_FALSE(card(TagSet::Type::RotaryDial)->isEnabled());
    page->enter();
    EXPECT_TRUE(card(TagSet::Type::RotaryDial)->isEnabled());
    EXPECT_NE(detail(TagSet::Type::RotaryDial), QStringLiteral("Already added to the project"));
    EXPECT_FALSE(card(TagSet::Type::Custom)->isEnabled());
    EXPECT_EQ(detail(TagSet::Type::Custom), QStringLiteral("Already added to the project"));

    // A language change translates again without counting.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(page, &change);
    EXPECT_FALSE(card(TagSet::Type::Custom)->isEnabled());
    EXPECT_EQ(detail(TagSet::Type::Custom), QStringLiteral("Already added to the project"));
    EXPECT_TRUE(card(TagSet::Type::RotaryDial)->isEnabled());
}

TEST_F(SelectBehaviourPageTest, CardsCarryTheirKind)
{
    page->enter();
    QSignalSpy activated(page, &HelperMenuPage::activated);
    card(TagSet::Type::Season)->click();
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(activated[0][0].value<TagSet::Type>(), TagSet::Type::Season);
    EXPECT_STREQ(activated[0][0].typeName(), "TagSet::Type");
}

} // namespace
