// The single-instance check as a first start pays it before the board is
// made: opening the saves' folder, taking its lock and listening on the
// socket, then letting both go at the end. The saves' folder is a private
// one made inside the folder given (the runtime folder of the start-up
// runs), else in /tmp.
//   bench_single_instance [runs] [folder]
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include "BenchClock.h"
#include "app/SingleInstance.h"

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? QByteArray(argv[1]).toInt() : 200;
    // Where the system keeps it: a memory file system where there is one.
    QTemporaryDir runtime(argc > 2
                              ? QString::fromLocal8Bit(argv[2]) + QStringLiteral("/bench-XXXXXX")
                              : QDir::tempPath() + QStringLiteral("/bench-XXXXXX"));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString folder = runtime.path() + QStringLiteral("/Documents");
    QList<std::int64_t> first;
    for (int i = 0; i < runs; ++i) {
        const std::int64_t start = bench::nowNs();
        {
            SingleInstance instance(folder);
            if (instance.start() != SingleInstance::Start::First)
                return 1;
            first.append(bench::nowNs() - start);
        }
    }
    const bench::Spread spread = bench::spreadOf(first);
    bench::printFigure("single_instance_check_median", spread.median, "ms");
    bench::printFigure("single_instance_check_p99", spread.p99, "ms");
    return 0;
}
