#include "core/seed_rows.h"

#include <QSet>

namespace vendelo::seed {

QList<int> amazonCountryCodes()
{
    // The three first rows carry their own codes; the others take, in order, the codes from
    // 4000000 to 4000242 that are left when these are taken out.
    static const QList<int> firstRows = {4000227, 4000226, 4000082};
    static const QSet<int> skipped = {4000055, 4000082, 4000104, 4000105, 4000115, 4000124,
                                      4000203, 4000209, 4000226, 4000227, 4000240};
    QList<int> codes = firstRows;
    for (int code = 4000000; code <= 4000242; ++code)
        if (!skipped.contains(code))
            codes << code;
    return codes;
}

}  // namespace vendelo::seed
