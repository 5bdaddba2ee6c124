/*
 * Shows the prompts as Qt's standard dialogs over the parent window. Message boxes map Prompts'
 * icons and button sets to QMessageBox ones, and map the clicked button back to an Answer. The
 * other prompts pass straight to Qt's file, colour, input, desktop and process helpers.
 */
#include "WidgetPrompts.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFileDialog>
#include <QInputDialog>
#include <QMessageBox>
#include <QProcess>

namespace
{
// In the order their captions are given.
QList<QMessageBox::StandardButton> standardButtons(Prompts::Buttons buttons)
{
    switch (buttons) {
    case Prompts::Buttons::Ok:
        break;
    case Prompts::Buttons::OkCancel:
        return {QMessageBox::Ok, QMessageBox::Cancel};
    case Prompts::Buttons::YesNo:
        return {QMessageBox::Yes, QMessageBox::No};
    case Prompts::Buttons::SaveDiscardCancel:
        return {QMessageBox::Save, QMessageBox::Discard, QMessageBox::Cancel};
    }
    // Ok, and any value outside the listed cases, give a single Ok button.
    return {QMessageBox::Ok};
}
} // namespace

Prompts::Answer WidgetPrompts::message(const QString& text, const QString& title, Icon icon,
                                       Buttons buttons, const QStringList& captions)
{
    QMessageBox box(m_parent);
    box.setWindowTitle(title);
    box.setText(text);
    switch (icon) {
    case Icon::None:
        box.setIcon(QMessageBox::NoIcon);
        break;
    case Icon::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Icon::Critical:
        box.setIcon(QMessageBox::Critical);
        break;
    case Icon::Question:
        box.setIcon(QMessageBox::Question);
        break;
    case Icon::Exclamation:
        box.setIcon(QMessageBox::Warning);
        break;
    }
    const QList<QMessageBox::StandardButton> shown = standardButtons(buttons);
    for (const QMessageBox::StandardButton button : shown)
        box.addButton(button);
    // Captions rename buttons in the order shown; extra captions are ignored and missing ones keep
    // the standard text. For example, "Keep" and "Drop" with SaveDiscardCancel rename Save and
    // Discard, and Cancel keeps its own text.
    for (int i = 0; i < captions.size() && i < shown.size(); ++i)
        box.button(shown.at(i))->setText(captions.at(i));
    // Save counts as Yes and Discard as No, so callers read every button set through the same
    // answers; Ok and any other result fall to Ok.
    switch (box.exec()) {
    case QMessageBox::Cancel:
        return Answer::Cancel;
    case QMessageBox::Yes:
    case QMessageBox::Save:
        return Answer::Yes;
    case QMessageBox::No:
    case QMessageBox::Discard:
        return Answer::No;
    default:
        return Answer::Ok;
    }
}

std::optional<QColor> WidgetPrompts::color(const QColor& initial)
{
    const QColor chosen = QColorDialog::getColor(initial, m_parent);
    // A cancelled dialog gives an invalid colour, which becomes no value.
    if (!chosen.isValid())
        return std::nullopt;
    return chosen;
}

std::optional<QString> WidgetPrompts::input(const QString& prompt, const QString& title,
                                            const QString& defaultText)
{
    bool ok = false;
    const QString answer =
        QInputDialog::getText(m_parent, title, prompt, QLineEdit::Normal, defaultText, &ok);
    // A cancelled input is no value, while an accepted empty text is an empty string.
    if (!ok)
        return std::nullopt;
    return answer;
}

QStringList WidgetPrompts::openFiles(const QString& title, const QString& folder,
                                     const QString& filter)
{
    // Cancelling gives an empty list.
    return QFileDialog::getOpenFileNames(m_parent, title, folder, filter);
}

QString WidgetPrompts::saveFile(const QString& title, const QString& suggested,
                                const QString& filter)
{
    // Cancelling gives empty text.
    return QFileDialog::getSaveFileName(m_parent, title, suggested, filter);
}

void WidgetPrompts::openUrl(const QUrl& address)
{
    QDesktopServices::openUrl(address);
}

bool WidgetPrompts::startDetached(const QString& program, const QStringList& arguments)
{
    // Returns whether the program started; the program is not waited on.
    return QProcess::startDetached(program, arguments);
}
