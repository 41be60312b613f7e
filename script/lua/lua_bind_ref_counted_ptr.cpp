#include "script/lua/lua_bind_ref_counted_ptr.h"

namespace LuaBind::Detail {

std::mutex& RefCounts::mutex()
{
    static std::mutex lock;
    return lock;
}

std::unordered_map<const void*, std::size_t>& RefCounts::table()
{
    static std::unordered_map<const void*, std::size_t> counts;
    return counts;
}

void RefCounts::add(const void* object)
{
    std::lock_guard<std::mutex> lock(mutex());
    ++table()[object];
}

std::size_t RefCounts::release(const void* object)
{
    std::lock_guard<std::mutex> lock(mutex());
    auto found = table().find(object);
    if (found == table().end())
        return 0;
    if (--found->second > 0)
        return found->second;
    table().erase(found);
    return 0;
}

std::size_t RefCounts::count(const void* object)
{
    std::lock_guard<std::mutex> lock(mutex());
    const auto found = table().find(object);
    return found == table().end() ? 0 : found->second;
}

} // namespace LuaBind::Detail
