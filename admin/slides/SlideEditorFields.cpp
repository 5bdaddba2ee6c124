/*
 * Moves a slide's fields between a SlideRecord and the editor's controls by walking
 * SlideEditorNames::fieldMap(), so each column is read from, or written to, the control bound to
 * it. values() gathers the editor's current state as column/value pairs. record() turns those
 * pairs into stored forms, and show() does the reverse from a record. The showing window and the
 * boards are not in the field map, so they are handled after the loop in each direction.
 * showNone() and empty() blank the boxes; they differ in which combo list they clear and in
 * whether the schedule is reset.
 */
#include "SlideEditorFields.h"

#include "BoardSchema.h"
#include "EditorRecordset.h"
#include "SlideEditorControls.h"
#include "SlideEditorNames.h"
#include "SlideRecord.h"
#include "SlideSchedule.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>

UnsavedChangesGuard::Values SlideEditorFields::values() const
{
    UnsavedChangesGuard::Values values;
    for (const SlideEditorNames::Binding& binding : SlideEditorNames::fieldMap()) {
        // Check boxes are found by type, not by name, so any bound control that is a QCheckBox
        // yields 1 or 0. The date picker is then matched by name, and every other control is read
        // as text.
        if (auto* box = qobject_cast<QCheckBox*>(m_c.control(binding.control)))
            values.append({binding.column, box->isChecked() ? 1 : 0});
        else if (binding.control == QLatin1String("DTPicker1")) {
            // Without the date option the stored date stays as it was.
            if (m_c.Check1->isChecked())
                values.append({binding.column, m_c.DTPicker1->date()});
        } else {
            values.append({binding.column, m_c.text(binding.control)});
        }
    }
    // Stored in their plain forms ("06:00", empty for every day), whatever was typed.
    const SlideSchedule window = m_c.schedule();
    values.append({QStringLiteral("SlideStartTime"), window.startText()});
    values.append({QStringLiteral("SlideEndTime"), window.endText()});
    values.append({QStringLiteral("SlideWeekdays"), window.weekdaysText()});
    values.append({BoardSchema::boardsColumn(), m_c.boardsText()});
    return values;
}

SlideRecord SlideEditorFields::record() const
{
    SlideRecord slide;
    // Each pair from values() passes through EditorRecordset::storedForm, so the record holds each
    // column's stored form rather than the control's raw value.
    for (const auto& [column, value] : values())
        slide.set(column, EditorRecordset::storedForm(column, value));
    return slide;
}

void SlideEditorFields::show(const SlideRecord& slide)
{
    for (const SlideEditorNames::Binding& binding : SlideEditorNames::fieldMap()) {
        if (auto* box = qobject_cast<QCheckBox*>(m_c.control(binding.control))) {
            // When Check1 is clear, DTPicker1 keeps whatever date it held before, and values()
            // ignores it because the option is off.
            box->setChecked(slide.isTrue(binding.column));
            // The date is shown only for a slide limited to it.
            if (box == m_c.Check1 && box->isChecked())
                m_c.DTPicker1->setDate(QDate::fromString(
                    slide.text(QStringLiteral("SlideDisplayOnlyDate")), Qt::ISODate));
        } else if (binding.control != QLatin1String("DTPicker1")) {
            // DTPicker1 gets its value only in the Check1 branch above, so it is kept out of the
            // text path.
            m_c.setText(binding.control, slide.text(binding.column));
        }
    }
    m_c.showSchedule(SlideSchedule::read(slide));
    m_c.txtSlideBoards->setText(slide.text(BoardSchema::boardsColumn()));
}

void SlideEditorFields::showNone()
{
    // Clears the combos in comboBoxesCleared order. The check boxes, the date and the schedule are
    // left as they were.
    for (const QString& name : SlideEditorNames::comboBoxesCleared())
        m_c.setText(name, QString());
    for (const QString& name : SlideEditorNames::textBoxes())
        m_c.setText(name, QString());
    m_c.txtSlideBoards->clear();
}

void SlideEditorFields::empty()
{
    // Unlike showNone, this clears the combos in comboBoxesForNewSlide order and resets the
    // schedule to a default SlideSchedule. The check boxes and the date are left to the caller.
    for (const QString& name : SlideEditorNames::textBoxes())
        m_c.setText(name, QString());
    for (const QString& name : SlideEditorNames::comboBoxesForNewSlide())
        m_c.setText(name, QString());
    m_c.showSchedule(SlideSchedule());
    m_c.txtSlideBoards->clear();
}
