#pragma once

// Past a file-size limit (ulimit -f, a quota's hard limit) Unix ends the
// writing process with SIGXFSZ, and the points of the game in progress with
// it. Called once at start-up: from then on such a write fails with its
// reason, like a full disk, and the operator is told. Windows has no such
// signal: there the call does nothing.
void failWritesPastFileSizeLimit();
