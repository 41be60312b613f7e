// The advance transform widgets over a project with spaces, scenes and tag sets: candidates by
// user number or set order, the custom list written only on user changes, texts with the name of
// the output's space or tag set.
#include "../scene_tagging_test.h"
#include "transform_widget_loading.h"

#include "helpers/interactions/integration_binding_editor.h"
#include "helpers/interactions/transforms/scene_advance_transform_widget.h"
#include "helpers/interactions/transforms/tag_advance_transform_widget.h"

#include "widgets/object_card.h"
#include "widgets/object_id_subset_widget.h"
#include "widgets/tovik_segmented_control.h"

#include "model/integrations/scene_advance_transform_definition.h"
#include "model/integrations/tag_advance_transform_definition.h"
#include "model/integrations/tessaro_integration.h"

#include <QApplication>

namespace {

using Ids = std::vector<std::uint32_t>;

// Reaches a card as its own painting and button do: the title it draws, and the action that
// moves its id into or out of the subset.
struct CardAccess : ObjectCard
{
    static void press(ObjectCard* card) { (card->*(&CardAccess::actionPressed))(0); }
    static QString title(const ObjectCard* card)
    {
        CardStyle style;
        (card->*(&CardAccess::initCardStyle))(style);
        return style.title;
    }
};

class AdvanceTransformWidgetsTest : public SceneTaggingTest::SceneTaggingTest
{
protected:
    void SetUp() override
    {
        SceneTaggingTest::SetUp();
        // Two more scenes in the hall: one repeats the number of scene 1, one sorts last.
        commit([this] {
            sameNumber = addScene(1, spaceA, Scene::Static);
            late = addScene(9, spaceA, Scene::Static);
            early = addScene(0, spaceA, Scene::Static);
        });
        editor = std::make_unique<IntegrationBindingEditor>(*engine);
    }
    void TearDown() override
    {
        editor.reset();
        SceneTaggingTest::TearDown();
    }
    template <typename Definition>
    std::shared_ptr<Definition> load(IntegrationTransformPropertiesWidget& widget,
                                     const IntegrationPropertyKey& sink,
                                     std::unique_ptr<Definition> definition)
    {
        editor->setSink(sink);
        return InteractionsTest::loadTransform(*editor, widget, std::move(definition));
    }
    static IntegrationPropertyKey space(std::uint32_t id)
    {
        return {TessaroIntegration::ActiveScene, 45, id, 0};
    }
    static IntegrationPropertyKey tagSet(std::uint32_t id)
    {
        return {TessaroIntegration::ActiveTag, 46, id, 0};
    }
    static TovikSegmentedControl* content(QWidget& widget)
    {
        return widget.findChildren<TovikSegmentedControl*>().at(1);
    }
    static QStringList texts(const SegmentedControl* segments)
    {
        QStringList result;
        for (int i = 0; i < segments->count(); ++i)
            result << segments->itemText(i);
        return result;
    }
    static ObjectCard* cardOf(QWidget& widget, std::uint32_t id)
    {
        QApplication::processEvents();
        for (QFrame* frame : widget.findChildren<QFrame*>())
            if (auto* card = dynamic_cast<ObjectCard*>(frame))
                if (card->objectId == id && card->isVisibleTo(&widget))
                    return card;
        return nullptr;
    }

    std::unique_ptr<IntegrationBindingEditor> editor;
    Archive::ObjectId sameNumber = 0, late = 0, early = 0;
};

} // namespace

TEST_F(AdvanceTransformWidgetsTest, ScenesOfASpaceByNumberWithTheLowerIdOfEqualNumbers)
{
    EXPECT_EQ(SceneAdvanceTransformWidget::scenesOfSpace(spaceA),
              (Ids{early, scene1, scene2, late}));
    EXPECT_EQ(SceneAdvanceTransformWidget::scenesOfSpace(spaceB), (Ids{scene3, offScene}));
    EXPECT_TRUE(SceneAdvanceTransformWidget::scenesOfSpace(spaceEmpty).empty());
}

TEST_F(AdvanceTransformWidgetsTest, WithoutASpaceOrTagSetTheListsAreEmptyAndNothingIsWritten)
{
    SceneAdvanceTransformWidget scenes;
    auto stored = std::make_unique<SceneAdvanceTransformDefinition>();
    stored->setContent(SceneAdvanceTransformDefinition::Content::Custom);
    stored->setMode(SceneAdvanceTransformDefinition::Mode::Random);
    stored->setScenes({scene2});
    auto scene = load(scenes, tagSet(mood), std::move(stored));
    EXPECT_EQ(texts(content(scenes)),
              (QStringList{"All scenes in ", "All scenes in  except Off", "Custom"}));
    EXPECT_EQ(content(scenes)->currentIndex(), 2);
    EXPECT_EQ(scene->scenes(), (Ids{scene2}));
    EXPECT_EQ(scene->mode(), SceneAdvanceTransformDefinition::Mode::Random);
    EXPECT_EQ(cardOf(scenes, scene2), nullptr);

    editor = std::make_unique<IntegrationBindingEditor>(*engine);
    TagAdvanceTransformWidget tags;
    auto storedTags = std::make_unique<TagAdvanceTransformDefinition>();
    storedTags->setContent(TagAdvanceTransformDefinition::Content::Custom);
    storedTags->setTags({busy});
    auto tag = load(tags, space(spaceA), std::move(storedTags));
    EXPECT_EQ(texts(content(tags)), (QStringList{"All tags in ", "Custom"}));
    EXPECT_EQ(tag->tags(), (Ids{busy}));
    EXPECT_EQ(cardOf(tags, busy), nullptr);
}

TEST_F(AdvanceTransformWidgetsTest, CustomStoresEveryCandidateLeavingEmptiesReturningRestores)
{
    SceneAdvanceTransformWidget widget;
    auto definition =
        load(widget, space(spaceA), std::make_unique<SceneAdvanceTransformDefinition>());
    EXPECT_EQ(texts(content(widget)),
              (QStringList{"All scenes in Hall", "All scenes in Hall except Off", "Custom"}));
    auto* subsetWidget = widget.findChild<ObjectIdSubsetWidget*>();
    EXPECT_FALSE(subsetWidget->isVisibleTo(&widget));
    EXPECT_TRUE(definition->scenes().empty());

    content(widget)->setCurrentIndex(2);
    EXPECT_EQ(definition->content(), SceneAdvanceTransformDefinition::Content::Custom);
    EXPECT_EQ(definition->scenes(), (Ids{early, scene1, scene2, late}));
    EXPECT_TRUE(subsetWidget->isVisibleTo(&widget));

    // Removing one card rewrites the whole list without it.
    ObjectCard* card = cardOf(widget, scene1);
    ASSERT_TRUE(card);
    CardAccess::press(card);
    EXPECT_EQ(definition->scenes(), (Ids{early, scene2, late}));

    content(widget)->setCurrentIndex(1);
    EXPECT_EQ(definition->content(), SceneAdvanceTransformDefinition::Content::AllScenesExceptOff);
    EXPECT_TRUE(definition->scenes().empty());
    EXPECT_FALSE(subsetWidget->isVisibleTo(&widget));
    content(widget)->setCurrentIndex(2);
    EXPECT_EQ(definition->scenes(), (Ids{early, scene2, late}));

    widget.findChildren<TovikSegmentedControl*>().at(0)->setCurrentIndex(1);
    EXPECT_EQ(definition->mode(), SceneAdvanceTransformDefinition::Mode::Random);
}

TEST_F(AdvanceTransformWidgetsTest, LoadingShowsTheStoredListAndTheTagSetsOrder)
{
    TagAdvanceTransformWidget widget;
    auto stored = std::make_unique<TagAdvanceTransformDefinition>();
    stored->setMode(TagAdvanceTransformDefinition::Mode::Random);
    auto definition = load(widget, tagSet(mood), std::move(stored));
    EXPECT_EQ(texts(content(widget)), (QStringList{"All tags in Mood", "Custom"}));
    EXPECT_EQ(widget.findChildren<TovikSegmentedControl*>().at(0)->currentIndex(), 1);
    EXPECT_EQ(content(widget)->currentIndex(), 0);
    content(widget)->setCurrentIndex(1);
    EXPECT_EQ(definition->tags(), (Ids{calm, busy}));
    ObjectCard* card = cardOf(widget, calm);
    ASSERT_TRUE(card);
    CardAccess::press(card);
    EXPECT_EQ(definition->tags(), (Ids{busy}));
    content(widget)->setCurrentIndex(0);
    EXPECT_TRUE(definition->tags().empty());
}

TEST_F(AdvanceTransformWidgetsTest, ARenamedSceneKeepsItsNameUntilTheNextLoad)
{
    SceneAdvanceTransformWidget widget;
    auto stored = std::make_unique<SceneAdvanceTransformDefinition>();
    stored->setContent(SceneAdvanceTransformDefinition::Content::Custom);
    stored->setScenes({scene2, scene1});
    auto definition = load(widget, space(spaceA), std::move(stored));
    ObjectCard* card = cardOf(widget, scene2);
    ASSERT_TRUE(card);
    const QString before = CardAccess::title(card);
    EXPECT_FALSE(before.isEmpty());
    edit([this] {
        auto scene = Archive::editObject<Scene>(scene2);
        scene->setUserName("Renamed");
    });
    card = cardOf(widget, scene2);
    ASSERT_TRUE(card);
    EXPECT_EQ(CardAccess::title(card), before);
    EXPECT_EQ(definition->scenes(), (Ids{scene2, scene1}));
    widget.loadFromEditor(*editor);
    card = cardOf(widget, scene2);
    ASSERT_TRUE(card);
    EXPECT_EQ(CardAccess::title(card), QStringLiteral("Renamed"));
}
