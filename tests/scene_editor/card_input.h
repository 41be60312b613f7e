// Input helpers of the colour card and picker tests: typing into a spin box as a person would.
#pragma once

#include <QSpinBox>
#include <QTest>

namespace SceneEditorTest {

// Select all, type, Enter.
inline void typeInto(QSpinBox* box, const QString& text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

} // namespace SceneEditorTest
