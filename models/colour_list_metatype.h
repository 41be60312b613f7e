// The colour list of the object lists' space roles; the declaration lives with the delegates
// that draw it.
#pragma once

#include "widgets/colour_list_metatype.h"
