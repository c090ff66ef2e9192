// stats_page.h -- the highscore screen's second page: the statistics per computer level, and clearing them
#pragma once

#include <cstdint>
#include <string>

struct StatsPage {
    int32_t page = 1;                           // the highscore screen's page shown, 1 or 2
    bool asking = false;                        // "Statistik loeschen?" waits for JA or NEIN
    int32_t saidColumn = 0;                     // the column the keys reached and that was read out; 0 for none
    int32_t book = 1;                           // the games shown (StatsBook): in the new view chosen above the table
};

extern StatsPage statsPage;

// The key S turns the page on either view, but not while a name is typed. On page 2 it draws the page and
// returns true, writing 1 into code on ZURUECK; on page 1 it returns false and the table is drawn as it is.
bool runStatsPage(int32_t& code, const std::string& key);
void runStatsPageButton();                      // page 1 of the new view: SEITE 2 beside ZURUECK
void sayStats();                                // the title and every game's column, when reading aloud
void resetStatsPage();                          // also as the screen is left: it opens on its first page
