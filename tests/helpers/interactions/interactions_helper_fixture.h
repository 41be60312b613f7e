// The interactions helper on an activated project with two spaces of three scenes each, an
// Occupancy, an Emergency and a custom tag set, and the controller's ports: the endpoint library
// rebuilt over them, the scene and tag models fed by the commits, and a click on a list row.
#pragma once

#include "interactions_project_test.h"

#include "helpers/interactions/configure_integration_bindings_helper.h"

#include "models/item_model_engine_services.h"
#include "models/tags/engine_tag_model.h"

#include "playback/tag_test_project.h"

#include "widgets/util/helper/helper_list_page.h"

#include "appengine/usage_tracker.h"

#include "model/custom_tag_set.h"
#include "model/emergency_tag_set.h"
#include "model/integrations/integration_property_library.h"
#include "model/occupancy_tag_set.h"
#include "model/programming/scene.h"

#include "archive/array_transponder.h"
#include "archive/object_iterator.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QListView>
#include <QTest>

#include <algorithm>

#include <memory>
#include <vector>

namespace InteractionsTest {

class InteractionsHelperTest : public InteractionsProjectTest
{
protected:
    static constexpr Archive::ObjectId hall = 2, bar = 10;
    static constexpr Archive::ObjectId occupancy = 30, emergency = 31, mood = 32;

    void registerServices() override
    {
        InteractionsProjectTest::registerServices();
        registerItemModelEngineServices();
        registerTagEngineServices();
    }
    void SetUp() override
    {
        InteractionsProjectTest::SetUp();
        TovikAppEngine* owner = engine.get();
        watch(53, [owner](const Archive::ArrayChangeSignal& s) {
            owner->onIntegrationBindingsChanged(s);
        });
        watch(48, [owner](const Archive::ArrayChangeSignal& s) { owner->onScenesChanged(s); });
        // Tag sets reach the tag model before their tags, as the application delivers them.
        for (const Archive::ArrayId arrayId : {46, 47})
            watch(arrayId,
                  [this](const Archive::ArrayChangeSignal& s) { tagChanges.push_back(s); });
        const int dbId = project->databaseId();
        {
            Archive::EditTransaction transaction(dbId);
            UsageTracker::ensureUsageRecords(dbId);
            TagProject::addSpace(dbId, hall, Archive::INVALID_OBJECT);
            TagProject::addSpace(dbId, bar, Archive::INVALID_OBJECT);
            TagProject::addTagSet<OccupancyTagSet>(dbId, occupancy, {300, 301});
            TagProject::addTagSet<EmergencyTagSet>(dbId, emergency, {310, 311});
            TagProject::addTagSet<CustomTagSet>(dbId, mood, {320, 321, 322});
            for (const Archive::ObjectId set : {occupancy, emergency, mood}) {
                const auto tagSet = Archive::ConstObjectPtr<TagSet>::findCurrent(set, dbId);
                UsageTracker::addTagSet(*tagSet);
                for (const std::uint32_t tag : tagSet->tagIds())
                    UsageTracker::addTag(*Archive::ConstObjectPtr<Tag>::findCurrent(tag, dbId),
                                         set);
            }
            for (std::uint32_t i = 0; i < 6; ++i) {
                const Archive::ObjectId id = 100 + i;
                TagProject::addScene(dbId, id, i < 3 ? hall : bar, {});
                UsageTracker::addScene(*Archive::ConstObjectPtr<Scene>::findCurrent(id, dbId));
            }
            transaction.commit();
        }
        QApplication::processEvents();
        std::stable_sort(tagChanges.begin(), tagChanges.end(),
                         [](const auto& a, const auto& b) { return a.arrayId < b.arrayId; });
        for (const Archive::ArrayChangeSignal& change : tagChanges) {
            if (change.arrayId == 46)
                engine->onTagSetsChanged(change);
            else
                engine->onTagsChanged(change);
        }
        tagChanges.clear();
        Archive::EditTransaction transaction(dbId);
        Archive::editObject<IntegrationPropertyLibrary>(IntegrationPropertyLibrary::fixedId, dbId)
            ->rebuild(dbId);
        transaction.commit();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        helper.reset();
        transponders.clear();
        InteractionsProjectTest::TearDown();
    }

    template <class F> void watch(Archive::ArrayId arrayId, F&& callback)
    {
        auto transponder =
            std::make_unique<Archive::ArrayTransponder>(arrayId, project->databaseId());
        transponder->callback = std::forward<F>(callback);
        transponders.push_back(std::move(transponder));
    }

    // Builds and opens the helper on its list page.
    void openHelper()
    {
        helper = std::make_unique<ConfigureIntegrationBindingsHelper>(*engine);
        helper->resize(900, 760);
        helper->open();
        QApplication::processEvents();
    }
    HelperPage* current() const { return helper->getCurrentPage(); }
    template <class Page> Page* page(HelperPageId id) const
    {
        return dynamic_cast<Page*>(helper->page(id));
    }

    // The display texts of a list page's rows, top to bottom.
    static QStringList rowTexts(const HelperListPage* list)
    {
        QStringList texts;
        const QAbstractItemModel* model = list->view()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, 0).data().toString();
        return texts;
    }
    // Clicks the row of the current list page whose text is given; false without such a row.
    bool clickRow(const QString& text)
    {
        auto* list = dynamic_cast<HelperListPage*>(current());
        if (!list)
            return false;
        QListView* view = list->view();
        const int row = rowTexts(list).indexOf(text);
        if (row < 0)
            return false;
        QApplication::processEvents();
        const QModelIndex index = view->model()->index(row, 0);
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
        QApplication::processEvents();
        return true;
    }

    std::vector<std::unique_ptr<Archive::ArrayTransponder>> transponders;
    std::vector<Archive::ArrayChangeSignal> tagChanges;
    std::unique_ptr<ConfigureIntegrationBindingsHelper> helper;
};

} // namespace InteractionsTest
