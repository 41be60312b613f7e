// The lookup behind the DALI user texts: tables of numbered source texts, each marked for
// translation in the context "Dali" with the enumeration's name as disambiguation; a value
// missing from its table gives the caller's fallback ("Unknown" or the fixed "???").
#pragma once

#include <QString>

#include <cstddef>

namespace Dali {

struct DaliTextEntry
{
    struct Source
    {
        const char* text;
        const char* comment;
    };
    int value;
    Source source;
};

// The text translated in the context "Dali".
QString translatedDaliText(const DaliTextEntry::Source& source);
// The translated text of the value in the table, else the fallback.
QString daliTableText(const DaliTextEntry* table, std::size_t count, int value,
                      const QString& fallback);

template <std::size_t N>
QString daliTableText(const DaliTextEntry (&table)[N], int value, const QString& fallback)
{
    return daliTableText(table, N, value, fallback);
}

} // namespace Dali
