/*
 * Sorts without comparing: each row's address goes straight into the slot its position names, so
 * the result points into the caller's rows.
 */
#include "ui/UntSet/SettingRow.h"

std::vector<const SettingRow*> inPositionOrder(std::span<const SettingRow> rows,
                                               int SettingRow::*position) {
    std::vector<const SettingRow*> ordered(rows.size(), nullptr);
    for (const SettingRow& row : rows) {
        const int at = row.*position;
        // With three rows, positions 1, 3, 3 fail at the second 3, so a finished pass leaves no
        // slot null.
        if (at < 1 || std::size_t(at) > rows.size() || ordered[std::size_t(at - 1)]) {
            return {};
        }
        ordered[std::size_t(at - 1)] = &row;
    }
    return ordered;
}
