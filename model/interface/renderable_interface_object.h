// What a touch interface renders: the configuration, its pages and page switchers and the
// controls on the pages. Each object passes itself to the visit operation of its kind, so a
// renderer can walk an interface without asking for classes.
#pragma once

class InterfaceConfiguration;
class InterfacePage;
class InterfaceButton;
class InterfaceSlider;
class InterfaceColourPicker;
class InterfaceKeypad;
class InterfaceLabel;
class InterfaceClock;
class InterfacePageSwitcher;

class InterfaceRenderVisitor
{
public:
    virtual ~InterfaceRenderVisitor() = default;

    virtual void visitConfiguration(const InterfaceConfiguration& configuration) = 0;
    virtual void visitPage(const InterfacePage& page) = 0;
    virtual void visitButton(const InterfaceButton& button) = 0;
    virtual void visitSlider(const InterfaceSlider& slider) = 0;
    virtual void visitColourPicker(const InterfaceColourPicker& picker) = 0;
    virtual void visitKeypad(const InterfaceKeypad& keypad) = 0;
    virtual void visitLabel(const InterfaceLabel& label) = 0;
    virtual void visitClock(const InterfaceClock& clock) = 0;
    virtual void visitPageSwitcher(const InterfacePageSwitcher& switcher) = 0;
};

class RenderableInterfaceObject
{
public:
    virtual ~RenderableInterfaceObject() = default;

    virtual void accept(InterfaceRenderVisitor& visitor) const = 0;

protected:
    RenderableInterfaceObject() = default;
    RenderableInterfaceObject(const RenderableInterfaceObject&) = default;
    RenderableInterfaceObject& operator=(const RenderableInterfaceObject&) = default;
};
