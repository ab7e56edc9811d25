#pragma once

// For the kill tests: the process kills itself with SIGKILL right after its Nth write
// step — a temporary file complete, a file renamed into place, a file removed, or a
// write, truncation, sync or removal of the level records' SQLite files — so that a
// test can stop the game at every step of a purchase or a win and look at what a
// player would find on the next start. Counting starts when this is installed.
namespace KillSwitch {

// `afterSteps` 0 installs nothing.
void install(long afterSteps);

// For the fault tests: from now on every write to the level records' SQLite files fails
// as a disk that gives an I/O error does (SQLite's SQLITE_IOERR_WRITE).
void failRecordWrites();

// The steps counted so far.
long stepsSeen();

} // namespace KillSwitch
