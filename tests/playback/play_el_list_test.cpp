// The element list against a plain vector: random insertions, removals (one by one, and all of
// a playback's in one pass), replacements and clears keep the elements, their order and the
// playback column beside them in step, across the move from the two inline entries to the first
// entry and a heap block and back down; searches from any start and visits that stop early see
// the same order, and so do steps from any start; every element leaves exactly once.
#include "play_el_doubles.h"

#include "components/lx_engine/playback/play_el_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace {

using PlayElDoubles::ElementFixture;
using PlayElDoubles::LevelPlayEl;

class PlayElListTest : public ElementFixture
{
protected:
    // The list holds the model's elements in its order, each beside its own playback.
    void expectInStep(const PlayElList& list, const std::vector<PlayEl*>& model) const
    {
        ASSERT_EQ(list.size(), model.size());
        EXPECT_EQ(list.empty(), model.empty());
        std::size_t i = 0;
        for (const auto& element : list) {
            ASSERT_LT(i, model.size());
            EXPECT_EQ(element.get(), model[i]) << i;
            EXPECT_EQ(list[i].get(), model[i]) << i;
            EXPECT_EQ(list.playbackAt(i), &model[i]->playback) << i;
            ++i;
        }
        EXPECT_EQ(i, model.size());
        if (!model.empty()) {
            EXPECT_EQ(list.front().get(), model.front());
            EXPECT_EQ(list.back().get(), model.back());
        }
        // A search from any start finds an element at its own position, and finds nothing
        // from beyond it; a visit stops where its visitor says so, in list order.
        for (std::size_t at = 0; at < model.size(); ++at) {
            const auto isIt = [&model, at](const PlayEl* element, const PlaybackBase& owner) {
                return element == model[at] && &owner == &model[at]->playback;
            };
            for (std::size_t from = 0; from <= at; ++from)
                EXPECT_EQ(list.findIf(from, isIt), at) << from;
            EXPECT_EQ(list.findIf(at + 1, isIt), model.size());
        }
        for (std::size_t stopAt = 1; stopAt <= model.size() + 1; ++stopAt) {
            std::vector<PlayEl*> visited;
            list.visitWhile([&visited, stopAt](PlayEl& element) {
                visited.push_back(&element);
                return visited.size() < stopAt;
            });
            const std::size_t expected = std::min(stopAt, model.size());
            EXPECT_EQ(visited, std::vector<PlayEl*>(model.begin(),
                                                    model.begin() + std::ptrdiff_t(expected)));
        }
        // Stepping from any start hands out each entry from there on with its position and
        // playback, in list order, and stops at the entry the step says (or at the end).
        for (std::size_t from = 0; from <= model.size(); ++from) {
            for (std::size_t stopAt = from; stopAt <= model.size(); ++stopAt) {
                std::size_t next = from;
                const std::size_t stopped = list.stepFrom(
                    from, [&](std::size_t position, PlayEl* element, const PlaybackBase* owner) {
                        EXPECT_EQ(position, next);
                        EXPECT_EQ(element, model[position]);
                        EXPECT_EQ(owner, &model[position]->playback);
                        ++next;
                        return position == stopAt;
                    });
                EXPECT_EQ(stopped, stopAt) << from;
                EXPECT_EQ(next, std::min(stopAt + 1, model.size())) << from;
            }
        }
        EXPECT_EQ(LevelPlayEl::alive() - aliveBefore, int(model.size()));
    }

    int aliveBefore = LevelPlayEl::alive();
};

TEST_F(PlayElListTest, RandomEditsKeepElementsAndPlaybacksInStep)
{
    std::vector<PlaybackBase*> owners;
    for (std::int16_t priority = 0; priority < 5; ++priority)
        owners.push_back(&addPlayback(priority));
    std::mt19937 random(90);
    const auto below = [&random](std::size_t bound) {
        return std::uniform_int_distribution<std::size_t>(0, bound - 1)(random);
    };
    int made = 0;
    const auto make = [&] {
        const int number = made++;
        return std::make_unique<LevelPlayEl>(*owners[below(owners.size())],
                                             std::uint32_t(number + 1), number);
    };
    std::size_t largest = 0;
    {
        PlayElList list;
        std::vector<PlayEl*> model;
        for (int step = 0; step < 4000; ++step) {
            const std::size_t kind = below(21);
            if (kind < 10 || model.empty()) {
                const std::size_t position = below(model.size() + 1);
                auto element = make();
                model.insert(model.begin() + std::ptrdiff_t(position), element.get());
                if (position == model.size() - 1 && kind % 2 == 0)
                    list.push_back(std::move(element));
                else
                    list.insert(position, std::move(element));
            } else if (kind < 17) {
                const std::size_t position = below(model.size());
                std::unique_ptr<PlayEl> taken = list.take(position);
                EXPECT_EQ(taken.get(), model[position]);
                model.erase(model.begin() + std::ptrdiff_t(position));
            } else if (kind < 19) {
                const std::size_t position = below(model.size());
                auto element = make();
                PlayEl* added = element.get();
                std::unique_ptr<PlayEl> old = list.replace(position, std::move(element));
                EXPECT_EQ(old.get(), model[position]);
                model[position] = added;
            } else if (kind == 20) {
                // Every element of one playback out in one pass: handed over in list order, each
                // with the nearest element kept above it.
                const PlaybackBase* owner = owners[below(owners.size())];
                std::vector<std::pair<PlayEl*, PlayEl*>> expected;
                std::vector<PlayEl*> kept;
                for (PlayEl* element : model) {
                    if (&element->playback == owner)
                        expected.emplace_back(element, kept.empty() ? nullptr : kept.back());
                    else
                        kept.push_back(element);
                }
                std::vector<std::pair<PlayEl*, PlayEl*>> handed;
                list.takeIf([owner](const PlayEl*,
                                    const PlaybackBase& playback) { return &playback == owner; },
                            [&handed](PlayEl* element, PlayEl* above) {
                                handed.emplace_back(element, above);
                                delete element;
                            });
                EXPECT_EQ(handed, expected);
                model = kept;
            } else if (below(8) == 0) {
                list.clear();
                model.clear();
            }
            largest = std::max(largest, model.size());
            expectInStep(list, model);
            if (HasFailure())
                return;
        }
        EXPECT_FALSE(model.empty());
    }
    // The list went well past its inline entries, and its destruction took every element.
    EXPECT_GT(largest, 8u);
    EXPECT_EQ(LevelPlayEl::alive(), aliveBefore);
}

} // namespace
