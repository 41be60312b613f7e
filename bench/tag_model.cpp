// The tag model over a project of 40 tag sets with 20 tags each, beside a QStandardItemModel
// holding the same tree, in the same run: filling it (reload against a cleared and refilled
// standard model) and one commit that renames 100 tags applied through onTagArrayChanged
// (against 100 setData calls on the same rows). Goal: the tag model at most 2x the standard
// model for both. Settings, documents and working folders live in a temporary home.
#include "models/tags/tag_model.h"

#include "tests/support/default_project_database.h"

#include "appengine/tovik_app_engine.h"
#include "appengine/usage_tracker.h"

#include "model/custom_tag_set.h"
#include "model/tag.h"
#include "project/flavour_definition.h"

#include "archive/array_change_signal.h"
#include "archive/array_transponder.h"
#include "archive/database.h"
#include "archive/edit_transaction.h"
#include "archive/object_access.h"
#include "archive/object_iterator.h"
#include "archive/object_ptr.h"

#include <QFile>
#include <QSettings>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int setCount = 40;
constexpr int tagsPerSet = 20;
constexpr int renamedTags = 100;

QString tagName(int index, int round)
{
    return QStringLiteral("Tag %1.%2").arg(index).arg(round);
}

// The engine with empty service slots and a project database of 40 sets of 20 tags (the
// project's own sets removed first), made once; two commits that rename the first 100 tags,
// kept as the change signals the engine would forward.
class TagProject
{
public:
    TagProject()
    {
        qputenv("HOME", QFile::encodeName(m_home.path()));
        QStandardPaths::setTestModeEnabled(true);
        for (auto format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, m_home.path() + "/settings");
        m_flavour = FlavourDefinition::create(QStringLiteral("veloran"), false);
        m_engine = std::make_unique<TovikAppEngine>(nullptr, m_flavour.get());
        m_dbId = createDefaultProjectDatabase(*m_flavour);
        edit([this] {
            UsageTracker::ensureUsageRecords();
            removeAll<Tag>();
            removeAll<TagSet>();
            for (int set = 0; set < setCount; ++set)
                addSet(set);
        });
        Archive::ArrayTransponder watch(47, m_dbId);
        watch.callback = [this](const Archive::ArrayChangeSignal& signal) {
            m_renames.push_back(signal);
        };
        for (int round = 1; round <= 2; ++round)
            edit([this, round] {
                for (int index = 0; index < renamedTags; ++index)
                    Archive::ObjectPtr<Tag>::edit(m_tags[std::size_t(index)])
                        ->setUserName(tagName(index, round));
            });
    }

    ~TagProject()
    {
        m_engine.reset();
        Archive::Database::destroy(m_dbId);
        Archive::Database::setDefaultId(-1);
        QStandardPaths::setTestModeEnabled(false);
    }

    const std::vector<Archive::ArrayChangeSignal>& renames() const { return m_renames; }

private:
    template <class F> void edit(F&& change)
    {
        Archive::EditTransaction transaction(m_dbId);
        change();
        transaction.commit();
    }
    template <class T> static void removeAll()
    {
        std::vector<Archive::ConstObjectPtr<T>> objects;
        Archive::ObjectIterator<T> walk = Archive::ObjectIterator<T>::withPendingEdits();
        while (walk.next())
            objects.push_back(walk.get());
        for (const auto& object : objects)
            Archive::removeObject(getArrayIdForType<T>(), object);
    }
    void addSet(int set)
    {
        auto tagSet = Archive::ObjectPtr<CustomTagSet>::create();
        tagSet->setUserObjectId(
            UserObjectId(std::uint32_t(set + 1), QStringLiteral("Set %1").arg(set)));
        Archive::ObjectId setId = Archive::INVALID_OBJECT;
        Archive::addObject(46, setId, tagSet);
        UsageTracker::addTagSet(*tagSet);
        for (int number = 1; number <= tagsPerSet; ++number) {
            auto tag = Archive::ObjectPtr<Tag>::create();
            const int index = set * tagsPerSet + number - 1;
            tag->setUserObjectId(UserObjectId(std::uint32_t(number), tagName(index, 0)));
            Archive::ObjectId tagId = Archive::INVALID_OBJECT;
            Archive::addObject(47, tagId, tag);
            Archive::ObjectPtr<TagSet>::edit(setId)->insertTag(tagId, -1);
            UsageTracker::addTag(*tag, setId);
            m_tags.push_back(tagId);
        }
    }

    QTemporaryDir m_home;
    std::unique_ptr<FlavourDefinition> m_flavour;
    std::unique_ptr<TovikAppEngine> m_engine;
    int m_dbId = -1;
    std::vector<Archive::ObjectId> m_tags;
    std::vector<Archive::ArrayChangeSignal> m_renames;
};

TagProject& project()
{
    static TagProject instance;
    return instance;
}

void fillStandard(QStandardItemModel& model)
{
    model.clear();
    for (int set = 0; set < setCount; ++set) {
        auto* row = new QStandardItem(QStringLiteral("Set %1").arg(set));
        row->setData(set, Qt::UserRole);
        row->setData(46, Qt::UserRole + 1);
        for (int number = 0; number < tagsPerSet; ++number) {
            auto* child = new QStandardItem(tagName(set * tagsPerSet + number, 0));
            child->setData(number, Qt::UserRole);
            child->setData(47, Qt::UserRole + 1);
            row->appendRow(child);
        }
        model.appendRow(row);
    }
}

void BM_TagModelReload(benchmark::State& state)
{
    project();
    TagModel model;
    for (auto _ : state)
        model.reload();
    state.counters["sets"] = model.rowCount();
    state.counters["tags"] = model.rowCount(model.index(0, 0)) * model.rowCount();
}
BENCHMARK(BM_TagModelReload)->Unit(benchmark::kMicrosecond);

void BM_StandardTreeFill(benchmark::State& state)
{
    QStandardItemModel model;
    for (auto _ : state)
        fillStandard(model);
    state.counters["sets"] = model.rowCount();
}
BENCHMARK(BM_StandardTreeFill)->Unit(benchmark::kMicrosecond);

// One commit's 100 renames: every renamed tag named anew and one dataChanged per tag row.
void BM_TagModelRenameCommit(benchmark::State& state)
{
    project();
    TagModel model;
    model.reload();
    long changed = 0;
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&changed] { ++changed; });
    std::size_t next = 0;
    for (auto _ : state) {
        model.onTagArrayChanged(Archive::ArrayChange<Tag>(project().renames()[next]));
        next = 1 - next;
    }
    state.counters["signals_per_commit"] = double(changed) / double(state.iterations());
    state.SetItemsProcessed(state.iterations() * renamedTags);
}
BENCHMARK(BM_TagModelRenameCommit)->Unit(benchmark::kMicrosecond);

void BM_StandardTreeRenameRows(benchmark::State& state)
{
    QStandardItemModel model;
    fillStandard(model);
    long changed = 0;
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&changed] { ++changed; });
    int round = 1;
    for (auto _ : state) {
        for (int index = 0; index < renamedTags; ++index) {
            const QModelIndex set = model.index(index / tagsPerSet, 0);
            model.setData(model.index(index % tagsPerSet, 0, set), tagName(index, round));
        }
        round = 3 - round;
    }
    state.counters["signals_per_commit"] = double(changed) / double(state.iterations());
    state.SetItemsProcessed(state.iterations() * renamedTags);
}
BENCHMARK(BM_StandardTreeRenameRows)->Unit(benchmark::kMicrosecond);

} // namespace
