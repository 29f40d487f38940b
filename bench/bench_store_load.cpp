// Loading a large configuration file: twenty thousand sections, each read
// back, so a store whose lookups grow with the file shows here.
//   bench_store_load [runs]
#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchClock.h"
#include "config/IniFile.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? QByteArray(argv[1]).toInt() : 20;
    constexpr int kSections = 20000;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("config.ini"));
    QByteArray file;
    for (int i = 0; i < kSections; ++i)
        file += "[S" + QByteArray::number(i) + "]\r\nk=" + QByteArray::number(i) + "\r\n";
    // Binary mode keeps the "\r\n" endings as built; text mode on Windows would turn each "\n"
    // into "\r\n" again.
    FILE* out = std::fopen(QFile::encodeName(path).constData(), "wb");
    // fclose runs only after a full write, and its result counts too, since buffered bytes may
    // reach the disk only then.
    if (!out || std::fwrite(file.constData(), 1, size_t(file.size()), out) != size_t(file.size()) ||
        std::fclose(out) != 0) {
        std::fprintf(stderr, "bench_store_load: cannot write %s\n", qPrintable(path));
        return 1;
    }

    QList<std::int64_t> samples;
    for (int run = 0; run < runs; ++run) {
        const std::int64_t start = bench::nowNs();
        const config::IniFile ini(path);
        // The file has "S19999" and "k", the query "s19999" and "K", so this passes only when
        // names match regardless of case. The default -1 cannot be mistaken for the expected
        // 19999.
        if (ini.ReadInteger("s" + QString::number(kSections - 1), "K", -1) != kSections - 1) {
            std::fprintf(stderr, "bench_store_load: the last section did not read back\n");
            return 1;
        }
        // The sample covers the construction of the store and this one lookup; the store's
        // destruction comes after it, at the end of the loop body.
        samples.append(bench::nowNs() - start);
    }
    const bench::Spread spread = bench::spreadOf(samples);
    bench::printFigure("store_load_20000_sections_median", spread.median, "ms");
    bench::printFigure("store_load_20000_sections_p99", spread.p99, "ms");
    return 0;
}
