/*
 * Carries a match between the engine and the in-memory store. The saves share two private writers
 * that only set keys; the flush then runs as a separate step through the function given at
 * construction, and its result is what the caller receives. Loading runs the other way and
 * finishes by deriving the games won from the scores.
 */
#include "config/MatchRecord.h"

#include <utility>

#include "config/IniFile.h"
#include "config/KeyTable.h"

namespace config {

using match::Side;

SaveResult MatchRecord::flushStore(IniFile& store) {
    return SaveResult::of(store.flush());
}

// The record keeps a reference, so the store must outlive it.
MatchRecord::MatchRecord(IniFile& store, Flush flush) : m_store(store), m_flush(std::move(flush)) {}

void MatchRecord::load(match::MatchState& match) const {
    match.setPoints(readInteger(m_store, keys::Score1, Reader::Board),
                    readInteger(m_store, keys::Score2, Reader::Board));
    // Games count from 1 and MaxGames is included; each has one score per side.
    for (int g = 1; g <= match::MaxGames; ++g) {
        const int a = readInteger(m_store, keys::ScoreGame, Reader::Board, keys::scoreGame(g, 'A'));
        const int b = readInteger(m_store, keys::ScoreGame, Reader::Board, keys::scoreGame(g, 'B'));
        match.setStoredGame(g, a, b);
    }
    // Games won is never written by the saves, so it is derived here, once every game score is in
    // place.
    match.RecountGamesWon();
}

SaveResult MatchRecord::save(const match::MatchState& match) {
    writeProgress(match);
    return m_flush(m_store);
}

SaveResult MatchRecord::saveTimeOut(const match::MatchState& match, Side side) {
    writeTimeOut(match, side);
    return m_flush(m_store);
}

SaveResult MatchRecord::saveReset(const match::MatchState& match) {
    writeProgress(match);
    writeTimeOut(match, Side::A);
    writeTimeOut(match, Side::B);
    const SaveResult first = m_flush(m_store);
    if (!first.ok()) {
        return first;
    }
    // This second result is the one reported: a reset whose first flush worked still counts as
    // failed if this one fails.
    return m_flush(m_store);
}

void MatchRecord::writeProgress(const match::MatchState& match) {
    m_store.WriteInteger(keys::Section, keys::CurGame.name, match.cur_Game());
    m_store.WriteInteger(keys::Section, keys::Score1.name, match.S_A());
    m_store.WriteInteger(keys::Section, keys::Score2.name, match.S_B());
    for (int g = 1; g <= match::MaxGames; ++g) {
        m_store.WriteInteger(keys::Section, keys::scoreGame(g, 'A'), match.score(Side::A, g));
        m_store.WriteInteger(keys::Section, keys::scoreGame(g, 'B'), match.score(Side::B, g));
    }
}

void MatchRecord::writeTimeOut(const match::MatchState& match, Side side) {
    const Key& key = side == Side::A ? keys::Pause1 : keys::Pause2;
    m_store.WriteBool(keys::Section, key.name, match.timeOutTaken(side));
}

}  // namespace config
