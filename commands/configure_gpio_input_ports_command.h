// "Configure Controller Input Ports": sets the type and the two thresholds of the project
// controller's two GPIO inputs and keeps the interactions in step: an input whose type crosses
// between Analog and the digital types (Digital, Contact Closure) moves between the Analog Input
// and Digital Input sources, and an interaction that used it under its old kind loses that
// source. The controller GPIO page pushes it. Refused silently when nothing changes, for a type
// above 2 or a threshold above 240 (24.0 V), and in a project without the controller. Undoes by
// record and swap.
#pragma once

#include "commands/tovik_undo_command.h"

#include "model/gpio_input.h"

#include <array>

class ConfigureGpioInputPortsCommand : public TovikUndoCommand
{
public:
    using Ports = std::array<GpioInput, 2>;

    // Input 0, then input 1.
    ConfigureGpioInputPortsCommand(const Ports& ports, TovikAppEngine& engine);
    ~ConfigureGpioInputPortsCommand() override;

    bool prepare() override;

protected:
    void doRedo() override;
    void doUndo() override;
    void afterCommit() override;

private:
    void configure();

    Ports m_ports;
};
