// Background elements with their image use counts and owners, and layouts created, resized,
// measured and deleted with their spaces, elements, tabs and view entries; the image files are
// real PNG files in a temporary folder.
#include "space_test_database.h"

#include "operations/background_element_operations.h"
#include "operations/layout_operations.h"
#include "operations/space_geometry.h"
#include "operations/space_operations.h"

#include "model/background_element.h"
#include "model/layout.h"
#include "model/programming/layout_manager_state.h"
#include "model/project_properties.h"

#include "project/pendax_project_resource_manager.h"

#include "zelkor_core/resource_manager.h"

#include <QColor>
#include <QImage>
#include <QTemporaryDir>

namespace {

using PendaxOperations::backgroundImageUseKind;
using SpaceTest::idsOf;
using SpaceTest::noSpace;

class LayoutOperationsTest : public SpaceTest::ProjectDatabaseTest
{
protected:
    void SetUp() override
    {
        ProjectDatabaseTest::SetUp();
        ASSERT_TRUE(folder.isValid());
        edit([] {
            Archive::ObjectId propertiesId = ProjectProperties::singletonId;
            Archive::addObject(0, propertiesId, Archive::ObjectPtr<ProjectProperties>::create());
            Archive::ObjectId stateId = LayoutManagerState::singletonId;
            Archive::addObject(35, stateId, Archive::ObjectPtr<LayoutManagerState>::create());
        });
    }

    QString image(const QString& name, const QSize& size)
    {
        QImage picture(size, QImage::Format_RGB32);
        picture.fill(QColor(size.width() % 256, size.height() % 256, name.size()));
        const QString path = folder.filePath(name);
        EXPECT_TRUE(picture.save(path, "PNG"));
        return path;
    }

    std::int32_t uses(const QUuid& id) const
    {
        const ResourceRecord* record = resources.record(id);
        return record ? record->useCounts[1] : -1;
    }

    // A committed element showing the image at the position and scale.
    std::uint32_t element(const QString& path, const QPointF& position = QPointF(),
                          double scale = 1.0, std::uint32_t layoutId = 0)
    {
        std::uint32_t id = noSpace;
        edit([&] {
            id = PendaxOperations::createBackgroundElement();
            auto writable = Archive::ObjectPtr<BackgroundElement>::edit(id);
            writable->setPosition(position);
            writable->setScale(scale);
            QUuid imageId;
            QString imagePath = path;
            PendaxOperations::swapBackgroundImage(*writable, imageId, imagePath, resources);
            UsageTracker::setBackgroundElementOwner(id, 23, layoutId);
        });
        return id;
    }

    static Archive::ConstObjectPtr<Layout> layout(std::uint32_t id)
    {
        return Archive::ConstObjectPtr<Layout>::find(id);
    }

    static Archive::ConstObjectPtr<BackgroundElement> backgroundElement(std::uint32_t id)
    {
        return Archive::ConstObjectPtr<BackgroundElement>::find(id);
    }

    QTemporaryDir folder;
    ResourceManager resources;
};

TEST_F(LayoutOperationsTest, NewElementHasTheDefaults)
{
    std::uint32_t id = noSpace;
    edit([&] { id = PendaxOperations::createBackgroundElement(); });
    const auto created = backgroundElement(id);
    ASSERT_TRUE(created);
    EXPECT_TRUE(created->getImageId().isNull());
    EXPECT_TRUE(created->getImageName().isEmpty());
    EXPECT_EQ(created->getScale(), 1.0);
    EXPECT_EQ(created->getPosition(), QPointF());
    EXPECT_EQ(created->getCropRect(), QRectF(0, 0, 0, 0));
    EXPECT_EQ(created->getFlags(), 0u);
}

TEST_F(LayoutOperationsTest, CopiesCountOneReferenceEachAndNullImagesNone)
{
    const std::uint32_t pictured = element(image("a.png", QSize(4, 4)));
    const QUuid imageId = backgroundElement(pictured)->getImageId();
    std::uint32_t bare = noSpace;
    edit([&] { bare = PendaxOperations::createBackgroundElement(); });
    EXPECT_EQ(uses(imageId), 1);
    std::vector<std::uint32_t> copies;
    edit([&] {
        copies =
            PendaxOperations::copyBackgroundElements({pictured, bare, pictured}, 23, 4, resources);
    });
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(uses(imageId), 3);
    EXPECT_EQ(resources.count(), 1);
    EXPECT_TRUE(backgroundElement(copies[1])->getImageId().isNull());
    EXPECT_EQ(UsageTracker::getBackgroundElementOwner(copies[0]).ownerId, 4u);
    EXPECT_EQ(*backgroundElement(copies[2]), *backgroundElement(pictured));
}

TEST_F(LayoutOperationsTest, SwapToEmptyPathReleasesAndSwapBackRestores)
{
    const QString path = image("b.png", QSize(8, 2));
    const std::uint32_t id = element(path);
    const QUuid imageId = backgroundElement(id)->getImageId();
    ASSERT_FALSE(imageId.isNull());
    EXPECT_TRUE(resources.contains(imageId, backgroundImageUseKind));

    QUuid swappedId;
    QString swappedPath;
    edit([&] {
        PendaxOperations::swapBackgroundImage(*Archive::ObjectPtr<BackgroundElement>::edit(id),
                                              swappedId, swappedPath, resources);
    });
    EXPECT_TRUE(backgroundElement(id)->getImageId().isNull());
    EXPECT_TRUE(backgroundElement(id)->getImageName().isEmpty());
    EXPECT_EQ(uses(imageId), 0);
    EXPECT_FALSE(resources.contains(imageId, backgroundImageUseKind));
    EXPECT_EQ(swappedId, imageId);
    EXPECT_EQ(swappedPath, path);

    edit([&] {
        PendaxOperations::swapBackgroundImage(*Archive::ObjectPtr<BackgroundElement>::edit(id),
                                              swappedId, swappedPath, resources);
    });
    EXPECT_EQ(backgroundElement(id)->getImageId(), imageId);
    EXPECT_EQ(backgroundElement(id)->getImageName(), path);
    EXPECT_EQ(uses(imageId), 1);
    EXPECT_TRUE(swappedId.isNull());
    EXPECT_TRUE(swappedPath.isEmpty());
}

TEST_F(LayoutOperationsTest, DeleteAndRestoreKeepTheCounts)
{
    const std::uint32_t a = element(image("c.png", QSize(3, 3)), QPointF(), 1.0, 2);
    const std::uint32_t b = element(image("d.png", QSize(5, 3)), QPointF(), 1.0, 2);
    const QUuid imageA = backgroundElement(a)->getImageId();
    PendaxOperations::BackgroundElementUndoList removed;
    edit([&] { removed = PendaxOperations::deleteBackgroundElements({b, a, 99}, resources); });
    ASSERT_EQ(removed.size(), 3u);
    EXPECT_EQ(removed[0]->id, b);
    EXPECT_FALSE(removed[2]);
    EXPECT_FALSE(backgroundElement(a));
    EXPECT_EQ(uses(imageA), 0);
    EXPECT_EQ(UsageTracker::getBackgroundElementOwner(a).ownerKind, noSpace);
    edit([&] { PendaxOperations::restoreBackgroundElements(removed, resources); });
    EXPECT_TRUE(backgroundElement(a));
    EXPECT_TRUE(backgroundElement(b));
    EXPECT_EQ(uses(imageA), 1);
}

TEST_F(LayoutOperationsTest, DefaultSizeLayoutHasNoSpace)
{
    std::uint32_t id = noSpace;
    edit([&] { id = PendaxOperations::createLayout(true, resources); });
    const auto created = layout(id);
    EXPECT_EQ(created->getSize(), QSize(1920, 1080));
    EXPECT_EQ(created->getSpaceId(), noSpace);
    EXPECT_EQ(created->getGridSpacing(), 10u);
    EXPECT_EQ(created->getGridSubdivisions(), 1u);
    EXPECT_EQ(Archive::objectCount(45), 0u);
    const auto state =
        Archive::ConstObjectPtr<LayoutManagerState>::find(LayoutManagerState::singletonId);
    EXPECT_EQ(state->tabs(), (std::vector<std::uint32_t>{id}));
    EXPECT_EQ(state->currentTab(), id);
    PlanTransformData view;
    ASSERT_TRUE(state->planTransform(id, &view));
}

TEST_F(LayoutOperationsTest, LayoutFromTemplateGetsASpaceAndCopiedElements)
{
    const std::uint32_t templateElement = element(image("e.png", QSize(2, 2)));
    const QUuid imageId = backgroundElement(templateElement)->getImageId();
    edit([&] {
        auto properties =
            Archive::ObjectPtr<ProjectProperties>::edit(ProjectProperties::singletonId);
        LayoutProperties layoutTemplate;
        layoutTemplate.size = QSize(3000, 2000);
        layoutTemplate.gridSpacing = 77;
        layoutTemplate.backgroundElementIds = {templateElement};
        properties->setLayoutTemplate(layoutTemplate);
    });
    std::uint32_t first = noSpace, second = noSpace;
    edit([&] {
        first = PendaxOperations::createLayout(false, resources);
        second = PendaxOperations::createLayout(false, resources);
    });
    const auto created = layout(second);
    EXPECT_EQ(created->getSize(), QSize(3000, 2000));
    EXPECT_EQ(created->getGridSpacing(), 77u);
    EXPECT_GT(created->userId().number(), layout(first)->userId().number());
    ASSERT_EQ(created->getBackgroundElementIds().size(), 1u);
    EXPECT_NE(created->getBackgroundElementIds()[0], templateElement);
    EXPECT_EQ(uses(imageId), 3);
    const auto root = space(created->getSpaceId());
    ASSERT_TRUE(root);
    EXPECT_EQ(root->getLocation().spaceId, noSpace);
    EXPECT_EQ(PendaxOperations::spacePolygon(*root), QPolygonF(QRectF(0, 0, 3000, 2000)));
    EXPECT_EQ(UsageTracker::getLayoutForSpace(created->getSpaceId()), second);
}

TEST_F(LayoutOperationsTest, DeleteRemovesSpaceTreeElementsTabAndView)
{
    std::uint32_t id = noSpace, child = noSpace;
    edit([&] { id = PendaxOperations::createLayout(false, resources); });
    const std::uint32_t root = layout(id)->getSpaceId();
    edit([&] {
        child = PendaxOperations::createSpace(QPointF(1, 1),
                                              SpaceTest::rectangleOutline(0, 0, 5, 5), root);
        PendaxOperations::createSpace(QPointF(1, 1), SpaceTest::rectangleOutline(0, 0, 2, 2),
                                      child);
    });
    const std::uint32_t picture = element(image("f.png", QSize(6, 6)), QPointF(), 1.0, id);
    const QUuid imageId = backgroundElement(picture)->getImageId();
    edit([&] {
        Archive::ObjectPtr<Layout>::edit(id)->setBackgroundElementIds({picture});
        UsageTracker::setVideoLayoutController(id, 3);
    });
    ASSERT_EQ(Archive::objectCount(45), 3u);
    TimelineBuilder::OperationsMap operations;
    PendaxOperations::LayoutReferenceRecord references;
    edit([&] { PendaxOperations::deleteLayout(id, resources, operations, &references); });
    EXPECT_FALSE(layout(id));
    EXPECT_EQ(Archive::objectCount(45), 0u);
    EXPECT_EQ(Archive::objectCount(8), 0u);
    EXPECT_FALSE(backgroundElement(picture));
    EXPECT_EQ(uses(imageId), 0);
    EXPECT_EQ(references.videoLayoutController, 3u);
    EXPECT_FALSE(UsageTracker::hasControllerEntry(id));
    const auto state =
        Archive::ConstObjectPtr<LayoutManagerState>::find(LayoutManagerState::singletonId);
    EXPECT_TRUE(state->tabs().empty());
    EXPECT_FALSE(state->planTransform(id, nullptr));
}

struct GrowCase
{
    QSize start;
    QSize required;
    QSize result;
    bool changed;
};

TEST_F(LayoutOperationsTest, GrowToFitAndSwapSize)
{
    std::uint32_t id = noSpace;
    edit([&] { id = PendaxOperations::createLayout(false, resources); });
    const GrowCase cases[] = {
        {{1000, 1000}, {2000, 500}, {2000, 1000}, true},
        {{1000, 1000}, {500, 500}, {1000, 1000}, false},
        {{1000, 1000}, {1000, 1000}, {1000, 1000}, false},
        {{1000, 1000}, {100000, 10}, {81920, 1000}, true},
        {{90000, 10}, {10, 20}, {81920, 20}, true},
    };
    for (const GrowCase& c : cases) {
        QSize size = c.start;
        edit([&] { PendaxOperations::swapLayoutSize(id, size); });
        QSize old;
        bool changed = false;
        edit([&] { changed = PendaxOperations::growLayoutToFit(id, c.required, old); });
        EXPECT_EQ(changed, c.changed) << c.required.width();
        EXPECT_EQ(old, c.start);
        EXPECT_EQ(layout(id)->getSize(), c.result);
        EXPECT_EQ(space(layout(id)->getSpaceId())->getOutline().size(), 5u);
        EXPECT_EQ(PendaxOperations::spacePolygon(*space(layout(id)->getSpaceId())),
                  QPolygonF(QRectF(QPointF(0, 0), QSizeF(c.result))));
    }
}

TEST_F(LayoutOperationsTest, BoundsUniteScaledImagesAndIgnoreMissingFiles)
{
    std::uint32_t id = noSpace;
    edit([&] { id = PendaxOperations::createLayout(true, resources); });
    const std::uint32_t a = element(image("g.png", QSize(100, 50)), QPointF(10, 10), 2.0, id);
    const std::uint32_t b = element(image("h.png", QSize(30, 30)), QPointF(-20, 0), 1.0, id);
    const QString gone = image("i.png", QSize(500, 500));
    const std::uint32_t c = element(gone, QPointF(0, 0), 1.0, id);
    ASSERT_TRUE(QFile::remove(gone));
    std::uint32_t cropped = noSpace;
    cropped = element(image("j.png", QSize(40, 40)), QPointF(0, 300), 1.0, id);
    edit([&] {
        Archive::ObjectPtr<BackgroundElement>::edit(cropped)->setCropRect(QRectF(5, 5, 10, 20));
        Archive::ObjectPtr<Layout>::edit(id)->setBackgroundElementIds({a, b, c});
    });
    EXPECT_EQ(PendaxOperations::layoutBackgroundBounds(id, resources),
              QRectF(QPointF(-20, 0), QPointF(210, 110)));
    edit([&] { Archive::ObjectPtr<Layout>::edit(id)->setBackgroundElementIds({cropped}); });
    EXPECT_EQ(PendaxOperations::layoutBackgroundBounds(id, resources), QRectF(0, 300, 10, 20));
    // A controller's video layout draws every image at scale 1.
    edit([&] {
        Archive::ObjectPtr<Layout>::edit(id)->setBackgroundElementIds({a});
        UsageTracker::setVideoLayoutController(id, 0);
    });
    EXPECT_EQ(PendaxOperations::layoutBackgroundBounds(id, resources), QRectF(10, 10, 100, 50));
    EXPECT_TRUE(PendaxOperations::layoutBackgroundBounds(999, resources).isNull());
}

// The resource index, rebuilt from the project as an activation does, counts what the operations
// counted one by one.
TEST_F(LayoutOperationsTest, ResourceIndexCountsWhatTheOperationsCounted)
{
    const std::uint32_t templateElement = element(image("k.png", QSize(2, 3)));
    const std::uint32_t loose = element(image("l.png", QSize(3, 2)));
    const QUuid templateImage = backgroundElement(templateElement)->getImageId();
    edit([&] {
        auto properties =
            Archive::ObjectPtr<ProjectProperties>::edit(ProjectProperties::singletonId);
        LayoutProperties layoutTemplate;
        layoutTemplate.backgroundElementIds = {templateElement};
        properties->setLayoutTemplate(layoutTemplate);
    });
    // The loose element belongs to no layout: the index does not count it.
    QUuid noImage;
    QString noPath;
    edit([&] {
        PendaxOperations::swapBackgroundImage(*Archive::ObjectPtr<BackgroundElement>::edit(loose),
                                              noImage, noPath, resources);
    });
    const QUuid looseImage = noImage;
    std::uint32_t first = noSpace, second = noSpace;
    edit([&] {
        first = PendaxOperations::createLayout(false, resources);
        second = PendaxOperations::createLayout(true, resources);
    });
    const auto indexedUses = [&](const QUuid& id) {
        PendaxProjectResourceManager index;
        index.activate(folder.path(), dbId);
        const ResourceRecord* record = index.record(id);
        return record ? record->useCounts[1] : -1;
    };
    EXPECT_EQ(uses(templateImage), 3);
    EXPECT_EQ(indexedUses(templateImage), 3);

    TimelineBuilder::OperationsMap operations;
    edit([&] { PendaxOperations::deleteLayout(first, resources, operations); });
    EXPECT_EQ(uses(templateImage), 2);
    EXPECT_EQ(indexedUses(templateImage), 2);
    EXPECT_EQ(uses(looseImage), 0);
    EXPECT_TRUE(layout(second));
}

} // namespace
