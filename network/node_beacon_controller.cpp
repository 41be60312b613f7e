#include "network/node_beacon_controller.h"

NodeBeaconController::~NodeBeaconController() = default;
