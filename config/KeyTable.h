// Every key of the configuration file, one row each: its name, the kind of
// value it holds, its bounds, and each reader's default side by side. The
// readers are the board (applying the settings and loading the match), the
// settings dialog (filling its controls at creation) and the countdown
// (at its creation). Readers disagree on purpose for "mode", "Color_Win",
// "Color_B_J", "Color_L" and "Size_Score": a missing key gives each reader
// its own value.
//
// Key names match without regard to case in the file; each name is spelled
// as its writer writes it, since the spelling is part of the file's bytes.
#pragma once

#include <QLatin1String>
#include <QString>
#include <span>

#include "config/DefaultColors.h"
#include "match/MatchState.h"

namespace config {

class IniFile;

enum class ValueKind { Integer, Boolean, Colour, Text };
enum class Reader { Board, Dialog, Countdown };

// One reader's default; `reads` is false for a reader that never reads the
// key.
struct ReaderDefault {
    bool reads = false;
    qint64 number = 0;      // integer, Boolean (1 true, 0 false), ARGB colour
    const char* text = "";  // text keys, UTF-8
};

struct Key {
    QLatin1String name;
    ValueKind kind;
    // Integer keys the dialog edits: the most it keeps them at; the least is
    // 0, where every number box of the dialog starts.
    int maximum = 0;
    ReaderDefault board{};
    ReaderDefault dialog{};
    ReaderDefault countdown{};

    const ReaderDefault& defaultFor(Reader reader) const {
        return reader == Reader::Board ? board : reader == Reader::Dialog ? dialog : countdown;
    }
};

namespace defaults {
constexpr ReaderDefault number(int value) {
    return {true, value, ""};
}
constexpr ReaderDefault flag(bool value) {
    return {true, value ? 1 : 0, ""};
}
constexpr ReaderDefault colour(quint32 argb) {
    return {true, qint64(argb), ""};
}
constexpr ReaderDefault text(const char* utf8) {
    return {true, 0, utf8};
}
}  // namespace defaults

// Every number box of the dialog starts at 0, "mode"'s too.
static_assert(match::ShortestMode == 0);

namespace keys {

using enum ValueKind;
using namespace defaults;
using namespace argb;

// The one section that holds everything.
inline constexpr QLatin1String Section{"SYS"};

// clang-format off
// Every key, one row each: SCOREBOARD_KEYS(KEY) calls KEY(identifier, fields)
// for each, so the list of all keys (allKeys) is made from these rows too.
// The rows are expanded twice, here, and the macro goes with this file.
#define SCOREBOARD_KEYS(KEY) \
    /* Match progress and time-outs: written by the board, read by the board. */ \
    KEY(CurGame,      .name = QLatin1String("cur_Game"),   .kind = Integer, .board = number(1)) \
    KEY(Score1,       .name = QLatin1String("Score1"),     .kind = Integer, .board = number(0)) \
    KEY(Score2,       .name = QLatin1String("Score2"),     .kind = Integer, .board = number(0)) \
    /* The prefix of the fourteen game keys; scoreGame() spells each. */ \
    KEY(ScoreGame,    .name = QLatin1String("Score_Game"), .kind = Integer, .board = number(0)) \
    KEY(Pause1,       .name = QLatin1String("Pause1"),     .kind = Boolean, .board = flag(false)) \
    KEY(Pause2,       .name = QLatin1String("Pause2"),     .kind = Boolean, .board = flag(false)) \
    /* Settings: written by the dialog's OK. */ \
    KEY(Mode,         .name = QLatin1String("mode"),       .kind = Integer, .maximum = match::LongestMode, .board = number(2),   .dialog = number(1)) \
    KEY(FirstServe,   .name = QLatin1String("fqqat1"),     .kind = Boolean,                                .board = flag(true),  .dialog = flag(true)) \
    KEY(Name1,        .name = QLatin1String("name1"),      .kind = Text,                                   .board = text("选手1"),   .dialog = text("选手1")) \
    KEY(Name2,        .name = QLatin1String("name2"),      .kind = Text,                                   .board = text("选手2"),   .dialog = text("选手2")) \
    KEY(Term1,        .name = QLatin1String("Term1"),      .kind = Text,                                   .board = text("参赛队1"), .dialog = text("参赛队1")) \
    KEY(Term2,        .name = QLatin1String("Term2"),      .kind = Text,                                   .board = text("参赛队2"), .dialog = text("参赛队2")) \
    KEY(MatchName,    .name = QLatin1String("MatchName"),  .kind = Text,                                   .board = text("比赛名称"), .dialog = text("比赛名称")) \
    /* The dialog shows the lengths in use, not the file's. */ \
    KEY(PauseSeconds, .name = QLatin1String("PauseSeconds"), .kind = Integer, .maximum = 200, .board = number(60)) \
    KEY(RestSeconds,  .name = QLatin1String("RestSeconds"), .kind = Integer, .maximum = 200, .board = number(60)) \
    KEY(Percent1,     .name = QLatin1String("percent1"),   .kind = Integer, .maximum = 100, .board = number(15),  .dialog = number(15)) \
    KEY(Percent2,     .name = QLatin1String("percent2"),   .kind = Integer, .maximum = 100, .board = number(15),  .dialog = number(15)) \
    KEY(Percent3,     .name = QLatin1String("percent3"),   .kind = Integer, .maximum = 100, .board = number(55),  .dialog = number(55)) \
    KEY(Percent4,     .name = QLatin1String("percent4"),   .kind = Integer, .maximum = 100, .board = number(15),  .dialog = number(15)) \
    KEY(SizeTerm,     .name = QLatin1String("Size_Term"),  .kind = Integer, .maximum = 300, .board = number(45),  .dialog = number(45)) \
    KEY(SizePerson,   .name = QLatin1String("Size_person"), .kind = Integer, .maximum = 300, .board = number(50),  .dialog = number(50)) \
    KEY(SizeBJ,       .name = QLatin1String("Size_BJ"),    .kind = Integer, .maximum = 300, .board = number(50),  .dialog = number(50)) \
    KEY(SizeScore,    .name = QLatin1String("Size_Score"), .kind = Integer, .maximum = 300, .board = number(100), .dialog = number(100), .countdown = number(80)) \
    KEY(SizeT,        .name = QLatin1String("Size_T"),     .kind = Integer, .maximum = 200, .board = number(50),  .dialog = number(50)) \
    KEY(SizeBottom,   .name = QLatin1String("Size_Bottom"), .kind = Integer, .maximum = 150, .board = number(16),  .dialog = number(16)) \
    KEY(SizeTimer,    .name = QLatin1String("Size_Timer"), .kind = Integer, .maximum = 300,                       .dialog = number(80),  .countdown = number(80)) \
    KEY(Color,        .name = QLatin1String("Color"),      .kind = Colour,  .board = colour(White),       .dialog = colour(White),       .countdown = colour(White)) \
    KEY(ColorFont,    .name = QLatin1String("Color_Font"), .kind = Colour,  .board = colour(Black),       .dialog = colour(Black),       .countdown = colour(Black)) \
    KEY(ColorTerm,    .name = QLatin1String("Color_Term"), .kind = Colour,  .board = colour(Black),       .dialog = colour(Black)) \
    KEY(ColorPerson,  .name = QLatin1String("Color_Person"), .kind = Colour, .board = colour(Black),       .dialog = colour(Black)) \
    KEY(ColorBJ,      .name = QLatin1String("Color_BJ"),   .kind = Colour,  .board = colour(Black),       .dialog = colour(Black)) \
    KEY(ColorScore,   .name = QLatin1String("Color_Score"), .kind = Colour,  .board = colour(Black),       .dialog = colour(Black)) \
    KEY(ColorServe,   .name = QLatin1String("Color_fqq"),  .kind = Colour,  .board = colour(Yellow),      .dialog = colour(Yellow)) \
    KEY(ColorWin,     .name = QLatin1String("Color_Win"),  .kind = Colour,  .board = colour(Green),       .dialog = colour(YellowGreen)) \
    KEY(ColorBJBack,  .name = QLatin1String("Color_B_J"),  .kind = Colour,  .board = colour(SkyBlue),     .dialog = colour(Aqua)) \
    KEY(ColorLine,    .name = QLatin1String("Color_Line"), .kind = Colour,  .board = colour(Aqua),        .dialog = colour(Aqua)) \
    KEY(ColorFrame,   .name = QLatin1String("Color_L"),    .kind = Colour,  .board = colour(White),       .dialog = colour(Aqua)) \

#define SCOREBOARD_DECLARE_KEY(id, ...) inline constexpr Key id{__VA_ARGS__};
SCOREBOARD_KEYS(SCOREBOARD_DECLARE_KEY)
#undef SCOREBOARD_DECLARE_KEY

#define SCOREBOARD_KEY_ADDRESS(id, ...) &id,
inline constexpr const Key* All[] = {SCOREBOARD_KEYS(SCOREBOARD_KEY_ADDRESS)};
#undef SCOREBOARD_KEY_ADDRESS
#undef SCOREBOARD_KEYS
// clang-format on

// "Score_Game" + g + "A" or "B" for game g.
QString scoreGame(int game, char side);

}  // namespace keys

// Every key above, in the order they are listed; usable at compile time, so
// a table of the keys' readers can be checked against it.
constexpr std::span<const Key* const> allKeys() {
    return keys::All;
}

// A key read with `reader`'s default. The key must be of the kind asked
// for and read by that reader.
qint32 readInteger(const IniFile& file, const Key& key, Reader reader);
bool readBool(const IniFile& file, const Key& key, Reader reader);
quint32 readColor(const IniFile& file, const Key& key, Reader reader);
QString readText(const IniFile& file, const Key& key, Reader reader);
// A key of a family spelled by a function (the game keys): `name` is the
// spelling, `key` the family's row.
qint32 readInteger(const IniFile& file, const Key& key, Reader reader, const QString& name);

}  // namespace config
