// The editor's lifecycle: the DMX cache of a project, the reloads that fixture changes cause,
// selection changes, and what clear leaves.
#include "editor_project.h"

#include "zelkor_core/app/id_change_set.h"

#include "archive/array_change.h"
#include "archive/edit_transaction.h"

#include <QSignalSpy>

namespace {

using namespace EditorTest;

class EditorLifecycleTest : public EditorProjectTest
{
protected:
    // A two-element colour-mixing fixture with Intensity, Cyan, Magenta and Yellow (each in
    // the colour-mixing element flagged to leave Cyan to Yellow to its own mixing), and a DALI
    // fixture of one element.
    void buildProject()
    {
        mixingModel = addModel({element({{0, level()}, {1, level()}, {2, level()}, {3, level()}},
                                        FixtureModelElement::AddedVirtualParameter),
                                element({{0, level()}, {8, level()}})});
        daliModel = addModel({element({{0, level()}, {4, level()}})});
        dmxFixture = addFixture(mixingModel);
        daliFixture = addFixture(daliModel, 3);
    }

    Archive::ObjectId mixingModel = 0, daliModel = 0, dmxFixture = 0, daliFixture = 0;
};

TEST_F(EditorLifecycleTest, ReloadMakesAnEntryPerDmxElementAndLeavesMixedColoursOut)
{
    buildProject();
    QSignalSpy requests(editor.get(), &Editor::rebuildEditorRequest);
    editor->reloadProject();
    EXPECT_EQ(requests.count(), 1);

    const auto dmx = elementsOf(dmxFixture);
    ASSERT_EQ(dmx.size(), 2u);
    const auto& entries = editor->dmxCache().entries;
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(entries.count(std::int32_t(dmx[0])));
    EXPECT_TRUE(entries.count(std::int32_t(dmx[1])));
    // States for every function of the element, Cyan to Yellow included.
    EXPECT_EQ(entries.at(std::int32_t(dmx[0])).states.size(), 4u);
    EXPECT_TRUE(entries.at(std::int32_t(dmx[0])).untouched);
    // The DALI fixture's functions count, its elements have no entry.
    const auto& functions = editor->modelFunctions();
    EXPECT_TRUE(functions.test(0));
    EXPECT_TRUE(functions.test(4));
    EXPECT_TRUE(functions.test(8));
    EXPECT_FALSE(functions.test(1));
    EXPECT_FALSE(functions.test(2));
    EXPECT_FALSE(functions.test(3));
}

TEST_F(EditorLifecycleTest, RenameReloadsNothingAddedFixtureOrChangedModelReloadsOnce)
{
    buildProject();
    editor->reloadProject();
    QSignalSpy requests(editor.get(), &Editor::rebuildEditorRequest);

    const auto before = Archive::ConstObjectPtr<Fixture>::find(dmxFixture);
    edit([&] { Archive::editObject<Fixture>(dmxFixture)->setUserName(QStringLiteral("Wash")); });
    const auto renamed = Archive::ConstObjectPtr<Fixture>::find(dmxFixture);
    Archive::ArrayChange<Fixture> rename;
    rename.changed.push_back({before, renamed});
    editor->onFixturesChanged(rename);
    EXPECT_EQ(requests.count(), 0);

    const auto added = addFixture(mixingModel);
    Archive::ArrayChange<Fixture> addition;
    addition.added.push_back(Archive::ConstObjectPtr<Fixture>::find(added));
    addition.changed.push_back({before, renamed});
    editor->onFixturesChanged(addition);
    EXPECT_EQ(requests.count(), 1);
    EXPECT_EQ(editor->dmxCache().entries.size(), 4u);

    edit([&] { Archive::editObject<Fixture>(dmxFixture)->setFixtureModelId(daliModel); });
    Archive::ArrayChange<Fixture> modelChange;
    modelChange.changed.push_back({renamed, Archive::ConstObjectPtr<Fixture>::find(dmxFixture)});
    modelChange.changed.push_back({renamed, Archive::ConstObjectPtr<Fixture>::find(dmxFixture)});
    editor->onFixturesChanged(modelChange);
    EXPECT_EQ(requests.count(), 2);
}

TEST_F(EditorLifecycleTest, RangeNameChangeOfASelectedElementReloads)
{
    const auto model =
        addModel({element({{15, parameter({range(0, 9, QStringLiteral("Open")),
                                           range(10, 19, QStringLiteral("Red"))})}})});
    const auto fixture = addFixture(model);
    const auto id = elementsOf(fixture).at(0);
    editor->reloadProject();
    QSignalSpy requests(editor.get(), &Editor::rebuildEditorRequest);

    const auto before = Archive::ConstObjectPtr<FixtureElement>::find(id);
    edit([&] {
        auto element = Archive::editObject<FixtureElement>(id);
        FixtureElement::RangeNames names;
        names[{15u, 1u}] = QStringLiteral("Deep red");
        element->setRangeNames(names);
    });
    Archive::ArrayChange<FixtureElement> change;
    change.changed.push_back({before, Archive::ConstObjectPtr<FixtureElement>::find(id)});
    editor->onFixtureElementsChanged(change);
    EXPECT_EQ(requests.count(), 0) << "an unselected element";

    selectAndRebuild({id});
    editor->onFixtureElementsChanged(change);
    EXPECT_EQ(requests.count(), 1);
}

TEST_F(EditorLifecycleTest, SelectionOfOtherArraysKeepsTheSequenceNumber)
{
    buildProject();
    editor->reloadProject();
    QSignalSpy requests(editor.get(), &Editor::rebuildEditorRequest);
    const std::int32_t before = editor->sequenceNum();

    bitvector groups(500);
    groups.set(3);
    const IdChangeSet other(IdChangeSet::Map{{5, groups}});
    editor->onSelectionChanged(IdChangeSet(), other);
    EXPECT_EQ(editor->sequenceNum(), before);
    EXPECT_EQ(requests.count(), 0);

    bitvector elements(2000);
    elements.set(elementsOf(dmxFixture).at(0));
    editor->onSelectionChanged(IdChangeSet(), IdChangeSet(IdChangeSet::Map{{3, elements}}));
    EXPECT_EQ(editor->sequenceNum(), before + 1);
    EXPECT_EQ(requests.count(), 1);
}

TEST_F(EditorLifecycleTest, DaliElementIsOnlyInTheDaliSelection)
{
    buildProject();
    editor->reloadProject();
    const auto dmx = elementsOf(dmxFixture).at(1);
    const auto dali = elementsOf(daliFixture).at(0);
    selectAndRebuild({dmx, dali});
    EXPECT_TRUE(editor->selectedDmx().test(dmx));
    EXPECT_FALSE(editor->selectedDmx().test(dali));
    EXPECT_TRUE(editor->selectedDali().test(dali));
    EXPECT_FALSE(editor->selectedDali().test(dmx));
    // Intensity is on both kinds of element: a mixed group.
    ASSERT_FALSE(editor->editableFunctions().empty());
    EXPECT_EQ(editor->editableFunctions().front().functionId, 0);
    EXPECT_EQ(editor->editableFunctions().front().daliState, 1);
}

TEST_F(EditorLifecycleTest, ClearEmptiesTheCachesAndDropsTheProvider)
{
    buildProject();
    editor->reloadProject();
    Look look;
    look.setFadeTime(120);
    attach(look);
    ASSERT_TRUE(editor->hasLookProvider());
    EXPECT_EQ(editor->fadeTime(), 120);

    QSignalSpy requests(editor.get(), &Editor::rebuildEditorRequest);
    editor->clear();
    EXPECT_EQ(requests.count(), 0);
    EXPECT_FALSE(editor->hasLookProvider());
    EXPECT_EQ(editor->fadeTime(), 0x7FFFFFFF);
    EXPECT_TRUE(editor->dmxCache().entries.empty());
    EXPECT_TRUE(editor->modelFunctions().none());
    EXPECT_EQ(editor->selectedDmx().size(), 2000u);
    for (const std::uint16_t word : editor->lookWords())
        EXPECT_EQ(word, 0xFFFF);

    editor->reloadProject();
    EXPECT_EQ(requests.count(), 1);
    for (const auto& entry : editor->dmxCache().entries)
        for (const auto& state : entry.second.states)
            EXPECT_EQ(state.second, FunctionState());
}

TEST_F(EditorLifecycleTest, EditedFunctionChangesTheSequenceNumberOnlyWhenItDiffers)
{
    EXPECT_EQ(editor->editedFunction(), -1);
    const std::int32_t before = editor->sequenceNum();
    editor->setEditedFunction(8);
    editor->setEditedFunction(8);
    EXPECT_EQ(editor->sequenceNum(), before + 1);
    editor->setEditedFunction(0);
    EXPECT_EQ(editor->sequenceNum(), before + 2);
    EXPECT_EQ(editor->editedFunction(), 0);
}

TEST_F(EditorLifecycleTest, InstanceIsMadeOnce)
{
    Editor* first = Editor::createInstance(selection.get(), {});
    EXPECT_EQ(Editor::instance(), first);
    SelectionManager next({{3, 2000}});
    EXPECT_EQ(Editor::createInstance(&next, {}), first);
}

} // namespace
