// ExtendedFunctionEditorWidget: the last part of the static scene editor's card strip, a "Show
// more" toggle followed by one function editor card per extended function of the selection
// (gobo, strobe, pan...), hidden until the user opens them. Cards are reused by position, so a
// new selection only rebinds them.
#pragma once

#include "zelkor_core/containers/bitvector.h"
#include "zelkor_widgets/translatable_widget.h"

#include <QWidget>

#include <cstdint>
#include <vector>

class QAction;
class QHBoxLayout;
class ExtendedFunctionEditor;
class FunctionEditorWidget;
class ZelkorToolButton;

class ExtendedFunctionEditorWidget : public TranslatableWidget<QWidget, Ui::NoForm>
{
    Q_OBJECT
public:
    explicit ExtendedFunctionEditorWidget(ExtendedFunctionEditor* adapter,
                                          QWidget* parent = nullptr);

    void rebuildCards();
    void retranslate() override;

    // The set function ids, ordered by the lowest bit of their function's category (none
    // first), then by id.
    static std::vector<std::int32_t> orderedFunctionIds(const bitvector& functions);

    QAction* toggleAction() const { return m_toggleAction; }
    ZelkorToolButton* toggleButton() const { return m_toggleButton; }
    QWidget* cardsWidget() const { return m_cardsWidget; }
    const std::vector<FunctionEditorWidget*>& cards() const { return m_cards; }

protected:
    void changeEvent(QEvent* event) override;

private:
    void loadIcon();
    void onToggled(bool checked);

    ExtendedFunctionEditor* m_adapter;
    QAction* m_toggleAction;
    ZelkorToolButton* m_toggleButton;
    QWidget* m_cardsWidget;
    QHBoxLayout* m_cardsLayout;
    std::vector<FunctionEditorWidget*> m_cards;
};
