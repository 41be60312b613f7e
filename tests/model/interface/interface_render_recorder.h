// A render visitor that records which visit each accept reached and with which object.
#pragma once

#include "model/interface/renderable_interface_object.h"

#include <string>
#include <utility>
#include <vector>

class InterfaceRenderRecorder : public InterfaceRenderVisitor
{
public:
    using Visit = std::pair<std::string, const void*>;

    void visitConfiguration(const InterfaceConfiguration& c) override { add("configuration", &c); }
    void visitPage(const InterfacePage& p) override { add("page", &p); }
    void visitButton(const InterfaceButton& b) override { add("button", &b); }
    void visitSlider(const InterfaceSlider& s) override { add("slider", &s); }
    void visitColourPicker(const InterfaceColourPicker& p) override { add("colourPicker", &p); }
    void visitKeypad(const InterfaceKeypad& k) override { add("keypad", &k); }
    void visitLabel(const InterfaceLabel& l) override { add("label", &l); }
    void visitClock(const InterfaceClock& c) override { add("clock", &c); }
    void visitPageSwitcher(const InterfacePageSwitcher& s) override { add("pageSwitcher", &s); }

    std::vector<Visit> visits;

private:
    void add(const char* visit, const void* object) { visits.emplace_back(visit, object); }
};
