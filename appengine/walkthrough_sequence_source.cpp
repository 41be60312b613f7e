#include "appengine/walkthrough_sequence_source.h"

#include "appengine/abstract_walkthrough_sequence.h"

WalkthroughSequenceSource::~WalkthroughSequenceSource() = default;
