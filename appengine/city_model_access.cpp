#include "appengine/city_model_access.h"

CityModelAccess::~CityModelAccess() = default;
