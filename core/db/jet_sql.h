#pragma once

#include <QString>
#include <QStringList>

namespace vendelo::db::jet {

// The program's SQL texts are written in the old engine's dialect. This turns one into the
// SQLite form, token by token:
// - double-quoted texts become single-quoted literals, and [bracketed] names quoted identifiers;
// - Yes/True and No/False become 1 and 0, DISTINCTROW is dropped, & joins texts;
// - #m/d/yyyy hh:nn:ss# date literals become the stored date text;
// - a leading "PARAMETERS a Long, b Text;" clause is read off, and [a] becomes the named parameter :a.
// IIf and DateAdd stay as they are and IsNull( becomes vendelo_isnull( (SQLite reads ISNULL as an
// operator): the layer registers them as SQL functions.
struct Translation {
    QString sql;
    QStringList parameters;  // names declared or recognised as parameters
    QString baseTable;       // the one table of a plain SELECT; empty when there is none
    QString bookmarkSql;     // the SELECT with the base table's rowid as the first column, or empty
};

// knownParameters: names that are parameters even without a PARAMETERS clause.
Translation translate(const QString& jetSql, const QStringList& knownParameters = {});

// The column name the bookmark takes in bookmarkSql.
inline constexpr char kBookmarkColumn[] = "vendelo_bookmark";

}  // namespace vendelo::db::jet
