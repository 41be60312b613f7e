// Whether two ordered maps hold the same keys; the merge test of the commands that merge an
// edit of the same objects.
#pragma once

#include <algorithm>

template <class MapA, class MapB> bool haveSameKeys(const MapA& a, const MapB& b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(),
                      [](const auto& x, const auto& y) { return x.first == y.first; });
}
