// gamelog.h -- the German log of every game, one numbered file per game in Protokolle
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "text/texts.h"

constexpr std::string_view TitleBanner = text(TextId::TitleBanner);   // the log's first line, and the loading screen's

enum LogFlag : int32_t { AppendLine = 0, NewLogFile = 1 };

std::string logFilePath();                      // Protokolle/Protokoll_<logCounter>.txt in the player's folder
std::string logFilePath(int32_t number);         // Protokolle/Protokoll_<number>.txt
// The log of number from, a game's that may still run, under the free number to, its number line with it;
// the counter follows when it named that log. False when the file could not be moved.
bool moveLog(int32_t from, int32_t to);
// NewLogFile raises logCounter, saves the settings and begins the file; AppendLine adds to it.
// The caller asks logGames first; a line that cannot be written is lost.
void writeLogLine(std::string_view line, int32_t flag);
void writeLogHeader();                          // the eleven lines that open a game's log
// The closing lines: minutes played, the outcome for winner (PlayerId) with its score, the end mark.
void writeLogEnd(int32_t minutes, int32_t winner, int32_t score);
