#include "appengine/simulation/playback_calls.h"

PlaybackCalls::~PlaybackCalls() = default;
