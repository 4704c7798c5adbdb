/*
 * Makes the Alt letters of a set of captions distinct. MnemonicAt finds each caption's single '&'.
 * UniqueMnemonics walks the captions in order and keeps a set of upper-cased letters already
 * taken. MakeMnemonicsUnique applies the result to buttons.
 */
#include "views/Mnemonics.h"

#include <QAbstractButton>

#include <set>

namespace views {
namespace {

// The index of the Alt letter's '&', -1 without one ("&&" is a plain '&').
qsizetype MnemonicAt(const QString& caption)
{
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != u'&')
            continue;
        if (caption[i + 1] != u'&')
            return i;
        // Skips the second '&' of a pair, so in "A&&&B" index 3 is found.
        ++i;
    }
    return -1;
}

} // namespace

std::vector<QString> UniqueMnemonics(const std::vector<QString>& captions)
{
    std::set<QChar> taken;
    std::vector<QString> result;
    result.reserve(captions.size());
    for (const QString& caption : captions) {
        const qsizetype at = MnemonicAt(caption);
        if (at < 0) {
            result.push_back(caption);
            continue;
        }
        QString plain = caption;
        plain.remove(at, 1);
        // Letters of the caption from the old Alt letter on, then from its start.
        qsizetype chosen = -1;
        for (qsizetype step = 0; step < plain.size() && chosen < 0; ++step) {
            // Wraps to the start: "Sa&ve" (plain "Save", at 2) tries v, e, S, a in that order.
            const qsizetype i = (at + step) % plain.size();
            if (plain[i].isLetterOrNumber() && !taken.contains(plain[i].toUpper()))
                chosen = i;
        }
        if (chosen >= 0) {
            taken.insert(plain[chosen].toUpper());
            plain.insert(chosen, u'&');
        }
        result.push_back(plain);
    }
    return result;
}

void MakeMnemonicsUnique(const std::vector<QAbstractButton*>& buttons)
{
    std::vector<QString> captions;
    captions.reserve(buttons.size());
    for (const QAbstractButton* button : buttons)
        captions.push_back(button->text());
    const std::vector<QString> unique = UniqueMnemonics(captions);
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (buttons[i]->text() != unique[i])
            buttons[i]->setText(unique[i]);
}

} // namespace views
