// "Configure Simple Ethernet API": writes the given settings of the project's simple Ethernet
// API (whether it is on, its listening port, whether and where it sends feedback); values not
// given keep their stored values. Valid only when a given value differs from the stored one
// and the given ports are at least 1024. Undoes by record and swap, so undo and redo alternate
// between the two states. A project without the settings object reads as the defaults and gets
// one.
#pragma once

#include "commands/tovik_undo_command.h"

#include <cstdint>
#include <optional>

class SimpleEthernetApiSettings;

class ConfigureSimpleEthernetApiCommand : public TovikUndoCommand
{
public:
    static constexpr std::uint16_t lowestPort = 1024;

    explicit ConfigureSimpleEthernetApiCommand(TovikAppEngine& engine);
    ~ConfigureSimpleEthernetApiCommand() override;

    std::optional<bool> enabled;
    std::optional<std::uint16_t> listenPort;
    std::optional<bool> feedbackEnabled;
    std::optional<std::uint16_t> feedbackPort;
    std::optional<std::uint32_t> feedbackAddress;

    // Whether a given value differs from the stored settings.
    bool hasChanges() const;
    bool prepare() override;

protected:
    void doRedo() override;
    void doUndo() override;
    void afterCommit() override;

private:
    void apply();
    void write(SimpleEthernetApiSettings& settings) const;
};
