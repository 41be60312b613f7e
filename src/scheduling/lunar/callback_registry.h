// Callbacks with their arguments under small integer ids: the lowest free id is taken, the free
// ids are kept in a bit set that grows by 32 up to a limit. Not locked: its owner locks it.
// The lunar module keeps the callbacks of its background recalculation here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace Lunar {

class CallbackRegistry
{
public:
    using Callback = std::function<void(void*)>;
    struct Entry
    {
        Callback callback;
        void* argument = nullptr;
    };

    static constexpr std::uint16_t noId = 0xFFFF;
    static constexpr std::size_t growth = 32;

    explicit CallbackRegistry(std::size_t limit = 65535);

    // The lowest free id, or noId when all `limit` ids are taken.
    std::uint16_t add(Callback callback, void* argument);
    // Destroys the callback and frees the id; unknown ids are ignored.
    void remove(std::uint16_t id);
    bool contains(std::uint16_t id) const { return m_entries.count(id) != 0; }
    std::size_t size() const { return m_entries.size(); }
    // Ids the free set covers now (a multiple of 32, at most the limit).
    std::size_t capacity() const { return m_taken.size(); }
    // Removes the given ids and hands their entries back in id order.
    std::vector<Entry> take(const std::vector<std::uint16_t>& ids);

private:
    void release(std::uint16_t id);

    std::map<std::uint16_t, Entry> m_entries;
    std::vector<bool> m_taken;
    // Every id below this one is taken: the search for the lowest free id starts here.
    std::size_t m_firstCandidate = 0;
    std::size_t m_limit;
};

} // namespace Lunar
