// Which preparations a watched controller still needs before it can be configured: its
// security initialised (0x1), its network settings fixed so that it sits on this computer's
// network (0x2), its firmware reloaded to the expected version (0x4). The steps needed are
// taken when the watched key changes; the helper that performs a step sets it as current, and
// the step is ticked off once the node, back online, no longer needs it. The controller
// preparation helper chooses its pages from it. Main thread only.
#pragma once

#include <QObject>

#include <cstdint>

class NodeWatcher;

class NodeConfigurationChecklist : public QObject
{
    Q_OBJECT

public:
    static constexpr std::uint32_t InitialiseSecurity = 0x1;
    static constexpr std::uint32_t FixNetworkSettings = 0x2;
    static constexpr std::uint32_t ReloadFirmware = 0x4;

    explicit NodeConfigurationChecklist(NodeWatcher* watcher);
    ~NodeConfigurationChecklist() override;

    NodeWatcher* watcher() const { return m_watcher; }

    // The steps needed when the watched key last changed, and those of them not done yet.
    std::uint32_t needed() const { return m_needed; }
    std::uint32_t remaining() const { return m_remaining; }
    // The step in progress; 0 for none.
    std::uint32_t current() const { return m_current; }
    void setCurrent(std::uint32_t step) { m_current = step; }

    // The steps the node needs now, from the watcher's answers; 0 for a node not local.
    std::uint32_t pendingSteps() const;
    // The lowest step needed and not done; 0 when none is left.
    std::uint32_t nextStep() const;
    // Whether the next step can be done now: security and network need the node online, the
    // firmware needs it on the correct network; true when no step is left.
    bool canDoNextStep() const;
    // No node, a local node that needs nothing, or a node known through the remote site.
    bool isReady() const;

signals:
    void stateChanged();

private:
    void onNodeKeyChanged();
    void onNodeChanged();

    NodeWatcher* m_watcher;
    std::uint32_t m_needed = 0;
    std::uint32_t m_remaining = 0;
    std::uint32_t m_current = 0;
};
