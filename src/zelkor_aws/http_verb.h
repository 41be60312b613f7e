// The method of an HTTP request, in the order the signers number them.
#pragma once

#include <cstdint>

enum class HttpVerb : std::int32_t {
    Options = 0,
    Get = 1,
    Head = 2,
    Post = 3,
    Put = 4,
    Delete = 5,
    Trace = 6,
    Connect = 7,
};
