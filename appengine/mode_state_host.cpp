#include "appengine/mode_state_host.h"

ModeStateHost::~ModeStateHost() = default;
