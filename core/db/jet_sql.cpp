/*
 * Turns one statement of the old dialect into SQLite text in a single left-to-right pass, and also
 * works out whether it is a plain SELECT over one table. translate() caches results and drives a
 * Translator, whose run() first reads off any PARAMETERS clause and then calls step() once per
 * character or token. step() handles quotes, brackets, dates and punctuation itself and hands
 * words to word(), which calls keyword() to track the clause and noteName() to pick out the base
 * table and its alias. Every piece of output goes through emitToken(), so lastToken_ always holds
 * the previous non-space token that later decisions look back at.
 */
#include "core/db/jet_sql.h"

#include <QHash>

#include "core/dates.h"

namespace vendelo::db::jet {

namespace {

bool isIdentStart(QChar c) { return c.isLetter() || c == QLatin1Char('_'); }
bool isIdentPart(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

QString quoteIdentifier(const QString& name)
{
    QString escaped = name;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString quoteText(const QString& text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

class Translator {
public:
    // Only a reference to the input is kept, so the text must outlive the Translator; translate()
    // builds it as a temporary from its own argument.
    Translator(const QString& in, const QStringList& known) : in_(in), parameters_(known) {}

    Translation run()
    {
        skipParametersClause();
        while (pos_ < in_.size())
            step();
        // A closing ";" ends the old engine's statements; the texts are used one at a time here.
        while (!out_.isEmpty() && (out_.back().isSpace() || out_.back() == QLatin1Char(';')))
            out_.chop(1);
        Translation t;
        t.sql = out_;
        t.parameters = parameters_;
        // A bookmark form is built only for a statement that begins with SELECT, has no DISTINCT,
        // JOIN, GROUP or UNION, and names exactly one table at the top level of FROM.
        if (selectEnd_ >= 0 && !notUpdatable_ && fromTables_ == 1) {
            t.baseTable = baseTable_;
            const QString qualifier = quoteIdentifier(baseAlias_.isEmpty() ? baseTable_ : baseAlias_);
            // selectEnd_ points just past the word SELECT, so "SELECT a FROM t" becomes SELECT
            // "t".rowid AS vendelo_bookmark, a FROM t; the alias, when there is one, qualifies
            // rowid instead.
            t.bookmarkSql = out_.left(selectEnd_) + QLatin1Char(' ') + qualifier + QLatin1String(".rowid AS ")
                + QLatin1String(kBookmarkColumn) + QLatin1Char(',') + out_.mid(selectEnd_);
        }
        return t;
    }

private:
    void skipParametersClause()
    {
        int p = 0;
        while (p < in_.size() && in_[p].isSpace())
            ++p;
        // The word must stand alone: "PARAMETERSX" fails the identifier check on the next
        // character and is left as ordinary text.
        if (in_.mid(p, 10).compare(QLatin1String("PARAMETERS"), Qt::CaseInsensitive) != 0
            || (p + 10 < in_.size() && isIdentPart(in_[p + 10])))
            return;
        // Without a closing ";" the clause is not treated as a declaration at all, and the whole
        // text is translated as it stands.
        const int end = in_.indexOf(QLatin1Char(';'), p);
        if (end < 0)
            return;
        // "name Type[, name Type]": the first word of each comma-separated piece is a name.
        for (QString piece : in_.mid(p + 10, end - p - 10).split(QLatin1Char(','))) {
            // The type after the name is ignored; "[a b] Text" yields the name "a b", and a name
            // already known (in any case) is not added twice.
            piece = piece.trimmed();
            QString name;
            if (piece.startsWith(QLatin1Char('[')))
                name = piece.mid(1, piece.indexOf(QLatin1Char(']')) - 1);
            else
                name = piece.section(QLatin1Char(' '), 0, 0);
            if (!name.isEmpty() && !parameters_.contains(name, Qt::CaseInsensitive))
                parameters_ << name;
        }
        // Translation resumes after the ";", so the clause leaves nothing in the output.
        pos_ = end + 1;
    }

    void step()
    {
        const QChar c = in_[pos_];
        // A single-quoted literal is copied as it is, with its doubled quotes kept; an unclosed
        // one runs to the end of the text.
        if (c == QLatin1Char('\'')) {
            const int start = pos_++;
            while (pos_ < in_.size()) {
                if (in_[pos_] == QLatin1Char('\'')) {
                    if (pos_ + 1 < in_.size() && in_[pos_ + 1] == QLatin1Char('\'')) {
                        pos_ += 2;
                        continue;
                    }
                    ++pos_;
                    break;
                }
                ++pos_;
            }
            emitToken(in_.mid(start, pos_ - start));
        } else if (c == QLatin1Char('"')) {
            QString text;
            ++pos_;
            while (pos_ < in_.size()) {
                if (in_[pos_] == QLatin1Char('"')) {
                    if (pos_ + 1 < in_.size() && in_[pos_ + 1] == QLatin1Char('"')) {
                        text += QLatin1Char('"');
                        pos_ += 2;
                        continue;
                    }
                    ++pos_;
                    break;
                }
                text += in_[pos_++];
            }
            emitToken(quoteText(text));
        } else if (c == QLatin1Char('[')) {
            // An unclosed bracket takes the rest of the text as the name, and pos_ then lands past
            // the end, which ends the loop in run().
            const int close = in_.indexOf(QLatin1Char(']'), pos_);
            const int end = close < 0 ? int(in_.size()) : close;
            const QString name = in_.mid(pos_ + 1, end - pos_ - 1);
            pos_ = end + 1;
            // A bracketed name that is a parameter becomes :name; any other one is quoted as an
            // identifier and may become the base table.
            if (parameters_.contains(name, Qt::CaseInsensitive)) {
                emitToken(QLatin1Char(':') + name);
            } else {
                noteName(name);
                emitToken(quoteIdentifier(name));
            }
        } else if (c == QLatin1Char('#')) {
            const int close = in_.indexOf(QLatin1Char('#'), pos_ + 1);
            // When the text between the hashes does not parse as a month/day/year date, or there
            // is no closing hash, only the "#" itself is copied and scanning goes on after it.
            const auto date = close < 0 ? std::nullopt : dates::parseMonthDayYear(in_.mid(pos_ + 1, close - pos_ - 1));
            if (date) {
                emitToken(quoteText(dates::toStorage(*date)));
                pos_ = close + 1;
            } else {
                emitToken(QString(c));
                ++pos_;
            }
        } else if (c == QLatin1Char('&')) {
            emitToken(QStringLiteral("||"));
            ++pos_;
        } else if (isIdentStart(c)) {
            const int start = pos_;
            while (pos_ < in_.size() && isIdentPart(in_[pos_]))
                ++pos_;
            word(in_.mid(start, pos_ - start));
        } else if (c.isSpace()) {
            // Whitespace goes to the output without passing through emitToken, so lastToken_ still
            // holds the previous token; alias detection in noteName relies on this.
            out_ += c;
            ++pos_;
        } else if (!iifFrames_.isEmpty() && iifFrames_.last().depth == depth_
                   && (c == QLatin1Char(',') || c == QLatin1Char(')'))) {
            IifFrame& frame = iifFrames_.last();
            if (c == QLatin1Char(')')) {
                emitToken(QStringLiteral(") END)"));
                iifFrames_.removeLast();
                --depth_;
            } else {
                // The first comma closes the condition and the second closes the true branch, so
                // IIf(a, b, c) ends up as (CASE WHEN (a) THEN ( b) ELSE ( c) END).
                emitToken(frame.argument++ == 0 ? QStringLiteral(") THEN (") : QStringLiteral(") ELSE ("));
            }
            ++pos_;
        } else {
            if (c == QLatin1Char('('))
                ++depth_;
            else if (c == QLatin1Char(')'))
                --depth_;
            else if (c == QLatin1Char(',') && depth_ == 0 && clause_ == Clause::From)
                ++fromTables_;
            emitToken(QString(c));
            ++pos_;
        }
    }

    void word(const QString& w)
    {
        // A word after a dot is a column of a qualified name, so t.Yes or t.From keep their
        // meaning as names.
        const bool afterDot = lastToken_ == QLatin1String(".");
        const QString upper = w.toUpper();
        if (!afterDot) {
            if (upper == QLatin1String("YES") || upper == QLatin1String("TRUE")) {
                emitToken(QStringLiteral("1"));
                return;
            }
            if (upper == QLatin1String("NO") || upper == QLatin1String("FALSE")) {
                emitToken(QStringLiteral("0"));
                return;
            }
            if (upper == QLatin1String("DISTINCTROW")) {
                // Over one table every row is distinct already.
                while (pos_ < in_.size() && in_[pos_].isSpace())
                    ++pos_;
                return;
            }
        }
        // Clause tracking looks only at the top level, so keywords inside subqueries or function
        // calls leave the outer state alone.
        if (depth_ == 0 && !afterDot)
            keyword(upper);
        // After ":", "@" or "$" the parameter mark is already in the output, so the bare name is
        // emitted rather than doubled into "::name".
        const bool afterParameterMark = lastToken_ == QLatin1String(":") || lastToken_ == QLatin1String("@")
            || lastToken_ == QLatin1String("$");
        if (upper == QLatin1String("IIF") && nextNonSpace() == QLatin1Char('(')) {
            // IIf(c, a, b) becomes a CASE, which the engine runs natively; a Null condition
            // takes the third argument, as it did in the old engine.
            pos_ = int(in_.indexOf(QLatin1Char('('), pos_)) + 1;
            ++depth_;
            iifFrames_.append({depth_, 0});
            emitToken(QStringLiteral("(CASE WHEN ("));
            return;
        }
        if (upper == QLatin1String("ISNULL") && nextNonSpace() == QLatin1Char('(')) {
            // IsNull is a keyword of SQLite's; the function is registered under another name.
            emitToken(QLatin1String(kIsNullFunction));
            return;
        }
        // A bare word that is a declared or known parameter becomes :word, unless it follows AS,
        // where it is the name of a column.
        if (parameters_.contains(w, Qt::CaseInsensitive) && !afterDot && !afterParameterMark
            && lastToken_ != QLatin1String("AS")) {
            emitToken(QLatin1Char(':') + w);
            return;
        }
        static const QStringList keywords = {QStringLiteral("FROM"), QStringLiteral("AS"), QStringLiteral("WHERE"),
                                             QStringLiteral("ORDER"), QStringLiteral("GROUP"), QStringLiteral("HAVING"),
                                             QStringLiteral("JOIN"), QStringLiteral("INNER"), QStringLiteral("LEFT"),
                                             QStringLiteral("RIGHT"), QStringLiteral("ON"), QStringLiteral("UNION")};
        // Only words outside this list can become the base table or its alias.
        if (!keywords.contains(upper))
            noteName(w);
        emitToken(w);
    }

    QChar nextNonSpace() const
    {
        for (int p = pos_; p < in_.size(); ++p)
            if (!in_[p].isSpace())
                return in_[p];
        // A null character means the end of the text was reached.
        return QChar();
    }

    void keyword(const QString& upper)
    {
        // Only a SELECT that is the first word of the output counts; a later SELECT, as in a
        // subquery or after UNION, does not move selectEnd_.
        if (upper == QLatin1String("SELECT") && selectEnd_ < 0 && out_.trimmed().isEmpty()) {
            selectEnd_ = int(out_.size()) + 6;
            clause_ = Clause::Select;
        } else if (upper == QLatin1String("DISTINCT") && clause_ == Clause::Select) {
            notUpdatable_ = true;
        } else if (upper == QLatin1String("FROM") && clause_ == Clause::Select) {
            clause_ = Clause::From;
        } else if (upper == QLatin1String("JOIN") || upper == QLatin1String("GROUP") || upper == QLatin1String("UNION")) {
            notUpdatable_ = true;
        } else if (upper == QLatin1String("WHERE") || upper == QLatin1String("ORDER") || upper == QLatin1String("HAVING")) {
            clause_ = Clause::Rest;
        }
    }

    void noteName(const QString& name)
    {
        if (clause_ != Clause::From || depth_ != 0)
            return;
        // The first name in FROM is the table; a later one becomes the alias only when it follows
        // AS or the table name itself, plain or quoted.
        if (baseTable_.isEmpty()) {
            baseTable_ = name;
            fromTables_ = 1;
        } else if (lastToken_.compare(QLatin1String("AS"), Qt::CaseInsensitive) == 0
                   || lastToken_.compare(baseTable_, Qt::CaseInsensitive) == 0
                   || lastToken_ == quoteIdentifier(baseTable_)) {
            baseAlias_ = name;
        }
    }

    void emitToken(const QString& token)
    {
        out_ += token;
        lastToken_ = token;
    }

    enum class Clause { None, Select, From, Rest };
    struct IifFrame {
        int depth;
        int argument;
    };
    QList<IifFrame> iifFrames_;

    const QString& in_;
    QStringList parameters_;
    int pos_ = 0;
    int depth_ = 0;
    QString out_;
    QString lastToken_;
    Clause clause_ = Clause::None;
    int selectEnd_ = -1;
    bool notUpdatable_ = false;
    int fromTables_ = 0;
    QString baseTable_;
    QString baseAlias_;
};

}  // namespace

// The key joins the known names and the text, so the same text with different known names is
// cached apart.
Translation translate(const QString& jetSql, const QStringList& knownParameters)
{
    // The program sends the same few statements again and again (a lookup per listing, per
    // category entry); the translation is a pure function of its input, so it is kept.
    static QHash<QString, Translation> known;
    const QString key = knownParameters.join(QChar(0x1f)) + QChar(0x1e) + jetSql;
    if (const auto found = known.constFind(key); found != known.constEnd())
        return *found;
    // When the cache reaches 1024 entries it is emptied completely rather than trimmed.
    if (known.size() >= 1024)
        known.clear();
    return *known.insert(key, Translator(jetSql, knownParameters).run());
}

}  // namespace vendelo::db::jet
