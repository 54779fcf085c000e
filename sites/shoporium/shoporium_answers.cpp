/*
 * Reads two things from Shoporium's answers: the item number that a successful add reports inside
 * an HTML comment, and the text that confirms a removal.
 */
#include "sites/shoporium/shoporium_answers.h"

#include "sites/page_text.h"

namespace vendelo::shoporium {

using namespace Qt::StringLiterals;

std::optional<QString> readItemNumber(const QString& answer)
{
    // The comment pads the number with blanks: "<!-- Item: 471 -->".
    const auto number = page::between(answer, u"<!-- Item:"_s, u"-->"_s);
    // A comment holding only blanks, such as "<!-- Item:   -->", counts as no number, just like a
    // missing comment.
    if (!number || number->trimmed().isEmpty())
        return std::nullopt;
    return number->trimmed();
}

bool itemRemoved(const QString& answer) { return answer.contains(u"item has been removed"_s); }

}  // namespace vendelo::shoporium
