#include "components/lx_engine/playback/output_store.h"

#include <cstddef>
#include <functional>
#include <mutex>
#include <new>
#include <queue>
#include <vector>

namespace {

struct OutputStoreState
{
    std::mutex mutex;
    // Slot numbers given back, lowest first.
    std::priority_queue<std::uint32_t, std::vector<std::uint32_t>, std::greater<>> freed;
    std::uint32_t used = 0;
};

// Never destroyed: parameters of static objects give their slots back at exit.
OutputStoreState& outputStoreState()
{
    static OutputStoreState* const instance = new OutputStoreState;
    return *instance;
}

} // namespace

namespace OutputStore {

std::uint16_t* blocks[maxBlocks] = {};

std::uint32_t acquire()
{
    OutputStoreState& s = outputStoreState();
    std::lock_guard<std::mutex> lock(s.mutex);
    std::uint32_t number = 0;
    if (!s.freed.empty()) {
        number = s.freed.top();
        s.freed.pop();
    } else {
        if (s.used == maxBlocks * slotsPerBlock)
            throw std::bad_alloc();
        if (s.used % slotsPerBlock == 0) {
            blocks[s.used / slotsPerBlock] =
                new (std::align_val_t(64)) std::uint16_t[slotsPerBlock]();
        }
        number = s.used++;
    }
    *slot(number) = 0;
    return number;
}

void release(std::uint32_t slot)
{
    OutputStoreState& s = outputStoreState();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (slot < s.used)
        s.freed.push(slot);
}

} // namespace OutputStore
