#pragma once

#include <QString>
#include <functional>

class EditorRecordset;
class Prompts;
class SlideRecord;

// The record browsing the admin editors share, without widgets: the navigation buttons and
// whether they are enabled, the first and last record messages, and a delete that shows the
// record that followed. The window shows what it is handed.
class RecordBrowser
{
public:
    // What the window does for the browser.
    struct View {
        std::function<void(const SlideRecord&)> showRecord;
        // Called when the last record is gone.
        std::function<void()> showNoRecord;
    };
    // What "next" does on the last record: stays there quietly, or says it is the last.
    enum class PastLast { StayQuietly, SayLastRecord };

    RecordBrowser(Prompts& prompts, PastLast pastLast, View view);

    // The list browsed, or none (it could not be read); the browser does not own it.
    void setRecords(EditorRecordset* records) { m_records = records; }
    EditorRecordset* records() const { return m_records; }

    // Shows the current record; off the list's ends it steps back on and says which end.
    void showCurrent();
    void moveNext();
    void movePrevious();
    // Onto the record at that place of the list (from 0) and shows it.
    void moveTo(int position);
    // Deletes the current record, tells so with deletedText, and shows the record that
    // followed, or the last one. Throws DbError when the delete fails.
    void deleteCurrent(const QString& deletedText);

    bool previousEnabled() const { return m_previousEnabled; }
    bool nextEnabled() const { return m_nextEnabled; }
    void setNavigationEnabled(bool enabled);

private:
    void tell(const QString& text, const QString& title);

    Prompts& m_prompts;
    PastLast m_pastLast;
    View m_view;
    EditorRecordset* m_records = nullptr;
    bool m_previousEnabled = true;
    bool m_nextEnabled = true;
};
