// The row headers beside the timeline view: the header pixmap is redrawn on a reset of the rows
// and only moved by scrolling, and the names come from the row keys.
#include "scene_editor_project.h"

#include "widgets/scene/timeline/timeline_rows_widget.h"

#include "appengine/space_group_cache.h"
#include "appengine/space_meta_data.h"

#include "model/object_display_names.h"
#include "model/space.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

using namespace SceneEditorTest;

namespace {

class TimelineRowsWidgetTest : public SceneEditorProjectTest
{
protected:
    TimelineRowModel& rows() { return sceneEditor().rowModel(); }
};

TEST_F(TimelineRowsWidgetTest, AResetRedrawsTheHeadersAndScrollingOnlyMovesThem)
{
    addElements({{0, 1000}});
    open(timelineScene);
    SpaceMetaData spaces;
    spaces.activateProject();
    SpaceGroupCache groups;
    TimelineRowsWidget widget(rows(), spaces, groups, 31);
    widget.resize(160, 124);
    QImage image(widget.size(), QImage::Format_ARGB32);
    widget.render(&image);
    ASSERT_FALSE(widget.headers().isNull());
    EXPECT_EQ(widget.headers().height(), int(rows().rows().size()) * 31);
    const qint64 drawn = widget.headers().cacheKey();

    widget.setScrollOffset(20);
    widget.render(&image);
    EXPECT_EQ(widget.headers().cacheKey(), drawn);

    emit rows().modelReset();
    EXPECT_TRUE(widget.headers().isNull());
    widget.render(&image);
    EXPECT_NE(widget.headers().cacheKey(), drawn);

    // A zero-sized widget draws nothing.
    widget.resize(0, 0);
    widget.render(&image);
}

TEST_F(TimelineRowsWidgetTest, RowKeysNameTheirTargets)
{
    const auto key = [](std::uint8_t kind, std::uint32_t id) {
        return TimelineRowModel::rowKey(kind, id);
    };
    EXPECT_EQ(targetKeyDisplayName(key(22, 1)), spaceDisplayName(1));
    EXPECT_EQ(targetKeyDisplayName(key(22, 0x0102)), spaceDisplayName(0x0102));
    EXPECT_EQ(targetKeyDisplayName(key(3, 7)), groupDisplayName(7));
    EXPECT_EQ(targetKeyDisplayName(key(1, fixture)), fixtureDisplayName(fixture));
    EXPECT_EQ(targetKeyDisplayName(key(9, 1)), QString());
}

} // namespace
