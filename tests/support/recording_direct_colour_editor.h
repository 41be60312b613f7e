// A DirectColourEditor stand-in for the direct colour card: the test sets the channels and their
// common levels, and every level the card sends and every release is recorded.
#pragma once

#include "editor/direct_colour_editor.h"
#include "editor/editor.h"

#include <cstdint>
#include <utility>
#include <vector>

class RecordingDirectColourEditor : public DirectColourEditor
{
public:
    RecordingDirectColourEditor() : DirectColourEditor(&m_editor) {}

    void setValue(const QString& name, std::uint8_t level) override
    {
        sent.emplace_back(name, level);
    }
    bool isExtendedColourActive() const override { return active; }
    std::uint32_t releaseAll() override
    {
        ++releases;
        return 1;
    }

    void offer(const QStringList& names)
    {
        std::vector<ColourFunctionEntry> entries;
        for (const QString& name : names)
            entries.push_back({name, {{1u, 5}}});
        setEntries(std::move(entries));
    }
    void show(ValueLookup values, bool activeNow)
    {
        active = activeNow;
        setValues(std::move(values));
    }

    std::vector<std::pair<QString, std::uint8_t>> sent;
    int releases = 0;
    bool active = false;

private:
    Editor m_editor{nullptr, {}};
};
