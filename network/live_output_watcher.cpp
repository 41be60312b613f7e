#include "network/live_output_watcher.h"

LiveOutputWatcher::LiveOutputWatcher(NodeController* controller, QObject* parent)
    : LiveOutputNodeWatch(parent), m_watcher(controller)
{
    connect(&m_watcher, &NodeWatcher::nodeChanged, this, &LiveOutputNodeWatch::nodeChanged);
}

LiveOutputWatcher::~LiveOutputWatcher() = default;
