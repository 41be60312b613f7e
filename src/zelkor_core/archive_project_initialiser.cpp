#include "zelkor_core/archive_project_initialiser.h"

ArchiveProjectInitialiser::~ArchiveProjectInitialiser() = default;
