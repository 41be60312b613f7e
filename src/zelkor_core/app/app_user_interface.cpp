#include "zelkor_core/app/app_user_interface.h"

AppUserInterface::~AppUserInterface() = default;
