#pragma once

#include <QObject>
#include <QStringList>
#include <optional>

class QCompleter;
class QLineEdit;
class QPlainTextEdit;
class QStringListModel;

// Offers the menu's item names while a reference is typed: after "{" a list of the names that
// hold what has been typed since; choosing one (Enter, Tab or a click) completes the reference
// with the name and its closing brace.
class ItemNameCompleter : public QObject
{
    Q_OBJECT
public:
    explicit ItemNameCompleter(QObject* parent = nullptr);

    void setNames(const QStringList& names);
    // Offers the names in a one-line or a multi-line text box.
    void attach(QLineEdit* edit);
    void attach(QPlainTextEdit* edit);
    QCompleter* completer() const { return m_completer; }

    // What has been typed of a name in text before position, when position is inside an open
    // reference ("{Caf" gives "Caf", "{" gives ""); nothing after a literal "{{", a closing
    // brace, a colon or a line break.
    static std::optional<QString> typedName(const QString& text, int position);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void offer(QWidget* edit, const QString& text, int position);
    void insert(const QString& name);

    QStringListModel* m_names;
    QCompleter* m_completer;
};
