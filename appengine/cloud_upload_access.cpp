#include "appengine/cloud_upload_access.h"

CloudUploadAccess::~CloudUploadAccess() = default;
