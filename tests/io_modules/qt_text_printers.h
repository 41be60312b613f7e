// Prints texts and message lists readably in failed expectations of the IO-module tests.
#pragma once

#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& texts, std::ostream* os)
{
    *os << "{\n";
    for (const QString& text : texts)
        *os << "  \"" << text.toStdString() << "\"\n";
    *os << '}';
}
