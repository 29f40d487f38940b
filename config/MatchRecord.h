// The match's progress in the store: the game in play, the points, the
// fourteen game scores and the two time-out markers. The record moves them
// between the engine and the store, and saves through the flush it is given
// (the board's reports a failure to the operator). A failed flush ends the
// save there; memory keeps everything for the next flush.
#pragma once

#include <functional>

#include "match/MatchState.h"

namespace config {

class IniFile;

class MatchRecord {
public:
    // `flush` writes the store to disk and says whether that worked.
    MatchRecord(IniFile& store, std::function<bool()> flush);

    // Points and finished games from the store into `match`, games won
    // recounted. The game in play, the markers and the first server come
    // with the settings (readBoardSettings).
    void load(match::MatchState& match) const;

    // The game in play, the points and the game scores, then one flush.
    bool save(const match::MatchState& match);
    // `side`'s marker, then one flush, so the marker stays hidden after a
    // restart.
    bool saveTimeOut(const match::MatchState& match, match::Side side);
    // A new match: the progress and both markers go with the first flush, so
    // a file written by either flush holds a whole reset; the second flush
    // runs only after the first worked.
    bool saveReset(const match::MatchState& match);

private:
    void writeProgress(const match::MatchState& match);
    void writeTimeOut(const match::MatchState& match, match::Side side);

    IniFile& m_store;
    std::function<bool()> m_flush;
};

}  // namespace config
