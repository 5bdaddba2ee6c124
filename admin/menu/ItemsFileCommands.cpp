/*
 * Runs the import and export of menu items for the window, asking Prompts for the file and telling
 * each outcome in a message. An import reads the whole file, parses it with ItemsCsv::read, plans
 * it against all stored items with the price format from the session's settings, and saves the
 * plan's changes only after the person agrees. An export passes its work to
 * ItemsCommandLine::exportItems and turns what it would print into the message text. Failures
 * reported through failed also go to the admin log.
 */
#include "ItemsFileCommands.h"

#include "AdminSession.h"
#include "ItemsCommandLine.h"
#include "ItemsCsv.h"
#include "ItemsImport.h"
#include "Logging.h"
#include "MenuItemStore.h"
#include "MenuStyle.h"
#include "PriceFormat.h"
#include "Prompts.h"

#include <QDir>
#include <QFile>
#include <QTextStream>

namespace
{
const QString fileFilter = QStringLiteral("Spreadsheet files (*.csv);;All files (*)");
const QString importTitle = QStringLiteral("Import Items");
} // namespace

ItemsFileCommands::ItemsFileCommands(AdminSession& session, Prompts& prompts)
    : m_session(session), m_prompts(prompts)
{
}

// Logs the failure under the routine's name, then shows the same text as a critical message;
// noquote keeps the log from wrapping the text in quotes.
void ItemsFileCommands::failed(const char* routine, const QString& title, const QString& text)
{
    qCWarning(lcAdmin).noquote() << "ItemsFileCommands::" << routine << ":" << text;
    m_prompts.message(text, title, Prompts::Icon::Critical);
}

bool ItemsFileCommands::importItems()
{
    // Only the first chosen file is imported; an empty list means the person cancelled, and false
    // tells the window nothing was written.
    const QStringList files =
        m_prompts.openFiles(QStringLiteral("Import Items"), QDir::homePath(), fileFilter);
    if (files.isEmpty())
        return false;
    QFile input(files.first());
    if (!input.open(QIODevice::ReadOnly)) {
        failed("importItems", importTitle,
               QStringLiteral("%1 cannot be read: %2").arg(input.fileName(), input.errorString()));
        return false;
    }
    // A file that cannot be parsed comes back as the sheet's problem, which plan turns into its
    // one refusal.
    const CsvSheet sheet = ItemsCsv::read(input.readAll());
    try {
        const PriceFormat format(MenuStyle::read(m_session.settings()).price);
        const ImportPlan plan =
            ItemsImport::plan(sheet, MenuItemStore::readAll(m_session.database()), format);
        // Any refused row stops the whole import; the message lists every refusal with its line.
        if (!plan.canApply()) {
            failed("importItems", importTitle,
                   QStringLiteral("%1 cannot be imported; nothing was changed.\n\n%2")
                       .arg(input.fileName(),
                            ItemsImport::refusalLines(plan).join(QLatin1Char('\n'))));
            return false;
        }
        // A file that only repeats the stored items is reported as such and returns false, since
        // nothing is written.
        if (plan.changes.isEmpty()) {
            m_prompts.message(QStringLiteral("%1 holds no change to the items.\n\n%2")
                                  .arg(input.fileName(), ItemsImport::describe(plan)),
                              importTitle, Prompts::Icon::Information);
            return false;
        }
        // Any answer but Ok leaves the database untouched.
        if (m_prompts.message(QStringLiteral("Importing %1 will change the items as follows. "
                                             "Items the file does not name stay as they are.\n\n%2")
                                  .arg(input.fileName(), ItemsImport::describe(plan)),
                              importTitle, Prompts::Icon::Question, Prompts::Buttons::OkCancel,
                              {QStringLiteral("Import"), QStringLiteral("Cancel")}) !=
            Prompts::Answer::Ok)
            return false;
        // Only the added and changed items are passed, so items the file leaves out stay as
        // stored.
        MenuItemStore::save(m_session.database(), plan.changes);
    } catch (const DbError& error) {
        failed("importItems", QStringLiteral("Items Not Imported"),
               QStringLiteral("Nothing was imported: the database could not be read or written "
                              "(%1). Try again when the database can be written.")
                   .arg(error.message()));
        return false;
    }
    return true;
}

void ItemsFileCommands::exportItems()
{
    // Proposes MenuItems.csv in the home folder; an empty answer means the person cancelled.
    const QString file =
        m_prompts.saveFile(QStringLiteral("Export Items"),
                           QDir::home().filePath(QStringLiteral("MenuItems.csv")), fileFilter);
    if (file.isEmpty())
        return;
    // The export writes its report to text streams; pointing them at strings lets the same report
    // become the message, trimmed of its line ends.
    QString done;
    QString problem;
    QTextStream out(&done);
    QTextStream err(&problem);
    const PriceFormat format(MenuStyle::read(m_session.settings()).price);
    if (ItemsCommandLine::exportItems(m_session.database(), format, file, out, err) ==
        ItemsCommandLine::Done)
        m_prompts.message(done.trimmed(), QStringLiteral("Export Items"),
                          Prompts::Icon::Information);
    else
        m_prompts.message(problem.trimmed(), QStringLiteral("Items Not Exported"),
                          Prompts::Icon::Critical);
}
