#include "output/live_output_node_watch.h"

LiveOutputNodeWatch::~LiveOutputNodeWatch() = default;
