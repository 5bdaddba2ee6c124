#pragma once

#include "InstallFolder.h"

#include <QSize>

class BoardDatabase;
class Prompts;
class QComboBox;

// The background picture commands of the slide manager: adding pictures, and filling the
// editor's background choice box with the pictures there are, from the backgrounds folder or,
// with a server database, from its pictures.
class BackgroundPictureCommands
{
public:
    BackgroundPictureCommands(const InstallFolder& folder, Prompts& prompts, QComboBox* choices);

    // Asks for picture files and adds them as pictures of the board's screen size; the new
    // ones can be picked at once, and the box keeps what it shows.
    void add(const QSize& screenSize, BoardDatabase* server);
    // Reads the pictures again into a box that then shows none.
    void reload(BoardDatabase* server);
    // Adds the pictures there are to the box's list.
    void fillChoices(BoardDatabase* server);

private:
    InstallFolder m_folder;
    Prompts& m_prompts;
    QComboBox* m_choices;
};
