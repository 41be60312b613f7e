#include "helpers/transfer_share_progress.h"

#include "zelkor_core/progress_handler.h"

#include <algorithm>

int TransferShareProgress::percent(qint64 progress, qint64 total)
{
    return total > 0 ? int(std::clamp<qint64>(progress, 0, total) * 100 / total) : 0;
}

QString TransferShareProgress::text(qint64 progress, qint64 total)
{
    return tr("%1% complete").arg(QString::number(percent(progress, total), 10));
}

void TransferShareProgress::begin(ProgressHandler& handler, quint64 stageSteps)
{
    // A share left open by a run that ended elsewhere is forgotten, not closed on its handler.
    m_handler = &handler;
    handler.beginStage(stageSteps);
    m_stageOpen = true;
    m_stageSteps = stageSteps;
    m_shown = 0;
    // From the start the detail tells how much is sent, not what came before.
    handler.setDetail(text(0, 1));
}

void TransferShareProgress::report(qint64 progress, qint64 total)
{
    if (!m_handler)
        return;
    const int shown = percent(progress, total);
    if (shown != m_shown) {
        if (shown == int(steps)) {
            if (m_stageOpen)
                m_handler->endStage();
            m_stageOpen = false;
        } else if (shown == 0 || !m_stageOpen || m_stageSteps != steps) {
            if (m_stageOpen)
                m_handler->endStage();
            m_handler->beginStage(steps);
            m_stageOpen = true;
            m_stageSteps = steps;
            m_handler->setValue(quint64(shown));
        } else {
            m_handler->setValue(quint64(shown));
        }
        m_shown = shown;
    }
    m_handler->setDetail(text(progress, total));
}

void TransferShareProgress::end()
{
    if (m_handler && m_stageOpen)
        m_handler->endStage();
    m_stageOpen = false;
    m_handler = nullptr;
}
