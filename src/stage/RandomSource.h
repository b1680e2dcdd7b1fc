#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// Where the draws get their randomness: the operating system's secure generator in the program,
// a seeded one in tests.
class RandomSource {
public:
    virtual ~RandomSource() = default;

    // A uniformly distributed 64-bit word.
    virtual quint64 next64() = 0;
    // What the draw journal records as the source of a stop's randomness.
    virtual QString name() const { return QStringLiteral("unnamed"); }

    // A uniform value in [0, bound), without the bias of `%` or of a plain multiply-shift.
    // bound must be at least 1.
    quint64 below(quint64 bound);

    // One step of the mapping below() repeats until it is accepted (Lemire's multiply with
    // rejection): the high half of word * bound, or nullopt when the word falls in the
    // rejected sliver that would favour the low results. Defined for quint16, quint32 and
    // quint64 words, so that the narrow widths can be checked over every input.
    template <typename Word> static std::optional<Word> mapWord(Word word, Word bound);
};
