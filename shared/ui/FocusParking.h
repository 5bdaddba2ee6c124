#pragma once

#include <QWidget>

// Where a window puts the keyboard focus when no control is to hold it, after a save or a move,
// so that the control left runs its rules for leaving. It shows nothing, Tab never stops on it,
// and assistive tools are told it is not there: it is no field anybody fills in.
class FocusParking : public QWidget
{
    Q_OBJECT
public:
    explicit FocusParking(QWidget* parent = nullptr);
};
