#include "appengine/walkthrough/catalogue_walkthrough_sequence.h"

#include "appengine/walkthrough/walkthrough_step.h"

#include <QCoreApplication>

CatalogueWalkthroughSequence::CatalogueWalkthroughSequence(TovikAppEngine& engine,
                                                           const CatalogueWalkthrough::Entry& entry,
                                                           QObject* parent)
    : WalkthroughSequence(engine, entry.navigationMode, entry.stepCount, parent), m_entry(entry)
{
}

CatalogueWalkthroughSequence::~CatalogueWalkthroughSequence() = default;

QString CatalogueWalkthroughSequence::title() const
{
    return QCoreApplication::translate(m_entry.name, m_entry.title);
}

void CatalogueWalkthroughSequence::prepare()
{
    for (CatalogueWalkthrough::Preparation preparation : m_entry.preparations) {
        if (preparation)
            preparation(engine());
    }
}

std::unique_ptr<WalkthroughStep> CatalogueWalkthroughSequence::createStep(unsigned index)
{
    if (index >= stepCount() || index >= m_entry.steps.size() || !m_entry.steps[index])
        return nullptr;
    return m_entry.steps[index](engine());
}
