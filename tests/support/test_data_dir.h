// Where the tests' data files (tests/data) are.
#pragma once

#include <QString>

// Defined in a file generated for each test target.
const char* zelkorTestDataDir();

// The path of `name` below the data folder.
inline QString testDataPath(const QString& name)
{
    return QString::fromUtf8(zelkorTestDataDir()) + QLatin1Char('/') + name;
}
