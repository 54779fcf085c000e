// Writes the shipped listing database beside the program. An existing file is the user's data:
// it is left as it is.
#include "core/settings.h"
#include "core/shipped_database.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: vendelo-makedb PATH/manager.mdb\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    if (QFileInfo::exists(path))
        return 0;
    const vendelo::db::Error error = vendelo::writeShippedDatabase(path, vendelo::Settings::databasePassword());
    if (error.failed()) {
        std::fprintf(stderr, "vendelo-makedb: %d %s\n", error.number, qPrintable(error.description));
        return 1;
    }
    return 0;
}
