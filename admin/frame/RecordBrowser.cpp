/*
 * Drives an EditorRecordset cursor it does not own. Each move steps the cursor, then showCurrent
 * either hands the current record to View or, finding the cursor before the first or after the
 * last record, steps back on, clears that direction's enabled flag and says which end. Until
 * setRecords supplies a list, every move does nothing except set the flags that moveNext and
 * movePrevious change first.
 */
#include "RecordBrowser.h"

#include "DbError.h"
#include "EditorRecordset.h"
#include "Logging.h"
#include "Prompts.h"

namespace
{
// An empty list is no failure; anything else a move meets is.
void logUnlessNoRow(const char* routine, const DbError& error)
{
    if (error.kind() != DbError::Kind::NoCurrentRow)
        qCWarning(lcDb).noquote()
            << QStringLiteral("RecordBrowser::%1:").arg(QLatin1String(routine))
            << "the record cannot be read:" << error.describe();
}
} // namespace

RecordBrowser::RecordBrowser(Prompts& prompts, PastLast pastLast, View view)
    : m_prompts(prompts), m_pastLast(pastLast), m_view(std::move(view))
{
}

void RecordBrowser::showCurrent()
{
    if (!m_records)
        return;
    try {
        // The isEmpty tests send an empty list, whose cursor can sit at both ends, to the else
        // branch; if reading from it throws, the catch shows no record.
        if (m_records->isBof() && !m_records->isEmpty()) {
            m_records->moveNext();
            m_previousEnabled = false;
            tell(QStringLiteral("You are at the first record."), QStringLiteral("First Record"));
        } else if (m_records->isEof() && !m_records->isEmpty()) {
            m_records->movePrevious();
            m_nextEnabled = false;
            tell(QStringLiteral("You are at the last record."), QStringLiteral("Last Record"));
        } else {
            m_view.showRecord(m_records->current());
        }
    } catch (const DbError& error) {
        logUnlessNoRow("showCurrent", error);
        m_view.showNoRecord();
    }
}

void RecordBrowser::moveNext()
{
    m_previousEnabled = true;
    if (!m_records)
        return;
    if (m_records->isEof()) {
        // Only an empty list stays after its end.
        m_nextEnabled = false;
        return;
    }
    try {
        m_records->moveNext();
        // With StayQuietly the cursor comes straight back onto the last record, so showCurrent
        // shows it without a message. With SayLastRecord it stays after the end, and showCurrent
        // steps back and tells.
        if (m_records->isEof() && m_pastLast == PastLast::StayQuietly)
            m_records->movePrevious();
    } catch (const DbError& error) {
        logUnlessNoRow("moveNext", error);
    }
    // Runs even after a failed move, so the window shows wherever the cursor ended up.
    showCurrent();
}

void RecordBrowser::movePrevious()
{
    m_nextEnabled = true;
    if (!m_records)
        return;
    if (m_records->isBof()) {
        m_previousEnabled = false;
        return;
    }
    try {
        // Stepping before the first record always ends in showCurrent's first-record message;
        // PastLast has no counterpart in this direction.
        m_records->movePrevious();
    } catch (const DbError& error) {
        logUnlessNoRow("movePrevious", error);
    }
    showCurrent();
}

void RecordBrowser::moveTo(int position)
{
    if (!m_records)
        return;
    try {
        m_records->moveTo(position);
    } catch (const DbError& error) {
        logUnlessNoRow("moveTo", error);
        return;
    }
    m_previousEnabled = m_nextEnabled = true;
    showCurrent();
}

void RecordBrowser::deleteCurrent(const QString& deletedText)
{
    if (!m_records || m_records->isBof() || m_records->isEof())
        return;
    // May throw DbError before any message, so the Deleted message appears only after a successful
    // delete.
    m_records->deleteCurrent();
    tell(deletedText, QStringLiteral("Deleted"));
    if (m_records->isEmpty()) {
        m_view.showNoRecord();
        return;
    }
    m_records->moveNext();
    // Deleting the last record leaves moveNext after the end, so the cursor goes back to the new
    // last record.
    if (m_records->isEof())
        m_records->moveLast();
    showCurrent();
}

void RecordBrowser::setNavigationEnabled(bool enabled)
{
    m_previousEnabled = m_nextEnabled = enabled;
}

void RecordBrowser::tell(const QString& text, const QString& title)
{
    m_prompts.message(text, title, Prompts::Icon::Information);
}
