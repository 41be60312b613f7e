// The compiled form of one project script, keyed by its typed array (29 trigger script, 17
// trigger condition, 18 trigger action) and its object id.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <tuple>

struct CompiledScriptKey
{
    std::uint32_t arrayId = 0;
    std::uint32_t objectId = 0;

    bool operator<(const CompiledScriptKey& other) const
    {
        return std::tie(arrayId, objectId) < std::tie(other.arrayId, other.objectId);
    }
};

struct CompiledScript
{
    // The dumped function of the chunk with its debug information; empty after a failed compile.
    QByteArray bytecode;
    // Empty after a successful compile.
    QString error;
};
