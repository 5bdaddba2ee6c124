/*
 * Builds the two labelled, length-limited boxes for a user name and a password, each with its
 * given tooltip.
 */
#include "AccountFields.h"

#include <QLabel>
#include <QLineEdit>

namespace
{
// This caps both boxes, so neither can take more than 50 characters of typed or pasted text.
constexpr int maxEntryLength = 50;

QLineEdit* labelledBox(QWidget* parent, QLabel*& label, const QString& caption, int number,
                       const QString& tip)
{
    label = new QLabel(caption, parent);
    // The number gives the object names Label1/Text1 and Label2/Text2, matching the field names.
    label->setObjectName(QStringLiteral("Label%1").arg(number));
    auto* box = new QLineEdit(parent);
    box->setObjectName(QStringLiteral("Text%1").arg(number));
    box->setToolTip(tip);
    box->setMaxLength(maxEntryLength);
    // The buddy ties the label to its box.
    label->setBuddy(box);
    return box;
}
} // namespace

AccountFields::AccountFields(QWidget* parent, const QString& nameTip, const QString& passwordTip)
{
    Text1 = labelledBox(parent, Label1, QStringLiteral("User Name"), 1, nameTip);
    Text2 = labelledBox(parent, Label2, QStringLiteral("Password"), 2, passwordTip);
    Text2->setEchoMode(QLineEdit::Password);
    // Styles mask with a dot or a bullet of their own choosing; the box shows '*' (42).
    Text2->setStyleSheet(QStringLiteral("lineedit-password-character: 42"));
}
