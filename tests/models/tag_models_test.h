// A real engine on a new project with the tag models registered: tag-set and tag commits are
// delivered to the engine in the order a test asks (sets first or tags first), and helpers make
// tag sets and tags inside a commit with their usage records, as the tag commands do.
#pragma once

#include <QColor>

#include "item_model_engine_test.h"

#include "models/tags/engine_tag_model.h"
#include "models/tags/tag_model.h"

#include "appengine/usage_tracker.h"

#include "model/tag.h"
#include "model/tag_set.h"

#include "archive/array_change_signal.h"
#include "archive/object_ptr.h"

#include <QAbstractItemModelTester>

#include <algorithm>
#include <memory>
#include <vector>

namespace TagModelTest {

constexpr Archive::ArrayId tagSetArray = 46;
constexpr Archive::ArrayId tagArray = 47;

class TagModelsTest : public ItemModelTest::ItemModelEngineTest
{
protected:
    void registerServices() override
    {
        ItemModelEngineTest::registerServices();
        registerTagEngineServices();
    }

    void SetUp() override
    {
        ItemModelEngineTest::SetUp();
        activateWatched();
        for (const Archive::ArrayId arrayId : {tagSetArray, tagArray}) {
            auto transponder = std::make_unique<Archive::ArrayTransponder>(arrayId, 0);
            transponder->callback = [this](const Archive::ArrayChangeSignal& signal) {
                pending.push_back(signal);
            };
            transponders.push_back(std::move(transponder));
        }
        model = engineTagModel(*engine);
        ASSERT_NE(model, nullptr);
        tester = std::make_unique<QAbstractItemModelTester>(
            model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    }

    void TearDown() override
    {
        tester.reset();
        ItemModelEngineTest::TearDown();
    }

    // One commit; its changes of arrays 46 and 47 reach the engine in the order asked.
    template <class F> void commit(F&& change, bool tagsFirst = false)
    {
        pending.clear();
        edit(std::forward<F>(change));
        deliver(tagsFirst);
    }

    // Hands the changes collected since the last delivery to the engine.
    void deliver(bool tagsFirst = false)
    {
        QCoreApplication::processEvents();
        std::stable_sort(
            pending.begin(), pending.end(), [tagsFirst](const auto& left, const auto& right) {
                return tagsFirst ? left.arrayId > right.arrayId : left.arrayId < right.arrayId;
            });
        const std::vector<Archive::ArrayChangeSignal> batch = std::move(pending);
        pending.clear();
        for (const Archive::ArrayChangeSignal& signal : batch) {
            if (signal.arrayId == tagSetArray)
                engine->onTagSetsChanged(signal);
            else
                engine->onTagsChanged(signal);
        }
    }

    // Inside a commit: a set of the class with its number and name.
    template <class SetClass> static std::uint32_t addSet(const QString& name, std::uint32_t number)
    {
        auto tagSet = Archive::ObjectPtr<SetClass>::create();
        tagSet->setUserObjectId(UserObjectId(number, name));
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(tagSetArray, id, tagSet);
        UsageTracker::addTagSet(*tagSet);
        return id;
    }

    // Inside a commit: a tag of the class appended to the set, with its number and name.
    template <class TagClass = Tag>
    static Archive::ObjectPtr<TagClass> addTag(std::uint32_t setId, const QString& name,
                                               std::uint32_t number)
    {
        auto tag = Archive::ObjectPtr<TagClass>::create();
        tag->setUserObjectId(UserObjectId(number, name));
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(tagArray, id, tag);
        Archive::editObject<TagSet>(setId)->insertTag(id, -1);
        UsageTracker::addTag(*tag, setId);
        return tag;
    }

    static void renameTag(std::uint32_t tagId, const QString& name)
    {
        Archive::editObject<Tag>(tagId)->setUserName(name);
    }

    static void removeTag(std::uint32_t setId, std::uint32_t tagId)
    {
        Archive::editObject<TagSet>(setId)->removeTag(tagId);
        const auto tag = Archive::ConstObjectPtr<Tag>::findCurrent(tagId);
        UsageTracker::removeTag(*tag);
        Archive::removeObject(tagArray, tag);
    }

    // The display texts of the children of the root row (or of the root's rows).
    static QStringList texts(const QAbstractItemModel& shown, const QModelIndex& parent = {})
    {
        QStringList result;
        for (int row = 0; row < shown.rowCount(parent); ++row)
            result << shown.index(row, 0, parent).data().toString();
        return result;
    }

    TagModel* model = nullptr;
    std::unique_ptr<QAbstractItemModelTester> tester;
    std::vector<Archive::ArrayChangeSignal> pending;
};

} // namespace TagModelTest
