/*
 * A dialog that edits the ScreenOnTimes setting. The stored text is loaded into a line edit. The
 * text is parsed again on every change, and the label below shows either its plain-words meaning
 * or the parser's problem. Save parses the trimmed text once more and refuses it with the reason
 * if it cannot be read. Otherwise it writes the setting and closes the dialog only when the write
 * succeeded.
 */
#include "ScreenOnTimesWindow.h"

#include "AdminSession.h"
#include "DbError.h"
#include "Logging.h"
#include "Prompts.h"
#include "ScreenOnTimes.h"
#include "Settings.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ScreenOnTimesWindow::ScreenOnTimesWindow(AdminSession& session, Prompts& prompts, QWidget* parent)
    : QDialog(parent), m_session(session), m_prompts(prompts), m_text(new QLineEdit(this)),
      m_summary(new QLabel(this))
{
    setObjectName(QStringLiteral("frmScreenOnTimes"));
    setWindowTitle(QStringLiteral("Screen On Times"));
    auto* intro = new QLabel(QStringLiteral("The hours the board's screen is on, for example "
                                            "\"Mon-Fri 06:00-22:00; Sat,Sun 08:00-20:00\". "
                                            "Leave it empty to keep the screen always on."),
                             this);
    intro->setWordWrap(true);
    m_text->setObjectName(QStringLiteral("txtScreenOnTimes"));
    m_text->setAccessibleName(QStringLiteral("Screen on times"));
    // This runs before the textChanged connection below, so setting the text here does not call
    // describe. The explicit describe() at the end of the constructor fills the summary instead.
    m_text->setText(m_session.settings().readOrEmpty(QStringLiteral("ScreenOnTimes")));
    intro->setBuddy(m_text);
    m_summary->setObjectName(QStringLiteral("lblScreenOnTimesSummary"));
    m_summary->setAccessibleName(QStringLiteral("Screen on times in plain words"));
    m_summary->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Save | QDialogButtonBox::Cancel, this);
    // Kept for saveButton().
    m_save = buttons->button(QDialogButtonBox::Save);
    m_save->setAccessibleName(QStringLiteral("Save the screen on times"));
    buttons->button(QDialogButtonBox::Cancel)->setAccessibleName(QStringLiteral("Cancel"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(m_text);
    layout->addWidget(m_summary);
    layout->addWidget(buttons);
    // Every keystroke re-parses the whole text, so the summary always matches the box.
    connect(m_text, &QLineEdit::textChanged, this, &ScreenOnTimesWindow::describe);
    // Save goes to save() rather than straight to accept(). The dialog closes only through the
    // accept() at the end of save.
    connect(buttons, &QDialogButtonBox::accepted, this, &ScreenOnTimesWindow::save);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    describe();
}

void ScreenOnTimesWindow::describe()
{
    const ScreenOnTimes times = ScreenOnTimes::parse(m_text->text());
    // An empty problem marks the text as readable. Anything else is shown as the reason, prefixed
    // so that it reads as a sentence.
    m_summary->setText(times.problem().isEmpty()
                           ? times.describe()
                           : QStringLiteral("This cannot be read. %1.").arg(times.problem()));
}

void ScreenOnTimesWindow::save()
{
    // The trimmed text is both what is checked here and what is written below, so the stored value
    // is the one that passed the parse.
    const QString text = m_text->text().trimmed();
    const ScreenOnTimes times = ScreenOnTimes::parse(text);
    if (!times.problem().isEmpty()) {
        m_prompts.message(
            QStringLiteral("The screen on times cannot be read, so nothing was saved.\r\n\r\n%1.")
                .arg(times.problem()),
            QStringLiteral("Not Saved"), Prompts::Icon::Exclamation);
        // The dialog stays open with the text unchanged, so it can be corrected.
        return;
    }
    try {
        m_session.settings().write(QStringLiteral("ScreenOnTimes"), text);
    } catch (const DbError& error) {
        qCWarning(lcDb).noquote() << "ScreenOnTimesWindow: the screen on times were not saved:"
                                  << error.describe();
        m_prompts.message(
            QStringLiteral("The screen on times were not saved: %1").arg(error.message()),
            QStringLiteral("Not Saved"), Prompts::Icon::Critical);
        // A failed write also keeps the dialog open.
        return;
    }
    // Reached only after a readable text was written.
    accept();
}
