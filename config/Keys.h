// The configuration file's section and key names, spelled once for every
// window. Key names match without regard to case in the file; each constant
// keeps the spelling its writer has always used, so the file's bytes do not
// change ("fqqat1" as the settings dialog writes it, "FQQat1" as the board
// reads it).
#pragma once

#include <QLatin1String>
#include <QString>

namespace config::keys {

// The one section that holds everything.
inline constexpr QLatin1String Section{"SYS"};

// Match progress.
inline constexpr QLatin1String CurGame{"cur_Game"};
inline constexpr QLatin1String Score1{"Score1"};
inline constexpr QLatin1String Score2{"Score2"};
// "Score_Game" + g + "A" or "B" for game g.
inline QString scoreGame(int game, char side) {
    return QStringLiteral("Score_Game%1%2").arg(game).arg(QLatin1Char(side));
}

// Time-outs taken at the markers.
inline constexpr QLatin1String Pause1{"Pause1"};
inline constexpr QLatin1String Pause2{"Pause2"};

// Settings.
inline constexpr QLatin1String FirstServe{"fqqat1"};
inline constexpr QLatin1String FirstServeBoard{"FQQat1"};
inline constexpr QLatin1String Name1{"name1"};
inline constexpr QLatin1String Name2{"name2"};
inline constexpr QLatin1String Term1{"Term1"};
inline constexpr QLatin1String Term2{"Term2"};
inline constexpr QLatin1String MatchName{"MatchName"};
inline constexpr QLatin1String Mode{"mode"};
inline constexpr QLatin1String PauseSeconds{"PauseSeconds"};
inline constexpr QLatin1String RestSeconds{"RestSeconds"};
inline constexpr QLatin1String SizeTerm{"Size_Term"};
inline constexpr QLatin1String SizePerson{"Size_person"};
inline constexpr QLatin1String SizeBJ{"Size_BJ"};
inline constexpr QLatin1String SizeScore{"Size_Score"};
inline constexpr QLatin1String SizeBottom{"Size_Bottom"};
inline constexpr QLatin1String SizeT{"Size_T"};
inline constexpr QLatin1String SizeTimer{"Size_Timer"};
inline constexpr QLatin1String Percent1{"percent1"};
inline constexpr QLatin1String Percent2{"percent2"};
inline constexpr QLatin1String Percent3{"percent3"};
inline constexpr QLatin1String Percent4{"percent4"};
inline constexpr QLatin1String Color{"Color"};
inline constexpr QLatin1String ColorFont{"Color_Font"};
inline constexpr QLatin1String ColorBJBack{"Color_B_J"};
inline constexpr QLatin1String ColorWin{"Color_Win"};
inline constexpr QLatin1String ColorServe{"Color_fqq"};
inline constexpr QLatin1String ColorLine{"Color_Line"};
inline constexpr QLatin1String ColorFrame{"Color_L"};
inline constexpr QLatin1String ColorScore{"Color_Score"};
inline constexpr QLatin1String ColorBJ{"Color_BJ"};
inline constexpr QLatin1String ColorPerson{"Color_Person"};
inline constexpr QLatin1String ColorTerm{"Color_Term"};

}  // namespace config::keys
