#include "stage/RandomSource.h"

#include <type_traits>

namespace {

// The product of two words needs twice their width.
template <typename Word>
using DoubleWord =
    std::conditional_t<sizeof(Word) == 2, quint32,
                       std::conditional_t<sizeof(Word) == 4, quint64, unsigned __int128>>;

} // namespace

quint64 RandomSource::below(quint64 bound)
{
    Q_ASSERT(bound >= 1);
    if (bound <= 1)
        return 0;
    for (;;) {
        if (const std::optional<quint64> value = mapWord<quint64>(next64(), bound))
            return *value;
    }
}

template <typename Word> std::optional<Word> RandomSource::mapWord(Word word, Word bound)
{
    constexpr int bits = 8 * sizeof(Word);
    const DoubleWord<Word> product = DoubleWord<Word>(word) * DoubleWord<Word>(bound);
    const Word low = Word(product);
    // Only a low half below bound can be in the rejected sliver, so the division is rare.
    if (low < bound) {
        // (2^bits - bound) % bound: the count of words that would make some results too likely.
        const Word threshold = Word(Word(Word(0) - bound) % bound);
        if (low < threshold)
            return std::nullopt;
    }
    return Word(product >> bits);
}

template std::optional<quint16> RandomSource::mapWord<quint16>(quint16, quint16);
template std::optional<quint32> RandomSource::mapWord<quint32>(quint32, quint32);
template std::optional<quint64> RandomSource::mapWord<quint64>(quint64, quint64);
