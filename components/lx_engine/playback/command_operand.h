// Data that a queued engine command owns beside its plain fields: the look of an override
// start, the override records and the blocks of the codes without effect. The command destroys
// its operand exactly once, after execution or when the queue is emptied unexecuted.
#pragma once

#include "components/lx_engine/playback/override_data.h"

#include "model/programming/look.h"

#include "zelkor_core/containers/bitvector.h"

#include <cstdint>
#include <vector>

class CommandOperand
{
public:
    virtual ~CommandOperand() = default;
};

// Code 10: a copy of the look to add to an override playback.
class LookOperand : public CommandOperand
{
public:
    explicit LookOperand(const Look& look) : look(look) {}
    Look look;
};

// Codes 12, 14 and 33: a fixture id, group id or space key and the override values.
class FixtureOverrideRecord : public CommandOperand
{
public:
    FixtureOverrideRecord(std::int32_t target, const UserApi::OverrideData& data)
        : target(target), data(data)
    {
    }
    std::int32_t target = 0;
    UserApi::OverrideData data;
};

// Code 13: a set of fixture ids (taken from the caller) and the override values.
class FixtureSetOverrideRecord : public CommandOperand
{
public:
    FixtureSetOverrideRecord(bitvector fixtures, const UserApi::OverrideData& data)
        : fixtures(std::move(fixtures)), data(data)
    {
    }
    bitvector fixtures;
    UserApi::OverrideData data;
};

// Codes 15, 26 and 27: values that the engine accepts and ignores.
class ValueBlockOperand : public CommandOperand
{
public:
    explicit ValueBlockOperand(std::vector<std::int32_t> values) : values(std::move(values)) {}
    std::vector<std::int32_t> values;
};
