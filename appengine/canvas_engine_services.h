// The canvas's members of the application engine: the hover record (member 23), which follows
// the group array and is cleared when a project closes. The application registers it before it
// creates the engine.
#pragma once

class ItemUnderMouse;
class TovikAppEngine;

void registerCanvasEngineServices();

// The engine's hover record; null while the slot is empty.
ItemUnderMouse* engineItemUnderMouse(const TovikAppEngine& engine);
