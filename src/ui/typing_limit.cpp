#include "typing_limit.h"

#include <QLineEdit>
#include <algorithm>

namespace kurvix {

TypingLimit::TypingLimit(QLineEdit* box, int limit) : QValidator(box), Limit(limit) {
    // The box's own maximum cuts what is inserted to the room left; it is
    // raised to a longer text of the program, which it would otherwise cut too.
    box->setMaxLength(std::max(Limit, int(box->text().size())));
    Restart(box->text());
    box->setValidator(this);
}

void TypingLimit::ShowWhole(QLineEdit* box, const QString& text) {
    const auto* limit = dynamic_cast<const TypingLimit*>(box->validator());
    if (!limit) return box->setText(text);
    box->setValidator(nullptr);
    box->setMaxLength(std::max(limit->Limit, int(text.size())));
    box->setText(text);
    limit->Restart(text);
    box->setValidator(limit);
}

void TypingLimit::Restart(const QString& text) const {
    Previous = text;
    Held.clear();
    if (text.size() > Limit) Held.insert(qHash(text));
}

QValidator::State TypingLimit::validate(QString& input, int& pos) const {
    const auto accept = [this](const QString& text) {
        Previous = text;
        if (text.size() > Limit) Held.insert(qHash(text));
        return Acceptable;
    };
    const qsizetype size = input.size();
    if (size <= Limit || Held.contains(qHash(input))) return accept(input);
    // The edit put input[start, pos) in place of what lay between the same
    // beginning and end of the text before. A deletion alone keeps the rest
    // however long; what is put in is cut to the room left under the limit.
    const qsizetype end = size - pos;
    if (pos < 0 || pos > size || end > Previous.size() ||
        !input.endsWith(QStringView(Previous).right(end)))
        return Invalid;
    qsizetype start = 0;
    while (start < pos && start < Previous.size() - end && input[start] == Previous[start])
        ++start;
    if (start == pos) return accept(input);
    const qsizetype kept = std::min<qsizetype>(Limit - start - end, pos - start);
    if (kept <= 0) return Invalid;
    input = input.left(start + kept) + input.right(end);
    pos = int(start + kept);
    return accept(input);
}

} // namespace kurvix
