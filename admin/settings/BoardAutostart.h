#pragma once

#include <QString>

class Prompts;

// "Start Board at Log-In" for the current user: a systemd user unit, enabled for the graphical
// session and restarting the board a few seconds after it ends, and an XDG autostart entry for
// sessions without systemd. Both are copies of the templates in the install folder with the
// board program's path filled in; the templates lie beside the board program. A packaged
// install brings its own unit, which is enabled as it is. Files only: nothing is started now,
// the board starts at the next log-in.
class BoardAutostart
{
public:
    static constexpr const char* unitName = "brevix-board.service";
    static constexpr const char* entryName = "brevix-board.desktop";

    // Where the package installs its unit.
    static constexpr const char* packagedUnitFile = "/usr/lib/systemd/user/brevix-board.service";

    // boardProgram is the board's program file, the templates beside it; configHome is the
    // user's configuration folder (XDG_CONFIG_HOME); systemctl is the program that reloads and
    // stops user units, empty where there is none. Programs are started through prompts. When
    // the file packagedUnit is there, the enable link points at it instead of at a copy.
    BoardAutostart(const QString& boardProgram, const QString& configHome, const QString& systemctl,
                   Prompts& prompts, const QString& packagedUnit = QString());
    // For the user running this program, from the environment and the search path.
    static BoardAutostart forThisUser(const QString& boardProgram, Prompts& prompts);

    // True when both the autostart entry and the unit's enable link are there.
    bool isOn() const;
    // Writes the entry, the unit and its enable link. False when one could not be written;
    // failure() then tells why, and the cause is logged.
    bool switchOn();
    // Removes all three, whichever are there. False when one could not be removed.
    bool switchOff();
    // Stops the unit when it is enabled, so systemd does not bring a stopped board back.
    void stopUnit();
    QString failure() const { return m_failure; }

    QString entryFile() const;
    QString unitFile() const;
    QString enableLink() const;

private:
    bool writeUnit();
    bool writeFromTemplate(const QString& target, const QString& boardCommand);
    bool makeFolderFor(const QString& file);
    bool link(const QString& target, const QString& linkFile);
    bool remove(const QString& file);
    bool fail(const QString& routine, const QString& why);
    void reloadUnits();

    QString m_boardProgram;
    QString m_configHome;
    QString m_systemctl;
    Prompts& m_prompts;
    QString m_packagedUnit;
    QString m_failure;
};
