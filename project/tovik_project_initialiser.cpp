#include "project/tovik_project_initialiser.h"

TovikProjectInitialiser::TovikProjectInitialiser() = default;

TovikProjectInitialiser::~TovikProjectInitialiser() = default;
