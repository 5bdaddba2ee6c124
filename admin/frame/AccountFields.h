#pragma once

#include <QString>

class QLabel;
class QLineEdit;
class QWidget;

// The labelled user name and password boxes that the log-in and the accounts window share:
// Label1/Text1 and Label2/Text2, 50 characters each, the password masked with '*'.
struct AccountFields {
    AccountFields(QWidget* parent, const QString& nameTip, const QString& passwordTip);

    QLabel* Label1;
    QLineEdit* Text1;
    QLabel* Label2;
    QLineEdit* Text2;
};
