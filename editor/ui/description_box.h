#pragma once

#include <QPlainTextEdit>

namespace vendelo {

// The multi-line box of a listing's or the defaults' description. A plain QPlainTextEdit hands
// back CR LF as LF and no-break spaces as blanks, so saving would change a description nobody
// touched. This box gives back the text it was given, character for character, until the user
// edits it; after an edit the no-break spaces stay and every line break is written the way the
// loaded text wrote its first one (CR LF when it had none, as the sites' forms send it).
class DescriptionBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit DescriptionBox(QWidget* parent = nullptr);

    void setText(const QString& text);
    QString text() const;

private:
    QString loaded_;
    QString shownAtLoad_;  // the document's own text right after setText
    QString lineEnd_ = QStringLiteral("\r\n");
};

}  // namespace vendelo
