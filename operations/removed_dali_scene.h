// A DALI scene taken out of the project's DALI scene table, with the number it had there, so
// that the undo puts it back under the same number and id.
#pragma once

#include "model/dali_scene.h"

#include "archive/const_object_ptr.h"

struct RemovedDaliScene
{
    Archive::ConstObjectPtr<DaliScene> scene;
    double number = 0.0;
};
