#include "editor/look_provider.h"

LookProvider::LookProvider(QObject* parent) : QObject(parent) {}

LookProvider::~LookProvider() = default;
