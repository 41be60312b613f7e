#include "protocols/dali_text_table.h"

#include <QCoreApplication>

namespace Dali {

QString translatedDaliText(const DaliTextEntry::Source& source)
{
    return QCoreApplication::translate("Dali", source.text, source.comment);
}

QString daliTableText(const DaliTextEntry* table, std::size_t count, int value,
                      const QString& fallback)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (table[i].value == value)
            return translatedDaliText(table[i].source);
    }
    return fallback;
}

} // namespace Dali
