/*
 * Applies the slide editor's focus-out rules. The owner reports each control of watched() that
 * loses focus to focusLeft, which filters the reason and runs applyRule one at a time. applyRule
 * picks the rule by object name: it trims text, tidies body text, checks the slide speed, keeps
 * the footer text apart from the date/time and temperature options, and rewrites the boards text.
 * Rules that show messages or move focus cause further focus changes, and m_inRule and the reason
 * check keep these from starting another rule. The footer rules stay quiet until formLoaded
 * reports the editor loaded.
 */
#include "EditorFocusRules.h"

#include "EntryRules.h"
#include "Prompts.h"
#include "SlideEditorControls.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QScopedValueRollback>

namespace
{
// Controls whose loss of focus tidies or checks what was typed.
const char* const watchedOnFocusOut[] = {"Text1",   "Text2",   "Text3",         "Text5",  "Text7",
                                         "Text9",   "Text10",  "Text12",        "Text13", "Text14",
                                         "Text16",  "Text20",  "Text24",        "Check2", "Check3",
                                         "Combo31", "Combo32", "txtSlideBoards"};
// A name listed here gets only the space trim: applyRule returns before testing any other rule.
const char* const trimmedOnFocusOut[] = {"Text1",  "Text3",  "Text5",  "Text7", "Text9",
                                         "Text12", "Text16", "Text20", "Text24"};
} // namespace

EditorFocusRules::EditorFocusRules(SlideEditorControls& controls, Prompts& prompts,
                                   std::function<bool()> formLoaded)
    : m_c(controls), m_prompts(prompts), m_formLoaded(std::move(formLoaded))
{
    // Ticking a footer option empties the footer text: the two exclude each other.
    for (QCheckBox* box : {m_c.Check2, m_c.Check3}) {
        // The box is the connection's context, so the connection ends with the box; while the
        // editor loads, ticks that come from a stored slide leave the footer text alone.
        QObject::connect(box, &QCheckBox::toggled, box, [this](bool checked) {
            if (m_formLoaded() && checked)
                m_c.Text13->clear();
        });
    }
}

QList<QWidget*> EditorFocusRules::watched() const
{
    QList<QWidget*> controls;
    for (const char* name : watchedOnFocusOut)
        controls << m_c.control(QLatin1String(name));
    return controls;
}

void EditorFocusRules::focusLeft(QWidget* control, Qt::FocusReason reason)
{
    // Only a move to another control of this window counts, not a popup list or a message box
    // taking the focus; nor a move that a rule's own message or focus change makes.
    if (m_inRule || reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
        return;
    // The rollback resets m_inRule when the rule returns, whichever way it returns, so the next
    // focus loss is handled again.
    const QScopedValueRollback<bool> guard(m_inRule, true);
    applyRule(control);
}

void EditorFocusRules::applyRule(QWidget* control)
{
    const QString name = control->objectName();
    for (const char* trimmed : trimmedOnFocusOut) {
        if (name == QLatin1String(trimmed)) {
            m_c.setText(name, EntryRules::trimSpaces(m_c.text(name)));
            return;
        }
    }
    // Body texts lose their trailing spaces and one closing CR LF, through
    // EntryRules::trimBodyEnd.
    if (name == QLatin1String("Text10") || name == QLatin1String("Text14"))
        m_c.setText(name, EntryRules::trimBodyEnd(m_c.text(name)));
    else if (name == QLatin1String("Text2"))
        slideSpeedLeft();
    else if (name == QLatin1String("Text13"))
        footerTextLeft();
    else if (name == QLatin1String("Check2") || name == QLatin1String("Check3"))
        footerCheckLeft(static_cast<QCheckBox*>(control));
    else if (name == QLatin1String("Combo31") || name == QLatin1String("Combo32"))
        footerFontLeft();
    else if (name == QLatin1String("txtSlideBoards"))
        m_c.txtSlideBoards->setText(m_c.boardsText());
}

void EditorFocusRules::slideSpeedLeft()
{
    if (EntryRules::isAcceptedSlideSpeed(m_c.Text2->text()))
        return;
    m_prompts.message(
        QStringLiteral("You can only enter a number between 2 and 60 into the Slide Speed "
                       "field."),
        QStringLiteral("Slide Speed - Input Error"), Prompts::Icon::Information);
    // Focus goes back to the field so that a refused speed has to be dealt with; this move does
    // not restart the rule, because m_inRule is still set.
    m_c.Text2->setFocus();
}

void EditorFocusRules::footerCheckLeft(QCheckBox* box)
{
    if (!m_formLoaded() || !box->isChecked())
        return;
    // Check2 is the date/time option and Check3 the temperature one; their messages differ only in
    // the word "first".
    const bool dateTime = box == m_c.Check2;
    const QString must =
        dateTime ? QStringLiteral("must first select") : QStringLiteral("must select");
    // The size box is tested before the name box, so at most one message shows; the option is
    // unticked again, which the toggled handler ignores because it acts only on ticking.
    if (m_c.Combo31->currentText().isEmpty()) {
        box->setChecked(false);
        m_prompts.message(
            QStringLiteral("In order to display the Date/Time you %1 a Footer Font Size and "
                           "Footer Font Name.")
                .arg(must),
            QStringLiteral("Footer Font Size Is Blank"), Prompts::Icon::Information);
        m_c.Combo31->setFocus();
    } else if (m_c.Combo32->currentText().isEmpty()) {
        box->setChecked(false);
        m_prompts.message(
            QStringLiteral("In order to display the Temp you %1 a Footer Font Size and "
                           "Footer Font Name.")
                .arg(must),
            QStringLiteral("Footer Font Name Is Blank"), Prompts::Icon::Information);
        m_c.Combo32->setFocus();
    }
}

void EditorFocusRules::footerFontLeft()
{
    if (!m_formLoaded())
        return;
    // Each ticked option is tested in turn, temperature first, and each blank font box gives its
    // own message.
    for (QCheckBox* box : {m_c.Check3, m_c.Check2}) {
        if (!box->isChecked())
            continue;
        if (m_c.Combo31->currentText().isEmpty())
            m_prompts.message(
                QStringLiteral("In order to display the Date/Time you must select a Footer "
                               "Font Size."),
                QStringLiteral("Footer Font Size Is Blank"), Prompts::Icon::Information);
        if (m_c.Combo32->currentText().isEmpty())
            m_prompts.message(
                QStringLiteral("In order to display the Temp you must select a Footer Font "
                               "Name."),
                QStringLiteral("Footer Font Name Is Blank"), Prompts::Icon::Information);
    }
}

void EditorFocusRules::footerTextLeft()
{
    // The trimmed text is written back first, so a footer of only spaces becomes empty and clashes
    // with nothing.
    m_c.Text13->setText(EntryRules::trimSpaces(m_c.Text13->text()));
    if (m_c.Text13->text().isEmpty())
        return;
    // Date/time is tested first, so only one option is named; either way the footer text is
    // emptied and the option stays.
    if (m_c.Check2->isChecked()) {
        m_prompts.message(
            QStringLiteral("You can't display footer text and Date/Time at the same time."),
            QStringLiteral("Error"), Prompts::Icon::Critical);
        m_c.Text13->clear();
    } else if (m_c.Check3->isChecked()) {
        m_prompts.message(
            QStringLiteral("You can't display footer text and the Temp at the same time."),
            QStringLiteral("Error"), Prompts::Icon::Critical);
        m_c.Text13->clear();
    }
}
