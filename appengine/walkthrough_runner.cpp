#include "appengine/walkthrough_runner.h"

#include "appengine/abstract_walkthrough_sequence.h"

WalkthroughRunner::~WalkthroughRunner() = default;
