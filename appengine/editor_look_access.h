// What the engine needs of the programming editor (member 74): a copy of the look it edits.
// The editor's service implements it beside EngineService.
#pragma once

class Look;

class EditorLookAccess
{
public:
    virtual ~EditorLookAccess();

    // False when there is no current look.
    virtual bool copyCurrentLook(Look& look) = 0;
};
