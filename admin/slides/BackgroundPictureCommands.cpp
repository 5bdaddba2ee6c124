/*
 * Runs the background picture commands on one choice box: add asks for files, imports them through
 * BackgroundImport and refills the box, while reload and fillChoices read the picture list from
 * ChoiceLists into it.
 */
#include "BackgroundPictureCommands.h"

#include "BackgroundImport.h"
#include "ChoiceLists.h"
#include "EditorChoiceBoxes.h"
#include "Prompts.h"

#include <QComboBox>
#include <QSignalBlocker>

BackgroundPictureCommands::BackgroundPictureCommands(const InstallFolder& folder, Prompts& prompts,
                                                     QComboBox* choices)
    : m_folder(folder), m_prompts(prompts), m_choices(choices)
{
}

void BackgroundPictureCommands::add(const QSize& screenSize, BoardDatabase* server)
{
    const QStringList files = m_prompts.openFiles(QStringLiteral("Add Background Pictures"),
                                                  QString(), BackgroundImport::pictureFilter());
    if (files.isEmpty())
        return;
    BackgroundImport import(m_folder.backgroundsFolder(), screenSize, m_prompts, server);
    // When nothing was stored, the box is left exactly as it was.
    if (import.importFiles(files).isEmpty())
        return;
    const QString shown = m_choices->currentText();
    // Clearing an editable box also empties its text, so the shown text is saved first and put
    // back; signals stay blocked so the box's handlers never see the passing empty state.
    const QSignalBlocker quiet(m_choices);
    m_choices->clear();
    m_choices->setEditText(shown);
    fillChoices(server);
}

void BackgroundPictureCommands::reload(BoardDatabase* server)
{
    m_choices->clear();
    m_choices->setEditText(QString());
    fillChoices(server);
}

void BackgroundPictureCommands::fillChoices(BoardDatabase* server)
{
    EditorChoiceBoxes::fill(m_choices,
                            ChoiceLists::backgroundFiles(m_folder.backgroundsFolder(), server));
}
