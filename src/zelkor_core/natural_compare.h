// Digit-aware string compare: a name ending in 9 sorts before the same name ending in 10.
#pragma once

#include <QString>

namespace Zelkor {

// Character orders of the compare.
enum NaturalCompareMode {
    // Case-insensitive: letters that differ only in case are equal.
    NaturalCaseInsensitive = 0,
    // By code unit: every upper-case ASCII letter before every lower-case one.
    NaturalExact = 1,
    // Case-insensitive first, then by code unit: A before a before B before b.
    NaturalCaseThenExact = 2,
};

// -1, 0 or 1; a mode outside 0..2 acts as NaturalExact.
int naturalCompare(const QString& a, const QString& b, int mode);

int naturalCompareMode0(const QString& a, const QString& b);
int naturalCompareMode1(const QString& a, const QString& b);
int naturalCompareMode2(const QString& a, const QString& b);

} // namespace Zelkor
