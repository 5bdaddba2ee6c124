#pragma once

#include <QObject>

class QLineEdit;

// Removes leading and trailing blanks from a text box when it loses the focus, the entry
// clean-up of the admin program's boxes. Only space characters count as blanks.
class BlankTrimmer : public QObject
{
    Q_OBJECT
public:
    explicit BlankTrimmer(QObject* parent = nullptr) : QObject(parent) {}

    void watch(QLineEdit* edit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
