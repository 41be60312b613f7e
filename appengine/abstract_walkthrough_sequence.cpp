#include "appengine/abstract_walkthrough_sequence.h"

AbstractWalkthroughSequence::~AbstractWalkthroughSequence() = default;
