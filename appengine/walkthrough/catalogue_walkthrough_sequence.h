// The sequence of one catalogue walkthrough: the entry's title, navigation mode and step count,
// its preparations run by prepare and its step factories called one index at a time.
#pragma once

#include "appengine/walkthrough/catalogue_walkthrough.h"
#include "appengine/walkthrough/walkthrough_sequence.h"

class CatalogueWalkthroughSequence : public WalkthroughSequence
{
    Q_OBJECT

public:
    CatalogueWalkthroughSequence(TovikAppEngine& engine, const CatalogueWalkthrough::Entry& entry,
                                 QObject* parent = nullptr);
    ~CatalogueWalkthroughSequence() override;

    QString title() const override;
    void prepare() override;
    std::unique_ptr<WalkthroughStep> createStep(unsigned index) override;

private:
    const CatalogueWalkthrough::Entry& m_entry;
};
