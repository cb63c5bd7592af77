#pragma once

#include <QSet>
#include <QString>
#include <QValidator>

class QLineEdit;

namespace kurvix {

// A text box's limit on what the user types, pastes or drops: what is put in
// may make the text no longer than `limit` characters, and what does not fit
// is left out (nothing at all fitting, the edit is refused). A longer text that
// the program puts in (a name from a file) is shown and kept whole; deleting
// from it keeps every other character.
class TypingLimit : public QValidator {
public:
    // Limits the box; the limit belongs to the box.
    TypingLimit(QLineEdit* box, int limit);

    // Puts a text of the program into a box with a TypingLimit, whole however
    // long it is; into any other box as QLineEdit::setText does.
    static void ShowWhole(QLineEdit* box, const QString& text);

    State validate(QString& input, int& pos) const override;

private:
    void Restart(const QString& text) const;

    int Limit;
    // The text before the edit being checked; and the hashes of every text
    // longer than the limit held since the program's, which undo and redo may
    // bring back (hashes, so that each edit of a long text keeps no copy of it).
    mutable QString Previous;
    mutable QSet<size_t> Held;
};

} // namespace kurvix
