#pragma once

#include <QObject>

class Prompts;
class QComboBox;

// Keeps typing out of the editor's choice boxes: their values are picked from the list only,
// so a refused key is told about and leaves the shown text exactly as it was. Erasing keys
// are refused as well, since a half-erased value ("Tru") is no value the board can draw.
class ChoiceBoxKeys : public QObject
{
    Q_OBJECT
public:
    ChoiceBoxKeys(Prompts& prompts, QObject* parent = nullptr);

    void guard(QComboBox* box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Prompts& m_prompts;
};
