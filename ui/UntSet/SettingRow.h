// One setting of the dialog: the key it edits (its kind, bounds and the
// dialog's default come from the key table) and what only the dialog needs:
// the kind of control, its object name, the caption with the cell it sits in
// (the control takes the next column), its Tab position and the position at
// which the dialog reads its key when it is created. The dialog makes the
// control from the row; a setting needs nothing else in the dialog.
#pragma once

#include <QRgb>
#include <cstddef>
#include <span>
#include <vector>

#include "config/KeyTable.h"

enum class ControlKind { Choice, Edit, List, Number, Colour };
// A number box that shows a length the board has in use instead of the
// file's value.
enum class InUse { None, PauseSeconds, RestSeconds };

struct SettingRow {
    const config::Key* key;
    ControlKind kind;
    const char* controlName;
    const char* caption;
    int row;
    int column;
    // Positions from 1: in the Tab order, and in the order the dialog reads
    // the file at creation, which differs from the order OK writes (the
    // table's own order).
    int tabPosition;
    int readPosition;
    // Colour drop-downs: the selection before the file is read.
    QRgb design = 0;
    // Number boxes whose key the dialog does not read: the length they show.
    InUse inUse = InUse::None;
};

// Whether each of 1 to the number of rows is the position of exactly one
// row; the dialog's table is checked with it when the program is built.
constexpr bool eachPositionOnce(std::span<const SettingRow> rows, int SettingRow::*position) {
    for (std::size_t wanted = 1; wanted <= rows.size(); ++wanted) {
        int found = 0;
        for (const SettingRow& row : rows) {
            found += row.*position == int(wanted) ? 1 : 0;
        }
        if (found != 1) {
            return false;
        }
    }
    return true;
}

// The rows sorted by a position, or nothing when the positions are not each
// of 1 to the number of rows exactly once.
std::vector<const SettingRow*> inPositionOrder(std::span<const SettingRow> rows,
                                               int SettingRow::*position);
