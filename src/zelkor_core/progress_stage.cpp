#include "zelkor_core/progress_stage.h"

#include "zelkor_core/progress_handler.h"

ProgressStage::~ProgressStage()
{
    end();
}

void ProgressStage::end()
{
    if (m_handler)
        m_handler->endStage();
    m_handler = nullptr;
}
