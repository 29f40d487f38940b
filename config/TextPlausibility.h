// How unlike the text a club writes a reading of a file is: names of people,
// teams and matches in Chinese, Japanese, Korean, Latin, Greek or Cyrillic
// letters, with everyday punctuation. Bytes read in the wrong encoding give
// control characters, stray symbols, rare scripts and rare characters, and
// words that switch alphabets or case in the middle.
#pragma once

#include <QStringView>

namespace config::detail {

// Zero for plain text of those kinds; each oddity adds to it. Counting stops
// once the sum reaches `enough`, which is then returned.
int oddity(QStringView text, int enough);

}  // namespace config::detail
