// The match's progress in the store: the game in play, the points, the
// fourteen game scores and the two time-out markers. The record moves them
// between the engine and the store and flushes the store itself; each save
// returns the flush's result to its caller, which tells the operator. A
// failed flush ends the save there; memory keeps everything for the next
// flush.
#pragma once

#include <functional>

#include "config/SaveResult.h"
#include "match/MatchState.h"

namespace config {

class IniFile;

class MatchRecord {
public:
    // How the record writes the store to disk. The store's own flush unless
    // a test hands in one that counts or fails.
    using Flush = std::function<SaveResult(IniFile&)>;
    static SaveResult flushStore(IniFile& store);

    explicit MatchRecord(IniFile& store, Flush flush = flushStore);

    // Points and finished games from the store into `match`, games won
    // recounted. The game in play, the markers and the first server come
    // with the settings (readBoardSettings).
    void load(match::MatchState& match) const;

    // The game in play, the points and the game scores, then one flush.
    SaveResult save(const match::MatchState& match);
    // `side`'s marker alone, then one flush, so the marker stays hidden
    // after a restart.
    SaveResult saveTimeOut(const match::MatchState& match, match::Side side);
    // A new match: the progress and both markers go with the first flush, so
    // a file written by either flush holds a whole reset; the second flush
    // runs only after the first worked.
    SaveResult saveReset(const match::MatchState& match);

private:
    void writeProgress(const match::MatchState& match);
    void writeTimeOut(const match::MatchState& match, match::Side side);

    IniFile& m_store;
    Flush m_flush;
};

}  // namespace config
