// A widget wrapper whose user texts are set in one hook, retranslate(), which runs when the
// widget is polished (before it is first shown, once the most derived constructor has run) and
// again on every language change. Signals are blocked meanwhile, so text setters are not taken
// for user edits.
#pragma once

#include "zelkor_widgets/kit_utilities.h"

#include <QEvent>
#include <QSignalBlocker>

#include <memory>
#include <utility>
#include <vector>

namespace Ui {
// Stands where a generated form class would stand.
class NoForm
{
};
} // namespace Ui

// Re-applies one translated text; owned by the widget that holds it.
class RetranslationBinding
{
public:
    virtual ~RetranslationBinding() = default;
    virtual void apply() = 0;
};

template <class Base, class Form = Ui::NoForm> class TranslatableWidget : public Base, private Form
{
public:
    template <class... Args>
    explicit TranslatableWidget(Args&&... args) : Base(std::forward<Args>(args)...)
    {
    }

    ~TranslatableWidget() override
    {
        // What the children signal while ~QWidget deletes them stays away from this widget.
        disconnectDescendants(this);
        while (!bindings.empty())
            bindings.pop_back();
    }

    // Sets every user text of the widget; nothing by default.
    virtual void retranslate() {}

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::LanguageChange || event->type() == QEvent::Polish) {
            // Restores the previous blocking state also when retranslate throws.
            const QSignalBlocker blocker(this);
            retranslate();
            for (const auto& binding : bindings)
                binding->apply();
        }
        return Base::event(event);
    }

    std::vector<std::unique_ptr<RetranslationBinding>> bindings;
};
