// The scene editor's quick selections over a real engine's selection: the element capabilities
// behind "Intensity", "CCT" and "Colour", odd and even effect orders, the random half with a
// fixed seed beside the standard library's own draws, invert, and that nothing outside the
// editable sets is ever selected.
#include "canvas_input_test.h"

#include "plan/editable_fixture_selector.h"

#include "model/fixture_element.h"

#include "archive/object_iterator.h"

#include <QAction>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace TovikPlanSceneTest;

namespace {

using Ids = std::vector<Archive::ObjectId>;

constexpr std::uint32_t intensityKind = 0;
constexpr std::uint32_t cctKind = 4;

class EditableFixtureSelectorTest : public CanvasInputTest
{
protected:
    // Fixtures of one element each, in space 1: plain intensity, intensity with colour mixing,
    // intensity with colour temperature, colour by hue tables, and one without controls. Their
    // effect orders are 1, 2, 0, 7 and 4; C (root space) is not editable.
    void SetUp() override
    {
        CanvasInputTest::SetUp();
        buildCanvas();
        edit([this] {
            plain = addFixture(QStringLiteral("Plain"), 1, {intensityKind});
            mixed = addFixture(QStringLiteral("Mixed"), 1, {intensityKind}, 0x0001);
            white = addFixture(QStringLiteral("White"), 1, {intensityKind, cctKind});
            hue = addFixture(QStringLiteral("Hue"), 1, {}, 0x1000);
            bare = addFixture(QStringLiteral("Bare"), 1, {});
            int at = 0;
            for (const auto& [id, order] :
                 {std::pair{plain, 1}, {mixed, 2}, {white, 0}, {hue, 7}, {bare, 4}}) {
                Archive::ObjectPtr<Fixture>::edit(id)->setEffectOrder(std::uint32_t(order));
                addInstance(id, 1, QPointF(20 + 40 * at++, 200));
            }
        });
        for (const Archive::ObjectId id : {plain, mixed, white, hue, bare}) {
            sceneEditor->fixtures.set(id);
            sceneEditor->elements.set(elementOf(id));
        }
        selector = std::make_unique<EditableFixtureSelector>(*engine);
    }

    void TearDown() override
    {
        selector.reset();
        CanvasInputTest::TearDown();
    }

    static Archive::ObjectId elementOf(Archive::ObjectId fixtureId)
    {
        Archive::ObjectIterator<FixtureElement> it;
        while (it.next())
            if (it.get()->fixtureId() == fixtureId)
                return it.id();
        return Archive::INVALID_OBJECT;
    }
    Ids elementsOf(const Ids& fixtures)
    {
        Ids elements;
        for (const Archive::ObjectId id : fixtures)
            elements.push_back(elementOf(id));
        std::sort(elements.begin(), elements.end());
        return elements;
    }
    void trigger(EditableFixtureSelector::Command command) { selector->action(command)->trigger(); }

    std::unique_ptr<EditableFixtureSelector> selector;
    Archive::ObjectId plain = 0, mixed = 0, white = 0, hue = 0, bare = 0;
};

TEST_F(EditableFixtureSelectorTest, CapabilitiesComeFromTheElementDefinition)
{
    const std::pair<Archive::ObjectId*, int> cases[] = {
        {&plain, 1}, {&mixed, 5}, {&white, 3}, {&hue, 4}, {&bare, 0}};
    for (const auto& [fixture, capabilities] : cases)
        EXPECT_EQ(EditableFixtureSelector::elementCapabilities(elementOf(*fixture)), capabilities)
            << *fixture;
    EXPECT_EQ(EditableFixtureSelector::elementCapabilities(1999), 0);
    EXPECT_EQ(EditableFixtureSelector::elementCapabilities(0xFFFFFFFFu), 0);
}

TEST_F(EditableFixtureSelectorTest, TheControlFiltersSelectElements)
{
    trigger(EditableFixtureSelector::Intensity);
    EXPECT_EQ(selectedIds(3), elementsOf({plain})) << "intensity with colour is left out";
    trigger(EditableFixtureSelector::Colour);
    EXPECT_EQ(selectedIds(3), elementsOf({mixed, hue}));
    trigger(EditableFixtureSelector::Cct);
    EXPECT_EQ(selectedIds(3), elementsOf({white}));
}

TEST_F(EditableFixtureSelectorTest, OddAndEvenCoverTheEditableFixturesWithZeroEven)
{
    trigger(EditableFixtureSelector::SelectOdd);
    EXPECT_EQ(selectedIds(2), (Ids{plain, hue}));
    trigger(EditableFixtureSelector::SelectEven);
    EXPECT_EQ(selectedIds(2), (Ids{mixed, white, bare}));
    trigger(EditableFixtureSelector::SelectAll);
    EXPECT_EQ(selectedIds(2), (Ids{plain, mixed, white, hue, bare})) << "C is not editable";
    trigger(EditableFixtureSelector::SelectNone);
    EXPECT_TRUE(selectedIds(2).empty());
    EXPECT_TRUE(selectedIds(3).empty());
}

TEST_F(EditableFixtureSelectorTest, InvertTurnsNothingIntoAllAndAllIntoNothing)
{
    trigger(EditableFixtureSelector::InvertSelection);
    EXPECT_EQ(selectedIds(3), elementsOf({plain, mixed, white, hue, bare}));
    trigger(EditableFixtureSelector::InvertSelection);
    EXPECT_TRUE(selectedIds(3).empty());
    selection().selectFixtureElement(elementOf(mixed), 5);
    selection().selectFixture(fixtureC, 1);
    trigger(EditableFixtureSelector::InvertSelection);
    EXPECT_EQ(selectedIds(3), elementsOf({plain, white, hue, bare}));
    EXPECT_FALSE(selection().isSelected(3, elementOf(fixtureC))) << "C is not editable";
}

TEST_F(EditableFixtureSelectorTest, TheRandomHalfKeepsTheLargerHalfOfTheEditableElements)
{
    std::uint32_t seed = 1;
    selector->setSeedSource([&seed] { return seed++; });
    for (int run = 0; run < 20; ++run) {
        trigger(EditableFixtureSelector::SelectRandom);
        const Ids kept = selectedIds(3);
        EXPECT_EQ(kept.size(), 3u) << "ceil(5 / 2)";
        for (const Archive::ObjectId id : kept)
            EXPECT_TRUE(sceneEditor->elements.test(id));
    }
    // The same seed, the same half as the standard generator's own canonical draws give.
    seed = 77;
    trigger(EditableFixtureSelector::SelectRandom);
    std::mt19937 generator(77);
    bitvector expected = sceneEditor->elements;
    std::size_t drop = 2, i = 0;
    for (auto id = expected.find_first(); id != bitvector::npos && drop > 0; ++i) {
        const auto next = expected.find_next(id);
        if (double(drop) / double(5 - i) > std::generate_canonical<double, 53>(generator)) {
            expected.reset(id);
            --drop;
        }
        id = next;
    }
    bitvector selected = selection().selection(3);
    selected.resize(expected.size());
    EXPECT_EQ(selected, expected);

    // Three editable elements keep two; one changes nothing.
    sceneEditor->elements.reset();
    for (const Archive::ObjectId id : {plain, mixed, white})
        sceneEditor->elements.set(elementOf(id));
    trigger(EditableFixtureSelector::SelectRandom);
    EXPECT_EQ(selectedIds(3).size(), 2u);
    sceneEditor->elements.reset();
    sceneEditor->elements.set(elementOf(hue));
    const Ids before = selectedIds(3);
    trigger(EditableFixtureSelector::SelectRandom);
    EXPECT_EQ(selectedIds(3), before);
}

TEST(EditableFixtureSelectorDraws, TheDrawIsTheStandardCanonicalOneAndStaysBelowOne)
{
    std::mt19937 reference;
    reference.discard(9999);
    EXPECT_EQ(reference(), 4123659995u) << "the standard's check value of mt19937";

    std::mt19937 canonical(2024), outputs(2024);
    for (int draw = 0; draw < 10000; ++draw) {
        const std::uint32_t a = outputs();
        const std::uint32_t b = outputs();
        ASSERT_EQ(EditableFixtureSelector::unitDraw(a, b),
                  (std::generate_canonical<double, 53>(canonical)))
            << draw;
    }
    EXPECT_LT(EditableFixtureSelector::unitDraw(0xFFFFFFFFu, 0xFFFFFFFFu), 1.0);
    EXPECT_EQ(EditableFixtureSelector::unitDraw(0xFFFFFFFFu, 0xFFFFFFFFu),
              std::nextafter(1.0, 0.0));
    EXPECT_EQ(EditableFixtureSelector::unitDraw(0, 0), 0.0);
}

TEST(EditableFixtureSelectorDraws, ExactlyHalfTheMembersDropForEverySize)
{
    std::mt19937 generator(5);
    for (std::size_t n = 0; n < 40; ++n) {
        bitvector members(100);
        for (std::size_t k = 0; k < n; ++k)
            members.set(2 * k + 1);
        const bitvector kept = EditableFixtureSelector::randomHalf(members, generator);
        EXPECT_EQ(kept.count(), n < 2 ? n : n - n / 2) << n;
        EXPECT_TRUE(kept.is_subset_of(members));
    }
}

TEST_F(EditableFixtureSelectorTest, TheActionsCarryTheirTextsInOrder)
{
    const char* const texts[] = {"Select none", "Select all",    "Select odd",
                                 "Select even", "Select random", "Intensity",
                                 "CCT",         "Colour",        "Invert selection"};
    for (int command = 0; command < EditableFixtureSelector::CommandCount; ++command)
        EXPECT_EQ(selector->action(EditableFixtureSelector::Command(command))->text(),
                  QString::fromLatin1(texts[command]));
    EXPECT_EQ(selector->action(EditableFixtureSelector::SelectRandom)->toolTip(),
              QStringLiteral("Randomly select half the fixtures in the space"));
    EXPECT_EQ(selector->findChildren<QAction*>().size(), 9);
}

} // namespace
