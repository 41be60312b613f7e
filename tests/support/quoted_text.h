// Prints a test parameter's text in single quotes, with bytes outside printable ASCII as \xNN, so
// that the text can stand in a test's name.
#pragma once

#include <cstdio>
#include <ostream>

inline void printQuoted(const char* text, std::ostream* os)
{
    *os << '\'';
    for (const char* c = text; *c != '\0'; ++c) {
        const auto byte = static_cast<unsigned char>(*c);
        if (byte < 0x20 || byte >= 0x7F) {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", byte);
            *os << escaped;
        } else {
            *os << *c;
        }
    }
    *os << '\'';
}
