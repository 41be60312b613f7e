#include "appengine/selection_filter.h"

SelectionFilter::~SelectionFilter() = default;
