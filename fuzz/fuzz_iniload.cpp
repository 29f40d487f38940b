// libFuzzer target: any bytes as config.ini.
#include <QDir>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/IniLoadCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Every flush syncs to disk; on tmpfs that costs nothing, elsewhere it
    // would cap the fuzzer at a few runs a second.
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/fuzz_iniload-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/fuzz_iniload-XXXXXX"));
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    if (std::optional<QString> failure =
            inicheck::loadReadWriteFlush(dir.filePath("config.ini"), bytes)) {
        std::fprintf(stderr, "%s\n", qPrintable(*failure));
        std::abort();
    }
    return 0;
}
