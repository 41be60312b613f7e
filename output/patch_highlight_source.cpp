#include "output/patch_highlight_source.h"

PatchHighlightSource::~PatchHighlightSource() = default;
