#include "widgets/util/helper/helper_checkpoints.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Stand-ins for pages: the list only compares their addresses.
const char pageStore[26] = {};
HelperPageHandle page(char name)
{
    return reinterpret_cast<HelperPageHandle>(&pageStore[name - 'A']);
}

std::vector<HelperPageHandle> pages(const std::string& names)
{
    std::vector<HelperPageHandle> result;
    for (char name : names)
        result.push_back(page(name));
    return result;
}

std::vector<HelperCheckpoint> checkpointsOf(const std::string& names)
{
    std::vector<HelperCheckpoint> result;
    for (char name : names)
        result.push_back(
            {page(name), [name] { return QString(QChar(name)); }, [] { return QString(); }});
    return result;
}

// One letter per checkpoint: P passed, C current, U unreached.
std::string statesOf(const HelperCheckpoints& list)
{
    std::string result;
    for (const auto& stored : list.checkpoints())
        result += "PCU"[stored.state];
    return result;
}

struct ProgressCase
{
    const char* checkpoints;
    const char* history;
    const char* states;
    char lastReached; // 0 for none
};

class HelperCheckpointsProgress : public ::testing::TestWithParam<ProgressCase>
{
};

TEST_P(HelperCheckpointsProgress, StatesFollowTheHistoryInCheckpointOrder)
{
    const ProgressCase& c = GetParam();
    HelperCheckpoints list;
    list.reset(checkpointsOf(c.checkpoints));
    list.updateProgress(pages(c.history));
    EXPECT_EQ(statesOf(list), c.states);
    EXPECT_EQ(list.lastReachedPage(), c.lastReached ? page(c.lastReached) : nullptr);
}

// X and Y are pages that are no checkpoints.
INSTANTIATE_TEST_SUITE_P(
    Cases, HelperCheckpointsProgress,
    ::testing::Values(ProgressCase{"ABE", "AXB", "PCU", 'B'}, ProgressCase{"AB", "AX", "PU", 'A'},
                      ProgressCase{"AB", "B", "UU", 0}, ProgressCase{"AB", "", "UU", 0},
                      ProgressCase{"ABE", "A", "CUU", 'A'}, ProgressCase{"ABE", "ABE", "PPC", 'E'},
                      ProgressCase{"ABE", "AE", "PUU", 'A'},
                      // The current page counts as current also where it appears earlier.
                      ProgressCase{"AB", "AXA", "CU", 'A'},
                      ProgressCase{"ABE", "XYABXE", "PPC", 'E'}));

TEST(HelperCheckpoints, ResetMakesEveryCheckpointUnreachedAndSignals)
{
    HelperCheckpoints list;
    QSignalSpy reset(&list, &HelperCheckpoints::checkpointsReset);
    QSignalSpy progress(&list, &HelperCheckpoints::progressChanged);
    list.reset(checkpointsOf("AB"));
    list.updateProgress(pages("AB"));
    EXPECT_EQ(statesOf(list), "PC");
    list.reset(checkpointsOf("ABE"));
    EXPECT_EQ(statesOf(list), "UUU");
    EXPECT_EQ(reset.count(), 2);
    EXPECT_EQ(progress.count(), 1);
    EXPECT_EQ(list.lastReachedPage(), nullptr);
}

TEST(HelperCheckpoints, StateOfAPageIsEmptyWhenItIsNoCheckpoint)
{
    HelperCheckpoints list;
    list.reset(checkpointsOf("ABE"));
    list.updateProgress(pages("AXB"));
    EXPECT_FALSE(list.state(page('X')).has_value());
    ASSERT_TRUE(list.state(page('B')).has_value());
    EXPECT_EQ(*list.state(page('B')), HelperCheckpoints::Current);
    EXPECT_EQ(*list.state(page('A')), HelperCheckpoints::Passed);
}

TEST(HelperCheckpoints, PageAtIsNullOutOfRange)
{
    HelperCheckpoints list;
    list.reset(checkpointsOf("AB"));
    EXPECT_EQ(list.pageAt(0), page('A'));
    EXPECT_EQ(list.pageAt(1), page('B'));
    EXPECT_EQ(list.pageAt(2), nullptr);
    EXPECT_EQ(list.pageAt(-1), nullptr);
}

TEST(HelperCheckpoints, PagesToReachRunFromTheFirstUnreachedCheckpoint)
{
    HelperCheckpoints list;
    list.reset(checkpointsOf("ABCDE"));
    EXPECT_EQ(list.pagesToReach(page('D')), pages("ABC"));
    EXPECT_EQ(list.pagesToReach(page('A')), pages(""));
    list.updateProgress(pages("AB"));
    EXPECT_EQ(list.pagesToReach(page('E')), pages("CD"));
    EXPECT_EQ(list.pagesToReach(page('C')), pages(""));
    // Behind the first unreached checkpoint there is nothing to reach.
    EXPECT_EQ(list.pagesToReach(page('A')), pages(""));
    EXPECT_EQ(list.pagesToReach(page('X')), pages(""));
}

} // namespace
