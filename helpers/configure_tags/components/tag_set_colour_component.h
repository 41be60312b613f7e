// The colour of a tag set on a colour button that opens the colour popover. Every colour picked
// is pushed ("Set tag colour"); a run of picks for one set merges into one undo step.
#pragma once

#include "helpers/configure_tags/components/form_component.h"

#include <memory>

class ColourPopoverHandler;

class TagSetColourComponent : public FormComponent
{
    Q_OBJECT
public:
    TagSetColourComponent();
    ~TagSetColourComponent() override;

    QVariant value() const override;
    // An unsigned ARGB value; a value that is no number shows 0.
    void setValue(const QVariant& value) override;
    void retranslate() override;

    ColourPopoverHandler* popoverHandler() const { return m_handler.get(); }

protected:
    QWidget* createEditor() override;

private:
    void commit(unsigned argb);

    std::unique_ptr<ColourPopoverHandler> m_handler;
};
