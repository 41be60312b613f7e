// Splitter geometry in the versioned settings store: registration once, sizes followed from
// moves, restore with stored and missing values, save under the keys.
#include "widgets/util/splitter_geometry_manager.h"

#include "support/settings_sandbox.h"

#include "zelkor_core/versioned_settings.h"

#include <QLabel>
#include <QSplitter>

#include <gtest/gtest.h>

#include <memory>

namespace {

const QString browserKey = QStringLiteral("Geometry/BrowserSplitterWidth");
const QString contextKey = QStringLiteral("Geometry/ContextTabSplitterHeight");

class SplitterGeometryManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        useTemporarySettings();
        settings()->remove(browserKey, true);
        settings()->remove(contextKey, true);
    }

    static VersionedSettings* settings() { return VersionedSettings::instance(); }

    std::unique_ptr<QSplitter> makeSplitter(Qt::Orientation orientation)
    {
        auto splitter = std::make_unique<QSplitter>(orientation);
        splitter->addWidget(new QLabel);
        splitter->addWidget(new QLabel);
        splitter->resize(400, 400);
        return splitter;
    }

    SplitterGeometryManager* manager = SplitterGeometryManager::instance();
};

TEST_F(SplitterGeometryManagerTest, IsOneInstance)
{
    EXPECT_EQ(SplitterGeometryManager::instance(), manager);
}

TEST_F(SplitterGeometryManagerTest, ASecondRegistrationKeepsTheFirstEntry)
{
    auto splitter = makeSplitter(Qt::Horizontal);
    manager->manage(splitter.get(), 1, browserKey, 0);
    manager->manage(splitter.get(), 0, contextKey, 90);
    const auto* entry = manager->entry(splitter.get());
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->paneIndex, 1);
    EXPECT_EQ(entry->settingsKey, browserKey);
    EXPECT_EQ(entry->size, 0);
}

TEST_F(SplitterGeometryManagerTest, RestoreGivesTheRegisteredPaneItsSize)
{
    // Pane 1: (1, size); pane 0: (size, 1). The splitter shares out its extent in that ratio.
    auto second = makeSplitter(Qt::Horizontal);
    auto first = makeSplitter(Qt::Vertical);
    settings()->setValue(browserKey, 120);
    settings()->setValue(contextKey, 150);
    manager->manage(second.get(), 1, browserKey, 0);
    manager->manage(first.get(), 0, contextKey, 0);
    manager->restore();
    EXPECT_EQ(manager->entry(second.get())->size, 120);
    EXPECT_EQ(manager->entry(first.get())->size, 150);
    const QList<int> secondSizes = second->sizes();
    const QList<int> firstSizes = first->sizes();
    ASSERT_EQ(secondSizes.size(), 2);
    ASSERT_EQ(firstSizes.size(), 2);
    EXPECT_LT(secondSizes[0], secondSizes[1]);
    EXPECT_GT(firstSizes[0], firstSizes[1]);
}

TEST_F(SplitterGeometryManagerTest, MovesAreRecordedAndSaved)
{
    auto splitter = makeSplitter(Qt::Horizontal);
    splitter->show();
    manager->manage(splitter.get(), 1, browserKey, 0);
    splitter->setSizes({250, 150});
    const int pane = splitter->sizes().at(1);
    emit splitter->splitterMoved(250, 1);
    EXPECT_EQ(manager->entry(splitter.get())->size, pane);
    manager->save();
    EXPECT_EQ(settings()->value(browserKey).toInt(), pane);
}

TEST_F(SplitterGeometryManagerTest, RestoreWithoutAStoredValueUsesTheRecordedSize)
{
    auto splitter = makeSplitter(Qt::Horizontal);
    manager->manage(splitter.get(), 1, browserKey, 0);
    manager->restore();
    EXPECT_EQ(manager->entry(splitter.get())->size, 0);
    EXPECT_FALSE(settings()->value(browserKey).isValid());
}

TEST_F(SplitterGeometryManagerTest, RestoreWithoutAStoredValueKeepsTheLastMove)
{
    // The recorded size, not the size given at registration, stands in for a missing value.
    auto splitter = makeSplitter(Qt::Horizontal);
    splitter->show();
    manager->manage(splitter.get(), 1, browserKey, 33);
    splitter->setSizes({300, 100});
    const int pane = splitter->sizes().at(1);
    ASSERT_NE(pane, 33);
    emit splitter->splitterMoved(300, 1);
    manager->restore();
    EXPECT_EQ(manager->entry(splitter.get())->size, pane);
}

TEST_F(SplitterGeometryManagerTest, ADestroyedSplitterIsForgotten)
{
    auto splitter = makeSplitter(Qt::Horizontal);
    QSplitter* gone = splitter.get();
    manager->manage(gone, 1, browserKey, 33);
    splitter.reset();
    EXPECT_EQ(manager->entry(gone), nullptr);
    manager->restore();
    manager->save();
    EXPECT_FALSE(settings()->value(browserKey).isValid());
}

} // namespace
