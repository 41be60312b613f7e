#include "preset_library_project.h"

#include "widgets/scene/preset/preset_template_library_list_view.h"
#include "widgets/scene/preset/preset_template_library_popup.h"
#include "widgets/scene/preset/preset_template_library_widget.h"
#include "widgets/scene/preset/tovik_preset_library_model.h"
#include "widgets/scene/preset/tovik_preset_library_sort_filter_model.h"

#include "widgets/colour_list_metatype.h"
#include "widgets/tovik_segmented_control.h"

#include "programming/presets/tag_model.h"

#include "zelkor_core/natural_compare.h"

#include <QAction>
#include <QLabel>
#include <QListView>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace SceneEditorTest;
using Kind = TovikPresetLibrarySortFilterModel::Kind;

class PresetLibraryModelsTest : public PresetLibraryProjectTest
{
protected:
    void SetUp() override
    {
        PresetLibraryProjectTest::SetUp();
        model = std::make_unique<TovikPresetLibraryModel>(library(), spaces());
        proxy = std::make_unique<TovikPresetLibrarySortFilterModel>(library());
        proxy->setSourceModel(model.get());
    }
    void TearDown() override
    {
        proxy.reset();
        model.reset();
        PresetLibraryProjectTest::TearDown();
    }
    QStringList shownNames() const
    {
        QStringList names;
        for (int row = 0; row < proxy->rowCount(); ++row)
            names << proxy->index(row, 0).data().toString();
        return names;
    }
    QStringList shownScenes() const
    {
        QStringList names;
        for (int row = 0; row < proxy->rowCount(); ++row)
            if (proxy->index(row, 0).data(PresetTemplates::LibraryModel::ElementTypeRole).toInt() ==
                ScenePresetType)
                names << proxy->index(row, 0).data().toString();
        return names;
    }

    std::unique_ptr<TovikPresetLibraryModel> model;
    std::unique_ptr<TovikPresetLibrarySortFilterModel> proxy;
};

TEST_F(PresetLibraryModelsTest, EffectRowsAnswerTheSpaceDefaultsAndSceneRowsTheirSpace)
{
    const QModelIndex effect = model->index(0, 0);
    EXPECT_EQ(effect.data(TovikPresetLibraryModel::SpaceOrderKeyRole).toUInt(), 30u);
    EXPECT_EQ(effect.data(TovikPresetLibraryModel::SpaceIdRole).toUInt(), 0u);
    EXPECT_EQ(effect.data(TovikPresetLibraryModel::SpaceColourRole).value<QColor>(),
              spaces().colour(std::uint32_t(-1)));
    EXPECT_EQ(effect.data(TovikPresetLibraryModel::SpaceOrderIndexRole).toUInt(), 0u);
    EXPECT_TRUE(effect.data(TovikPresetLibraryModel::SpaceColoursRole)
                    .value<std::vector<QColor>>()
                    .empty());

    const QModelIndex scene = model->modelIndexOf(templateOfScene(childScene));
    ASSERT_TRUE(scene.isValid());
    EXPECT_EQ(scene.data(TovikPresetLibraryModel::SpaceIdRole).toUInt(), 2u);
    EXPECT_EQ(scene.data(TovikPresetLibraryModel::SpaceOrderKeyRole).toUInt(),
              spaces().orderKey(2));
    EXPECT_EQ(scene.data(TovikPresetLibraryModel::SpaceColourRole).value<QColor>(),
              spaces().colour(2));
    EXPECT_EQ(scene.data(TovikPresetLibraryModel::SpaceOrderIndexRole).toUInt(), spaces().depth(2));
    EXPECT_EQ(scene.data(TovikPresetLibraryModel::SpaceColoursRole).value<std::vector<QColor>>(),
              spaces().ancestorColours(2));
}

TEST_F(PresetLibraryModelsTest, ScenesOnTheEditedScenesBranchPassTheSiblingsDoNot)
{
    EXPECT_TRUE(shownScenes().isEmpty());
    proxy->setVisibleKinds(Kind::EffectKind | Kind::SceneKind | Kind::MediaKind);
    EXPECT_TRUE(shownScenes().isEmpty()) << "no space filter yet";
    proxy->setSpaceFilter(1);
    EXPECT_EQ(shownScenes().size(), 3);
    EXPECT_TRUE(shownScenes().contains("Scene 10"));
    EXPECT_TRUE(shownScenes().contains("Scene 11"));
    EXPECT_FALSE(shownScenes().contains("Scene 12"));

    // Targets in space 2: only scenes whose space holds it.
    proxy->setTargetSpace(CommonValue<int>(2));
    EXPECT_EQ(shownScenes().size(), 3);
    proxy->setTargetSpace(CommonValue<int>(int(siblingSpace)));
    EXPECT_EQ(shownScenes(), QStringList{"Scene 11"});
    CommonValue<int> mixed(1);
    mixed.add(2);
    proxy->setTargetSpace(mixed);
    EXPECT_TRUE(shownScenes().isEmpty());
    proxy->setTargetSpace(CommonValue<int>(-1));
    EXPECT_TRUE(shownScenes().isEmpty());
    proxy->setTargetSpace(CommonValue<int>());
    proxy->setVisibleKinds(Kind::EffectKind | Kind::MediaKind);
    EXPECT_TRUE(shownScenes().isEmpty());
}

TEST_F(PresetLibraryModelsTest, MediaSortAmongTheEffectsAndScenesComeLast)
{
    proxy->setVisibleKinds(7);
    proxy->setSpaceFilter(1);
    const QStringList names = shownNames();
    ASSERT_EQ(names.size(), 51 + 2 + 3);
    EXPECT_LT(names.indexOf("Clip 2"), names.indexOf("Clip 10"));
    for (int row = 0; row < 53; ++row)
        EXPECT_NE(proxy->index(row, 0).data(PresetTemplates::LibraryModel::ElementTypeRole).toInt(),
                  ScenePresetType)
            << row;
    for (int row = 1; row < 53; ++row)
        EXPECT_LE(Zelkor::naturalCompareMode0(names[row - 1], names[row]), 0) << row;
}

TEST_F(PresetLibraryModelsTest, ANewClipLandsAmongTheEffectsBeforeEveryScene)
{
    proxy->setVisibleKinds(7);
    proxy->setSpaceFilter(1);
    edit([this] {
        engine->mediaMetaDataProvider().metaData(3, false);
        auto clip = Archive::ObjectPtr<MediaClip>::create();
        clip->setUserId(UserObjectId(3, QStringLiteral("Beacon")));
        clip->setResourceId(QUuid::createUuid());
        Archive::ObjectId id = 3;
        Archive::addObject(getArrayIdForType<MediaClip>(), id, clip);
    });
    library().addMediaPresetTemplate(3);
    const QStringList names = shownNames();
    const int row = int(names.indexOf("Beacon"));
    ASSERT_GE(row, 1);
    EXPECT_LE(Zelkor::naturalCompareMode0(names[row - 1], "Beacon"), 0);
    EXPECT_GE(Zelkor::naturalCompareMode0(names[row + 1], "Beacon"), 0);
    EXPECT_LT(row, names.indexOf("Evening"));
}

class PresetTemplateLibraryWidgetTest : public PresetLibraryProjectTest
{
protected:
    void SetUp() override
    {
        PresetLibraryProjectTest::SetUp();
        widget = std::make_unique<PresetTemplateLibraryWidget>(library(), spaces());
        widget->resize(300, 30);
        widget->show();
        QCoreApplication::processEvents();
    }
    void TearDown() override
    {
        widget.reset();
        PresetLibraryProjectTest::TearDown();
    }
    PresetTemplateLibraryWidget::Popup& popup() { return *widget->popup(); }
    QStringList segmentTexts()
    {
        QStringList texts;
        for (int i = 0; i < popup().segments()->count(); ++i)
            texts << popup().segments()->itemText(i);
        return texts;
    }
    int countOfKind(int kind)
    {
        int count = 0;
        for (int row = 0; row < widget->count(); ++row) {
            const int type =
                widget->itemData(row, PresetTemplates::LibraryModel::ElementTypeRole).toInt();
            count += (kind == 100 || kind == 200) ? type == kind : (type != 100 && type != 200);
        }
        return count;
    }
    void checkTag(const QString& tag)
    {
        PresetTemplates::TagModel& tags = *popup().tagModel();
        for (int row = 0; row < tags.rowCount(); ++row)
            if (tags.index(row, 0).data().toString() == tag)
                tags.setData(tags.index(row, 0), Qt::Checked, Qt::CheckStateRole);
    }

    std::unique_ptr<PresetTemplateLibraryWidget> widget;
};

TEST_F(PresetTemplateLibraryWidgetTest, OnlyEffectPresetsUntilScenesAreAllowedOrRefused)
{
    EXPECT_EQ(widget->count(), 51);
    EXPECT_EQ(countOfKind(200), 0);
    widget->setScenesAllowed(false);
    EXPECT_EQ(widget->libraryModel()->visibleKinds(), 5);
    EXPECT_EQ(countOfKind(200), 2);
    EXPECT_EQ(countOfKind(100), 0);
    EXPECT_EQ(segmentTexts(), (QStringList{"Presets", "Media"}));
    EXPECT_TRUE(popup().segmentsAction()->isVisible());

    widget->setSpaceId(1);
    widget->setScenesAllowed(true);
    EXPECT_EQ(countOfKind(100), 3);
    EXPECT_EQ(segmentTexts(), (QStringList{"Presets", "Scenes", "Media"}));
}

TEST_F(PresetTemplateLibraryWidgetTest, WithoutMediaAndScenesThereIsNoSegmentedControl)
{
    TovikPresetLibrary builtIns(engine->mediaMetaDataProvider());
    PresetTemplateLibraryWidget plain(builtIns, spaces());
    plain.setScenesAllowed(false);
    EXPECT_EQ(plain.popup()->segments()->count(), 1);
    EXPECT_FALSE(plain.popup()->segmentsAction()->isVisible());
}

TEST_F(PresetTemplateLibraryWidgetTest, TheFilterPageCountsResultsAndResetRefillsThePresets)
{
    widget->setScenesAllowed(false);
    widget->showPopup();
    popup().filterAction()->trigger();
    ASSERT_EQ(popup().page(), 3);
    EXPECT_TRUE(popup().backAction()->isVisible());
    EXPECT_FALSE(popup().filterAction()->isVisible());
    checkTag(QStringLiteral("Wave"));
    const int waves = popup().presetsModel()->rowCount();
    ASSERT_GT(waves, 0);
    ASSERT_LT(waves, 51);
    EXPECT_EQ(popup().statusLabel()->text(), QStringLiteral("%1 result(s)").arg(waves));
    EXPECT_TRUE(popup().statusLabel()->isVisible());

    popup().backAction()->trigger();
    EXPECT_EQ(popup().page(), 0);
    EXPECT_EQ(popup().hiddenCount(), 51 - waves);
    EXPECT_EQ(popup().statusLabel()->text(), QStringLiteral("%1 preset(s) hidden").arg(51 - waves));
    EXPECT_TRUE(popup().resetAction()->isVisible());
    popup().resetAction()->trigger();
    EXPECT_EQ(popup().presetsModel()->rowCount(), 51);
    EXPECT_EQ(popup().hiddenCount(), 0);
    EXPECT_FALSE(popup().resetAction()->isVisible());
}

TEST_F(PresetTemplateLibraryWidgetTest, ReturnOnAnEntryClosesThePopupAndActivatesItOnce)
{
    widget->setScenesAllowed(false);
    widget->selectPresetTemplate(templateNamed("Clip 2"));
    QSignalSpy activated(widget.get(), &PresetTemplateLibraryWidget::presetActivated);
    widget->showPopup();
    EXPECT_EQ(popup().page(), 2) << "the current media entry opens the media page";
    popup().segments()->clickSegment(0);
    ASSERT_EQ(popup().page(), 0);
    QListView* list = popup().listOfPage(0);
    list->setCurrentIndex(list->model()->index(4, 0));
    const QString chosen = list->currentIndex().data().toString();
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(popup().isVisible());
    ASSERT_EQ(activated.count(), 1);
    EXPECT_EQ(widget->currentText(), chosen);
    EXPECT_EQ(activated.at(0).at(0).toInt(), int(templateNamed(chosen)));
}

TEST_F(PresetTemplateLibraryWidgetTest, ACurrentSceneOpensTheScenesPageWithTheSceneSelected)
{
    widget->setSpaceId(1);
    widget->setScenesAllowed(true);
    widget->selectPresetTemplate(templateOfScene(childScene));
    ASSERT_EQ(widget->currentText(), "Scene 10");
    widget->showPopup();
    EXPECT_EQ(popup().page(), 1);
    const QModelIndexList selected = popup().listOfPage(1)->selectionModel()->selectedIndexes();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.front().data().toString(), "Scene 10");

    // A space that leaves the scene unlisted leaves no current item.
    widget->setSpaceId(int(siblingSpace));
    EXPECT_EQ(widget->currentIndex(), -1);
}

TEST_F(PresetTemplateLibraryWidgetTest, AHideOnTheFilterPageReopensOnThePresets)
{
    widget->showPopup();
    popup().filterAction()->trigger();
    widget->hidePopup();
    EXPECT_EQ(popup().page(), 0);
    widget->showPopup();
    EXPECT_EQ(popup().page(), 0);
    EXPECT_TRUE(popup().filterAction()->isVisible());
}

TEST_F(PresetTemplateLibraryWidgetTest, AHiddenTemplateSelectsTheDefault)
{
    widget->setScenesAllowed(false);
    widget->selectPresetTemplate(templateOfScene(childScene));
    EXPECT_EQ(widget->currentText(), "Colour Sequence");
    QSignalSpy activated(widget.get(), &PresetTemplateLibraryWidget::presetActivated);
    {
        const QSignalBlocker blocker(widget.get());
        widget->showCurrentPresetTemplate(templateOfScene(childScene));
    }
    EXPECT_EQ(widget->currentIndex(), -1);
    EXPECT_EQ(activated.count(), 0);
}

TEST_F(PresetTemplateLibraryWidgetTest, EnsureVisibleKeepsThirtyPixelsAroundTheEntry)
{
    widget->showPopup();
    QListView* list = popup().listOfPage(0);
    list->setFixedHeight(200);
    QCoreApplication::processEvents();
    const QModelIndex middle = list->model()->index(list->model()->rowCount() / 2, 0);
    list->scrollTo(middle, QAbstractItemView::EnsureVisible);
    EXPECT_LE(list->visualRect(middle).bottom() + 30, list->viewport()->rect().bottom() + 1);
    EXPECT_GE(list->visualRect(middle).top(), 30);
    const QModelIndex first = list->model()->index(0, 0);
    list->scrollTo(first, QAbstractItemView::EnsureVisible);
    EXPECT_EQ(list->visualRect(first).top(), 0);
}

TEST_F(PresetTemplateLibraryWidgetTest, TheActionsCarryTheirTextsAndToolTips)
{
    EXPECT_EQ(popup().backAction()->text(), "Back");
    EXPECT_TRUE(popup().backAction()->toolTip().contains("Return to preset selection"));
    EXPECT_EQ(popup().filterAction()->text(), "Filter...");
    EXPECT_TRUE(popup().filterAction()->toolTip().contains("Filter presets by effect style"));
    EXPECT_EQ(popup().resetAction()->text(), "Reset");
    EXPECT_TRUE(popup().resetAction()->toolTip().contains("Clear all filters"));
}

} // namespace
