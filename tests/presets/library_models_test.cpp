#include "preset_project_fixture.h"

#include "programming/presets/library_model.h"
#include "programming/presets/library_sort_filter_model.h"
#include "programming/presets/tag_model.h"

#include "zelkor_core/natural_compare.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using PresetTemplates::LibraryModel;
using PresetTemplates::LibrarySortFilterModel;
using PresetTemplates::TagModel;

class LibraryModelsTest : public PresetProjectTest
{
protected:
    void SetUp() override
    {
        PresetProjectTest::SetUp();
        model = std::make_unique<LibraryModel>(*library);
        proxy.setSourceModel(model.get());
        tags.setTags(library->allTags());
        proxy.setTagModel(&tags);
    }
    void TearDown() override
    {
        proxy.setSourceModel(nullptr);
        model.reset();
        PresetProjectTest::TearDown();
    }
    void check(const QString& tag, Qt::CheckState state = Qt::Checked)
    {
        const int row = int(library->allTags().indexOf(tag));
        ASSERT_GE(row, 0) << tag.toStdString();
        tags.setData(tags.index(row, 0), state, Qt::CheckStateRole);
    }
    QStringList shownNames() const
    {
        QStringList names;
        for (int row = 0; row < proxy.rowCount(); ++row)
            names << proxy.index(row, 0).data().toString();
        return names;
    }
    int countTagged(const QStringList& required) const
    {
        int count = 0;
        for (const auto& entry : library->entries()) {
            const QStringList has = entry.tags();
            count += std::all_of(required.begin(), required.end(),
                                 [&has](const QString& tag) { return has.contains(tag); });
        }
        return count;
    }

    std::unique_ptr<LibraryModel> model;
    TagModel tags;
    LibrarySortFilterModel proxy;
};

TEST_F(LibraryModelsTest, RowsAnswerTheEntrysIdTagsAndTypeAndNothingForOtherRoles)
{
    ASSERT_EQ(model->rowCount(), int(library->entries().size()));
    ASSERT_EQ(model->rowCount(), 51);
    const auto& first = library->entries().front();
    const QModelIndex index = model->index(0, 0);
    EXPECT_EQ(index.data().toString(), first.name());
    EXPECT_EQ(index.data(LibraryModel::IdRole).toInt(), 65535);
    EXPECT_EQ(index.data(LibraryModel::TagsRole).toStringList(), first.tags());
    EXPECT_EQ(index.data(LibraryModel::ElementTypeRole).toInt(), int(first.elementType()));
    EXPECT_FALSE(index.data(Qt::ToolTipRole).isValid());
    EXPECT_FALSE(model->index(51, 0).data().isValid());
    EXPECT_FALSE(model->modelIndexOf(PresetTemplates::noPresetTemplateId).isValid());
}

TEST_F(LibraryModelsTest, RegistryAddsAndRemovesBecomeRowInsertsAndRemoves)
{
    QSignalSpy inserted(model.get(), &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(model.get(), &QAbstractItemModel::rowsRemoved);
    followProject();
    addClip(3, QStringLiteral("Clip"));
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted.at(0).at(1).toInt(), 51);
    EXPECT_EQ(model->index(51, 0).data().toString(), "Clip");
    library->removeProjectTemplates();
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(1).toInt(), 51);
    EXPECT_EQ(model->rowCount(), 51);
}

TEST_F(LibraryModelsTest, DataAndIdChangesRepaintEveryRowWithNoRoles)
{
    QSignalSpy changed(model.get(), &QAbstractItemModel::dataChanged);
    for (auto* emitChange : {+[](PresetTemplates::Library& l) { emit l.presetDataChanged(); },
                             +[](PresetTemplates::Library& l) { emit l.idsChanged(); }}) {
        changed.clear();
        emitChange(*library);
        ASSERT_EQ(changed.count(), 1);
        EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 0);
        EXPECT_EQ(changed.at(0).at(1).toModelIndex().row(), 50);
        EXPECT_TRUE(changed.at(0).at(2).value<QVector<int>>().isEmpty());
    }
}

TEST_F(LibraryModelsTest, CheckedTagsNarrowTheListAndHideUntaggedTemplates)
{
    followProject();
    addClip(3, QStringLiteral("Clip"));
    EXPECT_EQ(proxy.rowCount(), 52);
    check(QStringLiteral("Wave"));
    const int waves = countTagged({QStringLiteral("Wave")});
    ASSERT_GT(waves, 1);
    EXPECT_EQ(proxy.rowCount(), waves);
    EXPECT_FALSE(shownNames().contains("Clip"));
    for (int row = 0; row < proxy.rowCount(); ++row)
        EXPECT_TRUE(
            proxy.index(row, 0).data(LibraryModel::TagsRole).toStringList().contains("Wave"));

    // A second tag of one of the waves narrows further.
    QString second;
    for (const QString& tag : proxy.index(0, 0).data(LibraryModel::TagsRole).toStringList())
        if (tag != "Wave")
            second = tag;
    ASSERT_FALSE(second.isEmpty());
    check(second);
    EXPECT_EQ(proxy.rowCount(), countTagged({QStringLiteral("Wave"), second}));
    EXPECT_LE(proxy.rowCount(), waves);

    tags.clearChecks();
    EXPECT_EQ(proxy.rowCount(), 52);
}

TEST_F(LibraryModelsTest, ReplacingTagsReportsLostChecksOnce)
{
    QSignalSpy changed(&tags, &TagModel::checkedTagsChanged);
    tags.setTags(library->allTags());
    EXPECT_EQ(changed.count(), 0);
    check(QStringLiteral("Wave"));
    EXPECT_EQ(changed.count(), 1);
    tags.setTags(library->allTags());
    EXPECT_EQ(changed.count(), 2);
    EXPECT_FALSE(tags.hasCheckedTags());
    EXPECT_EQ(proxy.rowCount(), 51);
}

TEST_F(LibraryModelsTest, SettingTheStoredCheckStateIsRefusedSilently)
{
    QSignalSpy changed(&tags, &TagModel::checkedTagsChanged);
    QSignalSpy data(&tags, &QAbstractItemModel::dataChanged);
    const QModelIndex first = tags.index(0, 0);
    EXPECT_FALSE(tags.setData(first, Qt::Unchecked, Qt::CheckStateRole));
    EXPECT_FALSE(tags.setData(first, Qt::Checked, Qt::DisplayRole));
    EXPECT_EQ(changed.count() + data.count(), 0);
    EXPECT_TRUE(tags.setData(first, Qt::Checked, Qt::CheckStateRole));
    EXPECT_FALSE(tags.setData(first, Qt::Checked, Qt::CheckStateRole));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(data.count(), 1);
    EXPECT_TRUE(tags.flags(first) & Qt::ItemIsUserCheckable);
}

TEST_F(LibraryModelsTest, NamesSortDigitAware)
{
    followProject();
    addClip(3, QStringLiteral("Clip 10"));
    addClip(4, QStringLiteral("Clip 2"));
    const QStringList names = shownNames();
    EXPECT_LT(names.indexOf("Clip 2"), names.indexOf("Clip 10"));
    for (int row = 1; row < names.size(); ++row)
        EXPECT_LE(Zelkor::naturalCompareMode0(names[row - 1], names[row]), 0);
}

TEST_F(LibraryModelsTest, MarkupTagsAndNamelessTemplatesStayUsable)
{
    tags.setTags({QStringLiteral("<b>Bold</b>"), QString()});
    EXPECT_EQ(tags.index(0, 0).data().toString(), "<b>Bold</b>");
    tags.setData(tags.index(0, 0), Qt::Checked, Qt::CheckStateRole);
    EXPECT_EQ(proxy.rowCount(), 0);
    followProject();
    addClip(3, QString());
    tags.clearChecks();
    EXPECT_EQ(proxy.rowCount(), 52);
}

} // namespace
