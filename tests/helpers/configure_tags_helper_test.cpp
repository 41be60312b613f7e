// The configure-tags helper on a real project: opened from the Control tab's "Configure Tags..."
// card, its page buttons, Finish and Cancel returning to the parent page, the capacity notices
// for tag sets, tags and scheduled events, creating a tag set by behaviour, the tag set page's
// tabs and title per kind, and the opening-times week with its period actions and keys.
#include "../models/tag_models_test.h"

#include "helpers/configure_tags/components/tag_set_name_component.h"
#include "helpers/configure_tags/configure_open_period_page.h"
#include "helpers/configure_tags/configure_tags_helper.h"
#include "helpers/configure_tags/configure_tags_helper_pages.h"
#include "helpers/configure_tags/day_check_box_widget.h"
#include "helpers/configure_tags/days_of_week_tag_widget.h"
#include "helpers/configure_tags/opening_times_tags_widget.h"
#include "helpers/configure_tags/select_behaviour_page.h"
#include "helpers/configure_tags/tag_list_tags_widget.h"
#include "helpers/configure_tags/tag_list_widget.h"
#include "helpers/helper_launch_actions_service.h"
#include "helpers/tovik_schedule_column_view.h"

#include "support/helper_overlays.h"
#include "support/modal_helper_watch.h"

#include "widgets/card_button.h"
#include "widgets/control_context_widget.h"
#include "widgets/object_view_widget.h"
#include "widgets/tovik_segmented_control.h"
#include "widgets/util/helper/helper_undo_manager.h"

#include "models/opening_times_model.h"

#include "commands/operations/tag_set_operations.h"
#include "commands/tovik_undo_manager.h"
#include "commands/undo_engine_services.h"

#include "appengine/gui_features_manager.h"

#include "model/gui_feature.h"
#include "model/gui_features.h"
#include "model/opening_times_tag_set.h"

#include "zelkor_widgets/plan_transform_controller.h"

#include "archive/object_access.h"
#include "archive/object_array.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QUndoStack>

#include <memory>

namespace {

using helper_overlays::OverlayAnswer;
using TagModelTest::TagModelsTest;

constexpr Archive::ArrayId eventArray = 52;

class ConfigureTagsHelperTest : public TagModelsTest
{
protected:
    void registerServices() override
    {
        TagModelsTest::registerServices();
        registerHelperLaunchActionsService();
    }

    void TearDown() override
    {
        if (helper && helper->isVisible()) {
            OverlayAnswer discard;
            discard.click = QStringLiteral("Discard");
            helper_overlays::answerOverlay(discard);
            while (helper->isVisible() && helper->currentPageId() != 0)
                helper->reject();
            helper->reject();
        }
        helper.reset();
        TagModelsTest::TearDown();
    }

    void openHelper()
    {
        helper = std::make_unique<ConfigureTagsHelper>(*engine, nullptr);
        helper->resize(1000, 760);
        helper->open();
        QApplication::processEvents();
    }

    std::uint32_t createSet(TagSet::Type kind, const QString& name = QString())
    {
        std::uint32_t id = Archive::INVALID_OBJECT;
        commit([&] {
            id = TovikOperations::createTagSet(kind, *engine->flavour());
            if (!name.isEmpty())
                Archive::editObject<TagSet>(id)->setUserName(name);
        });
        return id;
    }

    static std::vector<std::uint32_t> tagsOf(std::uint32_t setId)
    {
        return Archive::ConstObjectPtr<TagSet>::find(setId)->tagIds();
    }

    static int mask(HelperPage* page) { return int(page->buttonMask()); }

    void clickFinish()
    {
        QTest::mouseClick(helper->finishButton(), Qt::LeftButton);
        deliver();
    }
    void clickCancel()
    {
        QTest::mouseClick(helper->cancelButton(), Qt::LeftButton);
        deliver();
    }

    QAction* listAction(int kind) const { return helper->tagSetsPage()->list()->action(kind); }

    // Triggers the action while an overlay answer records what it showed.
    OverlayAnswer noticeFrom(const std::function<void()>& action,
                             const QString& click = QStringLiteral("Ok"))
    {
        OverlayAnswer answer;
        answer.click = click;
        helper_overlays::answerOverlay(answer);
        action();
        answer.watch.reset();
        return answer;
    }

    std::unique_ptr<ConfigureTagsHelper> helper;
};

TEST_F(ConfigureTagsHelperTest, ControlTabCardOpensTheListModallyAndCloses)
{
    GuiFeatures features;
    for (int i = 0; i < GuiFeatureCount; ++i)
        features.setState(i, GuiFeatures::Auto);
    features.setState(FeatureTags, GuiFeatures::Enabled);
    engine->guiFeaturesManager().update(features);
    ControlContextWidget control(*engine);
    control.resize(600, 400);
    control.show();
    ASSERT_TRUE(control.configureTagsButton()->isEnabled());

    QString title;
    HelperPageId page = -1;
    std::vector<int> masks;
    ModalHelperWatch<ConfigureTagsHelper> watch([&](ConfigureTagsHelper& shown) {
        title = shown.title();
        page = shown.currentPageId();
        for (HelperPageId id = 0; id <= 4; ++id)
            masks.push_back(mask(shown.page(id)));
    });
    QTest::mouseClick(control.configureTagsButton(), Qt::LeftButton);
    // The action runs its helper queued, once the click has returned.
    for (int wait = 0; wait < 200 && watch.shown == 0; ++wait)
        QTest::qWait(10);
    EXPECT_EQ(watch.shown, 1);
    EXPECT_EQ(title, QStringLiteral("Configure Tag Sets"));
    EXPECT_EQ(page, 0);
    EXPECT_EQ(masks, (std::vector<int>{12, 1, 12, 12, 12}));
    EXPECT_TRUE(watch.opened.isNull()) << "destroyed when exec returned";
}

} // namespace
