#include "model/programming/browser_state.h"
#include "model/programming/colour_data_state.h"
#include "model/programming/dali_view_state.h"
#include "model/programming/export_wizard_state.h"
#include "model/programming/interface_manager_state.h"
#include "model/programming/io_m_manager_state.h"
#include "model/programming/layout_manager_state.h"
#include "model/programming/patch_view_state.h"
#include "model/programming/pixel_matrix_view_state.h"
#include "model/programming/report_widget_state.h"
#include "model/programming/schedule_view_state.h"
#include "model/programming/timeline_view_state.h"
#include "model/programming/trigger_view_state.h"
#include "model/programming/user_interface_state.h"

#include "../model_stream_support.h"

#include "archive/registry.h"

#include <gtest/gtest.h>

#include <memory>

using ModelTest::Bytes;
using ModelTest::readBytes;
using ModelTest::writeBytes;

namespace {

template <class T> std::unique_ptr<T> readStateAt(const QByteArray& bytes, quint16 version)
{
    auto state = std::make_unique<T>();
    EXPECT_TRUE(readBytes(bytes, version, [&](InStream& in) { state->streamIn(in); }));
    return state;
}

Bytes& tabBarBytes(Bytes& b, std::initializer_list<quint32> tabs, quint32 current)
{
    b.block(6, quint32(tabs.size()));
    for (quint32 tab : tabs)
        b.u32(tab);
    return b.u32(current);
}

struct RemoveTabCase
{
    std::vector<std::uint32_t> tabs;
    std::uint32_t current;
    std::uint32_t removed;
    std::vector<std::uint32_t> tabsAfter;
    std::uint32_t currentAfter;
};

} // namespace

TEST(TabBarStateTest, RemoveTabMovesTheCurrentTab)
{
    const std::vector<RemoveTabCase> cases = {
        {{4, 7, 9}, 7, 7, {4, 9}, 9}, {{4, 7, 9}, 9, 9, {4, 7}, 7}, {{4, 7, 9}, 4, 4, {7, 9}, 7},
        {{4}, 4, 4, {}, 0xFFFFFFFFu}, {{4, 7, 9}, 9, 7, {4, 9}, 9}, {{4, 7, 7}, 7, 7, {4, 7}, 7},
    };
    for (const auto& c : cases) {
        DaliViewState state;
        state.setTabs(c.tabs);
        state.setCurrentTab(c.current);
        state.removeTab(c.removed);
        EXPECT_EQ(state.tabs(), c.tabsAfter);
        EXPECT_EQ(state.currentTab(), c.currentAfter);
    }
}

TEST(TabBarStateTest, InsertTabBeforeIndexOrAppends)
{
    LayoutManagerState state;
    EXPECT_EQ(state.currentTab(), 0xFFFFFFFFu);
    state.setTabs({1, 2});
    state.insertTab(10, 5);
    EXPECT_EQ(state.tabs(), (std::vector<std::uint32_t>{1, 2, 5}));
    state.insertTab(0, 8);
    state.insertTab(3, 6);
    EXPECT_EQ(state.tabs(), (std::vector<std::uint32_t>{8, 1, 2, 6, 5}));
}

TEST(PlanStateTest, TransformAccessors)
{
    LayoutManagerState state;
    PlanTransformData found;
    EXPECT_FALSE(state.planTransform(3, &found));
    state.setPlanZoom(3, 250);
    ASSERT_TRUE(state.planTransform(3, &found));
    EXPECT_EQ(found.zoom, 250u);
    EXPECT_FALSE(found.hasPosition);
    state.setPlanPosition(4, QPointF(1.5, 2.5));
    ASSERT_TRUE(state.planTransform(4, &found));
    EXPECT_EQ(found.zoom, 100u);
    EXPECT_EQ(found.position, QPointF(1.5, 2.5));
    EXPECT_TRUE(found.hasPosition);
    state.erasePlanTransform(3);
    state.erasePlanTransform(99);
    EXPECT_FALSE(state.planTransform(3, nullptr));
    EXPECT_EQ(state.planTransforms().size(), 1u);
}

TEST(PlanStateTest, StreamFormAndHasPositionByVersion)
{
    PixelMatrixViewState state;
    state.setTabs({2, 5});
    state.setCurrentTab(5);
    state.setPlanTransform(2, PlanTransformData{120, QPointF(3, 4), false});
    Bytes expected;
    tabBarBytes(expected, {2, 5}, 5).block(8, 1).u32(2).tag(165).u32(120);
    expected.value(QPointF(3, 4)).boolean(false);
    EXPECT_EQ(writeBytes([&](OutStream& out) { state.streamOut(out); }), expected.bytes());

    const auto loaded = readStateAt<PixelMatrixViewState>(expected.bytes(), 738);
    EXPECT_EQ(loaded->planTransforms(), state.planTransforms());
    EXPECT_EQ(loaded->tabs(), state.tabs());

    Bytes v31;
    tabBarBytes(v31, {}, 0xFFFFFFFFu).block(8, 2);
    v31.u32(1).tag(165).u32(90).value(QPointF(1, 1));
    v31.u32(6).tag(165).u32(80).value(QPointF(2, 2));
    const auto old = readStateAt<LayoutManagerState>(v31.bytes(), 31);
    ASSERT_EQ(old->planTransforms().size(), 2u);
    for (const auto& entry : old->planTransforms())
        EXPECT_TRUE(entry.second.hasPosition);
}

TEST(PlanStateTest, LoadReplacesEntriesAndKeepsStaleIds)
{
    LayoutManagerState state;
    state.setPlanZoom(77, 300);
    Bytes b;
    tabBarBytes(b, {999, 1000}, 999).block(8, 1).u32(1).tag(165).u32(90);
    b.value(QPointF(1, 1)).boolean(true);
    const QByteArray bytes = b.bytes();
    EXPECT_TRUE(readBytes(bytes, 738, [&](InStream& in) { state.streamIn(in); }));
    EXPECT_EQ(state.planTransforms().size(), 1u);
    EXPECT_TRUE(state.planTransform(1, nullptr));
    EXPECT_EQ(state.tabs(), (std::vector<std::uint32_t>{999, 1000}));
}

TEST(TabBarStateTest, HugeStoredCountFailsCleanly)
{
    Bytes b;
    b.block(6, 0x7FFFFFFF).u32(1);
    DaliViewState state;
    EXPECT_ANY_THROW(readBytes(b.bytes(), 738, [&](InStream& in) { state.streamIn(in); }));
}

TEST(TabBarStateTest, CloneCopiesEveryMemberWithoutId)
{
    IoMManagerState state;
    state.id = 10;
    state.setTabs({3});
    state.setCurrentTab(3);
    std::unique_ptr<IoMManagerState> copy(state.clone());
    EXPECT_EQ(copy->id, Archive::INVALID_OBJECT);
    EXPECT_EQ(copy->tabs(), state.tabs());
    EXPECT_EQ(copy->currentTab(), 3u);
    EXPECT_EQ(copy->typeCode(), 330);
}

TEST(TimelineViewStateTest, KindListKeepsLowBits)
{
    TimelineViewState state;
    state.setKindList({70000, 5});
    EXPECT_EQ(state.kinds(), (std::vector<std::uint16_t>{4464, 5}));
    EXPECT_EQ(state.kindList(), (std::vector<std::int32_t>{4464, 5}));
}

TEST(TimelineViewStateTest, ShorteningMovesTheVisibleRange)
{
    struct Case
    {
        bool present;
        std::int32_t start, end, startAfter, endAfter;
    };
    const Case cases[] = {
        {true, 300, 900, 0, 500},
        {true, 600, 900, 200, 500},
        {true, 100, 400, 100, 400},
        {false, 0, 0, 0, 500},
        {true, TimelineTransformData::unset, 900, 0, 500},
    };
    for (const auto& c : cases) {
        TimelineViewState state;
        if (c.present)
            state.setTimelineTransform(7, TimelineTransformData{c.start, c.end});
        state.clampTimelineTransform(7, 500);
        TimelineTransformData after;
        ASSERT_TRUE(state.timelineTransform(7, &after));
        EXPECT_EQ(after.viewStart, c.startAfter);
        EXPECT_EQ(after.viewEnd, c.endAfter);
    }
}

TEST(TimelineViewStateTest, MembersByVersion)
{
    const auto body = [](bool kinds, bool ids) {
        Bytes b;
        tabBarBytes(b, {1}, 1).block(8, 1).u32(1).tag(192).i32(10).i32(20);
        if (kinds)
            b.block(6, 2).u16(3).u16(4);
        if (ids)
            b.block(6, 1).u32(9);
        return b.bytes();
    };
    const auto v105 = readStateAt<TimelineViewState>(body(false, false), 105);
    EXPECT_TRUE(v105->kinds().empty());
    EXPECT_TRUE(v105->idList().empty());
    const auto v106 = readStateAt<TimelineViewState>(body(true, false), 106);
    EXPECT_EQ(v106->kinds(), (std::vector<std::uint16_t>{3, 4}));
    EXPECT_TRUE(v106->idList().empty());
    const auto v180 = readStateAt<TimelineViewState>(body(true, true), 180);
    EXPECT_EQ(v180->idList(), (std::vector<std::uint32_t>{9}));
    EXPECT_EQ(writeBytes([&](OutStream& out) { v180->streamOut(out); }), body(true, true));
}

TEST(TriggerViewStateTest, EditorDataDefaultsAndVersion)
{
    TriggerViewState state;
    EXPECT_EQ(state.editorOffset(4), 0);
    EXPECT_EQ(state.editorRangeStart(4), -1);
    state.setEditorOffset(4, 12);
    state.setEditorRange(5, 3, 8);
    EXPECT_EQ(state.editorData(4), (SourceCodeEditorData{12, -1, -1}));
    EXPECT_EQ(state.editorData(5), (SourceCodeEditorData{0, 3, 8}));
    state.setValues({-1, 2});

    Bytes expected;
    tabBarBytes(expected, {}, 0xFFFFFFFFu).block(6, 2).i32(-1).i32(2).block(8, 2);
    expected.u32(4).tag(285).i32(12).i32(-1).i32(-1).u32(5).tag(285).i32(0).i32(3).i32(8);
    EXPECT_EQ(writeBytes([&](OutStream& out) { state.streamOut(out); }), expected.bytes());

    Bytes v100;
    tabBarBytes(v100, {}, 0xFFFFFFFFu).block(6, 0);
    const auto old = readStateAt<TriggerViewState>(v100.bytes(), 100);
    EXPECT_TRUE(old->editorDataMap().empty());
    EXPECT_EQ(old->editorRangeStart(1), -1);
    EXPECT_EQ(old->editorOffset(1), 0);
}

TEST(InterfaceManagerStateTest, PagesAreNotStoredAndOneDefaultPageReturns)
{
    InterfaceManagerState state;
    ASSERT_EQ(state.newInterfaceData().pages.size(), 1u);
    state.newInterfaceData().pages.resize(3);
    state.newInterfaceData().pages[1].name = QStringLiteral("Second");
    state.newInterfaceData().name = QStringLiteral("Lobby");
    const QByteArray bytes = writeBytes([&](OutStream& out) { state.streamOut(out); });

    Bytes expected;
    tabBarBytes(expected, {}, 0xFFFFFFFFu).tag(296).text(QStringLiteral("Lobby")).u8(1).u16(0);
    expected.u16(0).text(QString()).text(QString()).text(QString()).block(6, 0).block(9, 0);
    expected.block(8, 0);
    EXPECT_EQ(bytes, expected.bytes());

    const auto loaded = readStateAt<InterfaceManagerState>(bytes, 738);
    ASSERT_EQ(loaded->newInterfaceData().pages.size(), 1u);
    EXPECT_EQ(loaded->newInterfaceData().pages[0], NewInterfacePageData());
    EXPECT_EQ(loaded->newInterfaceData().name, QStringLiteral("Lobby"));
}

namespace {

// A page outline as an archive of that version holds it: up to version 439 the controls are a
// set (tag 9) instead of a vector.
QByteArray pageOutlineBytes(const NewInterfacePageData& page, quint16 version)
{
    QByteArray bytes = writeBytes([&](OutStream& out) { Archive::writeValue(out, page); });
    EXPECT_TRUE(page.controls.empty() && page.navigationButtons.empty());
    if (version <= 439)
        bytes[bytes.size() - 11] = char(9); // the controls' tag, before the buttons' block
    return bytes;
}

QByteArray interfaceManagerBytes(const NewInterfaceData& outline, quint16 version)
{
    Bytes b;
    tabBarBytes(b, {}, 0xFFFFFFFFu).tag(296).text(outline.name).u8(outline.mode);
    if (version >= 373)
        b.u16(outline.value1).u16(outline.value2);
    b.text(outline.fontText1).text(outline.fontText2).text(outline.text3);
    b.block(6, quint32(outline.pages.size()));
    for (const auto& page : outline.pages)
        b.raw(pageOutlineBytes(page, version));
    b.block(9, 0).block(8, 0);
    return b.bytes();
}

} // namespace

TEST(InterfaceManagerStateTest, StoredPagesFromVersion350)
{
    NewInterfaceData outline;
    outline.pages.resize(2);
    outline.pages[0].name = QStringLiteral("A");
    outline.pages[1].name = QStringLiteral("B");
    const auto v349 = readStateAt<InterfaceManagerState>(interfaceManagerBytes(outline, 349), 349);
    EXPECT_EQ(v349->newInterfaceData().pages.size(), 1u);
    const auto v350 = readStateAt<InterfaceManagerState>(interfaceManagerBytes(outline, 350), 350);
    ASSERT_EQ(v350->newInterfaceData().pages.size(), 3u);
    EXPECT_EQ(v350->newInterfaceData().pages[1].name, QStringLiteral("B"));
    EXPECT_EQ(v350->newInterfaceData().pages[2], NewInterfacePageData());
}

TEST(InterfaceManagerStateTest, OldArchivesLackPageDataAndOutline)
{
    Bytes v74;
    tabBarBytes(v74, {2}, 2);
    const auto old = readStateAt<InterfaceManagerState>(v74.bytes(), 74);
    EXPECT_TRUE(old->pageDataMap().empty());
    EXPECT_EQ(old->newInterfaceData(), NewInterfaceData());

    Bytes v75;
    tabBarBytes(v75, {2}, 2).block(8, 1).u32(4).raw(pageOutlineBytes(NewInterfacePageData(), 106));
    const auto mid = readStateAt<InterfaceManagerState>(v75.bytes(), 106);
    EXPECT_EQ(mid->pageDataMap().size(), 1u);
    EXPECT_EQ(mid->newInterfaceData(), NewInterfaceData());
}

TEST(InterfaceManagerStateTest, PageDataAccessors)
{
    InterfaceManagerState state;
    const NewInterfacePageData& missing = state.pageData(5);
    EXPECT_EQ(&missing, &state.pageData(6));
    EXPECT_TRUE(state.pageDataMap().empty());

    NewInterfacePageData data;
    data.mode = 1;
    data.navigationButtons = {{3, 40}, {2, 40}, {3, 41}};
    state.setPageData(5, data, 77, [](std::uint32_t pageId, std::uint32_t* value) {
        *value = pageId + 1000;
        return pageId == 77;
    });
    EXPECT_EQ(state.pageData(5).pageSwitcher, 1077u);
    state.clearPageDataElement(5, 40);
    EXPECT_EQ(state.pageData(5).navigationButtons,
              (std::vector<NavigationButtonData>{{3, 0xFFFFFFFFu}, {2, 40}, {3, 41}}));
    state.clearPageDataReference(5, 1077);
    EXPECT_EQ(state.pageData(5).pageSwitcher, 0xFFFFFFFFu);
    state.clearPageDataElement(9, 40);
    EXPECT_EQ(state.pageDataMap().size(), 1u);

    data.mode = 0;
    state.setPageData(6, data, 77, [](std::uint32_t, std::uint32_t* value) {
        *value = 1;
        return true;
    });
    EXPECT_EQ(state.pageData(6).pageSwitcher, 0xFFFFFFFFu);
    state.erasePageData(6);
    EXPECT_EQ(state.pageDataMap().size(), 1u);

    NewInterfaceData outline;
    outline.name = QStringLiteral("X");
    outline.pages.resize(4);
    outline.ids = {1, 2};
    state.setNewInterfaceData(outline);
    EXPECT_EQ(state.newInterfaceData().name, QStringLiteral("X"));
    EXPECT_EQ(state.newInterfaceData().pages.size(), 1u);
    EXPECT_TRUE(state.newInterfaceData().ids.empty());
}

TEST(ScheduleViewStateTest, VisibleTagSetsAndSpaces)
{
    ScheduleViewState state;
    state.setTagSetVisible(130, true);
    EXPECT_EQ(state.visibleTagSets().size(), 131u);
    EXPECT_EQ(state.visibleTagSets().count(), 1u);
    EXPECT_TRUE(state.isTagSetVisible(130));
    EXPECT_FALSE(state.isTagSetVisible(200));
    state.setTagSetVisible(200, false);
    EXPECT_EQ(state.visibleTagSets().size(), 131u);
    state.setTagSetVisible(0xFFFFFFFFu, true);
    EXPECT_EQ(state.visibleTagSets().size(), 131u);
    state.setSpaceVisible(0xFFFFFFFFu, true);
    EXPECT_TRUE(state.visibleSpaces().empty());
    state.setSpaceVisible(2, true);
    state.setSpaceVisible(2, false);
    EXPECT_FALSE(state.isSpaceVisible(2));
    EXPECT_EQ(state.visibleSpaces().size(), 3u);
}

TEST(ScheduleViewStateTest, StoredMembersByVersion)
{
    ScheduleViewState state;
    state.setViewType(2);
    state.setTagSetVisible(3, true);
    state.setSpaceVisible(1, true);
    state.setSplitterState(QByteArray("split"));
    state.setZoomLevel(2.5);
    state.setDate(QDate(2026, 1, 2));
    state.setHorizontalScroll(5);
    state.setVerticalScroll(6);
    const QByteArray bytes = writeBytes([&](OutStream& out) { state.streamOut(out); });
    Bytes expected;
    expected.u8(2).tag(24).u32(4).u8(0x08).tag(24).u32(2).u8(0x02).value(QByteArray("split"));
    EXPECT_EQ(bytes, expected.bytes());

    const auto loaded = readStateAt<ScheduleViewState>(bytes, 738);
    EXPECT_EQ(loaded->viewType(), 2);
    EXPECT_EQ(loaded->visibleTagSets(), state.visibleTagSets());
    EXPECT_EQ(loaded->visibleSpaces(), state.visibleSpaces());
    EXPECT_EQ(loaded->splitterState(), QByteArray("split"));
    EXPECT_EQ(loaded->zoomLevel(), 0.0);
    EXPECT_FALSE(loaded->date().isValid());
    EXPECT_EQ(loaded->horizontalScroll(), 0);
    EXPECT_EQ(loaded->verticalScroll(), 0);

    std::unique_ptr<ScheduleViewState> copy(state.clone());
    EXPECT_EQ(copy->zoomLevel(), 2.5);
    EXPECT_EQ(copy->date(), QDate(2026, 1, 2));

    Bytes v380;
    v380.u8(0).value(1.5).tag(24).u32(0);
    const auto old = readStateAt<ScheduleViewState>(v380.bytes(), 380);
    EXPECT_EQ(old->zoomLevel(), 1.5);
    EXPECT_TRUE(old->visibleSpaces().empty());
    EXPECT_TRUE(old->splitterState().isEmpty());
    for (quint16 version : {quint16(381), quint16(382)}) {
        Bytes both;
        both.u8(0).value(3.0).tag(24).u32(0).tag(24).u32(1).u8(1);
        const auto read = readStateAt<ScheduleViewState>(both.bytes(), version);
        EXPECT_EQ(read->zoomLevel(), 3.0);
        EXPECT_TRUE(read->isSpaceVisible(0));
    }
    Bytes v383;
    v383.u8(1).tag(24).u32(0).tag(24).u32(0);
    EXPECT_EQ(readStateAt<ScheduleViewState>(v383.bytes(), 383)->zoomLevel(), 0.0);
}

TEST(PatchViewStateTest, DefaultsAndLoadReplaces)
{
    PatchViewState state;
    const std::pair<std::uint16_t, std::int32_t> widths[] = {
        {1, 150}, {2, 200}, {3, 150}, {4, 150}, {5, 200}, {6, 175}, {7, 150}, {8, 200}};
    for (const auto& w : widths)
        EXPECT_EQ(state.columnWidth(w.first), w.second) << w.first;
    Bytes b;
    b.block(8, 1).u16(2).i32(90);
    const auto loaded = readStateAt<PatchViewState>(b.bytes(), 738);
    EXPECT_EQ(loaded->columnWidths().size(), 1u);
    EXPECT_EQ(loaded->columnWidth(2), 90);
    EXPECT_EQ(loaded->columnWidth(6), 200);
    EXPECT_EQ(writeBytes([&](OutStream& out) { loaded->streamOut(out); }), b.bytes());
}

TEST(OtherStatesTest, BrowserScaleByVersion)
{
    BrowserModelPath path;
    path.append(0x0000000000010203ull);
    Bytes b;
    b.block(9, 1).tag(269).value(path.bytes());
    const auto v524 = readStateAt<BrowserState>(b.bytes(), 524);
    EXPECT_EQ(v524->scale(), 1.0);
    EXPECT_EQ(v524->modelPaths().size(), 1u);
    b.value(2.0);
    const auto v525 = readStateAt<BrowserState>(b.bytes(), 525);
    EXPECT_EQ(v525->scale(), 2.0);
    EXPECT_EQ(writeBytes([&](OutStream& out) { v525->streamOut(out); }), b.bytes());
}

TEST(OtherStatesTest, ColourReportAndExportStreams)
{
    ColourDataState colours;
    colours.setLegacyColours({1});
    colours.setPaletteColours({0xFFFF0000u, 0xFFFFFFFFu});
    Bytes c;
    c.block(6, 1).u32(1).block(6, 2).u32(0xFFFF0000u).u32(0xFFFFFFFFu);
    EXPECT_EQ(writeBytes([&](OutStream& out) { colours.streamOut(out); }), c.bytes());
    EXPECT_EQ(readStateAt<ColourDataState>(c.bytes(), 738)->paletteColours(),
              colours.paletteColours());

    ReportWidgetState report;
    report.setReportSettings({{{3, {4, 5}}}});
    Bytes r;
    r.block(6, 1).block(8, 1).u32(3).tag(16).u32(4).u32(5);
    EXPECT_EQ(writeBytes([&](OutStream& out) { report.streamOut(out); }), r.bytes());
    EXPECT_EQ(readStateAt<ReportWidgetState>(r.bytes(), 738)->reportSettings(),
              report.reportSettings());

    ExportWizardState wizard;
    EXPECT_TRUE(wizard.selection(3).empty());
    EXPECT_TRUE(wizard.selections().empty());
    wizard.setSelection(3, {QStringLiteral("b"), QStringLiteral("a")});
    Bytes e;
    e.block(8, 1).u32(3).block(9, 2).text(QStringLiteral("a")).text(QStringLiteral("b"));
    EXPECT_EQ(writeBytes([&](OutStream& out) { wizard.streamOut(out); }), e.bytes());
    EXPECT_EQ(readStateAt<ExportWizardState>(e.bytes(), 738)->selections(), wizard.selections());
}

namespace {

QByteArray legacyRecordBytes(quint64 key, bool withExtraTabs)
{
    Bytes b;
    b.block(6, 1).u32(7).block(6, 0);
    b.block(7, 1).tag(16).tag(127).u64(key).boolean(true);
    tabBarBytes(b, {1}, 1).block(8, 0);
    tabBarBytes(b, {2}, 2);
    tabBarBytes(b, {3}, 3).block(8, 0);
    if (withExtraTabs)
        tabBarBytes(b, {4}, 4);
    tabBarBytes(b, {5}, 5).block(8, 0);
    tabBarBytes(b, {6}, 6);
    b.block(6, 1).i32(-3);
    tabBarBytes(b, {8}, 8);
    b.block(6, 0).block(8, 0);
    return b.bytes();
}

} // namespace

TEST(UserInterfaceStateTest, LegacyKeysOfKind7AndExtraTabs)
{
    // 0x12 in bits 24-39, nothing in bits 8-23.
    const quint64 key = (quint64(0x12) << 24) | 7;
    const auto v36 = readStateAt<UserInterfaceState>(legacyRecordBytes(key, false), 36);
    ASSERT_EQ(v36->keyFlags.size(), 1u);
    EXPECT_EQ(v36->keyFlags.front().first, (quint64(0x12) << 8) | 7);
    EXPECT_TRUE(v36->keyFlags.front().second);
    EXPECT_TRUE(v36->extraTabs.tabs.empty());
    EXPECT_EQ(v36->timelineTabs.currentTab, 5u);
    EXPECT_EQ(v36->triggerTabs.currentTab, 8u);
    EXPECT_EQ(v36->triggerValues, (std::vector<std::int32_t>{-3}));

    const auto v37 = readStateAt<UserInterfaceState>(legacyRecordBytes(key, false), 37);
    EXPECT_EQ(v37->keyFlags.front().first, key);
    const auto v61 = readStateAt<UserInterfaceState>(legacyRecordBytes(key, false), 61);
    EXPECT_TRUE(v61->extraTabs.tabs.empty());
    const auto v62 = readStateAt<UserInterfaceState>(legacyRecordBytes(key, true), 62);
    EXPECT_EQ(v62->extraTabs.tabs, (std::vector<std::uint32_t>{4}));
    EXPECT_EQ(writeBytes([&](OutStream& out) { v62->streamOut(out); }),
              legacyRecordBytes(key, true));
}

TEST(ViewStateRegistryTest, EveryStateIsMadeFromItsCode)
{
    const std::pair<int, int> codes[] = {
        {259, ColourDataState::staticTypeCode()},
        {260, BrowserState::staticTypeCode()},
        {261, LayoutManagerState::staticTypeCode()},
        {262, InterfaceManagerState::staticTypeCode()},
        {263, ReportWidgetState::staticTypeCode()},
        {264, ExportWizardState::staticTypeCode()},
        {265, PixelMatrixViewState::staticTypeCode()},
        {266, DaliViewState::staticTypeCode()},
        {267, TimelineViewState::staticTypeCode()},
        {268, TriggerViewState::staticTypeCode()},
        {330, IoMManagerState::staticTypeCode()},
        {334, PatchViewState::staticTypeCode()},
        {514, ScheduleViewState::staticTypeCode()},
        {103, UserInterfaceState::staticTypeCode()},
    };
    for (const auto& code : codes) {
        EXPECT_EQ(code.first, code.second);
        const auto object = Archive::Registry::createObject(code.first);
        ASSERT_TRUE(object) << code.first;
        EXPECT_EQ(object->typeCode(), code.first);
        EXPECT_EQ(object->id, Archive::INVALID_OBJECT);
    }
}
