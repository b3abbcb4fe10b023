// What a run of the program knows beside the league it works on: nothing of
// it is saved in a league file, so loading a file replaces the league whole
// and leaves this as it was.
#pragma once

#include <memory>
#include <string>

#include "league/league.h"

namespace kegl::league {

// A night being run: the league as it began and what has been accepted
// since, from which a rescue is made (league/rescue.h).
struct NightJournal {
    League start;
    // What the rescue holds: the stage the night had come to (a resumed
    // night begins at the stage of its rescue) and the sheets accepted.
    NightInProgress progress;
    // The stage reached in this run: a field not taken again yet is kept
    // as the start holds it.
    int reached = nightStage::started;
};

struct Session {
    bool dataChanged = false;     // the league holds changes not saved
    bool leaguePresent = false;   // a league was loaded or set up
    bool makeupMode = false;      // a load keeps the season totals in memory
    bool midSeasonStart = false;  // the set-up of a league in mid season
    // The name part the next save offers ("MAR02").
    std::string currentFileName{};
    // The start directory, "C:\LEAGUE\", where the program's own files are
    // looked for first; then the installation's data folder.
    std::string dataPath{};
    std::string installDataDir{};
    int desktopColour = 1;
    // The command line ended in 99: the weekly reset keeps last week's scores.
    bool keepLastWeek = false;
    // The record the pickers chose and the editors step through (0 = none).
    int currentTeam = 0;
    int currentPosition = 0;
    int currentSubstitute = 0;
    // The folder of the league's own files (the week files, the preview,
    // the rescues, the roster files), "C:\LEAGUE\" as start-up and Change
    // Directory give it; empty is the process's current directory.
    std::string folder{};
    // The rescue file the league was loaded from, until the league is
    // saved: then the rescue has served and is put out of the file list.
    std::string rescueFile{};
    // A line for the status line, said once after the command that set it.
    std::string statusNotice{};
    // Set while a league night runs.
    std::shared_ptr<NightJournal> night{};
};

// Notes that a running night has reached a stage (nothing when no night runs).
void noteNightStage(Session& session, int stage);

// A file of the league's folder by its name there.
std::string inFolder(const Session& session, const std::string& name);

// The name under which one of the program's own files (menu, help, lane
// schedules, picture, document) is found: in the start directory, else in
// the installation's data folder.
std::string programFile(const Session& session, const std::string& name);

}  // namespace kegl::league
