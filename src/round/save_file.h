#pragma once

#include <string>

#include "shared/game.h"

namespace payline {

// savedata.ini: read once at game start, then written only through the nine groups below, each
// writing its keys in order into the store; the session commits a frame's groups to the file as
// one replacement at the end of the frame.
// A file that is not the game's, is damaged where the game keeps its figures, or holds a value
// the game cannot take as it stands, is read as no file and never written in this run; nor is a
// value the game could not read back ever written.
void load_save_file(Game& game);
// Why the file at `path` would not be read as the game's save, as the game shows it; empty when
// it would, or when there is no file.
std::string save_file_problem(platform::FileSystem& files, const std::string& path);
// Whether the file as read holds a credit (asked at game start, before anything writes one): with
// one, the game start is never a first start.
bool save_holds_credit(const Game& game);

void save_settings(Game& game);       // 1: prefs denom, music, theme
void save_first_launch(Game& game);   // 2: prefs firstlaunch
void save_first_credit(Game& game);   // 3: fakemoney credit
void save_denomination(Game& game);   // 4: prefs denom
void save_sound(Game& game);          // 5: prefs music
void save_stake(Game& game);          // 6: the Deal press
void save_goose_egg(Game& game);      // 7: a round with no winning line
void save_bonus_trigger(Game& game);  // 8: the end of a bonus reveal
void save_payout(Game& game);         // 9: the payout of a winning round

// While the save file cannot be read or written, one line says so at `y`, centred.
void draw_save_problem(const Game& game, platform::Renderer& renderer, float y);

}  // namespace payline
