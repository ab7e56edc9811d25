#pragma once

// A clock text "mm:ss", each part at least two digits (75 seconds give 01:15, 605 give
// 10:05): the HUD's survive clock and the level table's time goals both read it so.
// `buffer` holds at least 16 characters.
void timeFormat(char* buffer, int seconds);
