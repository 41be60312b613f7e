#include "appengine/tovik_state_text.h"

TovikStateText::TovikStateText(QObject* parent) : QObject(parent) {}

void TovikStateText::setTitleText(const QString& text)
{
    if (text == m_title)
        return;
    m_title = text;
    emit titleTextChanged(m_title);
}

void TovikStateText::setTipText(const QString& text)
{
    if (text == m_tip)
        return;
    m_tip = text;
    emit tipTextChanged(m_tip);
}
