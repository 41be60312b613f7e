// An ExtendedFunctionEditor stand-in for the function cards: the test sets the ranges and the
// selection's values of each function, and every edit and release the cards send is recorded.
#pragma once

#include "editor/editor.h"
#include "editor/extended_function_editor.h"

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

class RecordingExtendedFunctionEditor : public ExtendedFunctionEditor
{
public:
    RecordingExtendedFunctionEditor() : ExtendedFunctionEditor(&m_editor) {}

    std::vector<FunctionRange> functionRanges(std::int32_t functionId) const override
    {
        const auto found = ranges.find(functionId);
        return found == ranges.end() ? std::vector<FunctionRange>() : found->second;
    }
    std::vector<FunctionValue> functionValues(std::int32_t functionId) const override
    {
        const auto found = values.find(functionId);
        return found == values.end() ? std::vector<FunctionValue>() : found->second;
    }
    std::uint32_t setFunctionValue(std::int32_t functionId, const FunctionValue& value) override
    {
        sent.emplace_back(functionId, value);
        return 1;
    }
    std::uint32_t clearFunction(std::int32_t functionId) override
    {
        cleared.push_back(functionId);
        return 1;
    }

    // Makes these the selection's values of the function and tells the cards.
    void show(std::int32_t functionId, std::vector<FunctionValue> shown)
    {
        values[functionId] = std::move(shown);
        emit valuesChanged();
    }
    void offer(const std::vector<std::size_t>& functionIds)
    {
        bitvector bits(64);
        for (std::size_t id : functionIds)
            bits.set(id);
        setEditableFunctions(bits);
    }
    static FunctionValue at(std::int32_t rangeIndex, std::int32_t position)
    {
        FunctionValue v;
        v.rangeIndex = rangeIndex;
        v.position = position;
        return v;
    }

    std::map<std::int32_t, std::vector<FunctionRange>> ranges;
    std::map<std::int32_t, std::vector<FunctionValue>> values;
    std::vector<std::pair<std::int32_t, FunctionValue>> sent;
    std::vector<std::int32_t> cleared;

private:
    Editor m_editor{nullptr, {}};
};
