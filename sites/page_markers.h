#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace vendelo {

// Site answers are read by fixed marker strings, case-sensitively. The text between two markers
// is the text after the first `from` (at or after `start`) up to the first `to` after it.
// Nothing when either marker is missing: a missing terminator never reads on to the end.
std::optional<QString> textBetween(QStringView page, QStringView from, QStringView to, qsizetype start = 0);

}  // namespace vendelo
